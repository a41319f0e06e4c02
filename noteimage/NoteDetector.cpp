// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteDetector.h"

#include "NoteMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether a candidate of frequency f (Hz) and level L (dB) counts as a partial:
// louder than -50 dB between 25 Hz and 1 kHz, than -70 dB from 1 kHz to 5 kHz.
bool Accepted(double f, double dLevel)
{
    if (f > 25.0 && f < 1000.0)
        return dLevel > -50.0;
    if (f >= 1000.0 && f < 5000.0)
        return dLevel > -70.0;
    return false;
}

} // namespace

int CNoteDetector::PaddingOf(int nPoints, std::size_t nSamples)
{
    if (nPoints <= 0 || nSamples == 0 || nSamples >= static_cast<std::size_t>(nPoints))
        return 1;
    return static_cast<int>(static_cast<std::size_t>(nPoints) / nSamples);
}

void CNoteDetector::DetectPeaks(std::span<const double> spectrum, int nSampleRate, int nBits, int nNeighbour,
                                int nPadding)
{
    const int nEntries = static_cast<int>(spectrum.size());
    if (nEntries <= 1)
        return;
    m_aPeaks.clear();
    // The bins of the samples analysed: every nPadding-th entry.
    const int nStep = std::clamp(nPadding, 1, nEntries - 1);
    std::vector<double> aBins;
    if (nStep > 1)
        for (int k = 0; k < nEntries; k += nStep)
            aBins.push_back(spectrum[static_cast<std::size_t>(k)]);
    const std::span<const double> M = nStep > 1 ? std::span<const double>(aBins) : spectrum;
    // The largest entry of the padded spectrum within half a bin of bin p.
    auto finest = [&](int p) {
        int best = p * nStep;
        for (int k = std::max(1, best - nStep / 2); k <= std::min(nEntries - 1, p * nStep + nStep / 2); ++k)
            if (spectrum[static_cast<std::size_t>(k)] > spectrum[static_cast<std::size_t>(best)])
                best = k;
        return best;
    };
    const int K = static_cast<int>(M.size());
    const int W = std::max(nNeighbour, 0);
    const double ref = std::pow(2.0, nBits);
    const double N = 2.0 * (nEntries - 1);
    double last = 0.0;
    int i = 1; // bin 0 is never a peak
    while (i < K) {
        const int nStart = i;
        int rise = 0, flat = 0, fall = 0;
        if (M[i] > last) {
            for (;;) {
                last = M[i];
                ++rise;
                if (i == K - 1)
                    break;
                ++i;
                if (!(M[i] > last))
                    break;
            }
        }
        if (M[i] == last) {
            for (;;) {
                last = M[i];
                ++flat;
                if (i == K - 1)
                    break;
                ++i;
                if (!(M[i] == last))
                    break;
            }
        }
        if (M[i] < last) {
            for (;;) {
                last = M[i];
                ++fall;
                ++i;
                if (i == K || !(M[i] < last))
                    break;
            }
        }
        if (rise + flat > 0 && fall > 0) {
            // The last bin before the fall: on a plateau its right end.
            const int p = i - fall - 1;
            const double v = M[p];
            const int right = std::min(p + W, K - 1);
            const int left = p - W <= 0 ? 0 : p - W;
            if (M[right] < 0.2 * v || M[left] < 0.2 * v) {
                const int e = finest(p);
                const double f = e * static_cast<double>(nSampleRate) / N;
                const double dLevel = 20.0 * std::log10(spectrum[static_cast<std::size_t>(e)] / ref);
                if (Accepted(f, dLevel))
                    m_aPeaks.push_back({f, dLevel});
            }
        }
        if (i == K - 1)
            i = K;
        else if (i == nStart)
            ++i; // a value that compares with nothing (NaN) must not stop the search
    }

    // Partials closer than W Hz: the quieter one goes (the lower one when equal).
    std::size_t j = 0;
    while (j + 1 < m_aPeaks.size()) {
        if (m_aPeaks[j + 1].m_dFrequency - W <= m_aPeaks[j].m_dFrequency) {
            const bool bDropRight = m_aPeaks[j + 1].m_dLevel < m_aPeaks[j].m_dLevel;
            m_aPeaks.erase(m_aPeaks.begin() + static_cast<std::ptrdiff_t>(bDropRight ? j + 1 : j));
        } else {
            ++j;
        }
    }
}

int CNoteDetector::ListeningRun(int nBlock, int nRate)
{
    if (nBlock <= 0 || nRate <= 0)
        return 2;
    const double blocks = std::ceil(kListeningRunSeconds * nRate / nBlock);
    return static_cast<int>(std::clamp(blocks, 2.0, static_cast<double>(kPlaybackRun)));
}

bool CNoteDetector::RecordNote(bool bNewSelection, double dTime, int nRunLength)
{
    const std::size_t nRepeats = static_cast<std::size_t>(std::max(nRunLength, 2) - 1);
    if (m_aPeaks.empty())
        return false;
    const int32_t n = NoteMath::NoteFromFrequency(m_aPeaks[0].m_dFrequency);
    if (n == m_nLastNote) {
        m_aNoteRun.push_back(n);
        m_HeldPeak = m_aPeaks[0];
    } else {
        m_aNoteRun.clear();
        m_dRunStart = dTime;
    }
    m_nLastNote = n;
    if (!bNewSelection && m_aNoteRun.size() != nRepeats)
        return false;
    m_aRecordedNotes.push_back({m_aPeaks[0], bNewSelection ? dTime : m_dRunStart});
    ++m_nRecordedCount;
    return true;
}

void CNoteDetector::ClearRecording()
{
    m_aPeaks.clear();
    m_aRecordedNotes.clear();
    m_aNoteRun.clear();
    m_nRecordedCount = 0;
    // A new row starts a new run: the note before the clearing does not count.
    m_nLastNote = 0;
}
