// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sonogram window's dialog bar (169): finds its controls by their
// numbers, hands their changes to the picture and shows the settings back.
#include "SonoView.h"

#include "DialogBarControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

void CSonoView::ConnectDialogBar(QWidget* pBar)
{
    m_pBar = pBar;
    if (!pBar)
        return;
    // Frequency limits and column width: a fresh picture.
    auto spin = [&](int nId, int CSonoSettings::*member) {
        // Each spin box writes its setting through the member pointer, clamps it and shows it
        // back, so an out-of-range value is corrected in the box. With keyboard tracking off,
        // typing sends one value when entry ends, not one per digit.
        auto* box = pBar->findChild<QSpinBox*>(ControlName(nId));
        // A missing box stays null, and SyncControls checks for it.
        if (!box)
            return box;
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, [this, member](int v) {
            m_sono.Settings().*member = v;
            m_sono.Settings().Clamp();
            SyncControls();
            SettingChanged(true);
        });
        return box;
    };
    m_pLowHz = spin(1068, &CSonoSettings::m_nBottomCutHz);
    m_pTopKHz = spin(1069, &CSonoSettings::m_nTopCutkHz);
    m_pWidth = spin(1090, &CSonoSettings::m_nLiniendicke);
    m_pFft = pBar->findChild<QLineEdit*>(ControlName(1076));
    m_pFreq = pBar->findChild<QLineEdit*>(ControlName(1078));
    m_pFreqUnit = pBar->findChild<QLabel*>(QStringLiteral("unit_1078"));
    m_pZoom = pBar->findChild<QSlider*>(ControlName(1087));
    if (m_pZoom) {
        // Positions 0 .. 10 give zoom 4 · pos + 1, from 1 to 41, the range SetZoom allows;
        // position 5 gives 21.
        m_pZoom->setRange(0, 10);
        m_pZoom->setTickInterval(1);
        m_pZoom->setSingleStep(1);
        m_pZoom->setPageStep(1);
        // The blocker keeps the start position from changing the zoom or rebuilding the picture.
        const QSignalBlocker block(m_pZoom);
        m_pZoom->setValue(5);
        connect(m_pZoom, &QSlider::valueChanged, this, [this](int nPos) {
            m_sono.SetZoom(4 * nPos + 1);
            SettingChanged(true);
        });
    }

    auto radio = [&](int nId, auto action) { OnRadioChecked(pBar, nId, this, action); };
    // The colour scale applies to the columns drawn from now on.
    radio(1071, [this] { m_sono.Settings().m_bIsAmpLinear = true; SettingChanged(false); });
    radio(1072, [this] { m_sono.Settings().m_bIsAmpLinear = false; SettingChanged(false); });
    // Switching the frequency scale moves every row, so the picture is emptied. The colour scale
    // and smoothing only affect later columns.
    radio(1073, [this] { m_sono.Settings().m_bIsFreqLinear = true; SettingChanged(true); });
    radio(1074, [this] { m_sono.Settings().m_bIsFreqLinear = false; SettingChanged(true); });
    // The picture takes the colours of the other palette at once.
    radio(1088, [this] { m_sono.SetPalette(true); m_bStripsDirty = true; update(); });
    // Recolouring works from the kept palette indices and changes the background, so the strips
    // must be drawn again.
    radio(1089, [this] { m_sono.SetPalette(false); m_bStripsDirty = true; update(); });
    if (auto* smooth = pBar->findChild<QAbstractButton*>(ControlName(1105)))
        connect(smooth, &QAbstractButton::clicked, this, [this](bool on) {
            m_sono.Settings().m_bIsSmooth = on;
            SettingChanged(false);
        });
}

void CSonoView::SyncControls()
{
    if (!m_pBar)
        return;
    const CSonoSettings& s = m_sono.Settings();
    auto setSpin = [](QSpinBox* box, int v) {
        if (!box)
            return;
        // Blocked signals keep this display from calling the handlers, which would call back here
        // and rebuild the picture.
        const QSignalBlocker block(box);
        box->setValue(v);
    };
    setSpin(m_pLowHz, s.m_nBottomCutHz);
    setSpin(m_pTopKHz, s.m_nTopCutkHz);
    setSpin(m_pWidth, s.m_nLiniendicke);
    // Both buttons of each pair are set, so the bar matches settings loaded from a profile.
    auto setButton = [this](int nId, bool on) {
        if (auto* button = m_pBar->findChild<QAbstractButton*>(ControlName(nId))) {
            const QSignalBlocker block(button);
            button->setChecked(on);
        }
    };
    setButton(1071, s.m_bIsAmpLinear);
    setButton(1072, !s.m_bIsAmpLinear);
    setButton(1073, s.m_bIsFreqLinear);
    setButton(1074, !s.m_bIsFreqLinear);
    setButton(1088, s.m_bIsFarbig1);
    setButton(1089, !s.m_bIsFarbig1);
    setButton(1105, s.m_bIsSmooth);
}
