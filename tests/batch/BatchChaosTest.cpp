// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tonaro-batch false-nearest-neighbours, surrogate-test and recurrence: the tables
// are the analysis window's data copy of the same test, pictures are written, and
// options that belong to another test are refused.
#include "AnalyseView.h"
#include "BatchFixture.h"
#include "ChaoticSeries.h"
#include "ViewFixture.h"

namespace {

TEST_F(BatchTest, ChaosTestsAreTheAnalysisWindowsCopy)
{
    // The input is a plain text series of the values from HenonX(3000), one per line with ten
    // decimals; because its name ends in ".txt", Window reads it with ReadTimeSeries rather than
    // as a sound.
    m_strInput = Out("henon.txt");
    QFile series(m_strInput);
    ASSERT_TRUE(series.open(QIODevice::WriteOnly));
    for (const double x : HenonX(3000))
        series.write(QByteArray::number(x, 'f', 10) + '\n');
    series.close();

    // Each case pairs the batch arguments with the window's analysis kind, a setter that puts the
    // same values into the window's chaos parameters, and a text that the window's data copy must
    // contain.
    struct Case {
        QStringList args;
        int nKind;
        std::function<void(CChaosParams&)> set;
        const char* szMark;
    };
    const Case cases[] = {
        {{"falsche-nachbarn", "--dimension", "4", "--ratio", "8"}, kChaosFalseNeighbours,
         [](CChaosParams& p) {
             p.m_fnn.m_nMaxDim = 4;
             p.m_fnn.m_dRatio = 8.0;
         },
         "Vorgeschlagene Einbettungsdimension:\t2"},
        {{"surrogate-test", "--surrogates", "19", "--statistic", "zeitumkehr", "--seed", "3", "--dimension", "2"},
         kChaosSurrogates,
         [](CChaosParams& p) {
             p.m_surrogate.m_nSurrogates = 19;
             p.m_surrogate.m_eStatistic = SurrogateStatistic::TimeReversal;
             p.m_surrogate.m_nSeed = 3;
             p.SetEmbedDim(2);
         },
         "Ergebnis:\tNichtlinearität nachgewiesen (Rang 1 von 20"},
        {{"rekurrenz", "--rate", "0,1", "--points", "1500", "--dimension", "2"}, kChaosRecurrence,
         [](CChaosParams& p) {
             p.m_recurrence.m_dRate = 0.1;
             p.m_nPoints = 1500;
             p.SetEmbedDim(2);
         },
         "Punkte\t1499\r\nRadius\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchResult r = Run(c.args + QStringList{m_strInput, "-o", Out("c.tsv")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        // The window selects samples 0 to 3000, which is the whole series. The parameters must be
        // set before ShowAnalysis and OnCompute so that the window computes with the batch run's
        // values.
        auto* view = Window<CAnalyseView>(WindowKind::Analyse, 4096, 0, 3000);
        c.set(view->Chaos().Params());
        view->ShowAnalysis(c.nKind);
        view->OnCompute();
        ASSERT_TRUE(view->Chaos().Complete(c.nKind));
        const QString copy = view->DataText();
        EXPECT_TRUE(copy.contains(QString::fromUtf8(c.szMark))) << copy.toStdString();
        // The batch table must be exactly the window's data copy, not just contain the mark.
        EXPECT_EQ(Read(Out("c.tsv")), copy);
        Close();
    }

    // Without --fft-size, the picture's pixel size follows --width and --height.
    const BatchResult picture = Run({"recurrence", m_strInput, "--width", "700", "--height", "400", "-o", Out("r.png")});
    ASSERT_EQ(picture.nExit, 0) << picture.strErr.toStdString();
    const QImage image(Out("r.png"));
    EXPECT_EQ(image.size(), QSize(700, 400));

    // Exit code 1 marks a refused call and 3 marks an input too short for the test. Every refusal
    // must still explain itself on standard error.
    struct Bad { QStringList args; int nExit; };
    const Bad bad[] = {
        {{"surrogate-test", m_strInput, "--ratio", "5"}, 1},          // an option of another test
        {{"recurrence", m_strInput, "--rate", "1,5"}, 1},             // a rate above 1
        {{"falsche-nachbarn", m_strInput, "--delay", "0"}, 1},
        {{"surrogate-test", m_strInput, "--length", "40"}, 3},        // too short for surrogates
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.args.join(u' ').toStdString());
        const BatchResult r = Run(b.args + QStringList{"-o", Out("x.tsv")});
        EXPECT_EQ(r.nExit, b.nExit);
        EXPECT_FALSE(r.strErr.isEmpty());
    }
}

} // namespace
