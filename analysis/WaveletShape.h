// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mother wavelet as its tables describe it, at any point of wavelet time:
// psi(t) / sqrt(q), or for the B-spline wavelet its window (built on the grid
// of the N-value table, read between grid points on a straight line) under the
// carrier.  Lets each row of the transform sample the wavelet at the spacing
// of the signal it reads instead of reading the signal at the table's spacing.
#pragma once

#include "MotherWavelet.h"

#include <complex>
#include <vector>

class CWaveletShape {
public:
    CWaveletShape(const CMotherWavelet& wavelet, int nSamples);

    std::complex<float> At(double t) const;

private:
    const CMotherWavelet& m_wavelet;
    float m_fNorm = 1.0f;          // 1 / sqrt(q); 1 for the B-spline wavelet
    std::vector<float> m_aWindow;  // B-spline window, one value per 1 / rho
    double m_dRho = 1.0;           // table values per unit of wavelet time
};
