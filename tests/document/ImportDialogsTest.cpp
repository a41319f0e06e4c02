// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt forms of the import: the wave parameter dialog's states for mono,
// stereo and too wide files, and the progress window's text and place.
#include "ProgressWindow.h"
#include "WaveParameterDialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(ImportDialogs, WaveParameterDialogOffersWhatTheFileAllows)
{
    struct Case {
        QString channels;
        int nBits;
        bool bChoice;      // radio buttons enabled, "Links" selected
        bool bOk;
        QString hintStart;
    };
    // Stereo at 16 or 24 bits offers the choice of channel, mono at 16 or 64 bits is accepted as
    // it is, and 12 bits disables OK with a problem hint.
    const std::vector<Case> cases = {
        {"Stereo", 16, true, true, "Hinweis: Dies ist ein Stereo-File."},
        {"Mono", 16, false, true, "Hinweis: Alles prima."},
        {"Stereo", 24, true, true, "Hinweis: Dies ist ein Stereo-File."},
        {"Mono", 64, false, true, "Hinweis: Alles prima."},
        {"Mono", 12, false, false, "Problem: Die Auflösung dieser Wavedatei (12 Bit) kann nicht gelesen werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hintStart.toStdString());
        const WaveParameterInfo info{"/a/b.wav", c.channels, 44100, c.nBits, "PCM"};
        CWaveParameterDialog dialog(info, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Waveparameter kontrollieren ...");
        // The minimum width leaves at least 100 pixels beyond the width of the title in the
        // dialog's font.
        EXPECT_GE(dialog.minimumWidth(), QFontMetrics(dialog.font()).horizontalAdvance(dialog.windowTitle()) + 100);
        auto* cancel = dialog.findChild<QPushButton*>("cancel");
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), "Abbrechen");
        // The sample rate label must read "Hz"; no label may use "kHz".
        QStringList units;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            units << l->text();
        EXPECT_TRUE(units.contains("Hz"));
        EXPECT_FALSE(units.contains("kHz"));
        auto* left = dialog.findChild<QRadioButton*>("left");
        auto* right = dialog.findChild<QRadioButton*>("right");
        auto* ok = dialog.findChild<QPushButton*>("ok");
        auto* hint = dialog.findChild<QLabel*>("hint");
        ASSERT_TRUE(left && right && ok && hint);
        EXPECT_EQ(left->isEnabled(), c.bChoice);
        EXPECT_EQ(right->isEnabled(), c.bChoice);
        EXPECT_EQ(left->isChecked(), c.bChoice);
        EXPECT_EQ(ok->isEnabled(), c.bOk);
        EXPECT_TRUE(hint->text().startsWith(c.hintStart));
        // ChannelChoice gives 1 only while "Links" is checked; for mono, and after "right" is
        // checked, it gives 0.
        EXPECT_EQ(dialog.ChannelChoice(), c.bChoice ? 1 : 0);
        if (c.bChoice) {
            right->setChecked(true);
            EXPECT_EQ(dialog.ChannelChoice(), 0);
        }
    }
}

TEST(ImportDialogs, MultiChannelFileIsOfferedEachChannelAndTheMix)
{
    // Three channels with names, as an extensible-format file reports them.
    WaveParameterInfo info{"/a/b.wav", "3 Kanäle", 48000, 24, "Extensible (PCM)"};
    info.m_aChannelNames = {"Kanal 1 (vorne links)", "Kanal 2 (vorne rechts)", "Kanal 3 (vorne Mitte)"};
    CWaveParameterDialog dialog(info, nullptr);
    auto* list = dialog.findChild<QComboBox*>("channelList");
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    // The list has each channel's name in order, followed by the mix of all channels as the last
    // entry.
    EXPECT_EQ(items, info.m_aChannelNames + QStringList{"Mischung aller Kanäle"});
    EXPECT_EQ(dialog.Channel(), 0);
    list->setCurrentIndex(2);
    EXPECT_EQ(dialog.Channel(), 2);
    list->setCurrentIndex(3);
    // Indices 0 to 2 give their channel number, and the mix entry at index 3 gives -1.
    EXPECT_EQ(dialog.Channel(), -1);
    EXPECT_TRUE(dialog.findChild<QPushButton*>("ok")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLabel*>("hint")->text().startsWith("Hinweis: Diese Datei hat 3 Kanäle."));
    // With the channel list in use, the stereo radio button is hidden.
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("right")->isHidden());

    // A picture of the dialog goes to TONARO_SCREENSHOT_DIR when it names a folder.
    const QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    // The picture is taken only when the variable is set, so plain test runs write no file.
    if (!out.isEmpty()) {
        list->setCurrentIndex(0);
        dialog.show();
        dialog.adjustSize();
        EXPECT_TRUE(dialog.grab().save(out + "/wave-parameter-channels.png"));
    }
}

TEST(ImportDialogs, ProgressWindowStandsLeftOfTheCentreOfTheMainWindow)
{
    QWidget main;
    main.resize(1000, 600);
    CProgressWindow window(&main);
    EXPECT_EQ(window.size(), QSize(200, 100));
    // Mapped from the main window's own coordinates: x = 1000 / 2 − 200 = 300 puts the window's
    // right edge on the centre, and y = (600 − 100) / 2 = 250 centres it vertically.
    EXPECT_EQ(window.pos(), main.mapToGlobal(QPoint(300, 250)));
    auto* text = window.findChild<QLabel*>("progressText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Fortschritt");
    window.SetText("Completed 50.00%, elapsed 01 sec.");
    EXPECT_EQ(text->text(), "Completed 50.00%, elapsed 01 sec.");
}
