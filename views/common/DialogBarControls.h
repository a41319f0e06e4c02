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
