// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MotherWavelet.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// pi, 2 pi and 4 pi as single floats: the tables are computed in single precision.
constexpr float kPi = 3.1415927f;
constexpr float k2Pi = 6.2831855f;
constexpr float k4Pi = 12.566371f;

// The carrier cos(2 pi t) + i sin(2 pi t) of the Morlet and B-spline wavelets.
std::complex<float> Carrier(float t)
{
    const float a = k2Pi * t;
    return {std::cos(a), std::sin(a)};
}

} // namespace

// Sets the support [m_fLeft, m_fRight] and m_fQ, whose square root MakeTables divides every sample
// by. B-spline gets its support only from SetWindowWidths.
CMotherWavelet::CMotherWavelet(WaveletKind eKind) : m_eKind(eKind)
{
    switch (eKind) {
    case WaveletKind::Haar:
        m_fLeft = -0.5f, m_fRight = 0.5f, m_fQ = std::sqrt(2.0f);
        break;
    case WaveletKind::MexicanHat:
        m_fLeft = -5.0f, m_fRight = 5.0f, m_fQ = std::sqrt(6.0f);
        break;
    case WaveletKind::Sinus:
        m_fLeft = -0.5f, m_fRight = 0.5f, m_fQ = 1.0f;
        break;
    case WaveletKind::Poisson:
        m_fLeft = -10.0f, m_fRight = 10.0f, m_fQ = 1.0f;
        break;
    case WaveletKind::Cauchy:
        m_fQ = 1.0f / k2Pi;
        SetCauchyOrder(1.0f);
        break;
    case WaveletKind::Spinning:
        m_fQ = 1.0f;
        SetSpinning(0.0f, 1.0f);
        break;
    case WaveletKind::Morlet:
        m_fQ = std::sqrt(kPi);
        SetMorletScale(1.0f);
        break;
    case WaveletKind::BSpline:
        m_fQ = 1.0f;
        break;
    }
}

std::string_view CMotherWavelet::DisplayName() const
{
    // The order of these names must follow the order of WaveletKind, since the enum's value is the
    // index.
    static constexpr std::array<std::string_view, 8> kDisplay{
        "Haar", "Mexican hat", "Sinus", "Poisson", "Cauchy", "Spinning", "Morlet", "B-Spline"};
    return kDisplay[static_cast<size_t>(m_eKind)];
}

// Example: 100 samples over the support [-5, 5] give 10 samples per unit of t.
float CMotherWavelet::Density(int nSamples) const
{
    return static_cast<float>(nSamples) / (m_fRight - m_fLeft);
}

bool CMotherWavelet::HasUsableSupport() const
{
    // Cauchy order 0 gives an infinite s and fails this test.
    return std::isfinite(m_fLeft) && std::isfinite(m_fRight) && m_fLeft < m_fRight &&
           std::isfinite(m_fRight - m_fLeft);
}

void CMotherWavelet::SetCauchyOrder(float fOrder)
{
    m_fOrder = fOrder;
    m_fC = k4Pi / (2.0f * fOrder + 1.0f);
    m_exponent = {-(fOrder + 1.0f), 0.0f};
    // Example with order 1: m_fC = 4 pi / 3 ≈ 4.19, so the support is about ±4.77. There |m_fC t|
    // = 20, and the magnitude falls to about 1/400.
    const float s = std::pow(20.0f, 1.0f / fOrder) / m_fC;   // order 0: unbounded
    m_fLeft = -s;
    m_fRight = s;
}

void CMotherWavelet::SetSpinning(float fMu1, float fMu2)
{
    const float root = std::sqrt(fMu2);
    m_fC = k2Pi / root;
    m_exponent = {-0.5f - root, fMu1};
    const float R = 0.5f + root;
    // Example with mu1 = 0 and mu2 = 1: R = 1.5 and K = ln 20, giving a support of about ±1.17. A
    // nonzero mu1 stretches one side by exp(|mu1| / R).
    const float K = std::log(20.0f) + (R / 2.0f) * std::log(1.0f + fMu1 * fMu1) - fMu1 * std::atan(fMu1);
    if (fMu1 > 0.0f) {
        m_fLeft = -std::exp(K / R) / m_fC;
        m_fRight = std::exp((K + fMu1) / R) / m_fC;
    } else {
        m_fLeft = -std::exp((K - fMu1) / R) / m_fC;
        m_fRight = std::exp(K / R) / m_fC;
    }
}

void CMotherWavelet::SetMorletScale(float fScale)
{
    m_fMorletScale = fScale;
    m_fLeft = -k2Pi * fScale;
    m_fRight = k2Pi * fScale;
}

void CMotherWavelet::SetWindowWidths(std::vector<float> aWidths)
{
    m_aWidths = std::move(aWidths);
    // The support has the total width and is centred on 0; widths {1, 1} give [-1, 1].
    const float sum = std::accumulate(m_aWidths.begin(), m_aWidths.end(), 0.0f);
    m_fLeft = -sum / 2.0f;
    m_fRight = sum / 2.0f;
}

std::complex<float> CMotherWavelet::Value(float t) const
{
    // Written as a negation so that a NaN t also gives 0.
    if (!(t >= m_fLeft && t <= m_fRight))
        return {};
    switch (m_eKind) {
    case WaveletKind::Haar:
        return t >= 0.0f ? 1.0f : -1.0f;
    case WaveletKind::MexicanHat: {
        const float u = 0.375f * std::sqrt(kPi) * t;
        return (1.0f - u * u) * std::exp(-u * u / 2.0f);
    }
    case WaveletKind::Sinus:
        return std::sin(k2Pi * t);
    case WaveletKind::Poisson: {
        const float u = 0.6666667f * t;
        return (1.0f - u * u) / (kPi * (1.0f + u * u));
    }
    case WaveletKind::Cauchy:
        return std::pow(std::complex<float>(1.0f, -m_fC * t), m_exponent.real());
    case WaveletKind::Spinning:
        return std::pow(std::complex<float>(1.0f, -m_fC * t), m_exponent);
    case WaveletKind::Morlet: {
        const float u = t / m_fMorletScale;
        return std::exp(-u * u / 2.0f) * Carrier(t);
    }
    case WaveletKind::BSpline:
        return Carrier(t);   // the window is part of the tables only
    }
    return {};
}

// Samples start at k0 = trunc(rho m_fLeft) and step by 1 / rho. Example: support [-0.5, 0.5] with
// 8 samples gives rho = 8 and k0 = -4, so t runs from -0.5 to 0.375.
void CMotherWavelet::MakeTables(int nSamples, std::vector<float>& aReal, std::vector<float>& aImag) const
{
    aReal.assign(static_cast<size_t>(nSamples), 0.0f);
    aImag.clear();
    if (IsComplex())
        aImag.assign(static_cast<size_t>(nSamples), 0.0f);
    if (m_eKind == WaveletKind::BSpline) {
        MakeBSplineTables(nSamples, aReal, aImag);
        return;
    }
    const float rho = Density(nSamples);
    const auto k0 = static_cast<long>(std::trunc(rho * m_fLeft));
    const float norm = std::sqrt(m_fQ);
    for (int i = 0; i < nSamples; ++i) {
        const std::complex<float> v = Value(static_cast<float>(k0 + i) / rho);
        aReal[static_cast<size_t>(i)] = v.real() / norm;
        if (IsComplex())
            aImag[static_cast<size_t>(i)] = v.imag() / norm;
    }
}

// Starts from {1} and convolves it with a box of L = ceil(width / dt) samples of height 1 / L for
// each width. Each pass keeps the sum at 1 and adds L - 1 samples. Example: dt = 0.25 and widths
// {1, 1} give L = 4, then 1/16, 2/16, 3/16, 4/16, 3/16, 2/16, 1/16.
std::vector<float> CMotherWavelet::BSplineWindow(float dt) const
{
    std::vector<float> window{1.0f};
    for (float width : m_aWidths) {
        const auto L = static_cast<size_t>(std::max(1.0f, std::ceil(width / dt)));
        const float inv = 1.0f / static_cast<float>(L);
        std::vector<float> next(window.size() + L - 1, 0.0f);
        for (size_t i = 0; i < next.size(); ++i) {
            float sum = 0.0f;
            const size_t from = i + 1 >= L ? i + 1 - L : 0;
            for (size_t k = from; k <= i && k < window.size(); ++k)
                sum += window[k];
            next[i] = inv * sum;
        }
        window = std::move(next);
    }
    return window;
}

// The window (two equal widths give a triangle) with the carrier laid under
// it, centred on k = 0.
void CMotherWavelet::MakeBSplineTables(int nSamples, std::vector<float>& aReal, std::vector<float>& aImag) const
{
    const float rho = Density(nSamples);
    const float dt = 1.0f / rho;
    const std::vector<float> window = BSplineWindow(dt);
    const auto half = static_cast<long>(window.size() / 2);
    const auto k0 = static_cast<long>(std::trunc(rho * m_fLeft));
    for (int i = 0; i < nSamples; ++i) {
        const long k = k0 + i;
        // Samples with |k| >= half keep the zeros MakeTables assigned.
        if (k <= -half || k >= half)
            continue;
        const float b = window[static_cast<size_t>(k + half - 1)];
        const float a = k2Pi * static_cast<float>(k) * dt;
        aReal[static_cast<size_t>(i)] = std::cos(a) * b;
        aImag[static_cast<size_t>(i)] = std::sin(a) * b;
    }
}
