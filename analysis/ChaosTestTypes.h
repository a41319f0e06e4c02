// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Parameters and results of the three tests an analyst runs before believing an
// exponent: false nearest neighbours, the surrogate data test and the recurrence
// quantification.  The engines fill the results; the window and tonaro-batch show them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecurrenceMatrix.h"

// Called now and then with the share done (0 .. 1); returning true stops the computation.
using ChaosProgress = std::function<bool(double dDone)>;

// False nearest neighbours for embedding dimensions 1 .. m_nMaxDim.
struct FalseNeighbourParams {
    std::uint32_t m_nDelay = 1;          // d, samples (1 ..)
    std::uint32_t m_nMaxDim = 10;        // largest dimension tested (1 .. 20)
    double m_dRatio = 10.0;              // distance ratio threshold R_tol (> 0)
    double m_dAttractor = 2.0;           // attractor-size threshold A_tol, in standard deviations (> 0)
    std::uint32_t m_nWindow = 0;         // neighbours closer in time than this (samples) are not taken
    double m_dBelow = 0.01;              // fraction under which a dimension is suggested
};

struct FalseNeighbourResult {
    std::vector<double> m_aFraction;     // entry m - 1: false share 0 .. 1 in dimension m
    std::vector<std::uint32_t> m_aTested; // entry m - 1: points with a neighbour in dimension m
    std::uint32_t m_nSuggestedDim = 0;   // smallest m with m_aFraction below the threshold; 0: none
    bool m_bCancelled = false;
    std::string m_strError;              // German reason when nothing was computed

    bool Empty() const { return m_aFraction.empty(); }
};

// The discriminating statistics of the surrogate test.
enum class SurrogateStatistic {
    TimeReversal = 0,     // |<(x(t+d) - x(t))^3>| / <(x(t+d) - x(t))^2>^(3/2): larger for nonlinear series
    PredictionError = 1,  // locally constant prediction one step ahead, RMS error / deviation: smaller
    CorrelationSum = 2,   // share of vector pairs within a radius: larger
};

struct SurrogateTestParams {
    SurrogateStatistic m_eStatistic = SurrogateStatistic::PredictionError;
    std::uint32_t m_nSurrogates = 39;    // 19, 39 or 99 (any count >= 1 is computed)
    std::uint64_t m_nSeed = 1;           // the same seed gives the same surrogates
    std::uint32_t m_nEmbedDim = 3;       // m for prediction and correlation sum (2 .. 20)
    std::uint32_t m_nDelay = 1;          // d, samples
    double m_dRadius = 0.05;             // neighbourhood / correlation radius, fraction of the range
    std::uint32_t m_nWindow = 0;         // temporal exclusion of neighbours, samples
    std::uint32_t m_nMaxIterations = 200; // IAAFT iterations per surrogate at most
};

struct SurrogateTestResult {
    std::uint32_t m_nLength = 0;         // samples used (the largest power of two in the series)
    double m_dData = 0.0;                // statistic of the series
    std::vector<double> m_aSurrogates;   // statistic of each surrogate
    std::uint32_t m_nRank = 0;           // 1 = the series is the most nonlinear-looking of all
    double m_dP = 1.0;                   // rank / (surrogates + 1)
    bool m_bRejected = false;            // p <= 0.05: linear correlated noise is rejected
    bool m_bCancelled = false;
    std::string m_strError;

    bool Empty() const { return m_aSurrogates.empty(); }
};

struct RecurrenceParams {
    std::uint32_t m_nEmbedDim = 3;       // m (1 .. 20)
    std::uint32_t m_nDelay = 1;          // d, samples
    double m_dRate = 0.05;               // wanted recurrence rate 0 .. 1 (the radius follows)
    std::uint32_t m_nMinLine = 2;        // shortest line counted by determinism and laminarity
    std::uint32_t m_nMaxPoints = 10000;  // embedded points at most (the matrix grows as n^2)
};

struct RecurrenceResult {
    std::uint32_t m_nPoints = 0;         // embedded points n
    double m_dRadius = 0.0;              // Euclidean radius, units of the data
    double m_dRate = 0.0;                // RR: share of recurrent pairs (i != j)
    double m_dDeterminism = 0.0;         // DET: share of recurrent points on diagonal lines >= l_min
    double m_dMeanDiagonal = 0.0;        // L: mean length of those lines, points
    double m_dLaminarity = 0.0;          // LAM: share of recurrent points on vertical lines >= l_min
    std::shared_ptr<const RecurrenceMatrix> m_pMatrix;
    bool m_bCancelled = false;
    std::string m_strError;

    bool Empty() const { return !m_pMatrix; }
};
