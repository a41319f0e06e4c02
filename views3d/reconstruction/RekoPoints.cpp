// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RekoPoints.h"

#include <algorithm>
#include <cmath>

RekoPoints BuildRekoPoints(const RekoInput& in)
{
    RekoPoints out;
    // in.pSignal must point to a signal; it is read here without a null check.
    const std::vector<double>& signal = *in.pSignal;
    const long long L = static_cast<long long>(signal.size());
    // A negative delay (from a damaged profile) counts as 0, a bound below 1 as 1.
    const long long tau = std::max(0, in.nTau);
    const long long bound = std::max(1, in.nNumRekoPoints);
    // A signal too short for two delays, or a full scale that is zero, negative or NaN, leaves one
    // value 0 and no points.
    if (L - 1 <= 2 * tau || !(in.dFullScale > 0.0)) {
        out.afValues.assign(1, 0.0f);
        return out;
    }
    // s is (L - 1) / bound rounded up, so m ≤ bound: L = 10001 and bound 2000 give s = 5 and m =
    // 2000, L = 10002 gives s = 6 and m = 1666; the last sample is never taken.
    const long long s = L - 1 > bound ? (L - 1 + bound - 1) / bound : 1;
    const long long m = (L - 1) / s;
    out.nStep = static_cast<int>(s);
    const float c = 2.0f / static_cast<float>(in.dFullScale);
    out.afValues.resize(static_cast<size_t>(m));
    for (long long k = 0; k < m; ++k) {
        const float v = static_cast<float>(signal[static_cast<size_t>(k * s)]) * c;
        // Signed samples in ±full scale land in ±2, the reach of RekoAxes; unsigned ones from 0 to
        // full scale land in 0 .. 2 and are shifted to -1 .. 1.
        out.afValues[static_cast<size_t>(k)] = in.bSigned ? v : v - 1.0f;
    }
    // Tau counts reduced values here, so thinning can leave too few even after the check above
    // passed.
    const long long n = m - 2 * tau;
    if (n <= 0)
        return out;
    out.aPoints.resize(static_cast<size_t>(n));
    for (long long k = 0; k < n; ++k) {
        RekoVertex& p = out.aPoints[static_cast<size_t>(k)];
        p.x = out.afValues[static_cast<size_t>(k)];
        p.y = out.afValues[static_cast<size_t>(k + tau)];
        p.z = out.afValues[static_cast<size_t>(k + 2 * tau)];
        // Ramp index k × 1663 / n; n = 1000 and k = 500 give 831.
        p.colour = in.bBunt ? RampColour(static_cast<int>(k * 1663 / n)) : in.dataColour;
    }
    return out;
}

std::vector<RekoVertex> RekoAxes(D3DColour colour)
{
    return {{-2, 0, 0, colour}, {2, 0, 0, colour}, {0, 2, 0, colour},
            {0, -2, 0, colour}, {0, 0, 2, colour}, {0, 0, -2, colour}};
}

RekoCamera FrameRekoPoints(const std::vector<RekoVertex>& points, float fFovY, float fAspect)
{
    RekoCamera camera;
    if (points.size() < 2)
        return camera;
    glm::vec3 lo(points.front().x, points.front().y, points.front().z);
    glm::vec3 hi = lo;
    for (const RekoVertex& p : points) {
        const glm::vec3 v(p.x, p.y, p.z);
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const glm::vec3 centre = 0.5f * (lo + hi);
    float radius = 0.0f;
    for (const RekoVertex& p : points)
        radius = std::max(radius, glm::length(glm::vec3(p.x, p.y, p.z) - centre));
    // A near-silent signal is not blown up to fill the window, and its points stay
    // beyond the near plane (0.1).
    radius = std::max(radius, 0.15f);
    const float halfY = 0.5f * fFovY;
    const float halfX = std::atan(std::tan(halfY) * std::max(fAspect, 0.05f));
    // The narrower half angle decides, so the sphere fits both ways; fovY = π/3 and aspect 1 give
    // 30° each, so radius 2 needs 1.1 × 2 / 0.5 = 4.4.
    const float distance = 1.1f * radius / std::sin(std::min(halfX, halfY));
    camera.at = centre;
    camera.eye = centre + distance * glm::normalize(glm::vec3(2.0f, 3.0f, 0.5f));
    return camera;
}

namespace {

QString Number(double v)
{
    // Up to ten significant digits with a comma, so 0.5 becomes "0,5".
    return QString::asprintf("%.10g", v).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString RekoDataText(const std::vector<double>& signal, double dFullScale, int nSampleRate, int nTau)
{
    QString text = QStringLiteral("\tAmplitude\tAmplitude\tAmplitude\r\n"
                                  "Zeit[ms]\ty(t)[%]\ty(t+Tau)[%]\ty(t+2*Tau)[%]\r\n");
    const double F = std::trunc(dFullScale);
    const float r = static_cast<float>(nSampleRate);
    // Invalid input leaves only the two header lines.
    if (F <= 0.0 || r <= 0.0f || nTau < 0)
        return text;
    const long long L = static_cast<long long>(signal.size());
    // Tau counts raw samples here and no offset is taken off unsigned values; time is i / rate in
    // ms, so i = 441 at 44100 Hz gives 10.
    for (long long i = 0; i < L - 2LL * nTau; ++i) {
        const auto at = [&](long long k) { return signal[static_cast<size_t>(k)] / F * 100.0; };
        text += Number(static_cast<float>(i) / r * 1000.0f) + QLatin1Char('\t') + Number(at(i)) + QLatin1Char('\t') +
                Number(at(i + nTau)) + QLatin1Char('\t') + Number(at(i + 2LL * nTau)) + QStringLiteral("\r\n");
    }
    return text;
}
