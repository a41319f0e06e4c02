// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextEntryKeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool TakesTypedText(QObject* watched)
{
    if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched) ||
        qobject_cast<QTextEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched))
        return true;
    const auto* combo = qobject_cast<QComboBox*>(watched);
    return combo && combo->isEditable();
}

// The line edit that holds a field's text (the field itself, or inside it).
const QLineEdit* TextLine(QObject* watched)
{
    if (const auto* line = qobject_cast<QLineEdit*>(watched))
        return line;
    if (const auto* combo = qobject_cast<QComboBox*>(watched))
        return combo->lineEdit();
    if (const auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

bool HasSelectedText(QObject* watched)
{
    if (const QLineEdit* line = TextLine(watched))
        return line->hasSelectedText();
    if (const auto* edit = qobject_cast<QTextEdit*>(watched))
        return edit->textCursor().hasSelection();
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(watched))
        return plain->textCursor().hasSelection();
    return false;
}

// Ctrl+E (copy data), Ctrl+C and Ctrl+Insert (copy picture), Ctrl+Z (open a
// series): commands of the window, not of the field's text.
bool IsWindowCommandKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier)
        return false;
    return key.key() == Qt::Key_E || key.key() == Qt::Key_C || key.key() == Qt::Key_Insert || key.key() == Qt::Key_Z;
}

} // namespace

bool CTextEntryKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && TakesTypedText(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
            // Accepting the override hands the key to the field instead of the shortcut.
            event->accept();
            return true;
        }
        if (IsWindowCommandKey(*key) && (key->key() == Qt::Key_E || !HasSelectedText(watched))) {
            // Left unaccepted, the override lets the window's shortcut fire.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
