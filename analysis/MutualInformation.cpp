// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MutualInformation.h"

#include "MaxLyapunov.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace MutualInformation {

namespace {

// Logarithms of counts up to this size come from a table.
constexpr std::size_t kLogTableSize = 65536;

} // namespace

// Example with B = 4: 0.6 gives trunc(2.4) = 2 and 1.0 gives B - 1 = 3. A negative value or NaN
// passes neither test and keeps 0. The min keeps the product of a value just below 1 at or below B
// - 1.
std::vector<std::uint16_t> BoxIndices(std::span<const double> rescaled, int nBoxes)
{
    const int B = std::clamp(nBoxes, 1, kMaxBoxes);
    std::vector<std::uint16_t> boxes(rescaled.size());
    for (std::size_t m = 0; m < rescaled.size(); ++m) {
        const double v = rescaled[m];
        int b = 0;
        if (v >= 1.0)
            b = B - 1;
        else if (v > 0.0)
            b = std::min(static_cast<int>(B * v), B - 1);
        boxes[m] = static_cast<std::uint16_t>(b);
    }
    return boxes;
}

// The box count is clamped as in BoxIndices, so indexes made with the same nBoxes stay inside the
// B x B counters. No count exceeds nSamples, so the table covers the counts up to nSamples, capped
// at kLogTableSize entries; Log sends larger counts to std::log.
Workspace::Workspace(int nBoxes, std::size_t nSamples)
    : m_nBoxes(std::clamp(nBoxes, 1, kMaxBoxes))
{
    const auto B = static_cast<std::size_t>(m_nBoxes);
    m_aPairs.assign(B * B, 0);
    m_aFirst.assign(B, 0);
    m_aSecond.assign(B, 0);
    m_aLog.resize(std::min(nSamples + 1, kLogTableSize));
    for (std::size_t k = 1; k < m_aLog.size(); ++k)
        m_aLog[k] = std::log(static_cast<double>(k));
}

double Workspace::Log(std::uint32_t k) const
{
    return k < m_aLog.size() ? m_aLog[k] : std::log(static_cast<double>(k));
}

// Example: boxes {0, 1, 0, 1} at delay 1 give M = 3 pairs, with c01 = 2, c10 = 1, p0 = 2, p1 = 1,
// q0 = 1, q1 = 2, so I = 2/3 ln(6/4) + 1/3 ln 3, about 0.637 nats. At delay 0 every pair is
// diagonal with c = p = q, and each term becomes (c/M) ln(M/c), the entropy.
double AtDelay(std::span<const std::uint16_t> boxes, int nDelay, Workspace& work)
{
    const std::size_t n = boxes.size();
    if (nDelay < 0 || static_cast<std::size_t>(nDelay) >= n)
        return 0.0;
    const auto t = static_cast<std::size_t>(nDelay);
    const auto B = static_cast<std::size_t>(work.m_nBoxes);
    std::uint32_t* pairs = work.m_aPairs.data();
    // Cleared on every call because the same workspace serves all delays.
    std::fill(work.m_aPairs.begin(), work.m_aPairs.end(), 0u);
    // The one pass over the data: each pair in its counter.
    const std::uint16_t* earlier = boxes.data();
    const std::uint16_t* later = boxes.data() + t;
    const std::size_t M = n - t;
    for (std::size_t m = 0; m < M; ++m)
        ++pairs[earlier[m] * B + later[m]];

    std::fill(work.m_aFirst.begin(), work.m_aFirst.end(), 0u);
    std::fill(work.m_aSecond.begin(), work.m_aSecond.end(), 0u);
    // The sums come from this delay's pairs, so the first covers values 0 .. M - 1 and the second
    // values t .. n - 1.
    for (std::size_t i = 0; i < B; ++i)
        for (std::size_t j = 0; j < B; ++j) {
            const std::uint32_t c = pairs[i * B + j];
            work.m_aFirst[i] += c;
            work.m_aSecond[j] += c;
        }

    // sum of (p_ij/M) ln((p_ij/M) / (q_j/M) / (p_i/M)), as sums of logarithms of counts.
    const double logM = std::log(static_cast<double>(M));
    const double invM = 1.0 / static_cast<double>(M);
    double info = 0.0;
    for (std::size_t i = 0; i < B; ++i) {
        const std::uint32_t p = work.m_aFirst[i];
        if (p == 0)
            continue;
        const double logP = work.Log(p);
        for (std::size_t j = 0; j < B; ++j) {
            const std::uint32_t c = pairs[i * B + j];
            if (c == 0)
                continue;
            const double logQ = work.Log(work.m_aSecond[j]);
            // ln(c M / (p q)) written as a sum, so each count is looked up once in the table.
            info += static_cast<double>(c) * invM * (work.Log(c) + logM - logQ - logP);
        }
    }
    return info;
}

// Example: {2.0, 1.5, 1.2, 1.3} still falls at d = 1 and returns 2 at the first rise; an equal
// value also ends the fall, so {2, 1, 1} gives 1.
int FirstMinimum(std::span<const double> info)
{
    if (info.size() < 3 || !(info[0] > info[1]))
        return -1;
    const std::size_t T = info.size() - 1;
    for (std::size_t d = 1; d < T; ++d) {
        if (info[d] <= info[d + 1])
            return static_cast<int>(d);
    }
    return -1;
}

MutualInformationResult Compute(std::span<const double> signal, int nBoxes, int nMaxTau,
                                const MessageHandler& onMessage, const CancelTest& cancel)
{
    MutualInformationResult result;
    const std::size_t n = signal.size();
    if (n < 2)
        return result;

    std::vector<double> scaled(signal.begin(), signal.end());
    double dMin = 0.0;
    double dRange = 0.0;
    const std::unique_ptr<MaxLyapunov> engine = MaxLyapunov::Create(onMessage);
    if (!engine)
        return result;
    // The rescaled copy is boxed and the caller's series stays as it is; a false return marks the
    // zero range.
    result.m_bZeroRange = !engine->rescale_data(scaled, dMin, dRange);

    // Here n >= 2, so the upper bound is at least 1; the 2^30 cap keeps the int cast in range.
    result.m_nMaxTau = std::clamp(nMaxTau, 1, static_cast<int>(std::min<std::size_t>(n - 1, 1u << 30)));
    const auto T = static_cast<std::size_t>(result.m_nMaxTau);
    // The zeros keep the result non-empty; FirstMinimum is skipped, so m_nFirstMinimum stays -1.
    if (result.m_bZeroRange) {
        // Every value lies in one box: no entropy and no shared information.
        result.m_aInfo.assign(T + 1, 0.0);
        return result;
    }

    const std::vector<std::uint16_t> boxes = BoxIndices(scaled, nBoxes);
    Workspace work(nBoxes, n);
    result.m_aInfo.reserve(T + 1);
    for (std::size_t t = 0; t <= T; ++t) {
        const double info = AtDelay(boxes, static_cast<int>(t), work);
        result.m_aInfo.push_back(info);
        // The entropy at delay 0 is left out of the maximum.
        if (t >= 1)
            result.m_dMaxInfo = std::max(result.m_dMaxInfo, info);
        // Asked after every delay, delay 0 included. A stop empties m_aInfo, so Empty() is true,
        // while m_dMaxInfo keeps the partial maximum.
        if (cancel && cancel()) {
            result.m_aInfo.clear();
            result.m_bCancelled = true;
            return result;
        }
    }
    result.m_nFirstMinimum = FirstMinimum(result.m_aInfo);
    return result;
}

// Trace: 2.302585093 prints as "2.302585093e+00". The first digit and the nine after the point
// give "2302585093", and the exponent read at offset 12 gives point 1, so the result is "2.3025".
// For 0.05 the exponent -2 gives point -1 and two leading zeros. The sign is added before the cut.
std::string EntropyText(double value)
{
    if (!std::isfinite(value))
        return "---";
    // "d.ddddddddde+XX": the ten digits, rounded, and the position of the point.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9e", std::fabs(value));
    std::string digits;
    digits.push_back(buf[0]);
    digits.append(buf + 2, 9);
    const int point = value == 0.0 ? 0 : std::atoi(buf + 12) + 1;
    std::string text;
    if (point < 1) {
        text = std::string(static_cast<std::size_t>(-point) + 1, '0') + digits;
        text.insert(1, ".");
    } else if (point <= 10) {
        text = digits;
        text.insert(static_cast<std::size_t>(point), ".");
    } else {
        text = digits + std::string(static_cast<std::size_t>(point) - 10, '0') + ".";
    }
    if (value < 0.0)
        text.insert(0, "-");
    return text.substr(0, 6);
}

} // namespace MutualInformation
