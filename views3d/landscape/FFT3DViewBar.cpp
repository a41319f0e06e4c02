// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D FFT window's dialog bar (166): finds its controls by their numbers,
// hands their changes to the landscape and shows the settings back.
#include "FFT3DView.h"

#include "DialogBarControls.h"
#include "UiServices.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

// The bar is kept so that SyncControls and ShowColourButtons can find their controls later. With a
// null bar nothing is connected, and both of those methods return at once.
void CFFT3DView::ConnectDialogBar(QWidget* pBar)
{
    m_pBar = pBar;
    if (!pBar)
        return;
    // After each radio action, SyncControls shows every setting again. Its signal blockers keep
    // this from re-entering the handlers.
    auto radio = [&](int nId, auto action) {
        OnRadioChecked(pBar, nId, this, [this, action] {
            action();
            SyncControls();
        });
    };
    auto click = [&](int nId, auto action) { OnClicked(pBar, nId, this, action); };

    // Fill mode and colour mode only set m_bUpdate, so the next frame takes the document's
    // spectrum as a row. The axis kinds hide the landscape, and only the frequency-axis pair also
    // asks for a new grid.
    radio(1091, [this] { m_settings.m_bIsWire = false; m_bUpdate = true; Render(); });
    radio(1092, [this] { m_settings.m_bIsWire = true; m_bUpdate = true; Render(); });
    radio(1071, [this] { m_settings.m_bIsAmpLinear = true; Hide(); Render(); });
    radio(1072, [this] { m_settings.m_bIsAmpLinear = false; Hide(); Render(); });
    radio(1073, [this] { m_settings.m_bIsFreqLinear = true; m_landscape.RequestNewMesh(); Hide(); Render(); });
    radio(1074, [this] { m_settings.m_bIsFreqLinear = false; m_landscape.RequestNewMesh(); Hide(); Render(); });
    radio(1040, [this] {
        m_settings.m_bIsBunt = true;
        ShowColourButtons();
        m_bUpdate = true;
        Render();
    });
    // The data colour goes to the landscape before the frame is drawn, so single-colour mode uses
    // the current choice.
    radio(1041, [this] {
        m_settings.m_bIsBunt = false;
        m_landscape.SetDataColour(ToD3DColour(m_clrData));
        ShowColourButtons();
        m_bUpdate = true;
        Render();
    });
    click(1042, [this] { OnDataColour(); });
    click(1043, [this] { OnBackColour(); });
    click(1056, [this] { ResetView(); });
    click(32808, [this] { SaveView(ExportInfo().m_strSaveTitle); });
    // Rotation "<" / ">" about x, y, z, then translation along x, y, z.
    const int rotation[] = {1055, 1057, 1058, 1059, 1060, 1061};
    const int rotationKeys[] = {'O', 'P', 'K', 'L', 'M', 'N'};
    const int translation[] = {1062, 1064, 1065, 1066, 1067, 1075};
    const int translationKeys[] = {'X', 'C', 'V', 'B', 'G', 'H'};
    // Index i pairs a control with a key, so control 1057 presses 'P' and control 1064 presses
    // 'C'. The order matches the pairs that ButtonRotation and ButtonTranslation read.
    for (int i = 0; i < 6; ++i) {
        click(rotation[i], [this, k = rotationKeys[i]] { PressKey(k); });
        click(translation[i], [this, k = translationKeys[i]] { PressKey(k); });
    }

    // With keyboard tracking off, valueChanged fires only when editing ends, not for each typed
    // digit. The box is returned, or null when it is missing.
    auto edit = [&](int nId, auto action) {
        auto* box = pBar->findChild<QSpinBox*>(ControlName(nId));
        if (box) {
            box->setKeyboardTracking(false);
            connect(box, &QSpinBox::valueChanged, this, action);
        }
        return box;
    };
    // The spin box counts hundredths, so 5 becomes m_fEpsilon = 0.05.
    if (auto* precision = edit(1097, [this](int v) {
            m_settings.m_fEpsilon = static_cast<float>(v) * 0.01f;
            NewMeshChange(true);
        }))
        precision->setMinimum(0);   // 0 keeps every bin between the limits
    edit(1068, [this](int v) {
        m_settings.m_nBottomCutHz = v;
        NewMeshChange(true);
    });
    edit(1069, [this](int v) {
        m_settings.m_nTopCutkHz = v;
        NewMeshChange(true);
    });
    if (auto* slider = pBar->findChild<QSlider*>(ControlName(1100))) {
        slider->setRange(1, 20);
        slider->setTickInterval(1);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        auto take = [this, slider] {
            m_settings.m_nBreite = slider->value();
            NewMeshChange(true);
        };
        // Taken when the mouse lets go of the handle, or at once for keys and clicks beside it.
        connect(slider, &QSlider::sliderReleased, this, take);
        // valueChanged also fires while the handle is dragged. isSliderDown filters those signals,
        // so the grid is rebuilt once, on release.
        connect(slider, &QSlider::valueChanged, this, [slider, take] {
            if (!slider->isSliderDown())
                take();
        });
    }
}

// A new grid is requested before the frame. With bUpdate set, that frame takes the document's
// spectrum as the first row of the new grid. All callers here pass true.
void CFFT3DView::NewMeshChange(bool bUpdate)
{
    if (bUpdate)
        m_bUpdate = true;
    m_landscape.RequestNewMesh();
    Hide();
    Render();
}

// The blockers keep these writes from firing the handlers in ConnectDialogBar, which would
// otherwise rebuild the grid. Epsilon is shown rounded: 0.05 gives 5.
void CFFT3DView::SyncControls()
{
    if (!m_pBar)
        return;
    auto check = [this](int nId, bool on) {
        if (auto* b = m_pBar->findChild<QAbstractButton*>(ControlName(nId))) {
            const QSignalBlocker block(b);
            b->setChecked(on);
        }
    };
    check(m_settings.m_bIsBunt ? 1040 : 1041, true);
    check(m_settings.m_bIsWire ? 1092 : 1091, true);
    check(m_settings.m_bIsAmpLinear ? 1071 : 1072, true);
    check(m_settings.m_bIsFreqLinear ? 1073 : 1074, true);
    auto set = [this](int nId, int v) {
        if (auto* box = m_pBar->findChild<QSpinBox*>(ControlName(nId))) {
            const QSignalBlocker block(box);
            box->setValue(v);
        }
    };
    set(1097, static_cast<int>(std::lround(m_settings.m_fEpsilon * 100.0f)));
    set(1068, m_settings.m_nBottomCutHz);
    set(1069, m_settings.m_nTopCutkHz);
    if (auto* slider = m_pBar->findChild<QSlider*>(ControlName(1100))) {
        const QSignalBlocker block(slider);
        slider->setValue(m_settings.m_nBreite);
    }
    ShowColourButtons();
}

// In ramp mode the data button shows plain button colours with disabled text, because the data
// colour is not used. The background button always shows the back colour.
void CFFT3DView::ShowColourButtons()
{
    if (!m_pBar)
        return;
    auto* dataButton = m_pBar->findChild<QAbstractButton*>(ControlName(1042));
    if (m_settings.m_bIsBunt)
        Paint(dataButton, palette().color(QPalette::Button), palette().color(QPalette::Disabled, QPalette::ButtonText));
    else
        Paint(dataButton, ToQColor(m_clrData), ToQColor(m_clrText));
    Paint(m_pBar->findChild<QAbstractButton*>(ControlName(1043)), ToQColor(m_clrBack), ToQColor(m_clrText));
}

// Cancelling leaves everything unchanged. Choosing a colour also switches to single-colour mode,
// and SyncControls moves the radio to 1041 without running its handler.
void CFFT3DView::OnDataColour()
{
    const std::optional<ColourRef> chosen = Ui().ChooseColour(m_clrData);
    if (!chosen)
        return;
    m_clrData = *chosen;
    m_settings.m_bIsBunt = false;
    m_landscape.SetDataColour(ToD3DColour(m_clrData));
    SyncControls();
    m_bUpdate = true;
    Render();
}

// The text colour becomes the inverse of the background, so a background of (0, 0, 0) gives white
// text. The clear colour is stored as 0xAARRGGBB.
void CFFT3DView::OnBackColour()
{
    const std::optional<ColourRef> chosen = Ui().ChooseColour(m_clrBack);
    if (!chosen)
        return;
    m_clrBack = *chosen;
    m_settings.m_clrBackBuffer = ToD3DColour(m_clrBack);
    m_clrText = InverseColour(m_clrBack);
    m_clrTextColour = ToQColor(m_clrText);
    ShowColourButtons();
    m_bUpdate = true;
    Render();
}
