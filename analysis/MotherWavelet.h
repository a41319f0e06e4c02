// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One of the eight mother wavelets of the wavelet transform (four real, four
// complex) with its parameters: its value, its support [l, r] outside which it
// is 0, its frequency factor q, and its tables of N values over the support.
#pragma once

#include <array>
#include <complex>
#include <string_view>
#include <vector>

enum class WaveletKind { Haar, MexicanHat, Sinus, Poisson, Cauchy, Spinning, Morlet, BSpline };

class CMotherWavelet {
public:
    // The names the wavelet text begins with, in the order they are tried.
    static constexpr std::array<std::string_view, 8> kNames{
        "haar", "mexicanhat", "sinus", "poisson", "cauchy", "spinning", "morlet", "bspline"};

    // The wavelet with its default parameters (Cauchy order 1, Morlet base
    // scale 1, spinning mu1 = 0 and mu2 = 1, no B-spline window yet).
    explicit CMotherWavelet(WaveletKind eKind);

    WaveletKind Kind() const { return m_eKind; }
    std::string_view Name() const { return kNames[static_cast<size_t>(m_eKind)]; }
    // "Haar", "Mexican hat", "Sinus", "Poisson", "Cauchy", "Spinning", "Morlet", "B-Spline".
    std::string_view DisplayName() const;
    bool IsComplex() const { return m_eKind >= WaveletKind::Cauchy; }

    float Left() const { return m_fLeft; }
    float Right() const { return m_fRight; }
    float FrequencyFactor() const { return m_fQ; }
    // Table values per unit of wavelet time for nSamples values: N / (r - l).
    float Density(int nSamples) const;
    // The support is finite and not empty.
    bool HasUsableSupport() const;

    // Parameters; each also sets the support that goes with it.
    void SetCauchyOrder(float fOrder);             // p >= 0
    void SetSpinning(float fMu1, float fMu2);      // mu2 >= 1/4
    void SetMorletScale(float fScale);             // w > 0
    void SetWindowWidths(std::vector<float> aWidths);  // B-spline widths, each > 0
    const std::vector<float>& WindowWidths() const { return m_aWidths; }

    // psi(t) for l <= t <= r, else 0; real wavelets have no imaginary part.
    std::complex<float> Value(float t) const;

    // The tables of nSamples values: w_i = psi((k0 + i) / rho) / sqrt(q) with
    // k0 = trunc(rho l); aImag stays empty for a real wavelet.  The B-spline
    // wavelet builds its window from its widths instead.
    void MakeTables(int nSamples, std::vector<float>& aReal, std::vector<float>& aImag) const;

    // The B-spline window on a grid of dt: starting from the single value 1,
    // each width in turn replaces it by its running average over ceil(w / dt) values.
    std::vector<float> BSplineWindow(float dt) const;

private:
    void MakeBSplineTables(int nSamples, std::vector<float>& aReal, std::vector<float>& aImag) const;

    WaveletKind m_eKind;
    float m_fLeft = 0.0f;     // support [l, r] in units of wavelet time
    float m_fRight = 0.0f;
    float m_fQ = 1.0f;        // frequency factor q
    float m_fOrder = 1.0f;    // Cauchy order p
    float m_fC = 0.0f;        // Cauchy and spinning: c
    std::complex<float> m_exponent;   // Cauchy -(p + 1); spinning (-1/2 - sqrt mu2) + i mu1
    float m_fMorletScale = 1.0f;      // w
    std::vector<float> m_aWidths;     // B-spline window widths
};
