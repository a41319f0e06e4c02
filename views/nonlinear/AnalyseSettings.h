// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters of the three nonlinear analyses as the analysis window's
// dialog bar shows them and the profile stores them, the rules that bring a
// typed value into its range, and the corrections made before a run, so the
// fields show the values the computation really uses.
#pragma once

#include "NonlinearTypes.h"

#include <QString>
#include <QStringList>

#include <array>

class CProfileSettings;

// The analysis shown (the profile's IniAnalyseWhatIs).
enum AnalyseKind : int { kAnalyseSpectrum = 0, kAnalyseMaxExponent = 1, kAnalyseCorrDim = 2 };

// The fields of the dialog bar that mirror one analysis' values.
enum class AnalyseField { Delay, Points, MaxDim, Dim, Count, Steps, Iterations, MinRadius, MaxRadius };

// One analysis' values.  What Count and Steps mean depends on the analysis:
// neighbours and iterations (spectrum), neighbourhood sizes and reference
// vectors (maximal exponent), radii and the pair target (correlation dimension).
struct CAnalyseValues {
    int m_nDelay = 1;              // samples, 1 .. kMaxDelay
    int m_nPoints = 4096;          // samples used from the start of the selection
    int m_nMaxDim = 10;            // largest embedding dimension, 2 .. kMaxDimension
    int m_nDim = 2;                // embedding dimension (spectrum), smallest dimension (maximal exponent)
    int m_nCount = 30;
    int m_nSteps = 1000;
    int m_nIterations = 30;        // steps followed by the maximal exponent
    double m_dMinRadius = 0.001;   // fraction of the data range, 0 < r <= 1
    double m_dMaxRadius = 0.01;    // fraction of the data range, 0 < r <= 1
};

// What a run gets: the parameters after the corrections, the number of samples
// it uses, or the reason why it cannot run.
struct AnalyseRunPlan {
    int m_nLength = 0;             // samples taken from the start of the selection
    SpectrumParams m_spectrum;
    MaxExponentParams m_maxExponent;
    CorrDimParams m_corrDim;
    QString m_strRefusal;          // German message; empty when the run may start
};

class CAnalyseSettings {
public:
    static constexpr int kMaxDelay = 100000;
    static constexpr int kMaxPoints = 100000000;
    static constexpr int kMaxDimension = 100;

    CAnalyseSettings();

    AnalyseKind Kind() const { return m_eKind; }
    void SetKind(int nKind);
    CAnalyseValues& Values(AnalyseKind eKind) { return m_aValues[static_cast<std::size_t>(eKind)]; }
    const CAnalyseValues& Values(AnalyseKind eKind) const { return m_aValues[static_cast<std::size_t>(eKind)]; }
    CAnalyseValues& Current() { return Values(m_eKind); }
    const CAnalyseValues& Current() const { return Values(m_eKind); }

    // Reads the values from the profile (missing keys, read as 0, give the
    // defaults) and writes them back.
    void Load(const CProfileSettings& profile);
    void Store(CProfileSettings& profile) const;
    // The analysis and field a profile key sets ("IniAnalyseIterLyaMax":
    // maximal exponent, iterations); false for a key of no analysis field.
    static bool FieldOfKey(const QString& strKey, AnalyseKind& eKind, AnalyseField& eField);
    // Takes the values of the named profile keys (other names are passed over)
    // from the profile, into range, leaving every other field as it is.
    void TakeKeys(const CProfileSettings& profile, const QStringList& aKeys);

    // Stores value into a field of the analysis shown, brought into the field's
    // range (which may depend on the other fields: the count and the steps are at
    // most the points, the dimension at most the largest dimension).  Changing the
    // points or the largest dimension brings the fields that depend on them into
    // range too.  Radii of 0 or less are refused (false, nothing stored).
    bool Set(AnalyseField eField, double value);
    double Get(AnalyseField eField) const;
    // Whether a field holds whole numbers.
    static bool IsInteger(AnalyseField eField) { return eField != AnalyseField::MinRadius && eField != AnalyseField::MaxRadius; }
    // Range of a field in the analysis shown.
    void Limits(AnalyseField eField, double& dLow, double& dHigh) const;

    // The run of the analysis shown over a selection of nSelection samples: the
    // fields are corrected as the engine would correct them (shown back in the
    // dialog bar), and a run that the selection is too short for is refused.
    AnalyseRunPlan Plan(int nSelection);

private:
    void Clamp(AnalyseKind eKind);

    AnalyseKind m_eKind = kAnalyseSpectrum;
    std::array<CAnalyseValues, 3> m_aValues;
};
