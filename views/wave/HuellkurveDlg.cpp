// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HuellkurveDlg.h"

#include "EnvelopeEditor.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog holds a reference to the editor, so the editor must outlive it; every button and
// every click on the picture is passed on to the editor rather than handled here.
CHuellkurveDlg::CHuellkurveDlg(CEnvelopeEditor& editor, QWidget* pOwner)
    : QDialog(pOwner), m_editor(editor)
{
    setObjectName(QStringLiteral("c178"));
    setWindowTitle(QCoreApplication::translate("HuellkurveDlg", "Hüllkurve"));
    setModal(false);
    m_pPicture = new QLabel;
    m_pPicture->setObjectName(QStringLiteral("c1186"));
    // The label keeps this fixed size and scales any pixmap it gets to fill it, so one picture
    // pixel need not be one view pixel; MapToView therefore maps through the label's geometry.
    m_pPicture->setFixedSize(490, 390);
    m_pPicture->setScaledContents(true);
    m_pPicture->setFrameShape(QFrame::Box);

    auto* buttons = new QVBoxLayout;
    // Each button gets "c" plus its id as object name and autoDefault off, so no button becomes
    // the dialog's default button when it takes focus.
    auto addButton = [&](int id, const QString& text, auto action) {
        auto* b = new QPushButton(text);
        b->setObjectName(QStringLiteral("c%1").arg(id));
        b->setAutoDefault(false);
        // The dialog is the connection's context, so the lambda is dropped together with the
        // dialog.
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    addButton(1, QCoreApplication::translate("HuellkurveDlg", "Punkte löschen und Fenster schließen"), [this] { m_editor.OnClearAndClose(); });
    addButton(1187, QCoreApplication::translate("HuellkurveDlg", "Optimiere Punktmenge"), [this] { m_editor.OnOptimize(); });
    addButton(1188, QCoreApplication::translate("HuellkurveDlg", "Zeichne Hüllkurve"), [this] { m_editor.OnDrawCurve(); });
    addButton(1189, QCoreApplication::translate("HuellkurveDlg", "Ansicht speichern"), [this] { m_editor.OnSave(); });
    addButton(1190, QCoreApplication::translate("HuellkurveDlg", "Kopie in die Zwischenablage"), [this] { m_editor.OnCopy(); });
    auto* hint = new QLabel(QCoreApplication::translate("HuellkurveDlg", "\nBei aktivierter Hüllkurve können die roten Stützpunkte mit der rechten "
                                           "Maus-\ntaste entfernt und neue mit der linken Maustaste hinzuge-\n"
                                           "fügt werden."));
    hint->setWordWrap(true);
    buttons->addWidget(hint);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pPicture, 0, Qt::AlignTop);
    layout->addLayout(buttons);
}

void CHuellkurveDlg::SetPicture(const QImage& image)
{
    m_pPicture->setPixmap(QPixmap::fromImage(image));
}

// The 64-bit product avoids overflow before the division; for example, a label at x 10 that is 490
// wide, a view 980 wide and a click at x 255 give 980 * 245 / 490 = 490.
bool CHuellkurveDlg::MapToView(QPoint p, CanvasPoint& q) const
{
    const QRect r = m_pPicture->geometry();
    // A zero-sized label is rejected before its width or height is used as a divisor.
    if (!r.contains(p) || r.width() <= 0 || r.height() <= 0)
        return false;
    const CanvasSize view = m_editor.ViewSize();
    q = {static_cast<int>(static_cast<int64_t>(view.cx) * (p.x() - r.left()) / r.width()),
         static_cast<int>(static_cast<int64_t>(view.cy) * (p.y() - r.top()) / r.height())};
    return true;
}

void CHuellkurveDlg::mousePressEvent(QMouseEvent* event)
{
    CanvasPoint q;
    if (!MapToView(event->position().toPoint(), q))
        return QDialog::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_editor.OnLeftClick(q);
    else if (event->button() == Qt::RightButton)
        m_editor.OnRightClick(q);
}
