// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Series files and the nonlinear analyses in tonaro-batch: a file written with
// decimal commas gives the same results as with points; a line that is no
// number is named and, only when asked for, left out; every nonlinear value set
// with --set is the one computed with, and a run never asks anything.
#include "BatchFixture.h"
#include "ChaoticSeries.h"
#include "ZeitreiheView.h"

#include <map>

namespace {

QByteArray SeriesText(const std::vector<double>& values, bool bComma, const char* szLineEnd)
{
    QByteArray text;
    for (const double v : values) {
        QByteArray number = QByteArray::number(v, 'f', 6);
        if (bComma)
            number.replace('.', ',');
        text += number + szLineEnd;
    }
    return text;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int DataLines(const QString& table)
{
    return static_cast<int>(table.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size()) - 1;
}

} // namespace

TEST_F(BatchTest, GermanSeriesFileGivesTheResultsOfTheSameSeriesWithPoints)
{
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i)
        values.push_back(0.25 + 0.5 * std::sin(i / 9.0) + 0.1 * std::sin(i / 2.3));
    WriteFile(Out("punkte.txt"), SeriesText(values, false, "\n"));
    WriteFile(Out("komma.txt"), SeriesText(values, true, " \r\n\r\n"));
    const QStringList commands[] = {{"zeitreihe", "--page", "0"}, {"autocorrelation"}, {"mutual-information"}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        BatchResult r = Run(command + QStringList{Out("punkte.txt"), "-o", Out("p.tsv")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        r = Run(command + QStringList{Out("komma.txt"), "-o", Out("k.tsv")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        EXPECT_TRUE(r.strErr.isEmpty()) << r.strErr.toStdString();
        EXPECT_GT(DataLines(Read(Out("p.tsv"))), 40);
        EXPECT_EQ(Read(Out("k.tsv")), Read(Out("p.tsv")));
    }
    // The window reads the German file as the same series too.
    m_strInput = Out("komma.txt");
    m_host.m_settings.IniZeitreiheWhatIs = 0;
    Window<CZeitreiheView>(WindowKind::Zeitreihe, 4096, 0, 3000);
    ASSERT_EQ(m_doc->NumSamples(), 3000);
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());
}

TEST_F(BatchTest, BadLineIsNamedAndLeftOutOnlyWhenAskedFor)
{
    std::vector<double> values;
    for (int i = 0; i < 500; ++i)
        values.push_back(std::sin(i / 5.0));
    QByteArray good = SeriesText(values, false, "\n");
    QByteArray bad = good;
    bad.insert(good.indexOf('\n', 0) + 1, "n/a\n");   // line 2
    WriteFile(Out("gut.txt"), good);
    WriteFile(Out("schlecht.txt"), bad);

    BatchResult r = Run({"zeitreihe", Out("schlecht.txt"), "--page", "0", "-o", Out("s.tsv")});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("Zeile 2: \u201En/a\u201C"))) << r.strErr.toStdString();
    EXPECT_FALSE(QFile::exists(Out("s.tsv")));

    r = Run({"zeitreihe", Out("schlecht.txt"), "--page", "0", "--skip-bad-lines", "-o", Out("s.tsv")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("Zeile 2: \u201En/a\u201C"))) << r.strErr.toStdString();
    ASSERT_EQ(Run({"zeitreihe", Out("gut.txt"), "--page", "0", "-o", Out("g.tsv")}).nExit, 0);
    EXPECT_EQ(DataLines(Read(Out("s.tsv"))), 500);
    EXPECT_EQ(Read(Out("s.tsv")), Read(Out("g.tsv")));
}

TEST_F(BatchTest, EveryNonlinearValueSetIsComputedWithAndNothingIsAsked)
{
    WriteFile(Out("henon.txt"), SeriesText(HenonX(3000), false, "\n"));
    struct Case {
        const char* szCommand;
        const char* szAssignment;
        int nDataLines;   // rows of the table the value gives; 0: not a row count
    };
    // Small runs: the spectrum and the maximal exponent over few points.
    const Case cases[] = {
        {"lyapunov-spectrum", "IniAnalyseDimLya=3", 0},
        {"lyapunov-spectrum", "IniAnalyseTauLya=2", 0},
        {"lyapunov-spectrum", "IniAnalyseNumberOfLya=20", 0},
        {"lyapunov-spectrum", "IniAnalyseIterLya=1500", 1500 - 3},   // reference points (m - 1) d .. T - 1
        {"lyapunov-spectrum", "IniAnalyseNumPointsLya=2500", 0},
        {"lyapunov-spectrum", "IniAnalyseMaxDimLya=2", 0},
        {"lyapunov", "IniAnalyseIterLyaMax=300", 301},     // steps 0 .. 300, never cut to 50
        {"lyapunov", "IniAnalyseNumPointsLyaMax=2000", 0},
        {"lyapunov", "IniAnalyseNumberOfLyaMax=2", 0},
        {"lyapunov", "IniAnalyseTauLyaMax=2", 0},
        {"lyapunov", "IniAnalyseRadiusMinLyaMax=0.002", 0},
        {"lyapunov", "IniAnalyseRadiusMaxLyaMax=0.03", 0},
        {"lyapunov", "IniAnalyseMinDimDoneMaxLya=3", 0},
        {"lyapunov", "IniAnalyseMaxDimDoneMaxLya=4", 0},
        {"lyapunov", "IniAnalyseReferenzLyaMax=500", 0},
        {"correlation-dimension", "IniAnalyseNumPointsKorr=2000", 0},
        {"correlation-dimension", "IniAnalyseNumberOfKorr=30", 30 - 1},
        {"correlation-dimension", "IniAnalyseTauKorr=2", 0},
        {"correlation-dimension", "IniAnalyseRadiusMinKorr=0.002", 0},
        {"correlation-dimension", "IniAnalyseRadiusMaxKorr=0.5", 0},
        {"correlation-dimension", "IniAnalyseMaxDimKorr=4", 0},
        {"correlation-dimension", "IniAnalyseIterKorr=500", 0},
    };
    // Each analysis once without the value, as the profile has it.
    const QStringList base{"--set", "IniAnalyseDimLya=4", "--set", "IniAnalyseTauLya=1", "--set",
                           "IniAnalyseIterLya=1000", "-q"};
    std::map<QString, QString> baseline;
    for (const char* szCommand : {"lyapunov-spectrum", "lyapunov", "correlation-dimension"}) {
        const BatchResult r = Run(QStringList{szCommand, Out("henon.txt"), "-o", Out("b.tsv")} + base);
        ASSERT_EQ(r.nExit, 0) << szCommand << r.strErr.toStdString();
        baseline[QString::fromLatin1(szCommand)] = Read(Out("b.tsv"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szAssignment);
        const BatchResult r =
            Run(QStringList{c.szCommand, Out("henon.txt"), "-o", Out("a.tsv")} + base + QStringList{"--set", c.szAssignment});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        EXPECT_TRUE(r.strErr.isEmpty()) << r.strErr.toStdString();   // no question, no cut
        const QString table = Read(Out("a.tsv"));
        EXPECT_NE(table, baseline[QString::fromLatin1(c.szCommand)]);
        if (c.nDataLines > 0) {
            // The spectrum's table ends in the Kaplan-Yorke dimension.
            const int nExtra = QLatin1String(c.szCommand) == QLatin1String("lyapunov-spectrum") ? 1 : 0;
            EXPECT_EQ(DataLines(table), c.nDataLines + nExtra) << table.left(200).toStdString();
        }
    }
}
