// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeSeriesText.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace TimeSeriesText {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Start of the text after a UTF-8 byte-order mark, which spreadsheets write first.
const char* AfterByteOrderMark(const char* p, const char* pLast)
{
    if (pLast - p >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
        return p + 3;
    return p;
}

// Calls onWord(first, end) for every word outside comments and onLineEnd()
// after every line, the last one included.
template <class OnWord, class OnLineEnd>
void ForEachWord(const char* p, const char* pLast, OnWord onWord, OnLineEnd onLineEnd)
{
    p = AfterByteOrderMark(p, pLast);
    while (p < pLast) {
        while (p < pLast && IsBlank(*p))
            ++p;
        if (p == pLast)
            break;
        if (IsLineEnd(*p)) {
            // CRLF is one line end; a lone CR (old Mac files) is one too.
            if (*p == '\r' && p + 1 < pLast && p[1] == '\n')
                ++p;
            ++p;
            onLineEnd();
            continue;
        }
        if (*p == '#') {
            while (p < pLast && !IsLineEnd(*p))
                ++p;
            continue;
        }
        const char* pEnd = p;
        while (pEnd < pLast && !IsBlank(*pEnd) && !IsLineEnd(*pEnd))
            ++pEnd;
        onWord(p, pEnd);
        p = pEnd;
    }
    onLineEnd();
}

// The whole word [p, pEnd) as a finite number, with a point or (bComma) a comma
// as the decimal separator; false for anything else.
bool WholeNumber(const char* p, const char* pEnd, bool bComma, double& value)
{
    // from_chars takes no '+' of its own; a second sign after it is no number.
    if (p < pEnd && *p == '+') {
        ++p;
        if (p == pEnd || *p == '+' || *p == '-')
            return false;
    }
    if (p == pEnd)
        return false;
    char buffer[64];
    if (bComma) {
        const auto nLength = static_cast<std::size_t>(pEnd - p);
        if (nLength >= sizeof buffer)
            return false;
        for (std::size_t i = 0; i < nLength; ++i) {
            if (p[i] == '.')
                return false;
            buffer[i] = p[i] == ',' ? '.' : p[i];
        }
        p = buffer;
        pEnd = buffer + nLength;
    }
    const auto [ptr, ec] = std::from_chars(p, pEnd, value);
    return ec == std::errc() && ptr == pEnd && std::isfinite(value);
}

// Whether the numbers of the text are written with a decimal comma: more words
// hold a comma (and no point) than a point (and no comma).
bool UsesDecimalComma(const char* pFirst, const char* pLast)
{
    std::int64_t nComma = 0;
    std::int64_t nPoint = 0;
    ForEachWord(
        pFirst, pLast,
        [&](const char* p, const char* pEnd) {
            const std::string_view word(p, static_cast<std::size_t>(pEnd - p));
            const bool bComma = word.find(',') != std::string_view::npos;
            const bool bPoint = word.find('.') != std::string_view::npos;
            nComma += bComma && !bPoint ? 1 : 0;
            nPoint += bPoint && !bComma ? 1 : 0;
        },
        [] {});
    return nComma > nPoint;
}

} // namespace

void Parse(const char* pFirst, const char* pLast, SeriesText& text)
{
    const bool bComma = UsesDecimalComma(pFirst, pLast);
    text.m_bDecimalComma = bComma;
    std::int64_t nLine = 1;
    std::size_t nLineStart = text.m_aValues.size();   // values of the current line begin here
    bool bBad = false;
    ForEachWord(
        pFirst, pLast,
        [&](const char* p, const char* pEnd) {
            if (bBad)
                return;
            double value = 0.0;
            if (WholeNumber(p, pEnd, bComma, value)) {
                text.m_aValues.push_back(value);
                return;
            }
            bBad = true;
            text.m_aValues.resize(nLineStart);
            ++text.m_nBadLines;
            if (text.m_aFirstBad.size() < kMaxListedBadLines)
                text.m_aFirstBad.push_back(
                    {nLine, std::string(p, std::min<std::size_t>(static_cast<std::size_t>(pEnd - p), kMaxQuotedBytes))});
        },
        [&] {
            ++nLine;
            bBad = false;
            nLineStart = text.m_aValues.size();
        });
}

bool ReadFile(const QString& strPath, SeriesText& text)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 nSize = file.size();
    if (nSize == 0)
        return true;
    // Mapped when the system allows it, so a large series is not copied first.
    if (const uchar* pMap = file.map(0, nSize)) {
        const char* pText = reinterpret_cast<const char*>(pMap);
        Parse(pText, pText + nSize, text);
        file.unmap(const_cast<uchar*>(pMap));
        return true;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    Parse(bytes.constData(), bytes.constData() + bytes.size(), text);
    return true;
}

QString BadLinesText(const SeriesText& text, const QString& strPath)
{
    QStringList aLines;
    for (const BadLine& bad : text.m_aFirstBad)
        aLines << QStringLiteral("Zeile %1: \u201E%2\u201C").arg(QString::number(bad.m_nLine), QString::fromUtf8(bad.m_strWord));
    QString strText = text.m_nBadLines == 1
                          ? QCoreApplication::translate("TimeSeriesText", "In der Zeitreihendatei\n%1\nsteht eine Zeile, die keine Zahl ist:\n").arg(strPath)
                          : QCoreApplication::translate("TimeSeriesText", "In der Zeitreihendatei\n%1\nstehen %2 Zeilen, die keine Zahlen sind:\n")
                                .arg(strPath, QString::number(text.m_nBadLines));
    strText += aLines.join(u'\n');
    const std::int64_t nMore = text.m_nBadLines - static_cast<std::int64_t>(text.m_aFirstBad.size());
    if (nMore > 0)
        strText += QStringLiteral("\nund %1 weitere.").arg(nMore);
    return strText;
}

std::vector<std::int16_t> ScaleToSamples(const std::vector<double>& aValues)
{
    double dMax = 0.0;
    bool bNegative = false;
    for (const double v : aValues) {
        dMax = std::max(dMax, std::fabs(v));
        bNegative = bNegative || v < 0.0;
    }
    std::vector<std::int16_t> aSamples(aValues.size(), 0);
    if (dMax == 0.0)
        return aSamples;
    const double dRange = bNegative ? 32768.0 : 65536.0;
    const double dOffset = bNegative ? 0.0 : -32768.0;
    for (std::size_t i = 0; i < aValues.size(); ++i) {
        // v / max is at most 1 and exactly 1 at the maximum, so the top lands on the range exactly.
        const double s = std::trunc(aValues[i] / dMax * dRange) + dOffset;
        aSamples[i] = static_cast<std::int16_t>(std::clamp(s, -32768.0, 32767.0));
    }
    return aSamples;
}

} // namespace TimeSeriesText
