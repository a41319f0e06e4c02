// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogBars.h"

#include "ui_DialogBar138.h"
#include "ui_DialogBar162.h"
#include "ui_DialogBar166.h"
#include "ui_DialogBar168.h"
#include "ui_DialogBar169.h"
#include "ui_DialogBar174.h"
#include "ui_DialogBar177.h"
#include "ui_DialogBar179.h"
#include "ui_DialogBar182.h"

namespace {

// Makes a bare widget under pParent and lets the generated form fill it. The form object itself is
// dropped on return, but the controls it made are children of bar, so they live on with it, and
// pParent owns the whole bar.
template <class Form>
QWidget* Build(QWidget* pParent)
{
    auto* bar = new QWidget(pParent);
    Form form;
    form.setupUi(bar);
    return bar;
}

} // namespace

// Each resource number is paired with its own generated form. Any number without a case, for
// example 170, yields nullptr and builds nothing.
QWidget* CreateDialogBar(int nResource, QWidget* pParent)
{
    switch (nResource) {
    case 138: return Build<Ui::DialogBar138>(pParent);
    case 162: return Build<Ui::DialogBar162>(pParent);
    case 166: return Build<Ui::DialogBar166>(pParent);
    case 168: return Build<Ui::DialogBar168>(pParent);
    case 169: return Build<Ui::DialogBar169>(pParent);
    case 174: return Build<Ui::DialogBar174>(pParent);
    case 177: return Build<Ui::DialogBar177>(pParent);
    case 179: return Build<Ui::DialogBar179>(pParent);
    case 182: return Build<Ui::DialogBar182>(pParent);
    default: return nullptr;
    }
}
