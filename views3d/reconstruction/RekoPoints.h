// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The phase-space picture as data: the signal thinned to at most a number of
// values and scaled to the axes, the points (y(t), y(t + Tau), y(t + 2 Tau))
// with their colours, the three axes, and the reconstruction as tab-separated
// text.  No OpenGL here.
#pragma once

#include "RampColour.h"

#include <QString>

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// One vertex: position and colour word (16 bytes).
struct RekoVertex {
    float x = 0, y = 0, z = 0;
    D3DColour colour = 0;
};
static_assert(sizeof(RekoVertex) == 16);

struct RekoInput {
    const std::vector<double>* pSignal = nullptr;   // raw sample values (8-bit: 0 .. 255)
    bool bSigned = true;
    double dFullScale = 32767.0;
    int nTau = 10;                 // delay in values of the reduced list
    int nNumRekoPoints = 2000;     // most values taken
    bool bBunt = true;
    D3DColour dataColour = 0xFFFF0000u;
};

struct RekoPoints {
    int nStep = 1;                     // s: every s-th sample is taken
    std::vector<float> afValues;       // the reduced, scaled values
    std::vector<RekoVertex> aPoints;   // the points; empty when there are too few values
};

RekoPoints BuildRekoPoints(const RekoInput& in);

// The axes from -2 to +2 along x, y and z as 3 lines (6 vertices) in colour.
std::vector<RekoVertex> RekoAxes(D3DColour colour);

// Where the camera stands: looking at the centre of the points' box from the
// direction (2, 3, 0.5), far enough that the sphere around them fits the field
// of view (fFovY radians high, fAspect = width / height) with a margin.  Without
// points, the view of the whole axes cross.
struct RekoCamera {
    glm::vec3 eye{2.0f, 3.0f, 0.5f};
    glm::vec3 at{0.0f, 0.0f, 0.0f};
};
RekoCamera FrameRekoPoints(const std::vector<RekoVertex>& points, float fFovY, float fAspect);

// Two header lines and one line per point: time in ms, y(t), y(t + Tau), y(t + 2 Tau)
// in per cent of full scale, delay in samples, no thinning; "," as the decimal sign.
QString RekoDataText(const std::vector<double>& signal, double dFullScale, int nSampleRate, int nTau);
