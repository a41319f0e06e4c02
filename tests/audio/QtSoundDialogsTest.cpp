// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt forms of the sound card and wave format dialogs, answered by a user
// simulated from a timer while they run modally.
#include "QtSoundDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs act on the modal dialog once it shows.
void WhenShown(std::function<void(QDialog&)> act)
{
    // The single-shot timer fires once the dialog's modal loop is running. If no modal dialog is
    // active yet, the function schedules itself again. The lambda holds its own copy of act,
    // because WhenShown returns before the timer fires.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenShown(act);
            return;
        }
        act(*dialog);
    });
}

// A starting line of -1 selects no row and leaves the button named c1 disabled. A starting line of
// 0 selects row 0. In both runs row 1 is chosen and c1 clicked, so the dialog returns 1.
TEST(QtSoundDialogs, TheFormatDialogOpensAtTheGivenLineAndEnablesOkOnlyWithASelection)
{
    CQtSoundDialogs dialogs;
    const QStringList lines{"44100 Hz, 16-bit Mono", "48000 Hz, 16-bit Mono"};
    for (const int nSelected : {-1, 0}) {
        bool bOkEnabledAtFirst = false;
        // -2 differs from both expected rows, so the check also proves the lambda ran.
        int nRowAtFirst = -2;
        QString strTitle;
        WhenShown([&](QDialog& d) {
            strTitle = d.windowTitle();
            auto* ok = d.findChild<QPushButton*>("c1");
            bOkEnabledAtFirst = ok->isEnabled();
            nRowAtFirst = d.findChild<QListWidget*>()->currentRow();
            d.findChild<QListWidget*>()->setCurrentRow(1);
            ok->click();
        });
        EXPECT_EQ(dialogs.WaveFormatDialog(lines, nSelected), 1);
        EXPECT_EQ(bOkEnabledAtFirst, nSelected >= 0);
        EXPECT_EQ(nRowAtFirst, nSelected);
        EXPECT_EQ(strTitle, "Waveformat");
    }

    // Clicking the button named c2 ends the dialog with -1, even when it has no lines at all.
    WhenShown([](QDialog& d) { d.findChild<QPushButton*>("c2")->click(); });
    EXPECT_EQ(dialogs.WaveFormatDialog({}, -1), -1);
}

TEST(QtSoundDialogs, TheSoundCardDialogStartsOnTheFirstDevicesAndReturnsTheChoice)
{
    CQtSoundDialogs dialogs;
    int nFirstCapture = -1;
    int nWidth = 0;
    int nTitleWidth = 0;
    // The first combo box holds the capture devices and the second the playback devices. The
    // capture box is left at its starting index 0, and the playback box is set to 2, so the answer
    // carries 0 and 2.
    WhenShown([&](QDialog& d) {
        nWidth = d.width();
        nTitleWidth = d.fontMetrics().horizontalAdvance(d.windowTitle());
        const auto combos = d.findChildren<QComboBox*>();
        ASSERT_EQ(combos.size(), 2);
        nFirstCapture = combos[0]->currentIndex();
        combos[1]->setCurrentIndex(2);
        d.findChild<QPushButton*>("c1")->click();
    });
    const SoundCardAnswer answer = dialogs.SoundCardDialog({"Mikrofon", "Line"}, {"A", "B", "C"});
    EXPECT_TRUE(answer.m_bOk);
    EXPECT_EQ(nFirstCapture, 0);
    EXPECT_EQ(answer.m_nCapture, 0);
    EXPECT_EQ(answer.m_nPlayback, 2);
    EXPECT_GE(nWidth, nTitleWidth + 100);   // the title "Soundkarteneinstellungen" is not cut
}

} // namespace
