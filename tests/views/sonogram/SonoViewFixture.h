// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the sonogram window tests: a profile host, a stand-in for
// the frame with the real dialog bar 169 (controls named by their numbers),
// and the view inside it over the document of ViewTest.
#pragma once

#include "SonoHost.h"
#include "SonoView.h"
#include "ViewFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

// Dialog bar 169 from its form (SonoBarForm.cpp).
QWidget* BuildSonoBar(QWidget* pParent);

// The frame's content: the dialog bar beside the view.
class SonoFrame : public QWidget {
public:
    SonoFrame() { BuildSonoBar(this); }
    template <class T>
    T* Control(int nId) const
    {
        return findChild<T*>(QStringLiteral("c%1").arg(nId));
    }
};

class SonoViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetViewHost(&m_host);
        CProfileSettings& p = m_host.m_settings;
        p.IniDokumentNumFFTPoints = 2048;
        p.IniSonoBottomCutHz = 20;
        p.IniSonoTopCutkHz = 5;
        p.IniSonoLiniendicke = 2;
        p.IniSonobIsSmooth = 1;
        p.IniSonobIsAmpLinear = 1;
        p.IniSonobIsFreqLinear = 0;
        p.IniSonobIsFarbig1 = 1;
    }
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        ViewTest::TearDown();
    }
    // Makes the window (after the profile values are set up).
    void Open(QSize size = {900, 500})
    {
        m_frame = std::make_unique<SonoFrame>();
        m_view = new CSonoView(m_doc.get(), m_frame.get());
        m_view->resize(size);
        m_doc->m_pSonoFrame = m_frame.get();
    }
    template <class T>
    T* Control(int nId) const
    {
        return m_frame->Control<T>(nId);
    }
    void Click(int nId) { Control<QAbstractButton>(nId)->click(); }

    SonoHost m_host;
    std::unique_ptr<SonoFrame> m_frame;
    CSonoView* m_view = nullptr;
};
