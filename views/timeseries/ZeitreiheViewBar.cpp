// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The time-series window's dialog bar (177): finds its controls by their
// numbers, hands their changes to the view and shows the settings back, with
// only the controls of the current page visible.
#include "ZeitreiheView.h"

#include "DialogBarControls.h"
#include "TonaroDoc.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

void CZeitreiheView::ConnectDialogBar(QWidget* pBar)
{
    // m_pBar is a QPointer, so it turns null if the bar is destroyed, and SyncControls then
    // returns early.
    m_pBar = pBar;
    if (!pBar)
        return;
    // An entry's index is its page number: 1160 is page 0, 1161 is page 1 and 1163 is page 2.
    const int pages[] = {1160, 1161, 1163};
    for (int nPage = 0; nPage < 3; ++nPage) {
        if (auto* button = pBar->findChild<QAbstractButton*>(ControlName(pages[nPage])))
            connect(button, &QAbstractButton::toggled, this, [this, nPage](bool on) {
                // Only a button being checked changes the page. The false signal from the button
                // being unchecked is ignored.
                if (on)
                    SetMode(nPage);
            });
    }
    m_pZoom = pBar->findChild<QSlider*>(ControlName(1231));
    if (m_pZoom) {
        // The range matches FromSlider and the clamp in ToSlider. A step of 1 moves the zoom by
        // one whole factor per step.
        m_pZoom->setRange(-1000, 1000);
        m_pZoom->setSingleStep(1);
        m_pZoom->setPageStep(1);
        m_pZoom->setTickInterval(1);
        connect(m_pZoom, &QSlider::valueChanged, this, [this](int p) {
            // SetSliderFromZoom blocks this signal, so moving the slider from code does not come
            // back here.
            m_plot.SetZoom(ZeitreiheZoom::FromSlider(p));
            Rebuild();
        });
    }
    auto spin = [&](int nId) {
        auto* box = pBar->findChild<QSpinBox*>(ControlName(nId));
        if (box)
            box->setKeyboardTracking(false);
        return box;
    };
    m_pAcfCount = spin(1229);
    m_pBoxes = spin(1171);
    m_pMaxTau = spin(1169);
    if (m_pAcfCount) {
        // These ranges match the ones in CZeitreiheSettings::Clamp.
        m_pAcfCount->setRange(1, 9);
        connect(m_pAcfCount, &QSpinBox::valueChanged, this, [this](int v) { SetAcfCount(v); });
    }
    if (m_pBoxes) {
        m_pBoxes->setRange(2, 100);
        connect(m_pBoxes, &QSpinBox::valueChanged, this, [this](int v) {
            m_plot.Settings().m_nBoxes = v;
            // Rebuild computes only on page 2. On the other pages the flag waits until that page
            // is shown.
            m_bMutualDirty = true;
            Rebuild();
        });
    }
    if (m_pMaxTau) {
        m_pMaxTau->setRange(1, 100);
        connect(m_pMaxTau, &QSpinBox::valueChanged, this, [this](int v) {
            m_plot.Settings().m_nMaxTau = v;
            m_bMutualDirty = true;
            Rebuild();
        });
    }
}

void CZeitreiheView::SyncControls()
{
    if (!m_pBar)
        return;
    const CZeitreiheSettings& s = m_plot.Settings();
    const int pages[] = {1160, 1161, 1163};
    for (int nPage = 0; nPage < 3; ++nPage) {
        if (auto* button = m_pBar->findChild<QAbstractButton*>(ControlName(pages[nPage]))) {
            // Blocking keeps setChecked from calling SetMode again.
            const QSignalBlocker block(button);
            button->setChecked(nPage == s.m_nMode);
        }
    }
    auto setSpin = [](QSpinBox* box, int v) {
        if (!box)
            return;
        // Blocking keeps setValue from reaching the handlers, which would recompute and rebuild.
        const QSignalBlocker block(box);
        box->setValue(v);
    };
    setSpin(m_pAcfCount, s.m_nAcfCount);
    setSpin(m_pBoxes, s.m_nBoxes);
    setSpin(m_pMaxTau, s.m_nMaxTau);
    SetSliderFromZoom();

    // Page 1 shows the count of functions, page 2 boxes and delay, page 0 neither.
    auto show = [this](int nId, bool bVisible) {
        if (auto* w = m_pBar->findChild<QWidget*>(ControlName(nId)))
            w->setVisible(bVisible);
    };
    for (int nId : {1232, 1229})
        show(nId, s.m_nMode == 1);
    for (int nId : {1233, 1234, 1171, 1169})
        show(nId, s.m_nMode == 2);
}

void CZeitreiheView::SetMode(int nMode)
{
    // The mode is not clamped here. The page buttons pass only 0, 1 or 2.
    m_plot.Settings().m_nMode = nMode;
    // The functions may be older than the selection when page 1 was not shown.
    if (nMode == 1 && m_pDoc)
        m_pDoc->ComputeAutocorrelation(m_plot.Settings().m_nAcfCount);
    SyncControls();
    Rebuild();
}

void CZeitreiheView::SetAcfCount(int nCount)
{
    m_plot.Settings().m_nAcfCount = nCount;
    if (m_pDoc)
        m_pDoc->ComputeAutocorrelation(nCount);
    // A change of this count is stored at once. The other settings are stored in the destructor.
    StoreSettings();
    Rebuild();
}

void CZeitreiheView::SetSliderFromZoom()
{
    if (!m_pZoom)
        return;
    const QSignalBlocker block(m_pZoom);
    m_pZoom->setValue(ZeitreiheZoom::ToSlider(m_plot.Zoom()));
}
