// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up of the wavelet window tests: a document, a frame holding the real
// dialog bar 182 and the view, a host that hands out profile settings, and
// helpers to load a sound and to type into the bar's controls.
#pragma once

#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "RecordingViewHost.h"
#include "ScriptedUiServices.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "WaveletView.h"
#include "resource_ids.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Dialog bar 182 built from its form (WaveletBarForm.cpp).
QWidget* BuildWaveletBar(QWidget* pParent);

using WaveletHost = RecordingViewHost;

// The content of the wavelet frame: the view on the left, bar 182 on its right.
class WaveletFrame : public QWidget {
public:
    WaveletFrame()
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pBar = BuildWaveletBar(this);
        layout->addWidget(m_pBar);
    }
    template <class T>
    T* Control(int nId) const
    {
        return m_pBar->findChild<T*>(QStringLiteral("c%1").arg(nId));
    }
    QWidget* m_pBar = nullptr;
};

class WaveletViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramFlags();
        SetUiServices(&m_ui);
        SetViewHost(&m_host);
        CProfileSettings& p = m_host.m_settings;
        p.IniWaveletWavelet = QStringLiteral("morlet,3");
        p.IniWaveletFreqmin = 0.02f;
        p.IniWaveletFreqmax = 0.0002f;
        p.IniWaveletFreqn = 40;
        p.IniWaveletZeitn = 120;
        p.IniWaveletadiv = 1;
        m_doc.OnNewDocument();
    }
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        SetUiServices(nullptr);
        ResetProgramFlags();
    }
    // Opens the window as the shell does: frame, view, then the document's frame pointer.
    void Open()
    {
        m_frame = std::make_unique<WaveletFrame>();
        m_view = new CWaveletView(&m_doc, m_frame.get());
        static_cast<QHBoxLayout*>(m_frame->layout())->insertWidget(0, m_view, 1);
        m_frame->resize(900, 500);
        m_view->resize(700, 500);   // the layout acts only once the frame is shown
        m_doc.m_pWaveletFrame = m_frame.get();
    }
    void Close()
    {
        m_frame.reset();
        m_view = nullptr;
    }
    // A mono 16-bit sound of nSamples values fn(i) at nRate.
    void Load(int nSamples, int nRate, const std::function<double(int)>& fn)
    {
        std::vector<uint8_t> raw(static_cast<size_t>(nSamples) * 2);
        for (int i = 0; i < nSamples; ++i) {
            const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::lround(fn(i))));
            raw[2 * static_cast<size_t>(i)] = static_cast<uint8_t>(v & 0xFF);
            raw[2 * static_cast<size_t>(i) + 1] = static_cast<uint8_t>(v >> 8);
        }
        m_doc.m_nBitsPerSample = 16;
        m_doc.m_bSigned = true;
        m_doc.m_dFullScale = 32767.0;
        m_doc.m_nSampleRate = nRate;
        m_doc.m_nPlayBitsPerSample = 16;
        m_doc.SetRawData(std::move(raw));
        g_bWaveLoaded = true;
    }
    // Replaces a control's text by typing, as a user does.
    static void Type(QWidget* w, const QString& text)
    {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            spin->selectAll();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }
    CWaveletData& Data() { return *m_doc.m_pWaveletData; }
    QComboBox* Choice() const { return m_frame->Control<QComboBox>(1198); }
    QLineEdit* Parameter() const { return m_frame->Control<QLineEdit>(1199); }
    QSpinBox* Spin(int nId) const { return m_frame->Control<QSpinBox>(nId); }

    ScriptedUiServices m_ui;
    WaveletHost m_host;
    CTonaroDoc m_doc;
    std::unique_ptr<WaveletFrame> m_frame;
    CWaveletView* m_view = nullptr;
};
