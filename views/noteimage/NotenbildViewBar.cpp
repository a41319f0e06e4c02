// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The note image window's dialog bar (179): finds its controls by their
// numbers, hands their changes to the view and shows the settings back.
#include "NotenbildView.h"

#include "DialogBarControls.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QSpinBox>

void CNotenbildView::ConnectDialogBar(QWidget* pBar)
{
    // Held in a QPointer, so m_pBar becomes null if the bar is destroyed, and SyncControls then
    // does nothing.
    m_pBar = pBar;
    if (!pBar)
        return;
    // Radio buttons act when they become checked.
    auto radio = [&](int nId, auto action) { OnRadioChecked(pBar, nId, this, action); };
    radio(1188, [this] { SetDisplayMode(CNotenbildSettings::kLadder); });
    radio(1189, [this] { SetDisplayMode(CNotenbildSettings::kChord); });
    radio(1190, [this] { SetDisplayMode(CNotenbildSettings::kRow); });
    radio(1025, [this] { SetLinear(true); });
    radio(1026, [this] { SetLinear(false); });

    m_pCount = pBar->findChild<QSpinBox*>(ControlName(1192));
    if (m_pCount) {
        // The same range that Clamp enforces.
        m_pCount->setRange(3, 40);
        connect(m_pCount, &QSpinBox::valueChanged, this, [this](int v) { SetObertonanzahl(v); });
    }
    auto button = [&](int nId, auto action) { OnClicked(pBar, nId, this, action); };
    button(1194, [this] { PlayOvertones(); });
    button(1195, [this] { ClearRecording(); });
}

// Each control is set under a QSignalBlocker, so showing a setting does not call SetDisplayMode,
// SetLinear or SetObertonanzahl back and trigger a second redraw.
void CNotenbildView::SyncControls()
{
    if (!m_pBar)
        return;
    auto setButton = [this](int nId, bool on) {
        if (auto* b = m_pBar->findChild<QAbstractButton*>(ControlName(nId))) {
            const QSignalBlocker block(b);
            b->setChecked(on);
        }
    };
    setButton(1188, m_settings.m_nWhatIs == CNotenbildSettings::kLadder);
    setButton(1189, m_settings.m_nWhatIs == CNotenbildSettings::kChord);
    setButton(1190, m_settings.m_nWhatIs == CNotenbildSettings::kRow);
    setButton(1025, m_settings.m_bIsLinear);
    setButton(1026, !m_settings.m_bIsLinear);
    if (m_pCount) {
        const QSignalBlocker block(m_pCount);
        m_pCount->setValue(m_settings.m_nObertonanzahl);
    }
}
