// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildFrame.h"

#include "DialogBars.h"
#include "MainFrame.h"
#include "PlacementUnits.h"
#include "TonaroApp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QScrollArea>

#include <algorithm>

CChildFrame::CChildFrame(CMainFrame* pMainFrame, int nPlacement, int nDialogBar, const QString& strTitle)
    : m_pMainFrame(pMainFrame), m_nPlacement(nPlacement)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(strTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tonaro.svg")));
    auto* content = new QWidget(this);
    m_pLayout = new QHBoxLayout(content);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    if (nDialogBar && (m_pDialogBar = CreateDialogBar(nDialogBar, content))) {
        m_pBorder = new QFrame(content);
        m_pBorder->setFrameShape(QFrame::VLine);
        m_pBorder->setFrameShadow(QFrame::Sunken);
        m_pLayout->addWidget(m_pBorder);
        // A bar taller than the frame scrolls instead of squeezing its controls.
        // A narrow frame scrolls the bar sideways; its controls keep their width.
        m_pDialogBar->setMinimumWidth(m_pDialogBar->sizeHint().width());
        m_pBarScroll = new QScrollArea(content);
        m_pBarScroll->setWidget(m_pDialogBar);
        m_pBarScroll->setWidgetResizable(true);
        m_pBarScroll->setFrameShape(QFrame::NoFrame);
        m_pBarScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Narrow until the frame has its size (FitDialogBar), so that the
        // bar never makes the frame wider than its placement.
        m_pBarScroll->setFixedWidth(std::min(m_pDialogBar->sizeHint().width() + 18, kMinBarWidth));
        m_pLayout->addWidget(m_pBarScroll);
    }
    setWidget(content);
}

CChildFrame::~CChildFrame()
{
    StorePlacement();
}

void CChildFrame::resizeEvent(QResizeEvent* event)
{
    FitDialogBar();
    QMdiSubWindow::resizeEvent(event);
}

void CChildFrame::FitDialogBar()
{
    if (!m_pBarScroll || !widget())
        return;
    const int nWanted = m_pDialogBar->sizeHint().width() + 18;
    // The frame's border and title take what contentsRect leaves out.
    const int nInner = contentsRect().width() - (m_pBorder ? m_pBorder->sizeHint().width() : 0);
    // The view keeps the larger share of the width; a bar that needs more scrolls sideways.
    const int nFree = std::min(nInner - kMinViewWidth, nInner * kMaxBarPercent / 100);
    const int nWidth = std::clamp(nFree, std::min(nWanted, kMinBarWidth), nWanted);
    if (m_pBarScroll->width() != nWidth)
        m_pBarScroll->setFixedWidth(nWidth);
}

void CChildFrame::SetView(QWidget* pView)
{
    m_pView = pView;
    m_pLayout->insertWidget(0, pView, 1);
}

void CChildFrame::ApplyStoredPlacement()
{
    if (!m_pMainFrame)
        return;
    const QSize area = m_pMainFrame->FreeClientArea();
    const WindowPlacement wp =
        PlacementUnits::ToPixels(m_pMainFrame->App().m_wp[m_nPlacement], area.width(), area.height());
    showNormal();
    setGeometry(wp.left, wp.top, std::max(wp.right - wp.left, 0), std::max(wp.bottom - wp.top, 0));
    m_rcPlaced = geometry();
    if (wp.showCmd == kShowMaximised)
        showMaximized();
    else if (wp.showCmd == kShowMinimised)
        showMinimized();
    m_nPlacedShow = ShowState();
}

int CChildFrame::ShowState() const
{
    return isMaximized() ? kShowMaximised : isMinimized() ? kShowMinimised : kShowNormal;
}

QRect CChildFrame::NormalRect() const
{
    return (isMaximized() || isMinimized()) && !normalGeometry().isEmpty() ? normalGeometry() : geometry();
}

bool CChildFrame::StandsAsPlaced() const
{
    return m_nPlacedShow != 0 && m_nPlacedShow == ShowState() && NormalRect() == m_rcPlaced;
}

void CChildFrame::StorePlacement()
{
    if (!m_pMainFrame)
        return;
    // Converting back from pixels would round, and would measure against a
    // free area that may have changed since the frame was placed.
    if (StandsAsPlaced())
        return;
    WindowPlacement px = m_pMainFrame->App().m_wp[m_nPlacement];
    const QRect r = NormalRect();
    px.left = r.x();
    px.top = r.y();
    px.right = r.x() + r.width();
    px.bottom = r.y() + r.height();
    px.showCmd = ShowState();
    const QSize area = m_pMainFrame->FreeClientArea();
    m_pMainFrame->App().m_wp[m_nPlacement] = PlacementUnits::ToRelative(px, area.width(), area.height());
}
