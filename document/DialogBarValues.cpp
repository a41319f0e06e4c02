// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogBarValues.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QVariant>
#include <QWidget>

void SetDialogBarValue(QWidget* pFrame, int nControlId, int nValue)
{
    if (!pFrame)
        return;
    // Controls are found by the object name "c" followed by their number.
    const QString name = QStringLiteral("c%1").arg(nControlId);
    // The first spin box matching by name or by spinId wins. A line edit is searched only when no
    // spin box matches.
    for (QSpinBox* spin : pFrame->findChildren<QSpinBox*>()) {
        if (spin->objectName() == name || spin->property("spinId").toInt() == nControlId) {
            spin->setValue(nValue);
            return;
        }
    }
    if (auto* edit = pFrame->findChild<QLineEdit*>(name))
        edit->setText(QString::number(nValue));
}

void SetAnalysisSelection(QWidget* pFrame, int nCount)
{
    if (!pFrame)
        return;
    auto name = [](int nId) { return QStringLiteral("c%1").arg(nId); };
    for (int nId : {1127, 1128})
        if (auto* label = pFrame->findChild<QLabel*>(name(nId)))
            label->setText(QString::number(nCount));
    for (int nId : {1111, 1123})
        if (auto* slider = pFrame->findChild<QSlider*>(name(nId))) {
            // The range is set before the value, so the value is not clamped to the old maximum.
            slider->setRange(0, nCount);
            slider->setValue(nCount);
        }
    for (int nId : {1025, 1124})
        if (auto* edit = pFrame->findChild<QLineEdit*>(name(nId)))
            edit->setText(QString::number(static_cast<unsigned>(nCount)));
}
