// Shared set-up of the sonogram window tests: a profile host, a stand-in for
// the frame with dialog bar 169 (controls named by their numbers), and the
// view inside it over the document of ViewTest.
#pragma once

#include "ProfileSettings.h"
#include "SonoView.h"
#include "ViewFixture.h"
#include "ViewHost.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

class SonoHost : public CViewHost {
public:
    void AppendWindowMenuEntry(int nCommand, const QString& strText) override
    {
        m_nCommand = nCommand;
        m_strEntry = strText;
    }
    void RemoveWindowMenuEntry(int) override { m_nCommand = 0; }
    CProfileSettings& Settings() override { return m_settings; }

    CProfileSettings m_settings;
    int m_nCommand = 0;
    QString m_strEntry;
};

class SonoFrame : public QWidget {
public:
    SonoFrame()
    {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("c169"));
        auto* layout = new QVBoxLayout(bar);
        auto add = [&](QWidget* w, int nId) {
            w->setObjectName(QStringLiteral("c%1").arg(nId));
            layout->addWidget(w);
        };
        struct Spin { int id, spinId, lo, hi; };
        for (const Spin s : {Spin{1068, 1070, 1, 999}, Spin{1069, 1077, 1, 100}, Spin{1090, 1075, 1, 9}}) {
            auto* box = new QSpinBox;
            box->setRange(s.lo, s.hi);
            box->setProperty("spinId", s.spinId);
            add(box, s.id);
        }
        for (const auto& group : {std::vector<int>{1071, 1072}, {1073, 1074}, {1088, 1089}}) {
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            for (int id : group) {
                auto* r = new QRadioButton;
                r->setObjectName(QStringLiteral("c%1").arg(id));
                l->addWidget(r);
            }
            layout->addWidget(box);
        }
        add(new QCheckBox, 1105);
        add(new QSlider(Qt::Vertical), 1087);
        for (int id : {1076, 1078}) {
            auto* edit = new QLineEdit;
            edit->setEnabled(false);
            add(edit, id);
        }
    }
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
