// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests read the program's German texts: the desktop's language must not
// switch them (or the tonaro-batch the tests start) to English.  Tests of the
// English interface install it themselves or set the locale of their child.
#pragma once

#include <QByteArray>
#include <QtGlobal>

inline void PinGermanInterface()
{
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", QByteArrayLiteral("C.UTF-8"));
}
