// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mutual information of a series against its delayed copy, for delays 0 .. T,
// from a partition of the rescaled values into B equal boxes; I(0) is the
// Shannon entropy of the box distribution.  Also the first minimum over the
// delays and the fixed four-decimal form in which the entropy is shown.
// Plain functions on the caller's thread; no widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

struct MutualInformationResult {
    std::vector<double> m_aInfo;  // I(t) in nats for t = 0 .. m_nMaxTau; empty: nothing computed
    int m_nMaxTau = 0;            // largest delay computed (the wanted one, at most n - 1)
    double m_dMaxInfo = 0.0;      // largest I(t) of t = 1 .. m_nMaxTau, starting from 0.0
    int m_nFirstMinimum = -1;     // delay of the first minimum; -1: none found
    bool m_bZeroRange = false;    // all values equal: one box, every I(t) is 0
    bool m_bCancelled = false;    // the cancel test stopped the computation

    bool Empty() const { return m_aInfo.empty(); }
    double Entropy() const { return m_aInfo.empty() ? 0.0 : m_aInfo.front(); }
};

namespace MutualInformation {

// The time-series window computes nothing for fewer samples than this.
inline constexpr std::size_t kMinSamples = 101;
// Boxes per partition are kept within 1 .. kMaxBoxes (B x B counters per delay).
inline constexpr int kMaxBoxes = 1024;

// Receives an error text (UTF-8); empty: the engine's default message box.
using MessageHandler = std::function<void(const std::string&)>;
// Asked after each delay; true stops the computation.
using CancelTest = std::function<bool()>;

// Box of each value of a series rescaled to 0 .. 1: B - 1 for 1.0 and above,
// else trunc(B x value).  Values below 0 (and NaN) go to box 0, so a series
// that could not be rescaled still gives indexes inside 0 .. B - 1.
std::vector<std::uint16_t> BoxIndices(std::span<const double> rescaled, int nBoxes);

// Reusable working memory of AtDelay: the B x B pair counters, the box
// sums and a table of logarithms of small counts.
class Workspace {
public:
    Workspace(int nBoxes, std::size_t nSamples);
    int Boxes() const { return m_nBoxes; }

private:
    friend double AtDelay(std::span<const std::uint16_t> boxes, int nDelay, Workspace& work);
    double Log(std::uint32_t k) const;

    int m_nBoxes;
    std::vector<std::uint32_t> m_aPairs;   // B x B, row = box of the earlier value
    std::vector<std::uint32_t> m_aFirst;   // B: earlier value's box
    std::vector<std::uint32_t> m_aSecond;  // B: later value's box
    std::vector<double> m_aLog;            // ln k for small k (entry 0 unused)
};

// I(t) over the pairs (b[m - t], b[m]), m = t .. n - 1, in nats; one pass over
// the boxes.  0 when no pair exists (t >= n).
double AtDelay(std::span<const std::uint16_t> boxes, int nDelay, Workspace& work);

// First minimum of I(0) .. I(T): the smallest d in 1 .. T - 1 with I(d) <= I(d + 1)
// while the values fall strictly from delay 0 up to d; -1 when I(0) <= I(1) or
// the values fall all the way to T.
int FirstMinimum(std::span<const double> info);

// The whole computation for nBoxes boxes and delays 0 .. nMaxTau (clamped to
// 1 .. n - 1); nothing for fewer than two values (the window asks for at least
// kMinSamples before it calls this).  A series whose
// values are all equal is reported through onMessage (the rescaling's message;
// it also sets g_bAbort) and gives 0 for every delay.
MutualInformationResult Compute(std::span<const double> signal, int nBoxes, int nMaxTau,
                                const MessageHandler& onMessage = {}, const CancelTest& cancel = {});

// Fixed form of the entropy: ten significant digits with the point placed,
// zeros in front of values below 1, cut to six characters (2.302585093 ->
// "2.3025", 0.05 -> "0.0500", 0.5 -> "0.5000").
std::string EntropyText(double value);

} // namespace MutualInformation
