// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A five-minute sound opened in the Komplett profile, with all its windows
// open: the sound loads and shows without a question standing in the way, and
// the windows that take long are filled on demand.
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "ShellTestSupport.h"
#include "TonaroDoc.h"
#include "resource_ids.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

namespace {

// A mono 16-bit WAV of nSeconds at 44100 Hz: a 440 Hz tone swelling and fading.
bool WriteLongTone(const QString& path, int nSeconds)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const quint32 nSamples = 44100u * static_cast<quint32>(nSeconds);
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + 2 * nSamples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(44100) << quint32(88200) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(2 * nSamples);
    for (quint32 i = 0; i < nSamples; ++i) {
        const double t = i / 44100.0;
        out << static_cast<qint16>(12000.0 * std::sin(3.14159 * t / nSeconds) * std::sin(2 * 3.14159265 * 440 * t));
    }
    return out.status() == QDataStream::Ok;
}

TEST_F(ShellTest, AFiveMinuteSoundInTheKomplettProfileLoadsAndShowsWithoutAQuestion)
{
    if (qEnvironmentVariableIsEmpty("TONARO_SHARE"))
        qputenv("TONARO_SHARE", (QCoreApplication::applicationDirPath() + "/../../app/share/tonaro").toUtf8());
    const QString target = ProgramPaths::InProgramFolder(QStringLiteral("Profile/TonaroKomplettProfil.ini"));
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/TonaroKomplettProfil.ini"), target));
    const QString wav = ProgramPaths::InProgramFolder(QStringLiteral("fuenf-minuten.wav"));
    ASSERT_TRUE(WriteLongTone(wav, 300));

    m_dialogs.starts = {{CProfileDialogs::StartChoice::Predefined, {}}};
    m_dialogs.predefined = {kProfileKomplett};
    m_app = std::make_unique<CTonaroApp>();
    m_app->SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(m_app->InitInstance(""));
    m_app->m_pMainFrame->show();
    EXPECT_GE(m_app->m_pMainFrame->MdiArea()->subWindowList().size(), 9);
    m_ui.QueueFile(wav);
    m_app->Execute(Res::kCmdOpenWave);
    PumpUntil([] { return false; }, std::chrono::milliseconds(1500));

    EXPECT_EQ(m_app->m_pDoc->NumSamples(), 300LL * 44100);
    EXPECT_TRUE(g_bWaveLoaded);
    // (Without a sound server the start says so; that note is not a question.)
    for (const UiCall& call : m_ui.Calls())
        if (call.m_eKind == UiCallKind::MessageBox && call.m_eButtons != MsgButtons::Ok)
            ADD_FAILURE() << "Frage beim Öffnen: " << call.m_strText.toStdString();
    m_app->ExitInstance();
}

} // namespace
