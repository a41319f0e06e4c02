// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChaosSeries.h"

#include <algorithm>
#include <cmath>

namespace chaos_detail {

std::vector<double> RescaledCopy(std::span<const double> x)
{
    if (x.empty() || !std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); }))
        return {};
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    const double dMin = *lo;
    const double dRange = *hi - *lo;
    // A range of zero (all values equal) or one that overflows, such as -1e308 to 1e308, gives an
    // empty result; this also keeps the division below from using a zero range.
    if (!(dRange > 0.0) || !std::isfinite(dRange))
        return {};
    std::vector<double> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        out[i] = (x[i] - dMin) / dRange;
    return out;
}

double StdDev(std::span<const double> x)
{
    if (x.size() < 2)
        return 0.0;
    double mean = 0.0;
    for (double v : x)
        mean += v;
    mean /= static_cast<double>(x.size());
    double sum = 0.0;
    for (double v : x)
        sum += (v - mean) * (v - mean);
    // Dividing by n, not n - 1: the values 1 and 3 have mean 2 and squared sum 2, so the result is
    // 1.
    return std::sqrt(sum / static_cast<double>(x.size()));
}

} // namespace chaos_detail
