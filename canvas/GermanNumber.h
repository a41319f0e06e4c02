// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as a German reader expects them on screen: a decimal comma, and
// fields that take "2,5" as well as "2.5".  Files and profiles keep the C
// locale; only what is drawn or typed goes through these.
#pragma once

#include <QString>

namespace GermanNumber {

// Fixed number of decimals ("0,50"); -0 shows as 0.
QString Fixed(double dValue, int nDecimals);
// Up to nSignificant digits, trailing zeros dropped ("44,1", "1e+06" as "1e+06").
QString Short(double dValue, int nSignificant = 6);
// The text with every decimal point between two digits turned into a comma.
QString CommaFor(QString strText);
// With the English interface the screen shows a decimal point: Fixed, Short
// and CommaFor then leave the point as it is.  Data copies do not go through
// these and keep their comma in either language.
void UseDecimalPoint(bool bPoint);
bool UsesDecimalPoint();
// The decimal sign of the screen: a comma, or a point with the English interface.
QChar DecimalSign();
// Reads a number typed with a comma or a point (blanks around it allowed).
bool Parse(const QString& strText, double& dValue);

} // namespace GermanNumber
