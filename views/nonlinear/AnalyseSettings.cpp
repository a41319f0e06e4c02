// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalyseSettings.h"

#include "ProfileSettings.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {

// Defaults where a profile holds no value (read as 0), per analysis.
CAnalyseValues Defaults(AnalyseKind eKind)
{
    // v starts from the member defaults of CAnalyseValues and each case overrides only some
    // fields, so the spectrum keeps, for example, m_nDelay 1, m_nPoints 4096, m_nIterations 30 and
    // m_dMaxRadius 0.01.
    CAnalyseValues v;
    switch (eKind) {
    case kAnalyseSpectrum:
        v.m_nMaxDim = 10;
        v.m_nDim = 4;
        v.m_nCount = 30;
        v.m_nSteps = 1000;
        v.m_dMinRadius = 0.001;
        break;
    case kAnalyseMaxExponent:
        v.m_nMaxDim = 6;
        v.m_nDim = 2;
        v.m_nCount = 4;
        v.m_nSteps = 500;
        v.m_nIterations = 30;
        v.m_dMinRadius = 0.001;
        v.m_dMaxRadius = 0.01;
        break;
    case kAnalyseCorrDim:
        v.m_nMaxDim = 8;
        v.m_nDim = 2;
        v.m_nCount = 50;
        v.m_nSteps = 100000;
        v.m_dMinRadius = 0.0001;
        v.m_dMaxRadius = 1.0;
        break;
    }
    return v;
}

int OrDefault(int value, int fallback)
{
    // Zero and negative values fall back, so a profile value of -3 or 0 gives the fallback.
    return value > 0 ? value : fallback;
}

double OrDefault(double value, double fallback)
{
    // NaN and infinities fall back as well, because only a finite positive value is kept.
    return value > 0.0 && std::isfinite(value) ? value : fallback;
}

int ClampInt(double value, double lo, double hi)
{
    // NaN fails every comparison, so std::clamp would pass it on and the cast to int would have no
    // defined result; it gives lo instead.
    if (std::isnan(value))
        return static_cast<int>(lo);
    // Truncation comes before clamping, so with lo 1 and hi 100, 7.9 gives 7, -5 gives 1 and 1e12
    // gives 100 without an out-of-range cast.
    return static_cast<int>(std::clamp(std::trunc(value), lo, hi));
}

QString TooShort(const QString& what, long long nNeeded, int nLength)
{
    // %1 names the settings, %2 is the number of samples needed and %3 the number the run would
    // use.
    return QCoreApplication::translate("AnalyseSettings", "Die Auswahl ist für diese Einstellungen zu kurz: %1 brauchen mindestens %2 Datenpunkte, "
                          "verwendet werden %3.\nWählen Sie kleinere Werte oder einen längeren Ausschnitt der Zeitreihe.")
        .arg(what)
        .arg(nNeeded)
        .arg(nLength);
}

} // namespace

CAnalyseSettings::CAnalyseSettings()
{
    // All three analyses hold their defaults, so an object is usable before Load and as the base
    // for TakeKeys.
    for (AnalyseKind k : {kAnalyseSpectrum, kAnalyseMaxExponent, kAnalyseCorrDim})
        Values(k) = Defaults(k);
}

void CAnalyseSettings::SetKind(int nKind)
{
    // Any number other than 1 or 2, such as a damaged profile value, selects the spectrum.
    m_eKind = nKind == kAnalyseMaxExponent ? kAnalyseMaxExponent : nKind == kAnalyseCorrDim ? kAnalyseCorrDim : kAnalyseSpectrum;
}

void CAnalyseSettings::Load(const CProfileSettings& p)
{
    // The defaults of each analysis are the fallbacks; the delay falls back to 1 and the points to
    // the member default 4096.
    const CAnalyseValues s0 = Defaults(kAnalyseSpectrum);
    CAnalyseValues& s = Values(kAnalyseSpectrum);
    // Only the spectrum fields named here are read; its iterations and largest radius keep
    // whatever the object already holds.
    s.m_nDim = OrDefault(p.IniAnalyseDimLya, s0.m_nDim);
    s.m_nDelay = OrDefault(p.IniAnalyseTauLya, 1);
    s.m_nCount = OrDefault(p.IniAnalyseNumberOfLya, 30);   // 0 means 30
    s.m_nSteps = OrDefault(p.IniAnalyseIterLya, 1000);     // 0 means 1000
    s.m_nPoints = OrDefault(p.IniAnalyseNumPointsLya, s0.m_nPoints);
    s.m_nMaxDim = OrDefault(p.IniAnalyseMaxDimLya, s0.m_nMaxDim);
    s.m_dMinRadius = OrDefault(p.IniAnalyseRadiusMinLya, s0.m_dMinRadius);

    const CAnalyseValues m0 = Defaults(kAnalyseMaxExponent);
    CAnalyseValues& m = Values(kAnalyseMaxExponent);
    m.m_nPoints = OrDefault(p.IniAnalyseNumPointsLyaMax, m0.m_nPoints);
    m.m_nIterations = OrDefault(p.IniAnalyseIterLyaMax, m0.m_nIterations);
    m.m_nCount = OrDefault(p.IniAnalyseNumberOfLyaMax, m0.m_nCount);
    m.m_nDelay = OrDefault(p.IniAnalyseTauLyaMax, 1);
    m.m_dMinRadius = OrDefault(p.IniAnalyseRadiusMinLyaMax, m0.m_dMinRadius);
    m.m_dMaxRadius = OrDefault(p.IniAnalyseRadiusMaxLyaMax, m0.m_dMaxRadius);
    // For the maximal exponent the Dim field is the smallest dimension and Steps is the number of
    // reference vectors.
    m.m_nDim = OrDefault(p.IniAnalyseMinDimDoneMaxLya, m0.m_nDim);
    m.m_nMaxDim = OrDefault(p.IniAnalyseMaxDimDoneMaxLya, m0.m_nMaxDim);
    m.m_nSteps = OrDefault(p.IniAnalyseReferenzLyaMax, m0.m_nSteps);

    const CAnalyseValues c0 = Defaults(kAnalyseCorrDim);
    CAnalyseValues& c = Values(kAnalyseCorrDim);
    // The correlation dimension reads no iterations; that field keeps its current value.
    c.m_nDim = OrDefault(p.IniAnalyseDimKorr, c0.m_nDim);
    c.m_nPoints = OrDefault(p.IniAnalyseNumPointsKorr, c0.m_nPoints);
    c.m_nCount = OrDefault(p.IniAnalyseNumberOfKorr, c0.m_nCount);
    c.m_nDelay = OrDefault(p.IniAnalyseTauKorr, 1);
    c.m_dMinRadius = OrDefault(p.IniAnalyseRadiusMinKorr, c0.m_dMinRadius);
    c.m_dMaxRadius = OrDefault(p.IniAnalyseRadiusMaxKorr, c0.m_dMaxRadius);
    c.m_nMaxDim = OrDefault(p.IniAnalyseMaxDimKorr, c0.m_nMaxDim);
    c.m_nSteps = OrDefault(p.IniAnalyseIterKorr, c0.m_nSteps);

    // Clamping comes after all reads, so a profile with Dim 12 and MaxDim 8 loads Dim 8.
    SetKind(p.IniAnalyseWhatIs);
    for (AnalyseKind k : {kAnalyseSpectrum, kAnalyseMaxExponent, kAnalyseCorrDim})
        Clamp(k);
}

void CAnalyseSettings::Store(CProfileSettings& p) const
{
    // Values are written as held, without clamping; the fields Load does not read are not written
    // either.
    const CAnalyseValues& s = Values(kAnalyseSpectrum);
    p.IniAnalyseDimLya = s.m_nDim;
    p.IniAnalyseTauLya = s.m_nDelay;
    p.IniAnalyseNumberOfLya = s.m_nCount;
    p.IniAnalyseIterLya = s.m_nSteps;
    p.IniAnalyseNumPointsLya = s.m_nPoints;
    p.IniAnalyseMaxDimLya = s.m_nMaxDim;
    p.IniAnalyseRadiusMinLya = s.m_dMinRadius;

    const CAnalyseValues& m = Values(kAnalyseMaxExponent);
    p.IniAnalyseNumPointsLyaMax = m.m_nPoints;
    p.IniAnalyseIterLyaMax = m.m_nIterations;
    p.IniAnalyseNumberOfLyaMax = m.m_nCount;
    p.IniAnalyseTauLyaMax = m.m_nDelay;
    p.IniAnalyseRadiusMinLyaMax = m.m_dMinRadius;
    p.IniAnalyseRadiusMaxLyaMax = m.m_dMaxRadius;
    p.IniAnalyseMinDimDoneMaxLya = m.m_nDim;
    p.IniAnalyseMaxDimDoneMaxLya = m.m_nMaxDim;
    p.IniAnalyseReferenzLyaMax = m.m_nSteps;

    const CAnalyseValues& c = Values(kAnalyseCorrDim);
    p.IniAnalyseDimKorr = c.m_nDim;
    p.IniAnalyseNumPointsKorr = c.m_nPoints;
    p.IniAnalyseNumberOfKorr = c.m_nCount;
    p.IniAnalyseTauKorr = c.m_nDelay;
    p.IniAnalyseRadiusMinKorr = c.m_dMinRadius;
    p.IniAnalyseRadiusMaxKorr = c.m_dMaxRadius;
    p.IniAnalyseMaxDimKorr = c.m_nMaxDim;
    p.IniAnalyseIterKorr = c.m_nSteps;

    p.IniAnalyseWhatIs = m_eKind;
}

namespace {

// Links one profile key to the analysis and the field it sets.
struct KeyField {
    const char* szKey;
    AnalyseKind eKind;
    AnalyseField eField;
};

// Every profile key of the three analyses, as Load reads them.
constexpr KeyField kKeyFields[] = {
    {"IniAnalyseDimLya", kAnalyseSpectrum, AnalyseField::Dim},
    {"IniAnalyseTauLya", kAnalyseSpectrum, AnalyseField::Delay},
    {"IniAnalyseNumberOfLya", kAnalyseSpectrum, AnalyseField::Count},
    {"IniAnalyseIterLya", kAnalyseSpectrum, AnalyseField::Steps},
    {"IniAnalyseNumPointsLya", kAnalyseSpectrum, AnalyseField::Points},
    {"IniAnalyseMaxDimLya", kAnalyseSpectrum, AnalyseField::MaxDim},
    {"IniAnalyseRadiusMinLya", kAnalyseSpectrum, AnalyseField::MinRadius},
    {"IniAnalyseNumPointsLyaMax", kAnalyseMaxExponent, AnalyseField::Points},
    {"IniAnalyseIterLyaMax", kAnalyseMaxExponent, AnalyseField::Iterations},
    {"IniAnalyseNumberOfLyaMax", kAnalyseMaxExponent, AnalyseField::Count},
    {"IniAnalyseTauLyaMax", kAnalyseMaxExponent, AnalyseField::Delay},
    {"IniAnalyseRadiusMinLyaMax", kAnalyseMaxExponent, AnalyseField::MinRadius},
    {"IniAnalyseRadiusMaxLyaMax", kAnalyseMaxExponent, AnalyseField::MaxRadius},
    {"IniAnalyseMinDimDoneMaxLya", kAnalyseMaxExponent, AnalyseField::Dim},
    {"IniAnalyseMaxDimDoneMaxLya", kAnalyseMaxExponent, AnalyseField::MaxDim},
    {"IniAnalyseReferenzLyaMax", kAnalyseMaxExponent, AnalyseField::Steps},
    {"IniAnalyseDimKorr", kAnalyseCorrDim, AnalyseField::Dim},
    {"IniAnalyseNumPointsKorr", kAnalyseCorrDim, AnalyseField::Points},
    {"IniAnalyseNumberOfKorr", kAnalyseCorrDim, AnalyseField::Count},
    {"IniAnalyseTauKorr", kAnalyseCorrDim, AnalyseField::Delay},
    {"IniAnalyseRadiusMinKorr", kAnalyseCorrDim, AnalyseField::MinRadius},
    {"IniAnalyseRadiusMaxKorr", kAnalyseCorrDim, AnalyseField::MaxRadius},
    {"IniAnalyseMaxDimKorr", kAnalyseCorrDim, AnalyseField::MaxDim},
    {"IniAnalyseIterKorr", kAnalyseCorrDim, AnalyseField::Steps},
};

// Copies only the named field, so TakeKeys leaves every other field of the target as it is.
void CopyField(const CAnalyseValues& from, CAnalyseValues& to, AnalyseField eField)
{
    switch (eField) {
    case AnalyseField::Delay: to.m_nDelay = from.m_nDelay; break;
    case AnalyseField::Points: to.m_nPoints = from.m_nPoints; break;
    case AnalyseField::MaxDim: to.m_nMaxDim = from.m_nMaxDim; break;
    case AnalyseField::Dim: to.m_nDim = from.m_nDim; break;
    case AnalyseField::Count: to.m_nCount = from.m_nCount; break;
    case AnalyseField::Steps: to.m_nSteps = from.m_nSteps; break;
    case AnalyseField::Iterations: to.m_nIterations = from.m_nIterations; break;
    case AnalyseField::MinRadius: to.m_dMinRadius = from.m_dMinRadius; break;
    case AnalyseField::MaxRadius: to.m_dMaxRadius = from.m_dMaxRadius; break;
    }
}

} // namespace

bool CAnalyseSettings::FieldOfKey(const QString& strKey, AnalyseKind& eKind, AnalyseField& eField)
{
    for (const KeyField& k : kKeyFields) {
        // The comparison ignores case, so "iniAnalyseIterLyaMax" finds the same entry; the first
        // match in the table wins.
        if (strKey.compare(QLatin1String(k.szKey), Qt::CaseInsensitive) == 0) {
            eKind = k.eKind;
            eField = k.eField;
            return true;
        }
    }
    return false;
}

void CAnalyseSettings::TakeKeys(const CProfileSettings& profile, const QStringList& aKeys)
{
    // Loading a whole temporary object gives each taken key the same fallbacks and clamping as
    // Load, so a key holding 0 yields the default rather than 0.
    CAnalyseSettings fromProfile;
    fromProfile.Load(profile);
    for (const QString& strKey : aKeys) {
        // These starting values only fill the out-parameters and are not used when FieldOfKey
        // returns false.
        AnalyseKind eKind = kAnalyseSpectrum;
        AnalyseField eField = AnalyseField::Delay;
        if (FieldOfKey(strKey, eKind, eField))
            CopyField(fromProfile.Values(eKind), Values(eKind), eField);
    }
    // A taken field may not fit the kept ones: taking Points 100 while Count is 500 leaves Count
    // 100 after this.
    for (AnalyseKind k : {kAnalyseSpectrum, kAnalyseMaxExponent, kAnalyseCorrDim})
        Clamp(k);
}

void CAnalyseSettings::Limits(AnalyseField eField, double& dLow, double& dHigh) const
{
    // The ranges belong to the analysis shown and some depend on its other fields: Dim goes up to
    // MaxDim, and Steps and Iterations go up to Points.
    const CAnalyseValues& v = Current();
    switch (eField) {
    case AnalyseField::Delay: dLow = 1; dHigh = kMaxDelay; return;
    case AnalyseField::Points: dLow = 1; dHigh = kMaxPoints; return;
    case AnalyseField::MaxDim: dLow = 2; dHigh = kMaxDimension; return;
    case AnalyseField::Dim: dLow = 2; dHigh = v.m_nMaxDim; return;
    case AnalyseField::Count:
        // The correlation sums need two radii for a slope.
        dLow = m_eKind == kAnalyseCorrDim ? 2 : 1;
        // The maximum with dLow keeps the range ordered, e.g. [2, 2] for the correlation dimension
        // with Points 1, because std::clamp requires lo <= hi.
        dHigh = std::max<double>(dLow, v.m_nPoints);
        return;
    case AnalyseField::Steps:
    case AnalyseField::Iterations: dLow = 1; dHigh = v.m_nPoints; return;
    case AnalyseField::MinRadius:
    // Radii are reported as 0 to 1, while Set refuses 0 and Clamp uses 1e-12 as its lower bound.
    case AnalyseField::MaxRadius: dLow = 0; dHigh = 1; return;
    }
}

bool CAnalyseSettings::Set(AnalyseField eField, double value)
{
    CAnalyseValues& v = Current();
    if (eField == AnalyseField::MinRadius || eField == AnalyseField::MaxRadius) {
        // The negated comparison refuses NaN as well as 0 and negative values.
        if (!(value > 0.0))
            return false;
        // Radii are fractions of the data range: more than the whole range means the whole range.
        (eField == AnalyseField::MinRadius ? v.m_dMinRadius : v.m_dMaxRadius) = std::min(value, 1.0);
        return true;
    }
    // 0 stands for the usual number of neighbours and of iterations in the spectrum.
    if (m_eKind == kAnalyseSpectrum && value == 0.0 && eField == AnalyseField::Count)
        value = 30;
    if (m_eKind == kAnalyseSpectrum && value == 0.0 && eField == AnalyseField::Steps)
        value = 1000;
    double lo = 0;
    double hi = 0;
    Limits(eField, lo, hi);
    // Example: Dim 12.7 with MaxDim 8 truncates to 12 and is clamped to 8.
    const int n = ClampInt(value, lo, hi);
    switch (eField) {
    case AnalyseField::Delay: v.m_nDelay = n; break;
    case AnalyseField::Points: v.m_nPoints = n; break;
    case AnalyseField::MaxDim: v.m_nMaxDim = n; break;
    case AnalyseField::Dim: v.m_nDim = n; break;
    case AnalyseField::Count: v.m_nCount = n; break;
    case AnalyseField::Steps: v.m_nSteps = n; break;
    case AnalyseField::Iterations: v.m_nIterations = n; break;
    default: break;
    }
    // Dependent fields follow the change: lowering Points to 500 while Steps is 1000 leaves Steps
    // 500, and lowering MaxDim pulls Dim down with it.
    Clamp(m_eKind);
    return true;
}

double CAnalyseSettings::Get(AnalyseField eField) const
{
    const CAnalyseValues& v = Current();
    switch (eField) {
    case AnalyseField::Delay: return v.m_nDelay;
    case AnalyseField::Points: return v.m_nPoints;
    case AnalyseField::MaxDim: return v.m_nMaxDim;
    case AnalyseField::Dim: return v.m_nDim;
    case AnalyseField::Count: return v.m_nCount;
    case AnalyseField::Steps: return v.m_nSteps;
    case AnalyseField::Iterations: return v.m_nIterations;
    case AnalyseField::MinRadius: return v.m_dMinRadius;
    case AnalyseField::MaxRadius: return v.m_dMaxRadius;
    }
    // Reached only for a value outside the enumeration.
    return 0.0;
}

void CAnalyseSettings::Clamp(AnalyseKind eKind)
{
    CAnalyseValues& v = Values(eKind);
    // The order matters: MaxDim and Points are clamped before the fields whose upper bounds they
    // give, namely Dim, Count, Steps and Iterations.
    v.m_nDelay = std::clamp(v.m_nDelay, 1, kMaxDelay);
    v.m_nPoints = std::clamp(v.m_nPoints, 1, kMaxPoints);
    v.m_nMaxDim = std::clamp(v.m_nMaxDim, 2, kMaxDimension);
    v.m_nDim = std::clamp(v.m_nDim, 2, v.m_nMaxDim);
    // The maximum with 2 keeps the range valid for the correlation dimension's lower bound of 2
    // when Points is 1.
    v.m_nCount = std::clamp(v.m_nCount, eKind == kAnalyseCorrDim ? 2 : 1, std::max(v.m_nPoints, 2));
    v.m_nSteps = std::clamp(v.m_nSteps, 1, v.m_nPoints);
    v.m_nIterations = std::clamp(v.m_nIterations, 1, v.m_nPoints);
    // OrDefault first replaces a radius that is not positive and finite (0.001 for the smallest,
    // 1.0 for the largest), and the clamp then keeps it within (0, 1].
    v.m_dMinRadius = std::clamp(OrDefault(v.m_dMinRadius, 0.001), 1e-12, 1.0);
    v.m_dMaxRadius = std::clamp(OrDefault(v.m_dMaxRadius, 1.0), 1e-12, 1.0);
}

AnalyseRunPlan CAnalyseSettings::Plan(int nSelection)
{
    AnalyseRunPlan plan;
    CAnalyseValues& v = Current();
    // More points than selected: the selection is used as a whole.
    if (v.m_nPoints > nSelection && nSelection > 0)
        v.m_nPoints = nSelection;
    Clamp(m_eKind);
    // Example: Points 4096 and a selection of 3000 set Points to 3000 and L to 3000.
    const int L = std::min(v.m_nPoints, std::max(nSelection, 0));
    plan.m_nLength = L;
    // The needed counts are computed in long long from these values.
    const long long d = v.m_nDelay;

    switch (m_eKind) {
    case kAnalyseSpectrum: {
        const long long m = v.m_nDim;
        const long long q = v.m_nCount;
        // The local model needs q neighbours among the vectors that have a successor.
        const long long needed = m * d + q + 1;
        if (needed > L) {
            plan.m_strRefusal = TooShort(QCoreApplication::translate("AnalyseSettings", "Einbettungsdimension %1, Tau %2 und %3 Nachbarn").arg(m).arg(d).arg(q),
                                         needed, L);
            return plan;
        }
        // The iterations are capped at L - d and written back so the dialog bar shows them: with L
        // 500 and d 1, 1000 becomes 499.
        v.m_nSteps = static_cast<int>(std::min<long long>(v.m_nSteps, L - d));
        plan.m_spectrum.m_nEmbedDim = static_cast<std::uint32_t>(m);
        plan.m_spectrum.m_nDelay = static_cast<std::uint32_t>(d);
        plan.m_spectrum.m_nNeighbours = static_cast<std::uint32_t>(q);
        plan.m_spectrum.m_nIterations = static_cast<std::uint32_t>(v.m_nSteps);
        plan.m_spectrum.m_dRadius = v.m_dMinRadius;
        return plan;
    }
    case kAnalyseMaxExponent: {
        // Dimensions: the smallest at least 2, the largest at least the smallest.
        if (v.m_nDim > v.m_nMaxDim)
            v.m_nMaxDim = v.m_nDim;
        const long long m2 = v.m_nMaxDim;
        const long long iter = v.m_nIterations;
        // Example: 30 iterations, largest dimension 6 and tau 1 need 36 samples.
        const long long needed = iter + (m2 - 1) * d + 1;
        if (needed > L) {
            plan.m_strRefusal = TooShort(QCoreApplication::translate("AnalyseSettings", "%1 Iterationen mit größter Einbettungsdimension %2 und Tau %3")
                                             .arg(iter).arg(m2).arg(d),
                                         needed, L);
            return plan;
        }
        // One neighbourhood size when the smallest is not below the largest.
        if (!(v.m_dMinRadius < v.m_dMaxRadius)) {
            v.m_dMaxRadius = v.m_dMinRadius;
            // A single neighbourhood size goes with equal radii.
            v.m_nCount = 1;
        }
        // The references are capped at what remains after the iterations and the embedding window,
        // which is at least 1 because needed <= L; with L 4096, 30 iterations, m2 6 and d 1 the
        // cap is 4061.
        v.m_nSteps = static_cast<int>(std::min<long long>(v.m_nSteps, L - iter - (m2 - 1) * d));
        plan.m_maxExponent.m_nIterations = static_cast<std::uint32_t>(iter);
        plan.m_maxExponent.m_nMinDim = static_cast<std::uint32_t>(v.m_nDim);
        plan.m_maxExponent.m_nMaxDim = static_cast<std::uint32_t>(m2);
        plan.m_maxExponent.m_nDelay = static_cast<std::uint32_t>(d);
        plan.m_maxExponent.m_nSizes = static_cast<std::uint32_t>(v.m_nCount);
        plan.m_maxExponent.m_dMinSize = v.m_dMinRadius;
        plan.m_maxExponent.m_dMaxSize = v.m_dMaxRadius;
        plan.m_maxExponent.m_nReferences = static_cast<std::uint32_t>(v.m_nSteps);
        return plan;
    }
    case kAnalyseCorrDim: {
        const long long mMax = v.m_nMaxDim;
        // Example: largest dimension 8 and tau 1 need 9 samples.
        const long long needed = (mMax - 1) * d + 2;
        if (needed > L) {
            plan.m_strRefusal = TooShort(QCoreApplication::translate("AnalyseSettings", "Größte Einbettungsdimension %1 und Tau %2").arg(mMax).arg(d), needed, L);
            return plan;
        }
        // The smallest radius lies below the largest (half of it otherwise).
        if (!(v.m_dMinRadius < v.m_dMaxRadius))
            v.m_dMinRadius = v.m_dMaxRadius * 0.5;
        plan.m_corrDim.m_nMaxDim = static_cast<std::uint32_t>(mMax);
        plan.m_corrDim.m_nRadii = static_cast<std::uint32_t>(v.m_nCount);
        plan.m_corrDim.m_nDelay = static_cast<std::uint32_t>(d);
        plan.m_corrDim.m_dMinRadius = v.m_dMinRadius;
        plan.m_corrDim.m_dMaxRadius = v.m_dMaxRadius;
        // Count gives the number of radii and Steps the pair target for this analysis.
        plan.m_corrDim.m_nPairTarget = static_cast<std::uint32_t>(v.m_nSteps);
        return plan;
    }
    }
    // SetKind admits only the three kinds, so this return is left only for a value outside the
    // switch.
    return plan;
}
