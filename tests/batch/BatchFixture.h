// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the batch tests share: a temporary program folder seeded with the
// shipped profiles, a wave file of two tones, a runner for tonaro-batch, and
// the windows built in process as the user has them.
#pragma once

#include "DialogBars.h"
#include "QtPrinters.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "RecordingViewHost.h"
#include "ScriptedUiServices.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewExport.h"
#include "ViewHost.h"
#include "WindowKinds.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>


struct BatchResult {
    int nExit = -1;
    QString strErr;
};

// A 16-bit 44.1 kHz wave of nChannels: channel c holds fn(c, i) at sample i.
inline void WriteWave(const QString& path, int nSamples, int nChannels, const std::function<double(int, int)>& fn)
{
    QByteArray data;
    for (int i = 0; i < nSamples; ++i)
        for (int c = 0; c < nChannels; ++c) {
            const auto s = static_cast<qint16>(std::lround(fn(c, i)));
            data.append(static_cast<char>(s & 0xFF)).append(static_cast<char>((s >> 8) & 0xFF));
        }
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int k = 0; k < 4; ++k)
            b.append(static_cast<char>((v >> (8 * k)) & 0xFF));
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b;
        b.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
        return b;
    };
    const auto block = static_cast<quint16>(2 * nChannels);
    QByteArray file = "RIFF" + le32(36 + static_cast<quint32>(data.size())) + "WAVEfmt " + le32(16) + le16(1) +
                      le16(static_cast<quint16>(nChannels)) + le32(44100) + le32(44100u * block) + le16(block) +
                      le16(16) + "data" + le32(static_cast<quint32>(data.size())) + data;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
}

// A mono wave of two tones that change half way: 440 Hz (and its third
// harmonic), then 660 Hz.
inline void WriteToneWave(const QString& path, int nSamples)
{
    WriteWave(path, nSamples, 1, [nSamples](int, int i) {
        const double f = i < nSamples / 2 ? 440.0 : 660.0;
        return 9000.0 * std::sin(2 * M_PI * f * i / 44100.0) + 3000.0 * std::sin(2 * M_PI * 3 * f * i / 44100.0);
    });
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("TONARO_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        qputenv("TONARO_SHARE", TONARO_SHIPPED_DIR);
        ProgramPaths::SeedProgramFolder();
        m_strWave = m_dir.filePath(QStringLiteral("ton.wav"));
        WriteToneWave(m_strWave, 44100);
        m_strInput = m_strWave;
        ResetProgramFlags();
        SetUiServices(&m_ui);
        SetViewHost(&m_host);
        m_host.m_settings.m_nProfileKind = kProfileStandard;
        ASSERT_TRUE(m_host.m_settings.ReadProfile());
    }
    void TearDown() override
    {
        Close();
        SetViewHost(nullptr);
        SetUiServices(nullptr);
        ResetProgramFlags();
    }

    BatchResult Run(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(TONARO_BATCH_EXE), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }
    QString Out(const QString& name) const { return m_dir.filePath(name); }
    static QImage Image(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }
    static QString Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The window of eKind as the user has it: the profile's settings, the FFT
    // size chosen, the file opened, then the stretch selected.
    // before: called with the view before the stretch is selected.
    template <class View>
    View* Window(WindowKind eKind, int nFft, long long nStart, long long nLength, QSize size = {900, 500},
                 const std::function<void(View*)>& before = {})
    {
        Close();
        m_doc = std::make_unique<CTonaroDoc>();
        m_doc->OnNewDocument();
        m_host.m_settings.IniDokumentNumFFTPoints = nFft;
        m_doc->m_nNumFFTPoints = nFft;
        m_doc->m_eWindowFunction = WindowFunctions::FromIndex(m_host.m_settings.IniDokumentFensterfunktion);
        if (m_strInput.endsWith(QLatin1String(".txt"))) {
            EXPECT_EQ(m_doc->ReadTimeSeries(m_strInput), CTonaroDoc::kReadOk);
        } else {
            m_doc->OpenSoundFile(m_strInput);
            EXPECT_TRUE(g_bWaveLoaded);
        }
        m_frame = std::make_unique<QWidget>();
        CreateDialogBar(KindInfo(eKind).nDialogBar, m_frame.get());
        auto* view = new View(m_doc.get(), m_frame.get());
        view->resize(size);
        m_frame->setAttribute(Qt::WA_DontShowOnScreen);
        m_frame->show();
        m_doc.get()->*KindInfo(eKind).pFrame = m_frame.get();
        if (before)
            before(view);
        m_doc->SelectRange(nStart, nStart + nLength);
        return view;
    }

    // Closes the window (it hands its settings back to the profile) and the document.
    void Close()
    {
        m_frame.reset();
        m_doc.reset();
    }

    QTemporaryDir m_dir;
    QString m_strWave;
    QString m_strInput;   // the file the window opens: the wave unless a test says otherwise
    ScriptedUiServices m_ui;
    RecordingViewHost m_host;
    std::unique_ptr<CTonaroDoc> m_doc;
    std::unique_ptr<QWidget> m_frame;
};

