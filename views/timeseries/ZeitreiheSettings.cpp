// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZeitreiheSettings.h"

#include "ProfileSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Load passes the profile's values through Clamp, so a key the profile lacks and reads as 0
// becomes the smallest value of its range. For example, boxes 0 becomes 2 and the autocorrelation
// count 0 becomes 1.
void CZeitreiheSettings::Load(const CProfileSettings& p)
{
    m_nMode = p.IniZeitreiheWhatIs;
    m_nAcfCount = p.IniZeitreiheKorrCount;
    m_nBoxes = p.IniZeitreihePartitions;
    m_nMaxTau = p.IniZeitreiheCorrlength;
    Clamp();
}

void CZeitreiheSettings::Store(CProfileSettings& p) const
{
    p.IniZeitreiheWhatIs = m_nMode;
    p.IniZeitreiheKorrCount = m_nAcfCount;
    p.IniZeitreihePartitions = m_nBoxes;
    p.IniZeitreiheCorrlength = m_nMaxTau;
}

void CZeitreiheSettings::Clamp()
{
    m_nMode = std::clamp(m_nMode, 0, 2);
    m_nAcfCount = std::clamp(m_nAcfCount, 1, 9);
    m_nBoxes = std::clamp(m_nBoxes, 2, 100);
    m_nMaxTau = std::clamp(m_nMaxTau, 1, 100);
}

namespace ZeitreiheZoom {

double FromSlider(int p)
{
    // Positions -1, 0 and 1 all give zoom 1. Position -4 gives 0.25 and position 3 gives 3.
    if (p == 0)
        return 1.0;
    return p < 0 ? 1.0 / std::abs(p) : static_cast<double>(p);
}

int ToSlider(double dZoom)
{
    // The negated test also catches NaN, which lands on position 0.
    if (!(dZoom > 0.0))
        return 0;
    // Zoom 0.25 gives -4. Zoom 0.3 gives -3.33, which truncates to -3, so FromSlider then yields
    // 1/3 and not 0.3.
    const double p = dZoom >= 1.0 ? dZoom : -1.0 / dZoom;
    return static_cast<int>(std::clamp(p, -1000.0, 1000.0));
}

int Step(double dZoom)
{
    if (!(dZoom > 0.0) || dZoom >= 1.0)
        return 1;
    // Zoom 0.3 gives a step of 3. The cap keeps the int cast in range for a zoom near 0.
    return static_cast<int>(std::min(1.0 / dZoom, 1.0e9));
}

} // namespace ZeitreiheZoom
