// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 200;   // pixels
constexpr int kHeight = 100;  // pixels
} // namespace

// Qt::Tool makes a tool window that belongs to the main window, and non-modal means show() returns
// at once without blocking input to the main window.
CProgressWindow::CProgressWindow(QWidget* pMainWindow)
    : QDialog(pMainWindow, Qt::Tool)
{
    setModal(false);
    setWindowTitle(QStringLiteral("Tonaro"));
    auto* layout = new QVBoxLayout(this);
    m_pText = new QLabel(QCoreApplication::translate("ProgressWindow", "Fortschritt"), this);
    m_pText->setObjectName(QStringLiteral("progressText"));
    m_pText->setWordWrap(true);
    m_pText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pText);
    setFixedSize(kWidth, kHeight);
    if (pMainWindow) {
        const QRect client = pMainWindow->rect();
        // Example: a client area of 800 x 600 gives the local point (400 - 200, 300 - 50) = (200,
        // 250), so the right edge lies on x = 400 and the vertical centre on y = 300. The position
        // is computed only once, here.
        move(pMainWindow->mapToGlobal(QPoint(client.width() / 2 - kWidth, client.height() / 2 - kHeight / 2)));
    }
}

void CProgressWindow::SetText(const QString& text)
{
    m_pText->setText(text);
    // repaint() draws the label at once. A hidden window has nothing to draw, and the new text
    // appears when it is shown.
    if (isVisible())
        m_pText->repaint();
}
