// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the texts of a dialog bar or dialog fit: each label, button and
// group title gets at least the width its text needs (a wrapped label the
// height of its lines), and no two controls side by side cover each other.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace TextFit {

// Problems of one dialog bar, as readable lines.
inline QStringList CutOrOverlapping(QWidget* pBar, const QString& strWindow)
{
    QStringList problems;
    const QList<QWidget*> widgets = pBar->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(pBar))
            continue;
        QString text;
        int need = 0;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap() && !label->text().isEmpty()) {
            // A wrapped label must be tall enough for all its lines.
            const int needHeight = label->heightForWidth(label->width());
            if (needHeight > label->height() + 1)
                problems << QStringLiteral("%1: \"%2\" is %3 px high, needs %4")
                                .arg(strWindow, label->text()).arg(label->height()).arg(needHeight);
        } else if (label && !label->text().isEmpty()) {
            text = label->text();
            need = label->sizeHint().width();
        } else if (auto* push = qobject_cast<QPushButton*>(w); push && !push->text().isEmpty()) {
            // A push button's hint has a style minimum far wider than a short text needs.
            text = push->text();
            need = push->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&'))) + 8;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            text = button->text();
            need = button->sizeHint().width();
        } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
            text = group->title();
            need = group->fontMetrics().horizontalAdvance(group->title()) + 8;
        }
        if (need > 0 && w->width() < need)
            problems << QStringLiteral("%1: \"%2\" is %3 px wide, needs %4").arg(strWindow, text).arg(w->width()).arg(need);
    }
    // Controls laid out side by side in one parent must not cover each other.
    QList<QWidget*> parents = widgets;
    parents << pBar;
    for (QWidget* parent : parents) {
        QList<QWidget*> controls;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(pBar) &&
                                                     (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                controls << w;
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    problems << QStringLiteral("%1: \"%2\" overlaps \"%3\"")
                                    .arg(strWindow, controls[i]->objectName(), controls[j]->objectName());
    }
    return problems;
}

} // namespace TextFit
