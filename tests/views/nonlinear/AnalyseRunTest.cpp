// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run in the window: "Abbruch" and Escape stop a long run quickly and leave
// its partial plot without claiming a result, the rest of the program takes
// no input meanwhile, a close waits for the run's end; typed parameters are
// corrected or refused; a selection too short for the parameters starts no
// run; the document's new selection reaches the points and steps controls.
#include "AnalyseTestSupport.h"

#include "RecordingCanvas.h"
#include "resource_ids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

namespace {

// Counts only pixels that are exactly pure red, so shaded or blended pixels do not count; the
// tests read more than 50 as a drawn plot and 0 as no plot at all.
int RedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return n;
}

} // namespace

// Each of the three ways runs the same long spectrum and cancels it 400 ms after the start, then
// requires the run to stop within 200 ms of that and to leave only a partial result.
TEST_F(AnalyseViewTest, CancelStopsALongRunWithinTwoHundredMilliseconds)
{
    // Another window's button and a close of the analysis window during the run.
    QPushButton other(QStringLiteral("Wave entfernen"));
    // A separate top-level window whose button must take no click while the run blocks input, and
    // one click after the loop.
    other.show();
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });

    enum Way { kButton, kEscape, kClose };
    const struct { const char* name; Way eWay; } ways[] = {{"Abbruch", kButton}, {"Escape", kEscape}, {"Close", kClose}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Select(HenonX(30000));
        Click(1160);
        Type(1025, QStringLiteral("30000"));
        Type(1115, QStringLiteral("4"));
        Type(1114, QStringLiteral("2"));
        Type(1124, QStringLiteral("30000"));
        bool bRunningMeanwhile = false;
        // This fires while Click(1133) is still inside the run, which works only because the run
        // keeps processing events; it records that the run is going and tries three inputs that
        // must all be dropped.
        QTimer::singleShot(100, [&] {
            bRunningMeanwhile = View()->IsRunning();
            Mouse::Click(&other, other.rect().center());
            Click(1132);           // another analysis: ignored while running
            Click(1133);           // a second run: ignored
        });
        QElapsedTimer clock;
        qint64 due = 0;
        // `due` stays 0 unless this timer fired before the run ended, and the assertion after the
        // run relies on that.
        QTimer::singleShot(400, [&] {
            due = clock.elapsed();
            if (way.eWay == kEscape) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // The Escape goes to the other window, not the view, and must still cancel the
                // run.
                QApplication::sendEvent(&other, &esc); // from another window
            } else if (way.eWay == kButton) {
                Click(32825);
            } else {
                // After the close the frame is still visible when the run returns, and it is
                // hidden only once events are processed.
                m_frame->close(); // cancels; the window closes when the run is over
            }
        });
        clock.start();
        // Returns only when the run has ended, so `stopped - 400` is how long the cancel took. For
        // example, a run that ends at 530 ms gives a latency of 130.
        Click(1133);
        const qint64 stopped = clock.elapsed();
        // Without this check, a run that finished on its own before 400 ms would pass the latency
        // test without any cancel; the message texts are printed to show what it reported.
        ASSERT_GT(due, 0) << "the run ended before the cancel: " << m_ui.MessageTexts().join(QLatin1Char('|')).toStdString();
        RecordProperty(std::string("CancelLatencyMs_") + way.name, std::to_string(stopped - 400));
        EXPECT_LT(stopped - 400, 200);
        // Checks that no pause between events lasted 100 ms or more, which is what lets the 100 ms
        // and 400 ms timers fire on time.
        EXPECT_LT(View()->LongestEventGapMs(), 100);
        EXPECT_TRUE(bRunningMeanwhile);
        EXPECT_EQ(otherClicks, 0);
        // The click on 1132 during the run must not have switched the analysis away from the
        // spectrum.
        EXPECT_TRUE(m_frame->m_pBar->findChild<QAbstractButton*>(QStringLiteral("c1160"))->isChecked());
        // The global abort flag must be left clear once the cancelled run has returned.
        EXPECT_FALSE(g_bAbort);

        // A partial plot, no result claimed.
        const SpectrumResult& r = View()->Plot().Spectrum();
        // Rows done must be above 10 and below planned - 1: the run made progress but stopped well
        // before its end.
        EXPECT_GT(r.m_nRowsDone, 10u);
        EXPECT_LT(r.m_nRowsDone, r.m_nPlanned - 1);
        EXPECT_FALSE(r.m_bFinished);
        EXPECT_FALSE(View()->Plot().Complete(kAnalyseSpectrum));
        EXPECT_GT(RedPixels(View()->Picture()), 50);
        EXPECT_TRUE(View()->DataText().isEmpty());
        RecordingCanvas canvas({800, 600});
        View()->DrawPicture(canvas, false);
        // No Kaplan-Yorke text is drawn, since that would claim a finished result.
        for (const QString& t : canvas.Texts())
            EXPECT_FALSE(t.startsWith(QStringLiteral("Kaplan-Yorke")));

        EXPECT_TRUE(m_frame->isVisible());
        QApplication::processEvents();
        // Only the close way leaves the frame hidden after events are processed; show() and
        // ClearCalls() then reset the frame and messages for the next way.
        EXPECT_EQ(m_frame->isVisible(), way.eWay != kClose);
        m_frame->show();
        m_ui.ClearCalls();
    }
    // Once the runs are over, the other window takes input again, so exactly one click is counted.
    Mouse::Click(&other, other.rect().center());
    EXPECT_EQ(otherClicks, 1);
}

// A limit of 0 makes every estimate count as long. The cases cover: no question at the usual
// limit; cutting with yes; keeping with no; no question when asking is off; and no question when
// the count is already the short run's 50.
TEST_F(AnalyseViewTest, LongRunQuestionComesFromTheTimedFirstPartWithItsEstimate)
{
    // The limit of the estimate is lowered to 0 so that these short runs count as long.
    struct Case {
        const char* name;
        int nRadio;
        int nEdit;             // iterations edit of the analysis
        int nIterations;
        qint64 nLimitMs;
        bool bAsk;             // the window may ask (a script may not)
        int nAnswer;           // 0: no question expected
        int nRun;              // iterations the finished run used
    };
    const Case cases[] = {
        {"quick run, usual limit", 1131, 1120, 300, 60000, true, 0, 300},
        {"long, cut", 1131, 1120, 300, 0, true, IDYES, 50},
        {"long, kept", 1131, 1120, 300, 0, true, IDNO, 300},
        {"long, never asked in a script", 1131, 1120, 300, 0, false, 0, 300},
        {"no more than the short run", 1131, 1120, 50, 0, true, 0, 50},
        {"spectrum, cut", 1160, 1124, 3000, 0, true, IDYES, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(HenonX(6000));
        Click(c.nRadio);
        Type(1025, QStringLiteral("6000"));
        Type(c.nEdit, QString::number(c.nIterations));
        // The limit and the asking switch are set before the click, so the run started by 1133
        // uses them.
        View()->SetLongRunLimitMs(c.nLimitMs);
        View()->SetAskAboutLongRuns(c.bAsk);
        m_ui.ClearCalls();
        // The queued answer is returned by the next message box; cases with no answer expect no
        // box at all.
        if (c.nAnswer)
            m_ui.QueueMessageAnswer(c.nAnswer);
        Click(1133);
        const QStringList texts = m_ui.MessageTexts();
        if (c.nAnswer) {
            ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
            // For "long, cut" this reads "300 Iterationen … auf 50 reduziert". The spectrum case
            // reduces 3000 to 1000 instead of 50.
            const QString expected = QStringLiteral("Bei der gewählten Anzahl von %1 Iterationen dauert die Berechnung "
                                                    "auf diesem Rechner etwa 1 Minute. Soll die Anzahl auf %2 reduziert "
                                                    "werden ?")
                                         .arg(c.nIterations)
                                         .arg(c.nRadio == 1160 ? 1000 : 50);
            EXPECT_EQ(texts[0], expected);
            EXPECT_GT(View()->EstimatedRunMs(), 0.0);
        } else {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(u'|').toStdString();
        }
        // Radio 1160 is the spectrum and every other case uses the maximal exponent (1131), so the
        // iterations actually used are read from the matching result.
        const AnalyseKind eKind = c.nRadio == 1160 ? kAnalyseSpectrum : kAnalyseMaxExponent;
        ASSERT_TRUE(View()->Plot().Complete(eKind));
        if (eKind == kAnalyseMaxExponent)
            EXPECT_EQ(static_cast<int>(View()->Plot().MaxExponent().m_nIterations), c.nRun);
        else
            EXPECT_EQ(static_cast<int>(View()->Plot().Spectrum().m_nPlanned), c.nRun);
        // The edit shows the count the run actually used, so a cut run writes 50 or 1000 back into
        // it.
        EXPECT_EQ(Edit(c.nEdit)->text(), QString::number(c.nRun));
    }
}

// The cases run in order on one window, and each case starts from the state the one before left,
// which is why a refused "2.5" shows 7 from the case before it. Values out of range are clamped
// without a message; text that is not a number gets a message and brings back the last accepted
// value.
TEST_F(AnalyseViewTest, TypedParametersAreCorrectedOrRefused)
{
    Click(1131);
    Type(1025, QStringLiteral("4096"));
    Type(1115, QStringLiteral("6"));
    const QString noInteger = QStringLiteral("keine ganze Zahl");
    const QString noNumber = QStringLiteral("keine Zahl");
    const QString notPositive = QStringLiteral("größer als 0");
    // 1025 is clamped to 100000000. 1114 is bounded by 1115, so a max of 2 turns 5 into 2, and
    // 1118 is bounded by the 4096 points. Both "." and "," are accepted, and the value is always
    // shown with a comma.
    const struct { int nId; const char* typed; const char* shown; QString message; } cases[] = {
        {1110, "0", "1", {}},
        {1110, "-5", "1", {}},
        {1110, "abc", "1", noInteger},
        {1110, "7", "7", {}},
        {1110, "2.5", "7", noInteger},
        {1025, "99999999999999999999", "100000000", {}},
        {1025, "4096", "4096", {}},
        {1114, "1", "2", {}},
        {1114, "50", "6", {}},
        {1115, "0", "2", {}},
        {1114, "5", "2", {}},                 // the largest dimension 2 bounds it
        {1118, "0", "1", {}},
        {1118, "100000", "4096", {}},         // at most the points
        {1124, "-1", "1", {}},
        {1120, "", "30", noInteger},
        {1116, "0", "0,001", notPositive},
        {1116, "-0.1", "0,001", notPositive},
        {1116, "x", "0,001", noNumber},
        {1116, "0,002", "0,002", {}},
        {1116, "0.003", "0,003", {}},
        {1126, "2,5", "1", {}},
        {1126, "1e-2", "0,01", {}},
    };
    for (const auto& c : cases) {
        m_ui.ClearCalls();
        Type(c.nId, QString::fromLatin1(c.typed));
        const QString name = QStringLiteral("%1 \"%2\"").arg(c.nId).arg(QString::fromLatin1(c.typed));
        EXPECT_EQ(Edit(c.nId)->text(), QString::fromLatin1(c.shown)) << name.toStdString();
        const QStringList messages = m_ui.MessageTexts();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << name.toStdString();
        } else {
            ASSERT_EQ(messages.size(), 1) << name.toStdString();
            EXPECT_TRUE(messages[0].contains(c.message)) << messages[0].toStdString();
        }
    }
    // The sliders follow the corrected values.
    EXPECT_EQ(m_frame->Control<QSlider>(1109)->value(), 7);
}

// When 1114 goes above 1115, or 1115 below 1114, the other field is clamped to match and a tooltip
// says why; no message box is shown in any case.
TEST_F(AnalyseViewTest, AnEmbeddingDimensionMovedByTheOtherIsSaidAtTheField)
{
    Click(1131);   // the maximal exponent shows both dimensions
    Type(1115, QStringLiteral("6"));
    Type(1114, QStringLiteral("3"));
    const struct { int nId; const char* typed; const char* dim; const char* maxDim; const char* note; } cases[] = {
        {1114, "9", "6", "6", "kann nicht größer sein als die größte (6)"},
        {1115, "4", "4", "4", "kleiner als die kleinste (6)"},
        {1114, "3", "3", "4", ""},   // inside the bounds: nothing to say
        {1115, "8", "3", "8", ""},
    };
    for (const auto& c : cases) {
        // Hiding the tooltip first and saving any text still showing lets a case without a note
        // accept a fading tooltip from the case before.
        QToolTip::hideText();
        QApplication::processEvents();
        m_ui.ClearCalls();
        // The note of a case before may still be fading out: a case without a note shows no new one.
        const QString before = QToolTip::isVisible() ? QToolTip::text() : QString();
        Type(c.nId, QString::fromLatin1(c.typed));
        SCOPED_TRACE(std::to_string(c.nId) + " " + c.typed);
        EXPECT_EQ(Edit(1114)->text(), QString::fromLatin1(c.dim));
        EXPECT_EQ(Edit(1115)->text(), QString::fromLatin1(c.maxDim));
        EXPECT_TRUE(m_ui.MessageTexts().isEmpty());
        if (*c.note) {
            EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().contains(QString::fromUtf8(c.note)))
                << QToolTip::text().toStdString();
        } else {
            EXPECT_TRUE(!QToolTip::isVisible() || QToolTip::text() == before) << QToolTip::text().toStdString();
        }
    }
}

// Each selection is one sample short of or below the required length. For example, the spectrum
// needs 6 × 5 + 30 + 1 = 61 samples with dimension 6, delay 5 and 30 neighbours, so a selection of
// 60 is refused.
TEST_F(AnalyseViewTest, NoRunOnASelectionTooShortForTheParameters)
{
    const struct { const char* name; int nKind; int nLength; const char* needed; } cases[] = {
        // spectrum: m d + q + 1 = 6 x 5 + 30 + 1
        {"spectrum", 1160, 60, "61"},
        // maximal exponent: I + (m2 - 1) d + 1 = 30 + 9 x 5 + 1
        {"maximal exponent", 1131, 55, "76"},
        // correlation dimension: (M - 1) d + 2 = 9 x 10 + 2
        {"correlation dimension", 1132, 80, "92"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(HenonX(static_cast<std::size_t>(c.nLength)));
        Click(c.nKind);
        // 5000 points is more than the selection, and the check below expects the field to be
        // reduced to the selection length even though the run is refused.
        Type(1025, QStringLiteral("5000"));
        Type(1115, QStringLiteral("10"));
        Type(1114, QStringLiteral("10"));
        Type(1110, c.nKind == 1132 ? QStringLiteral("10") : QStringLiteral("5"));
        Type(1118, QStringLiteral("30"));
        Type(1120, QStringLiteral("30"));
        // The last entry sets dimension 6 under the maximum of 10 typed before it; this 6 is the m
        // in each required length.
        Type(1114, QStringLiteral("6"));
        m_ui.ClearCalls();
        Click(1133);
        const QStringList messages = m_ui.MessageTexts();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Auswahl ist für diese Einstellungen zu kurz")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("mindestens %1 Datenpunkte").arg(QString::fromLatin1(c.needed))))
            << messages[0].toStdString();
        // The points are reduced to the selection, and nothing ran.
        EXPECT_EQ(Edit(1025)->text(), QString::number(c.nLength));
        EXPECT_FALSE(View()->Plot().Complete(static_cast<AnalyseKind>(View()->Settings().Kind())));
        EXPECT_EQ(RedPixels(View()->Picture()), 0);
    }

    // Fewer than 50 samples: the explanation in the window, no message box.
    Select(HenonX(49));
    m_ui.ClearCalls();
    Click(1133);
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());
    const QImage& picture = View()->Picture();
    int dark = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 200);
}

TEST_F(AnalyseViewTest, NewSelectionSetsPointsAndStepsOfTheAnalysisShown)
{
    // The document is linked to the frame only for this test and unlinked at the end.
    // SelectRange(100, 3100) covers 3000 samples.
    Load(Pcm16(20000, [](int i) { return static_cast<int>(10000 * std::sin(i * 0.05)); }));
    m_doc.m_pAnalyseFrame = m_frame.get();
    Click(1160);
    Type(1124, QStringLiteral("500"));
    m_doc.SelectRange(100, 3100);
    for (int nId : {1127, 1128})
        EXPECT_EQ(m_frame->Control<QLabel>(nId)->text(), QStringLiteral("3000")) << nId;
    for (int nId : {1111, 1123}) {
        EXPECT_EQ(m_frame->Control<QSlider>(nId)->maximum(), 3000) << nId;
        EXPECT_EQ(m_frame->Control<QSlider>(nId)->value(), 3000) << nId;
    }
    EXPECT_EQ(Edit(1025)->text(), QStringLiteral("3000"));
    EXPECT_EQ(Edit(1124)->text(), QStringLiteral("3000"));
    // Only the analysis shown, the spectrum, takes the selection length as its points and steps.
    EXPECT_EQ(View()->Settings().Values(kAnalyseSpectrum).m_nPoints, 3000);
    EXPECT_EQ(View()->Settings().Values(kAnalyseSpectrum).m_nSteps, 3000);
    // The other analyses keep their values.
    EXPECT_NE(View()->Settings().Values(kAnalyseCorrDim).m_nPoints, 3000);
    m_doc.m_pAnalyseFrame = nullptr;
}

TEST_F(AnalyseViewTest, ProfileValuesAreShownAndHandedBack)
{
    // Destroying the frame writes its values to the profile. The values below are read back only
    // by the new frame built after them.
    m_frame.reset(); // hands its values to the profile
    CProfileSettings& p = m_host.m_settings;
    // WhatIs 2 opens the correlation dimension. Its 100000 pairs are more than the 4096 points, so
    // 1124 shows 4096, and the zeros for the exponent fields turn into 30 and 1000.
    p.IniAnalyseWhatIs = 2;
    p.IniAnalyseNumPointsKorr = 4096;
    p.IniAnalyseNumberOfKorr = 50;
    p.IniAnalyseTauKorr = 3;
    p.IniAnalyseRadiusMinKorr = 0.0001;
    p.IniAnalyseRadiusMaxKorr = 1.0;
    p.IniAnalyseMaxDimKorr = 8;
    p.IniAnalyseIterKorr = 100000; // more pairs than points: at most the points
    p.IniAnalyseNumberOfLya = 0;   // 0 means 30 neighbours
    p.IniAnalyseIterLya = 0;       // 0 means 1000 iterations
    // Building the frame sends the raise command and the "Analyse" entry to the host.
    m_frame = std::make_unique<AnalyseFrame>(&m_doc);
    EXPECT_EQ(m_host.m_nCommand, Res::kCmdRaiseAnalyse);
    EXPECT_EQ(m_host.m_strEntry, QStringLiteral("Analyse"));
    EXPECT_TRUE(m_frame->Control<QAbstractButton>(1132)->isChecked());
    EXPECT_EQ(m_frame->Control<QLabel>(1152)->text(), QStringLiteral("max. Einbettungsdim."));
    EXPECT_EQ(m_frame->Control<QLabel>(1153)->text(), QStringLiteral("Anzahl Paare"));
    EXPECT_EQ(m_frame->Control<QLabel>(1151)->text(), QStringLiteral("1000"));
    const struct { int nId; const char* text; } shown[] = {
        {1025, "4096"}, {1118, "50"}, {1110, "3"}, {1116, "0,0001"}, {1126, "1"}, {1115, "8"}, {1124, "4096"},
    };
    for (const auto& s : shown)
        EXPECT_EQ(Edit(s.nId)->text(), QString::fromLatin1(s.text)) << s.nId;
    Click(1160);
    EXPECT_EQ(Edit(1118)->text(), QStringLiteral("30"));
    EXPECT_EQ(Edit(1124)->text(), QStringLiteral("1000"));
    Type(1110, QStringLiteral("4"));

    // With the document linked, the destruction must unlink it, clear the host command, and store
    // spectrum as WhatIs 0. It must also store the typed delay 4 for the exponents and the clamped
    // 4096 pairs.
    m_doc.m_pAnalyseFrame = m_frame.get();
    m_frame.reset();
    EXPECT_EQ(m_host.m_nCommand, 0);
    EXPECT_EQ(m_doc.m_pAnalyseFrame, nullptr);
    EXPECT_EQ(p.IniAnalyseWhatIs, 0);
    EXPECT_EQ(p.IniAnalyseTauLya, 4);
    EXPECT_EQ(p.IniAnalyseNumberOfLya, 30);
    EXPECT_EQ(p.IniAnalyseIterKorr, 4096);
    EXPECT_EQ(p.IniAnalyseTauKorr, 3);
    // A new frame is built so the fixture has one again for the rest of the test.
    m_frame = std::make_unique<AnalyseFrame>(&m_doc);
}
