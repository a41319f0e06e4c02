// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotenbildTestSupport.h"

#include "ui_DialogBar179.h"

NotenbildFrame::NotenbildFrame()
{
    m_pBar = new QWidget(this);
    Ui::DialogBar179 form;
    form.setupUi(m_pBar);
}
