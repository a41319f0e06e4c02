// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses beside the spectrum: time-series statistics, the three
// nonlinear analyses, the notes and the pictures of the wavelet and note image
// windows, each against the window built the way the user has it.
#include "AnalyseView.h"
#include "BatchFixture.h"
#include "ChaoticSeries.h"
#include "NonlinearPlots.h"
#include "NotenbildView.h"
#include "WaveletView.h"
#include "ViewFixture.h"
#include "ZeitreiheView.h"

#include <algorithm>
#include <map>

namespace {

// First minimum of the mutual information of x in nBoxes boxes over the delays
// 0 .. nMaxTau, from the definition with maps of counts.
int DirectFirstMinimum(const std::vector<double>& x, int nBoxes, int nMaxTau)
{
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    std::vector<int> b;
    for (const double v : x) {
        const double u = (v - *lo) / (*hi - *lo);
        b.push_back(u >= 1.0 ? nBoxes - 1 : static_cast<int>(nBoxes * u));
    }
    std::vector<double> info;
    for (int t = 0; t <= nMaxTau; ++t) {
        const double M = static_cast<double>(b.size() - static_cast<std::size_t>(t));
        std::map<int, double> p, q;
        std::map<std::pair<int, int>, double> pq;
        for (std::size_t m = static_cast<std::size_t>(t); m < b.size(); ++m) {
            p[b[m - static_cast<std::size_t>(t)]] += 1;
            q[b[m]] += 1;
            pq[{b[m - static_cast<std::size_t>(t)], b[m]}] += 1;
        }
        double sum = 0.0;
        for (const auto& [ij, c] : pq)
            sum += c / M * std::log(c / M / (q[ij.second] / M) / (p[ij.first] / M));
        info.push_back(sum);
    }
    if (!(info[0] > info[1]))
        return -1;
    for (int d = 1; d < nMaxTau; ++d)
        if (info[static_cast<std::size_t>(d)] <= info[static_cast<std::size_t>(d) + 1])
            return d;
    return -1;
}

TEST_F(BatchTest, TimeSeriesTablesAreTheWindowsCopyAndItsFirstMinimum)
{
    struct Case { QStringList args; int nPage; };
    const Case cases[] = {
        {{"autocorrelation"}, 1},
        {{"mutual-information"}, 2},
        {{"zeitreihe", "--page", "0"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchResult r =
            Run(c.args + QStringList{m_strWave, "--start", "1000", "--length", "3000", "-o", Out("z.tsv")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        Close();
        m_host.m_settings.IniZeitreiheWhatIs = c.nPage;
        auto* view = Window<CZeitreiheView>(WindowKind::Zeitreihe, 4096, 1000, 3000);
        view->grab();
        QString expected = view->DataText();
        if (c.nPage == 2) {
            // The 440 Hz tone repeats every 100.2 samples, its overtone every 33.4: the
            // information (16 boxes) falls first to a quarter of the overtone's period.
            const int nMinimum = view->Plot().Mutual().m_nFirstMinimum;
            EXPECT_EQ(nMinimum, DirectFirstMinimum(m_doc->m_aSignal, 16, 50));
            EXPECT_EQ(nMinimum, 8);
            expected += QStringLiteral("1.Minimum:\t%1\r\n").arg(nMinimum);
        } else if (c.nPage == 1) {
            // The autocorrelation of the 440 Hz tones (period 100.2 samples) is last above
            // zero at lag 25, a quarter period on.
            EXPECT_EQ(m_doc->m_nAutocorrMinIndex, 25);
            expected += QStringLiteral("1.Minimum[ms]:\t") +
                        QString::number(1000.0 * m_doc->m_nAutocorrMinIndex / 44100, 'g', 10).replace(u'.', u',') +
                        QStringLiteral("\r\n");
        }
        EXPECT_GT(expected.count(QStringLiteral("\r\n")), 40);
        EXPECT_EQ(Read(Out("z.tsv")), expected);
    }
}

// A profile value without an option of its own: the number of partitions of
// the mutual information changes the table as it changes the window's.
TEST_F(BatchTest, ProfileValuesSetOnTheCommandLineReachTheWindow)
{
    const BatchResult r = Run({"mutual-information", m_strWave, "--start", "1000", "--length", "3000", "--set",
                               "IniZeitreihePartitions=4", "-o", Out("mi.tsv")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    const QString strDefault = [&] {
        Close();
        m_host.m_settings.IniZeitreiheWhatIs = 2;
        auto* view = Window<CZeitreiheView>(WindowKind::Zeitreihe, 4096, 1000, 3000);
        view->grab();
        return view->DataText();
    }();
    Close();
    m_host.m_settings.IniZeitreiheWhatIs = 2;
    m_host.m_settings.IniZeitreihePartitions = 4;
    auto* view = Window<CZeitreiheView>(WindowKind::Zeitreihe, 4096, 1000, 3000);
    view->grab();
    const QString strSet = view->DataText();
    ASSERT_NE(strSet, strDefault);
    EXPECT_TRUE(Read(Out("mi.tsv")).startsWith(strSet));
}

TEST_F(BatchTest, NonlinearTablesAreTheAnalysisWindowsCopy)
{
    // A series file of the Hénon map, whose correlation dimension is about 1.22.
    m_strInput = Out("henon.txt");
    QFile series(m_strInput);
    ASSERT_TRUE(series.open(QIODevice::WriteOnly));
    for (const double x : HenonX(10000))
        series.write(QByteArray::number(x, 'f', 10) + '\n');
    series.close();

    struct Case { QStringList args; int nKind; const char* szMark; };
    const Case cases[] = {
        {{"lyapunov", "--length", "3000"}, kAnalyseMaxExponent, "Iterationen"},
        {{"lyapunov-spectrum", "--length", "3000"}, kAnalyseSpectrum, "Kaplan-Yorke-Dimension"},
        {{"korrelationsdimension", "--plateau", "0.002:0,1"}, kAnalyseCorrDim, "Einbettungsdimension\tPlateau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchResult r = Run(c.args + QStringList{m_strInput, "-o", Out("a.tsv")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        const long long nLength = c.nKind == kAnalyseCorrDim ? 10000 : 3000;
        // The user has the analysis shown when the stretch is selected.
        auto* view = Window<CAnalyseView>(WindowKind::Analyse, 4096, 0, nLength, {900, 500},
                                          [&c](CAnalyseView* v) { v->ShowAnalysis(c.nKind); });
        view->ShowAnalysis(c.nKind);
        view->OnCompute();
        if (c.nKind == kAnalyseCorrDim) {
            // The user clicks the plateau's bounds into the upper panel.
            for (const double dRadius : {0.002, 0.1})
                Mouse::Click(view, {CorrelationRadiusColumn(view->Plot().CorrDim(), view->width(), dRadius), 100});
        }
        view->grab();
        if (c.nKind == kAnalyseCorrDim) {
            ASSERT_FALSE(view->Plot().Plateaus().empty());
            EXPECT_NEAR(view->Plot().Plateaus().back(), 1.22, 0.1);
        }
        const QString copy = view->DataText();
        EXPECT_TRUE(copy.contains(QString::fromUtf8(c.szMark))) << copy.right(300).toStdString();
        EXPECT_EQ(Read(Out("a.tsv")), copy);
    }
}

TEST_F(BatchTest, NotesAreTheNoteImagesCopy)
{
    // The overtones of one stretch, in the mode the profile gives.
    BatchResult r = Run({"notes", m_strWave, "--fft-size", "8192", "-o", Out("n.tsv")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    auto* view = Window<CNotenbildView>(WindowKind::Notenbild, 8192, 0, 8192);
    view->grab();
    EXPECT_EQ(Read(Out("n.tsv")), view->DataText());
    EXPECT_TRUE(view->DataText().contains(QStringLiteral("\t48\r\n")));   // a' = 440 Hz

    // The note row: one note every quarter second, 440 Hz then 660 Hz.
    r = Run({"noten", m_strWave, "--fft-size", "4096", "--every", "250ms", "-o", Out("row.tsv")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    view = Window<CNotenbildView>(WindowKind::Notenbild, 4096, 0, 4096, {900, 500},
                                  [](CNotenbildView* v) { v->SetDisplayMode(CNotenbildSettings::kRow); });
    for (const long long nStart : {11025, 22050, 33075})
        m_doc->SelectRange(nStart, nStart + 4096);
    view->grab();
    const QString row = view->DataText();
    EXPECT_EQ(Read(Out("row.tsv")), row);
    const QStringList lines = row.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t48")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("\t55")));   // e'' = 660 Hz
}

TEST_F(BatchTest, WaveletAndNoteImagePicturesAreTheWindowsSavedPictures)
{
    BatchResult r = Run({"wavelet", m_strWave, "--length", "4096", "--width", "640", "--height", "360", "-o",
                         Out("w.png")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    auto* wavelet = Window<CWaveletView>(WindowKind::Wavelet, 4096, 0, 4096, {640, 360});
    ASSERT_FALSE(m_doc->m_aWavelet.empty());
    ASSERT_TRUE(ViewExport::WritePicture(*wavelet, Out("ww.png"), ViewExport::PictureFormat::Png));
    EXPECT_EQ(Image(Out("w.png")).size(), QSize(640, 360));
    EXPECT_TRUE(Image(Out("w.png")) == Image(Out("ww.png")));

    r = Run({"notenbild", m_strWave, "--fft-size", "8192", "-o", Out("nb.png")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    auto* notes = Window<CNotenbildView>(WindowKind::Notenbild, 8192, 0, 8192);
    ASSERT_TRUE(ViewExport::WritePicture(*notes, Out("nbw.png"), ViewExport::PictureFormat::Png));
    EXPECT_EQ(Image(Out("nb.png")).size(), QSize(900, 500));
    EXPECT_TRUE(Image(Out("nb.png")) == Image(Out("nbw.png")));

    // The same picture as SVG names the window's picture title.
    r = Run({"notenbild", m_strWave, "--fft-size", "8192", "-o", Out("nb.svg")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_TRUE(Read(Out("nb.svg")).contains(QStringLiteral("<title>Notenbild</title>")));
}

} // namespace
