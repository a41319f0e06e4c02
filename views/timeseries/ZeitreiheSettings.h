// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the time-series window as the profile stores them (page,
// number of autocorrelation functions, boxes and largest delay of the mutual
// information), and the zoom factor's link to the dialog bar's slider.
#pragma once

class CProfileSettings;

struct CZeitreiheSettings {
    int m_nMode = 0;        // page: 0 time series, 1 autocorrelation, 2 mutual information
    int m_nAcfCount = 1;    // autocorrelation functions shown, 1 .. 9
    int m_nBoxes = 16;      // boxes per partition of the mutual information, 2 .. 100
    int m_nMaxTau = 50;     // largest delay of the mutual information, samples, 1 .. 100

    void Load(const CProfileSettings& profile);
    void Store(CProfileSettings& profile) const;
    // Brings every value into its range (a profile may hold 0 for a missing key).
    void Clamp();
};

namespace ZeitreiheZoom {
// Zoom of slider position p (-1000 .. 1000): 1 at 0, 1 / |p| below, p above.
double FromSlider(int nPosition);
// Slider position of a zoom: the zoom from 1 on, else -1 / zoom, truncated.
int ToSlider(double dZoom);
// Every d-th value becomes a point: trunc(1 / zoom) below zoom 1, else 1.
int Step(double dZoom);
} // namespace ZeitreiheZoom
