// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GermanNumber.h"

#include <cmath>

namespace GermanNumber {

namespace {
// Every function here reads this one flag; false means the screen shows a decimal comma, until
// UseDecimalPoint(true) is called.
bool g_bDecimalPoint = false;
} // namespace

void UseDecimalPoint(bool bPoint)
{
    g_bDecimalPoint = bPoint;
}

bool UsesDecimalPoint()
{
    return g_bDecimalPoint;
}

QChar DecimalSign()
{
    return g_bDecimalPoint ? u'.' : u',';
}

QString CommaFor(QString strText)
{
    if (g_bDecimalPoint)
        return strText;
    // Only a point with a digit on each side changes, so "3.5" becomes "3,5" while ".5", "5." or
    // "e.g." keep their point; the first and last characters lack a neighbour and are skipped.
    for (qsizetype i = 1; i + 1 < strText.size(); ++i)
        if (strText[i] == u'.' && strText[i - 1].isDigit() && strText[i + 1].isDigit())
            strText[i] = u',';
    return strText;
}

QString Fixed(double dValue, int nDecimals)
{
    // Values that round to zero at this precision become exact zero: with 1 decimal the limit is
    // 0.05, so -0.04 prints "0,0" instead of "-0,0".
    if (std::fabs(dValue) < 0.5 * std::pow(10.0, -nDecimals))
        dValue = 0.0;   // no "-0,0" for a small negative value
    return CommaFor(QString::number(dValue, 'f', nDecimals));
}

QString Short(double dValue, int nSignificant)
{
    if (dValue == 0.0)
        return QStringLiteral("0");
    return CommaFor(QString::number(dValue, 'g', nSignificant));
}

bool Parse(const QString& strText, double& dValue)
{
    QString text = strText.trimmed();
    if (text.count(u',') == 1 && !text.contains(u'.'))
        text.replace(u',', u'.');
    bool bOk = false;
    const double d = text.toDouble(&bOk);
    // Infinities and NaN are refused; dValue is written only on success.
    if (!bOk || !std::isfinite(d))
        return false;
    dValue = d;
    return true;
}

} // namespace GermanNumber
