// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceTable.h"

#include "FFTLevels.h"
#include "FFTPlot.h"
#include "ReferenceCurves.h"
#include "TonaroDoc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <vector>

namespace ReferenceTable {

namespace {

bool ParseNumber(QString text, double& dValue)
{
    bool bOk = false;
    // A decimal comma becomes a point before conversion, and surrounding blanks are trimmed, so
    // "1,5" reads as 1.5. Texts that convert to infinity or NaN are refused, so no curve holds a
    // non-finite value.
    dValue = text.trimmed().replace(u',', u'.').toDouble(&bOk);
    return bOk && std::isfinite(dValue);
}

} // namespace

QString Text(const CReferenceCurve& curve)
{
    // The same header and CRLF endings as the data copy, so Parse reads its own output back: the
    // header is skipped as a line before the first numbers.
    QString text = QStringLiteral("Frequenz[Hz]\tAmplitude[dB]\r\n");
    const size_t n = std::min(curve.m_adHz.size(), curve.m_adDb.size());
    // A capacity hint of about 28 characters per line; the text grows past it if needed.
    text.reserve(static_cast<qsizetype>(n) * 28 + 32);
    for (size_t i = 0; i < n; ++i) {
        text += CFFTPlot::TableNumber(curve.m_adHz[i]);
        text += u'\t';
        text += CFFTPlot::TableNumber(curve.m_adDb[i]);
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool Parse(const QString& text, CReferenceCurve& curve, QString& strError)
{
    std::vector<double> adHz, adDb;
    // Splitting on LF alone, with trimmed below removing the CR, reads both LF and CRLF files.
    // Blank lines are skipped anywhere.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(u'\t');
        double dHz = 0.0, dDb = 0.0;
        // Only the first two cells count, so extra columns, such as those of a comparison copy,
        // are ignored.
        const bool bNumbers = cells.size() >= 2 && ParseNumber(cells[0], dHz) && ParseNumber(cells[1], dDb);
        if (!bNumbers) {
            // Non-numeric lines are passed over only before the first numeric line. Later they
            // fail with the 1-based line number i + 1.
            if (adHz.empty())
                continue;   // a header line
            strError = QCoreApplication::translate("ReferenceTable", "Zeile %1 enthält keine Frequenz und keinen Pegel (zwei Zahlen, durch "
                                      "einen Tabulator getrennt).")
                           .arg(i + 1);
            return false;
        }
        // Strictly rising: a repeated frequency fails as well, which keeps the ascending order
        // that m_adHz holds.
        if (!adHz.empty() && !(dHz > adHz.back())) {
            strError = QCoreApplication::translate("ReferenceTable", "Die Frequenzen steigen in Zeile %1 nicht an.").arg(i + 1);
            return false;
        }
        adHz.push_back(dHz);
        adDb.push_back(dDb);
    }
    if (adHz.empty()) {
        strError = QCoreApplication::translate("ReferenceTable", "Die Datei enthält keine Spektrum-Tabelle (Frequenz und Pegel, durch einen "
                                  "Tabulator getrennt, wie „Daten kopieren“ sie schreibt).");
        return false;
    }
    // The curve is changed only on success. A failed parse leaves its frequencies and levels as
    // they were, and its name and colour are never touched here.
    curve.m_adHz.swap(adHz);
    curve.m_adDb.swap(adDb);
    return true;
}

bool Load(const QString& strPath, CReferenceCurve& curve, QString& strError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = QCoreApplication::translate("ReferenceTable", "Die Datei „%1“ lässt sich nicht lesen.").arg(strPath);
        return false;
    }
    // The size is checked before reading, and the read is capped at kMaxFileBytes besides. The
    // megabytes shown are truncated: 70.5 MB shows as 70.
    if (file.size() > kMaxFileBytes) {
        strError = QCoreApplication::translate("ReferenceTable", "Die Datei „%1“ ist mit %2 MB zu groß für eine Vergleichskurve.")
                       .arg(strPath)
                       .arg(file.size() / (1024 * 1024));
        return false;
    }
    CReferenceCurve loaded;
    if (!Parse(QString::fromUtf8(file.read(kMaxFileBytes)), loaded, strError)) {
        // The parser's reason is prefixed with the file name alone, not the whole path.
        strError = QStringLiteral("„%1“: %2").arg(QFileInfo(strPath).fileName(), strError);
        return false;
    }
    // completeBaseName drops only the last suffix: "geige.links.txt" gives "geige.links".
    loaded.m_strName = QFileInfo(strPath).completeBaseName();
    // The caller's curve is replaced only after a successful parse. Its colour and visibility
    // become the defaults of a fresh curve.
    curve = std::move(loaded);
    return true;
}

bool Save(const QString& strPath, const CReferenceCurve& curve, QString& strError)
{
    QSaveFile file(strPath);
    // QSaveFile writes to a temporary file, and only commit replaces the target. Because of the
    // short-circuit order, a failed open or write never reaches commit, so the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(Text(curve).toUtf8()) < 0 || !file.commit()) {
        strError = QCoreApplication::translate("ReferenceTable", "Die Datei „%1“ ließ sich nicht schreiben: %2").arg(strPath, file.errorString());
        return false;
    }
    return true;
}

QString ComparisonText(const CTonaroDoc& doc, const CReferenceCurves& curves)
{
    // The pointers refer into curves and are only used within this call.
    std::vector<const CReferenceCurve*> shown;
    for (int i = 0; i < curves.Count(); ++i)
        if (curves.At(i).m_bVisible)
            shown.push_back(&curves.At(i));
    const CReferenceCurve* pDifference = curves.DifferenceCurve();
    QString text = QStringLiteral("Frequenz[Hz]\tAmplitude[dB]");
    for (const CReferenceCurve* pCurve : shown)
        text += QStringLiteral("\t%1 [dB]").arg(QString(pCurve->m_strName).replace(u'\t', u' '));
    if (pDifference)
        text += QStringLiteral("\tDifferenz zu %1 [dB]").arg(QString(pDifference->m_strName).replace(u'\t', u' '));
    text += QStringLiteral("\r\n");
    // A NaN, as LevelAt gives outside a curve, becomes an empty cell, so the later columns stay
    // aligned.
    auto cell = [](double dValue) { return std::isnan(dValue) ? QString() : CFFTPlot::TableNumber(dValue); };
    const std::vector<double>& S = doc.m_aSpectrum;
    const double dFullScale = FFTLevels::FullScale(doc);
    // Unlike the plot, the copy writes every spectrum entry, the first and the last included.
    for (size_t i = 0; i < S.size(); ++i) {
        const double dHz = FFTLevels::EntryHz(doc, static_cast<long long>(i));
        const double dLevel = FFTLevels::LevelDb(S[i], dFullScale);
        text += CFFTPlot::TableNumber(dHz);
        text += u'\t';
        text += CFFTPlot::TableNumber(dLevel);
        for (const CReferenceCurve* pCurve : shown) {
            text += u'\t';
            text += cell(pCurve->LevelAt(dHz));
        }
        if (pDifference) {
            text += u'\t';
            // A NaN from LevelAt makes the difference NaN as well, which leaves an empty cell.
            text += cell(dLevel - pDifference->LevelAt(dHz));
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace ReferenceTable
