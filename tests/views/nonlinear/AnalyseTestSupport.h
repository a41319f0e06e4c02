// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture of the analysis window tests: a frame holding the view and the real
// dialog bar 174, a document whose selection the test sets, scripted message
// boxes, and helpers that type into the bar's fields and click its buttons.
#pragma once

#include "AnalyseView.h"
#include "ChaoticSeries.h"
#include "ProfileSettings.h"
#include "RecordingViewHost.h"
#include "ViewFixture.h"
#include "ViewHost.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>

// Dialog bar 174 from its form (AnalyseBarForm.cpp).
QWidget* BuildAnalyseBar(QWidget* pParent);

using AnalyseHost = RecordingViewHost;

// The view beside its dialog bar, as the child frame holds them.
class AnalyseFrame : public QWidget {
public:
    explicit AnalyseFrame(CTonaroDoc* pDoc)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // As in the child frame: the bar in a scroll area of its own width, the view beside it.
        auto* scroll = new QScrollArea(this);
        m_pBar = BuildAnalyseBar(scroll);
        scroll->setWidget(m_pBar);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedWidth(m_pBar->sizeHint().width() + 18);
        m_pView = new CAnalyseView(pDoc, this);
        layout->addWidget(m_pView, 1);
        layout->addWidget(scroll);
    }
    template <class T>
    T* Control(int nId) const
    {
        return m_pBar->findChild<T*>(QStringLiteral("c%1").arg(nId));
    }

    QWidget* m_pBar = nullptr;
    CAnalyseView* m_pView = nullptr;
};

class AnalyseViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramFlags();
        SetUiServices(&m_ui);
        SetViewHost(&m_host);
        m_doc.OnNewDocument();
        m_frame = std::make_unique<AnalyseFrame>(&m_doc);
        m_frame->m_pView->setFixedSize(800, 600);
        m_frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        SetUiServices(nullptr);
        ResetProgramFlags();
    }
    CAnalyseView* View() const { return m_frame->m_pView; }
    QLineEdit* Edit(int nId) const { return m_frame->Control<QLineEdit>(nId); }
    // A click with the mouse, so that it passes the filter a running analysis sets up.
    void Click(int nId)
    {
        auto* button = m_frame->Control<QAbstractButton>(nId);
        ASSERT_NE(button, nullptr) << nId;
        Mouse::Click(button, button->rect().center());
    }
    // Types text into field nId over what it holds and presses Enter.
    void Type(int nId, const QString& text)
    {
        QLineEdit* edit = Edit(nId);
        ASSERT_NE(edit, nullptr) << nId;
        edit->selectAll();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(edit, &del);
        for (const QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
    }
    void Select(std::vector<double> series) { m_doc.m_aSignal = std::move(series); }
    // Loads raw 16-bit samples as the document's sound.
    void Load(std::vector<uint8_t> raw)
    {
        m_doc.m_nBitsPerSample = 16;
        m_doc.m_bSigned = true;
        m_doc.m_dFullScale = 32767.0;
        m_doc.m_nSampleRate = 44100;
        m_doc.m_nPlayBitsPerSample = 16;
        m_doc.SetRawData(std::move(raw));
        g_bWaveLoaded = true;
    }

    ScriptedUiServices m_ui;
    AnalyseHost m_host;
    CTonaroDoc m_doc;
    std::unique_ptr<AnalyseFrame> m_frame;
};
