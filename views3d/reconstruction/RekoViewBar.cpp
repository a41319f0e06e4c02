// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D reconstruction window's dialog bar (138): finds its controls by
// their numbers, hands their changes to the picture and shows the settings back.
#include "RekoView.h"

#include "DialogBarControls.h"
#include "UiServices.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

void CRekoView::ConnectDialogBar(QWidget* pBar)
{
    // The bar is stored before the null check, so SyncControls, ShowColourButtons and
    // ShowSchoolControls see null and return when there is no frame.
    m_pBar = pBar;
    if (!pBar)
        return;
    // Each radio action is followed by SyncControls, so the button pairs, the enabled size edit
    // and the colour buttons show the new settings.
    auto radio = [&](int nId, auto action) {
        OnRadioChecked(pBar, nId, this, [this, action] {
            action();
            SyncControls();
        });
    };
    auto click = [&](int nId, auto action) { OnClicked(pBar, nId, this, action); };

    if (auto* tau = pBar->findChild<QSpinBox*>(ControlName(1023))) {
        // With keyboard tracking off, typing digits sends one valueChanged when editing ends
        // instead of rebuilding the points for each keystroke.
        tau->setKeyboardTracking(false);
        connect(tau, &QSpinBox::valueChanged, this, [this](int v) {
            m_settings.m_nTau = v;
            // Setting m_bUpdate makes the next frames rebuild the points with the new delay.
            m_bUpdate = true;
            Render();
        });
    }
    if (auto* count = pBar->findChild<QLineEdit*>(ControlName(1026))) {
        connect(count, &QLineEdit::textChanged, this, [this, count](const QString& text) {
            int n = text.trimmed().toInt();
            // Fewer values than two delays leave no point: three delays instead.
            if (n <= 2 * m_settings.m_nTau) {
                // Example: with Tau 10 and "15" typed, 15 <= 20, so the count becomes 30.
                n = 3 * m_settings.m_nTau;
                // The blocker keeps the corrected text from re-entering this handler through
                // textChanged.
                const QSignalBlocker block(count);
                count->setText(QString::number(n));
            }
            m_settings.m_nNumRekoPoints = n;
            m_bUpdate = true;
            Render();
        });
    }
    if (auto* size = pBar->findChild<QSpinBox*>(ControlName(1025))) {
        size->setKeyboardTracking(false);
        connect(size, &QSpinBox::valueChanged, this, [this](int v) {
            // The spin box counts half-points: a value of 3 gives a size of 1.5.
            m_settings.m_fSizePts = static_cast<float>(v) * 0.5f;
            // Unlike the radio buttons, the edit changes the drawn size at once.
            m_fDevicePointSize = m_settings.m_fSizePts;
            Render();
        });
    }
    radio(1045, [this] {
        m_settings.m_bIsPunkte = true;
        m_settings.m_fSizePts = 1.0f;   // the drawing follows at the next reset or edit change
        Render();
    });
    radio(1046, [this] {
        m_settings.m_bIsPunkte = false;
        m_settings.m_fSizePts = 1.0f;
        // Only the line mode sets m_bUpdate, so the line picture is rebuilt.
        m_bUpdate = true;
        Render();
    });
    radio(1040, [this] {
        m_settings.m_bIsBunt = true;
        m_bUpdate = true;
        Render();
    });
    radio(1041, [this] {
        m_settings.m_bIsBunt = false;
        m_bUpdate = true;
        Render();
    });
    click(1042, [this] { OnForeColour(); });
    click(1043, [this] { OnBackColour(); });
    click(1056, [this] { ResetView(); });
    click(32808, [this] { SaveView(ExportInfo().m_strSaveTitle); });
    // Each rotation button sends the same key as the keyboard, so buttons and keys rotate the same
    // way; both arrays hold six entries for the loop.
    const int rotation[] = {1055, 1057, 1058, 1059, 1060, 1061};
    const int keys[] = {'O', 'P', 'K', 'L', 'M', 'N'};
    for (int i = 0; i < 6; ++i)
        click(rotation[i], [this, k = keys[i]] { PressKey(k); });
    if (auto* size = pBar->findChild<QSpinBox*>(ControlName(1025))) {
        const QSignalBlocker block(size);
        // Inverse of the edit handler: a size of 1.5 shows as 3; a size of 1.25 is truncated to 2.
        size->setValue(static_cast<int>(2.0f * m_settings.m_fSizePts));
    }
    m_pAutocorr = pBar->findChild<QLineEdit*>(ControlName(1167));
    // The autocorrelation field only shows the Tau hint and takes no input.
    if (m_pAutocorr)
        m_pAutocorr->setReadOnly(true);
}

void CRekoView::SyncControls()
{
    if (!m_pBar)
        return;
    auto check = [this](int nId, bool on) {
        if (auto* b = m_pBar->findChild<QAbstractButton*>(ControlName(nId))) {
            // Blocking signals keeps a programmatic check from running the radio actions again,
            // which would call SyncControls in a loop.
            const QSignalBlocker block(b);
            b->setChecked(on);
        }
    };
    check(m_settings.m_bIsPunkte ? 1045 : 1046, true);
    check(m_settings.m_bIsBunt ? 1040 : 1041, true);
    if (auto* tau = m_pBar->findChild<QSpinBox*>(ControlName(1023))) {
        const QSignalBlocker block(tau);
        tau->setValue(m_settings.m_nTau);
    }
    // The text is rewritten only when its number differs from the stored count, so an equal entry
    // stays as typed.
    if (auto* count = m_pBar->findChild<QLineEdit*>(ControlName(1026)); count && count->text().toInt() !=
                                                                             m_settings.m_nNumRekoPoints) {
        const QSignalBlocker block(count);
        count->setText(QString::number(m_settings.m_nNumRekoPoints));
    }
    // The size edit keeps what it shows ("Punkte" and "Linien" change only the stored size);
    // its value is set once, when the window opens.
    if (auto* size = m_pBar->findChild<QSpinBox*>(ControlName(1025)))
        size->setEnabled(m_settings.m_bIsPunkte);
    ShowColourButtons();
}

void CRekoView::ShowColourButtons()
{
    if (!m_pBar)
        return;
    // "Vordergrund" serves "Fest" only: with "Bunt" it is off and in the system colours.
    auto* fore = m_pBar->findChild<QAbstractButton*>(ControlName(1042));
    if (fore) {
        fore->setEnabled(!m_settings.m_bIsBunt);
        if (m_settings.m_bIsBunt)
            Paint(fore, palette().color(QPalette::Button), palette().color(QPalette::Disabled, QPalette::ButtonText));
        else
            Paint(fore, ToQColor(m_clrData), ToQColor(m_clrText));
    }
    // The background button always shows the chosen back colour with its inverse as text.
    Paint(m_pBar->findChild<QAbstractButton*>(ControlName(1043)), ToQColor(m_clrBack), ToQColor(m_clrText));
}

// In the school profile the delay, the rotation buttons, the number of values
// and the reset and save buttons are hidden.
void CRekoView::ShowSchoolControls()
{
    if (!m_pBar)
        return;
    const bool bShow = !SchoolProfile();
    auto groupOf = [](QWidget* w) -> QWidget* {
        // Climbs the parents to the nearest group box so its whole group is hidden; without one,
        // the widget itself is hidden.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (qobject_cast<QGroupBox*>(p))
                return p;
        return w;
    };
    for (int nId : {1023, 1055}) {
        if (auto* w = m_pBar->findChild<QWidget*>(ControlName(nId)))
            groupOf(w)->setVisible(bShow);
    }
    for (int nId : {1026, 1056, 32808}) {
        if (auto* w = m_pBar->findChild<QWidget*>(ControlName(nId)))
            w->setVisible(bShow);
    }
    // The label of the number of values goes with its field.
    for (QLabel* label : m_pBar->findChildren<QLabel*>())
        if (label->text() == QCoreApplication::translate("RekoViewBar", "Punktzahl"))
            label->setVisible(bShow);
}

void CRekoView::OnForeColour()
{
    const std::optional<ColourRef> chosen = Ui().ChooseColour(m_clrData);
    // A cancelled dialog leaves colour and mode unchanged.
    if (!chosen)
        return;
    m_clrData = *chosen;
    // Choosing a fixed colour switches to "Fest", which SyncControls then shows and which enables
    // the foreground button.
    m_settings.m_bIsBunt = false;
    SyncControls();
    m_bUpdate = true;
    Render();
}

void CRekoView::OnBackColour()
{
    const std::optional<ColourRef> chosen = Ui().ChooseColour(m_clrBack);
    if (!chosen)
        return;
    m_clrBack = *chosen;
    // The back colour is also stored in the settings in the D3D form used for the back buffer.
    m_settings.m_clrBackBuffer = ToD3DColour(m_clrBack);
    // The text colour is the inverse of the back colour so it contrasts with it.
    m_clrText = InverseColour(m_clrBack);
    m_clrTextColour = ToQColor(m_clrText);
    // Only the buttons are repainted; the mode is unchanged, so SyncControls is not needed.
    ShowColourButtons();
    m_bUpdate = true;
    Render();
}
