// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chaos tests in the analysis window: their group in the dialog bar replaces the
// window's own parameters while shown, "Berechnen" runs them with the window's cancel,
// the suggested dimension is taken for the other analyses, the recurrence plot zooms,
// and bad input is refused with a German message.
#include "AnalyseTestSupport.h"

#include "ChaosPlots.h"
#include "RecordingCanvas.h"

#include <QComboBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class AnalyseChaosTest : public AnalyseViewTest {
protected:
    QWidget* Chaos(const char* name) const { return m_frame->m_pBar->findChild<QWidget*>(QString::fromLatin1(name)); }
    void ClickChaos(const char* name)
    {
        auto* b = qobject_cast<QAbstractButton*>(Chaos(name));
        ASSERT_NE(b, nullptr) << name;
        // On the indicator: a radio button takes clicks only on its indicator and its text.
        Mouse::Click(b, {8, b->height() / 2});
    }
    void TypeChaos(const char* name, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(Chaos(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
    }
};

TEST_F(AnalyseChaosTest, FalseNeighboursSuggestADimensionTheOtherAnalysesTake)
{
    Select(HenonX(3000));
    ClickChaos("chaosFnn");
    EXPECT_EQ(View()->ChaosShown(), kChaosFalseNeighbours);
    EXPECT_FALSE(Edit(1110)->isVisible());            // the window's own Tau gives way
    EXPECT_TRUE(Chaos("chaosRatio")->isVisible());
    EXPECT_FALSE(Chaos("chaosSeed")->isVisible());
    TypeChaos("chaosDelay", QStringLiteral("1"));
    TypeChaos("chaosDim", QStringLiteral("5"));
    Click(1133);
    ASSERT_TRUE(View()->Chaos().Complete(kChaosFalseNeighbours));
    EXPECT_EQ(View()->Chaos().FalseNeighbours().m_aFraction.size(), 5u);
    EXPECT_EQ(qobject_cast<QLabel*>(Chaos("chaosSuggestion"))->text(), QStringLiteral("Vorgeschlagen: Dimension 2"));
    EXPECT_EQ(View()->DataText(),
              QString::fromStdString(FalseNeighbourDataText(View()->Chaos().FalseNeighbours())));
    RecordingCanvas canvas({800, 600});
    View()->DrawPicture(canvas, false);
    EXPECT_TRUE(canvas.Texts().contains(QStringLiteral("Vorgeschlagene Einbettungsdimension: 2")));

    View()->Settings().Values(kAnalyseSpectrum).m_nDelay = 7;
    ClickChaos("chaosTakeDim");
    for (AnalyseKind k : {kAnalyseSpectrum, kAnalyseMaxExponent, kAnalyseCorrDim})
        EXPECT_EQ(View()->Settings().Values(k).m_nDelay, 1);
    EXPECT_EQ(View()->Settings().Values(kAnalyseSpectrum).m_nDim, 2);
    EXPECT_EQ(View()->Settings().Values(kAnalyseMaxExponent).m_nDim, 2);

    // Back to an analysis of the window: its controls return, the result of the test stays.
    Click(1160);
    EXPECT_EQ(View()->ChaosShown(), 0);
    EXPECT_TRUE(Edit(1110)->isVisible());
    EXPECT_EQ(Edit(1114)->text(), QStringLiteral("2"));
    EXPECT_FALSE(Chaos("chaosRatio")->isVisible());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(Chaos("chaosFnn"))->isChecked());
    EXPECT_TRUE(View()->DataText().isEmpty());
    ClickChaos("chaosFnn");
    EXPECT_TRUE(View()->Chaos().Complete(kChaosFalseNeighbours));
}

TEST_F(AnalyseChaosTest, SurrogateTestAndRecurrencePlotRunFromTheBar)
{
    Select(HenonX(2048));
    ClickChaos("chaosSurrogates");
    TypeChaos("chaosDelay", QStringLiteral("1"));
    TypeChaos("chaosDim", QStringLiteral("2"));
    qobject_cast<QComboBox*>(Chaos("chaosCount"))->setCurrentIndex(0); // 19
    qobject_cast<QComboBox*>(Chaos("chaosStatistic"))->setCurrentIndex(0); // time reversal
    Click(1133);
    ASSERT_TRUE(View()->Chaos().Complete(kChaosSurrogates));
    EXPECT_EQ(View()->Chaos().Surrogates().m_aSurrogates.size(), 19u);
    EXPECT_TRUE(View()->DataText().contains(QStringLiteral("Zeitumkehr-Asymmetrie")));
    EXPECT_TRUE(View()->DataText().contains(QStringLiteral("Nichtlinearität nachgewiesen (Rang 1 von 20")));

    ClickChaos("chaosRecurrence");
    EXPECT_TRUE(View()->DataText().isEmpty());
    TypeChaos("chaosPoints", QStringLiteral("1000"));
    TypeChaos("chaosRate", QStringLiteral("10"));
    Click(1133);
    ASSERT_TRUE(View()->Chaos().Complete(kChaosRecurrence));
    EXPECT_EQ(View()->Chaos().Recurrence().m_nPoints, 999u);
    EXPECT_NEAR(View()->Chaos().Recurrence().m_dRate, 0.1, 0.001);
    // A drag over the left half of the square shows the first half of the points; the right button all.
    const int side = std::min(600 - 50, 800 - 260);
    Mouse::Drag(View(), {40, 100}, {40 + side / 2, 100});
    EXPECT_EQ(View()->Chaos().ZoomFirst(), 0u);
    EXPECT_NEAR(View()->Chaos().ZoomSpan(), 999 / 2, 2);
    Mouse::Click(View(), {100, 100}, Qt::RightButton);
    EXPECT_EQ(View()->Chaos().ZoomSpan(), 0u);
    EXPECT_EQ(View()->ExportInfo().m_strHelpPage, QStringLiteral("html/Rekurrenzdiagramm.html"));
}

TEST_F(AnalyseChaosTest, BadInputIsRefusedAndACancelledRunClaimsNothing)
{
    Select(HenonX(3000));
    ClickChaos("chaosRecurrence");
    TypeChaos("chaosRate", QStringLiteral("fünf"));
    Click(1133);
    EXPECT_FALSE(View()->Chaos().Complete(kChaosRecurrence));
    ASSERT_FALSE(m_ui.MessageTexts().isEmpty());
    EXPECT_TRUE(m_ui.MessageTexts().back().contains(QStringLiteral("„fünf“")));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Chaos("chaosRate"))->text(), QStringLiteral("5"));

    // A long test stopped with Escape.
    Select(LorenzX(60000));
    ClickChaos("chaosFnn");
    TypeChaos("chaosPoints", QStringLiteral("60000"));
    bool bRunningMeanwhile = false;
    QTimer::singleShot(300, [&] {
        bRunningMeanwhile = View()->IsRunning();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(View(), &esc);
    });
    Click(1133);
    EXPECT_TRUE(bRunningMeanwhile);
    EXPECT_FALSE(View()->IsRunning());
    EXPECT_FALSE(View()->Chaos().Complete(kChaosFalseNeighbours));
    EXPECT_FALSE(g_bAbort);
    EXPECT_TRUE(View()->DataText().isEmpty());
}

} // namespace

namespace {

// Pictures of the three finished tests with the dialog bar beside them.  They go to
// TONARO_SCREENSHOT_DIR when it names a folder (run under Xvfb to refresh
// docs/screenshots), else into a temporary folder.
TEST_F(AnalyseChaosTest, ScreenshotsOfTheThreeTests)
{
    QTemporaryDir temp;
    QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (out.isEmpty())
        out = temp.path();
    struct Shot {
        const char* file;
        const char* radio;
        std::vector<double> series;
        std::vector<std::pair<const char*, const char*>> fields;
    };
    const std::vector<Shot> shots{
        {"analyse-falsche-nachbarn-lorenz.png", "chaosFnn", LorenzX(20000),
         {{"chaosDelay", "10"}, {"chaosPoints", "20000"}, {"chaosDim", "8"}, {"chaosWindow", "10"}}},
        {"analyse-surrogattest-henon.png", "chaosSurrogates", HenonX(4096),
         {{"chaosDelay", "1"}, {"chaosPoints", "4096"}, {"chaosDim", "2"}}},
        {"analyse-rekurrenz-lorenz.png", "chaosRecurrence", LorenzX(3000),
         {{"chaosDelay", "10"}, {"chaosPoints", "3000"}, {"chaosDim", "3"}, {"chaosRate", "5"}}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        Select(shot.series);
        ClickChaos(shot.radio);
        ASSERT_TRUE(qobject_cast<QAbstractButton*>(Chaos(shot.radio))->isChecked());
        for (const auto& [name, text] : shot.fields)
            TypeChaos(name, QString::fromLatin1(text));
        Click(1133);
        ASSERT_TRUE(View()->Chaos().Complete(View()->ChaosShown()));
        QApplication::processEvents();
        const QPixmap picture = m_frame->grab();
        EXPECT_TRUE(picture.save(out + QLatin1Char('/') + QString::fromLatin1(shot.file)));
    }
}

} // namespace
