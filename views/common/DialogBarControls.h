// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of a window's dialog bar carry their numbers as object names
// ("c1068"), so each window finds them by number; a colour button shows its
// colour on its face.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

inline QString ControlName(int nId)
{
    return QStringLiteral("c%1").arg(nId);
}

// Face and text colour of a colour button.
inline void Paint(QAbstractButton* button, QColor face, QColor text)
{
    if (button)
        button->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(face.name(), text.name()));
}

// Calls action when the radio button nId of pBar becomes checked (not when it
// is cleared); nothing when the bar has no such button.
template <class Action>
void OnRadioChecked(QWidget* pBar, int nId, const QObject* pContext, Action action)
{
    if (auto* button = pBar->findChild<QAbstractButton*>(ControlName(nId)))
        QObject::connect(button, &QAbstractButton::toggled, pContext, [action](bool on) {
            if (on)
                action();
        });
}

// Calls action when the button nId of pBar is clicked; returns the button,
// null when the bar has none.
template <class Action>
QAbstractButton* OnClicked(QWidget* pBar, int nId, const QObject* pContext, Action action)
{
    auto* button = pBar->findChild<QAbstractButton*>(ControlName(nId));
    if (button)
        QObject::connect(button, &QAbstractButton::clicked, pContext, action);
    return button;
}
