// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The continuous wavelet transform of a selection: for every scale the mother
// wavelet is sampled at every sample of a copy of the selection filtered and
// halved so often that the wavelet spans 1 .. 2 N of its samples, and summed
// with it around each time point.  So no frequency the sum cannot resolve
// reaches a row, and every row reads its band at the same gain.  The result is
// the magnitude scaled to 0 .. 255, as rows of frequencies and columns of time
// points.  Rows are shared out among threads; every coefficient is summed in
// the same order whatever the thread count, so the result does not depend on it.
#pragma once

#include "MotherWavelet.h"
#include "WaveletData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CWaveletTransform {
public:
    enum class Status {
        Ok,              // result filled
        NoWavelet,       // the text names no wavelet: nothing computed, result empty
        BadArguments,    // the wavelet's arguments were rejected (Message())
        BadSettings,     // no frequency or time point, or a frequency not above 0 (Message())
        OutOfMemory,     // the coefficients do not fit (Message())
        Cancelled,       // the progress handler asked to stop; result empty
    };

    // Called on the caller's thread after the first row and then about every
    // 50 ms with the share done (0 .. 1); returning false cancels the computation.
    using ProgressHandler = std::function<bool(double)>;

    // Largest number of coefficients (F x T) the transform takes on.
    static constexpr std::int64_t kMaxCoefficients = std::int64_t{1} << 26;

    void SetProgressHandler(ProgressHandler handler) { m_fnProgress = std::move(handler); }
    // Threads to use (1 .. 64); 0 means one per processor core.
    void SetThreadCount(int nThreads) { m_nThreads = nThreads; }

    // Transforms samples (raw sample values) with the settings in data (which
    // also receives the first and last sample) into result: F, T, then F x T
    // values, one row of T values per frequency.  Result is emptied first.
    Status Compute(std::span<const double> samples, CWaveletData& data, std::vector<float>& result);

    // The message of the last BadArguments, BadSettings or OutOfMemory (UTF-8, ends with "\n").
    const std::string& Message() const { return m_strMessage; }
    // Multiply-adds of the last computation: for each row its taps (the wavelet
    // sampled at every sample of the level it reads: N .. 2N + 3, fewer where the
    // whole wavelet spans fewer than N input samples) times T, twice for complex wavelets.
    std::int64_t MultiplyAdds() const { return m_nMultiplyAdds; }

    // The scale of computed row k (0 = the largest frequency): A (B / A)^(j / F), j = F - k.
    static float ScaleOfRow(const CWaveletData& data, int nRow);

private:
    struct Job;
    void ComputeRows(Job& job);
    static void ComputeRow(Job& job, int nRow);

    ProgressHandler m_fnProgress;
    int m_nThreads = 0;
    std::string m_strMessage;
    std::int64_t m_nMultiplyAdds = 0;
};
