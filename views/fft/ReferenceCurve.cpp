// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceCurve.h"

#include "FFTLevels.h"
#include "ProgramFlags.h"
#include "TonaroDoc.h"

#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

// Uses only as many entries as the shorter of the two arrays. It returns NaN for an empty table or
// a frequency outside the table's range, and returns an entry's level when the frequency matches
// that entry within the tolerance. Otherwise it interpolates linearly between the two neighbouring
// entries.
double CReferenceCurve::LevelAt(double dHz) const
{
    const size_t n = std::min(m_adHz.size(), m_adDb.size());
    // A table keeps frequencies to 10 digits: a frequency that close to an entry is that entry.
    const double dSame = 1e-9 * std::max(1.0, std::fabs(dHz));
    // The negated comparisons also reject a NaN frequency, which then returns NaN.
    if (n == 0 || !(dHz >= m_adHz.front() - dSame) || !(dHz <= m_adHz[n - 1] + dSame))
        return std::numeric_limits<double>::quiet_NaN();
    const auto it = std::lower_bound(m_adHz.begin(), m_adHz.begin() + static_cast<std::ptrdiff_t>(n), dHz);
    // std::min keeps i in range when dHz lies just above the last entry, within the tolerance, and
    // lower_bound returns n.
    const auto i = std::min(static_cast<size_t>(it - m_adHz.begin()), n - 1);
    // i == 0 means dHz is at or just below the first entry, where there is no left neighbour to
    // interpolate with.
    if (std::fabs(m_adHz[i] - dHz) <= dSame || i == 0)
        return m_adDb[i];
    if (std::fabs(m_adHz[i - 1] - dHz) <= dSame)
        return m_adDb[i - 1];
    // Example: entries at 100 Hz (-20 dB) and 200 Hz (-30 dB) give t = 0.5 at 150 Hz, and so -25
    // dB.
    const double t = (dHz - m_adHz[i - 1]) / (m_adHz[i] - m_adHz[i - 1]);
    return m_adDb[i - 1] + t * (m_adDb[i] - m_adDb[i - 1]);
}

QString CReferenceCurve::NameOf(const CTonaroDoc& doc)
{
    // A live curve has no file, so it is named after the current time.
    if (g_bListening)
        return QStringLiteral("Live %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    const QString strFile = QFileInfo(doc.m_strShownName.isEmpty() ? doc.m_strFileName : doc.m_strShownName).fileName();
    QString strName = strFile;
    if (doc.m_nSelectionLength > 0 && doc.m_nSampleRate > 0) {
        // Minutes, seconds and milliseconds, as the overview's time scale writes them.
        auto time = [&doc](int64_t nSample) {
            // Example at 48000 Hz: sample 150000 is 3125 ms, which is written as "0:03,125".
            const int64_t nMs = nSample * 1000 / doc.m_nSampleRate;
            return QStringLiteral("%1:%2,%3")
                .arg(nMs / 60000)
                .arg(nMs / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(nMs % 1000, 3, 10, QLatin1Char('0'));
        };
        strName += QStringLiteral(" %1–%2").arg(time(doc.m_nSelectionStart),
                                                 time(doc.m_nSelectionStart + doc.m_nSelectionLength));
    }
    if (doc.m_nAveragedBlocks > 0)
        strName += QStringLiteral(" gemittelt");
    return strName;
}

// Builds one point for each spectrum entry: the frequency comes from FFTLevels::EntryHz, and the
// level is in dB against the document's full scale.
CReferenceCurve CReferenceCurve::FromDocument(const CTonaroDoc& doc)
{
    CReferenceCurve curve;
    curve.m_strName = NameOf(doc);
    const std::vector<double>& S = doc.m_aSpectrum;
    const double dFullScale = FFTLevels::FullScale(doc);
    curve.m_adHz.reserve(S.size());
    curve.m_adDb.reserve(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
        curve.m_adHz.push_back(FFTLevels::EntryHz(doc, static_cast<long long>(i)));
        curve.m_adDb.push_back(FFTLevels::LevelDb(S[i], dFullScale));
    }
    return curve;
}
