// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's user-interface services: the Qt ones, with the FFT settings
// dialog built from its form.
#pragma once

#include "QtUiServices.h"

class CTonaroUiServices : public QtUiServices {
public:
    using QtUiServices::QtUiServices;
    int FftSettingsDialog(int nCurrentIndex, int& nWindowFunction, bool& bAverage) override;
};
