// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture of the shell tests: a program folder with one user profile, scripted
// user-interface services and scripted profile dialogs.
#pragma once

#include "ProfileDialogs.h"
#include "ProgramPaths.h"
#include "ScriptedUiServices.h"
#include "TempDir.h"
#include "TonaroApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

// Processes events until done() or the time runs out; the result of done().
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    // done() is checked before the deadline, so a condition already met returns true even with a
    // zero limit; the 1 ms sleep keeps the loop from spinning.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Profile dialogs answered from queues the test fills beforehand: each call takes the front
// answer, and an empty queue answers as a cancelled dialog would, with Cancelled, -1 or false.
struct ScriptedProfileDialogs : CProfileDialogs {
    std::deque<std::pair<StartChoice, QString>> starts;
    std::deque<int> predefined;
    std::deque<int> school;
    std::deque<QString> saves;
    // Counts every start dialog call, answered or not.
    int nStartShown = 0;
    StartChoice eOffered = StartChoice::Cancelled;   // the choice the start dialog opened at
    int nPredefinedOffered = -1;                     // the kind the predefined list opened at

    // The folder argument is ignored; the queued pair gives both the choice and the user profile
    // name.
    StartChoice StartProfile(StartChoice eCurrent, const QString&, QString& strName) override
    {
        ++nStartShown;
        eOffered = eCurrent;
        if (starts.empty())
            return StartChoice::Cancelled;
        auto [choice, name] = starts.front();
        starts.pop_front();
        strName = name;
        return choice;
    }
    int PredefinedProfile(int nCurrent) override
    {
        nPredefinedOffered = nCurrent;
        return Pop(predefined);
    }
    int SchoolStart() override { return Pop(school); }
    bool SaveProfile(QString& strFileName) override
    {
        if (saves.empty())
            return false;
        strFileName = saves.front();
        saves.pop_front();
        return true;
    }
    static int Pop(std::deque<int>& q)
    {
        if (q.empty())
            return -1;
        const int v = q.front();
        q.pop_front();
        return v;
    }
};

class ShellTest : public TempDirTest {
protected:
    // Installs m_ui as the program's user-interface services and creates the Profile folder inside
    // the program folder.
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetUiServices(&m_ui);
        QDir().mkpath(ProgramPaths::InProgramFolder("Profile"));
    }
    void TearDown() override
    {
        // The app is destroyed first, while m_ui is still installed and the temporary folder still
        // exists.
        m_app.reset();
        SetUiServices(nullptr);
        TempDirTest::TearDown();
    }
    // The written profile places the main window from 10,10 to 1210,810, i.e. 1200 by 800; extra
    // is appended after [MainWindow], so it needs its own section header to land in another
    // section.
    static void WriteProfile(const QString& name, const QByteArray& extra = {}, bool bSchool = false)
    {
        QFile f(ProgramPaths::InProgramFolder("Profile/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Allgemein]\nIniAllgemeinStatusbar=1\nIniAllgemeinToolbarNormal=1\n") +
                (bSchool ? "IniAllgemeinGrundschulprofil=1\nIniAllgemeinToolbarSchule=1\n" : "") +
                "[Dokument]\nIniDokumentNumFFTPoints=4096\nIniDokumentPlayFile=Kein File ausgewählt.\n"
                "[MainWindow]\nwp->showCmd=1\nwp->rcNormalPosition.left=10\nwp->rcNormalPosition.top=10\n"
                "wp->rcNormalPosition.right=1210\nwp->rcNormalPosition.bottom=810\n" +
                extra);
    }
    // Starts the program with the user profile "Test" (written first with extra lines).
    CTonaroApp& Start(const QByteArray& extra = {}, bool bSchool = false)
    {
        // EXPECT, not ASSERT, since the function returns a reference; a failed start still returns
        // the app.
        WriteProfile("TonaroUserProfil-Test.ini", extra, bSchool);
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        EXPECT_TRUE(m_app->InitInstance("Test"));
        return *m_app;
    }

    ScriptedUiServices m_ui;
    ScriptedProfileDialogs m_dialogs;
    std::unique_ptr<CTonaroApp> m_app;
};
