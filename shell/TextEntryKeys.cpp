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
    }
    return QObject::eventFilter(watched, event);
}
