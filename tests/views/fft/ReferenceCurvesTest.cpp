// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Comparison curves of the FFT window: held from the shown spectrum, saved and loaded as tables in
// the layout of the data copy, drawn under the spectrum with a legend, and the difference of two
// sines in the data copy and in the panel below the plot.
#include "FFTMapping.h"
#include "FFTPlot.h"
#include "ProgramFlags.h"
#include "RecordingCanvas.h"
#include "ReferenceTable.h"
#include "TonaroDoc.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

class ReferenceCurvesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramFlags();
        m_doc.OnNewDocument();
        m_doc.m_nSampleRate = 44100;
        m_doc.m_nBitsPerSample = 16;
        m_doc.m_dFullScale = 32767.0;
        m_doc.m_strFileName = QStringLiteral("/klaenge/geige.wav");
        m_plot.Settings().m_nDarstellung = 1;
    }
    // A 1024-point spectrum: a floor of 1 and sines of the given magnitudes on their bins.
    void Spectrum(std::initializer_list<std::pair<int, double>> peaks)
    {
        m_doc.m_aSpectrum.assign(513, 1.0);
        for (const auto& [k, s] : peaks)
            m_doc.m_aSpectrum[static_cast<size_t>(k)] = s;
    }
    // The cells of the data copy's line for entry k.
    QStringList Row(int k) const
    {
        return m_plot.ComparisonDataText(m_doc).split(QStringLiteral("\r\n")).value(k + 1).split(u'\t');
    }
    static double Number(QString cell) { return cell.replace(u',', u'.').toDouble(); }

    CTonaroDoc m_doc;
    CFFTPlot m_plot;
};

TEST_F(ReferenceCurvesTest, HeldCurveSurvivesASaveAndLoadAsADataCopyTable)
{
    Spectrum({{100, 4000.0}, {37, 0.0}});
    m_doc.m_nSelectionStart = 44100 + 22050;
    m_doc.m_nSelectionLength = 44100;
    m_plot.HoldReference(m_doc);
    const CReferenceCurve& held = m_plot.References().At(0);
    EXPECT_EQ(held.m_strName, QStringLiteral("geige.wav 0:01,500–0:02,500"));
    // The table is what "Daten kopieren" writes for the same spectrum.
    EXPECT_EQ(ReferenceTable::Text(held), CFFTPlot::DataText(m_doc));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Geige Lehrer.txt"));
    QString strError;
    ASSERT_TRUE(ReferenceTable::Save(path, held, strError)) << strError.toStdString();
    CReferenceCurve loaded;
    ASSERT_TRUE(ReferenceTable::Load(path, loaded, strError)) << strError.toStdString();
    EXPECT_EQ(loaded.m_strName, QStringLiteral("Geige Lehrer"));
    ASSERT_EQ(loaded.m_adHz.size(), 513u);
    for (size_t i = 0; i < 513; ++i) {
        EXPECT_NEAR(loaded.m_adHz[i], i * 44100.0 / 1024.0, 1e-9 * (1.0 + loaded.m_adHz[i])) << i;
        EXPECT_NEAR(loaded.m_adDb[i], held.m_adDb[i], 1e-8 * (1.0 + std::fabs(held.m_adDb[i]))) << i;
    }
    EXPECT_NEAR(loaded.m_adDb[100], 20.0 * std::log10(4000.0 / 32767.0), 1e-8);
    EXPECT_EQ(loaded.m_adDb[37], -400.0);
}

TEST_F(ReferenceCurvesTest, TablesFromElsewhereLoadAndDamagedOnesSayWhy)
{
    struct Case { const char* text; bool ok; const char* error; };
    const Case cases[] = {
        {"Frequenz[Hz]\tAmplitude[dB]\n100.5\t-20.25\n200\t-30\n", true, ""},
        // A data copy with comparison columns: the first level column counts.
        {"Frequenz[Hz]\tAmplitude[dB]\tGeige [dB]\r\n1\t-3\t\r\n2,5\t-4,5\t-5\r\n", true, ""},
        {"Frequenz\tPegel\r\n100\t-20\r\nx\ty\r\n", false, "Zeile 3"},
        {"100\t-20\r\n100\t-30\r\n", false, "steigen in Zeile 2"},
        {"nur Text\r\n\r\n", false, "keine Spektrum-Tabelle"},
    };
    for (const Case& c : cases) {
        CReferenceCurve curve;
        curve.m_adHz = {7.0};
        QString strError;
        EXPECT_EQ(ReferenceTable::Parse(QString::fromUtf8(c.text), curve, strError), c.ok) << c.text;
        EXPECT_TRUE(strError.contains(QString::fromUtf8(c.error))) << strError.toStdString();
        if (!c.ok) {
            EXPECT_EQ(curve.m_adHz, std::vector<double>{7.0}) << "a refused table changes nothing";
        }
    }
    CReferenceCurve curve;
    QString strError;
    ASSERT_TRUE(ReferenceTable::Parse(QStringLiteral("F\tA\n100,5\t-20,25\n200\t-30\n"), curve, strError));
    EXPECT_EQ(curve.m_adHz, (std::vector<double>{100.5, 200.0}));
    EXPECT_EQ(curve.m_adDb, (std::vector<double>{-20.25, -30.0}));
    // Between two frequencies the level runs straight; outside it has none.
    EXPECT_DOUBLE_EQ(curve.LevelAt(150.25), -25.125);
    EXPECT_TRUE(std::isnan(curve.LevelAt(99.0)));
    EXPECT_FALSE(ReferenceTable::Load(QStringLiteral("/gibt/es/nicht.txt"), curve, strError));
    EXPECT_TRUE(strError.contains(QStringLiteral("lässt sich nicht lesen")));
}

TEST_F(ReferenceCurvesTest, DifferenceOfTwoSinesInTheDataCopyAndThePanel)
{
    // Reference: 4000 on bins 100 and 200.  Now: 1000 on bin 100 (12 dB less), 16000 on bin 200.
    Spectrum({{100, 4000.0}, {200, 4000.0}});
    m_plot.HoldReference(m_doc);
    Spectrum({{100, 1000.0}, {200, 16000.0}});
    m_plot.SetDifferenceIndex(0);
    const QString name = m_plot.References().At(0).m_strName;
    EXPECT_EQ(m_plot.ComparisonDataText(m_doc).section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("Frequenz[Hz]\tAmplitude[dB]\t%1 [dB]\tDifferenz zu %1 [dB]").arg(name));
    const double d12 = 20.0 * std::log10(4.0);
    struct Expected { int k; double dDifference; };
    for (const Expected r : {Expected{100, -d12}, Expected{200, d12}, Expected{50, 0.0}}) {
        const QStringList cells = Row(r.k);
        ASSERT_EQ(cells.size(), 4) << r.k;
        EXPECT_NEAR(Number(cells[3]), r.dDifference, 1e-7) << r.k;
        EXPECT_NEAR(Number(cells[1]) - Number(cells[2]), r.dDifference, 1e-6) << r.k;
    }

    // The panel takes the bottom of the picture: scale ±24 dB (12.04 dB exceeds ±12), caption.
    RecordingCanvas dc({kW, kH});
    m_plot.Draw(dc, m_doc);
    EXPECT_NE(dc.FindText(QStringLiteral("Differenz zu %1 (dB)").arg(name)), nullptr);
    EXPECT_NE(dc.FindText(QStringLiteral("+24")), nullptr);
    EXPECT_EQ(dc.FindText(QStringLiteral("+12")), nullptr);
    // The spectrum's axis moved up by the panel's height.
    const int nPanel = kH * 30 / 100;
    EXPECT_FALSE(dc.HorizontalAt(kH - nPanel - 20).empty());
    // Hidden, the curve leaves the data copy but still gives the difference.
    m_plot.SetReferenceVisible(0, false);
    EXPECT_EQ(Row(100).size(), 3);
    EXPECT_NEAR(Number(Row(100)[2]), -d12, 1e-7);
}

TEST_F(ReferenceCurvesTest, CurvesLieUnderTheSpectrumInTheirColoursWithALegend)
{
    Spectrum({{100, 4000.0}});
    m_plot.HoldReference(m_doc);
    Spectrum({{150, 4000.0}});
    m_doc.m_strFileName = QStringLiteral("/klaenge/floete.wav");
    m_plot.HoldReference(m_doc);
    Spectrum({{200, 4000.0}});
    RecordingCanvas dc({kW, kH});
    m_plot.Draw(dc, m_doc);
    const std::vector<CanvasRecord>& records = dc.Records();
    auto firstWith = [&](ColourRef clr, int nWidth) {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].m_eKind == CanvasRecordKind::Polyline && records[i].m_state.m_pen.m_clrColour == clr &&
                records[i].m_state.m_pen.m_nWidth == nWidth)
                return static_cast<long>(i);
        return -1L;
    };
    const long first = firstWith(CReferenceCurves::ColourOf(0), 2);
    const long second = firstWith(CReferenceCurves::ColourOf(1), 2);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(CReferenceCurves::ColourOf(0), CReferenceCurves::ColourOf(1));
    // The live line (red, "Linien") comes after both curves.
    long live = -1;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].m_eKind == CanvasRecordKind::LineTo &&
            records[i].m_state.m_pen.m_clrColour == MakeColour(255, 0, 0))
            live = std::max(live, static_cast<long>(i));
    EXPECT_GT(live, std::max(first, second));
    // The first curve peaks where bin 100 lies, as high as the spectrum would draw it.
    const CFFTMapping map(m_plot.Settings(), kW, kH, 16, 44100);
    const int xPeak = map.X(100 * 44100.0 / 1024.0);
    const std::vector<CanvasPoint>& pts = records[static_cast<size_t>(first)].m_aPoints;
    const auto top = std::min_element(pts.begin(), pts.end(), [](auto a, auto b) { return a.y < b.y; });
    EXPECT_EQ(top->x, xPeak);
    EXPECT_NEAR(top->y, map.Y(32767.0 * std::pow(10.0, 20.0 * std::log10(4000.0 / 32767.0) / 20.0)), 1);
    EXPECT_NE(dc.FindText(m_plot.References().At(0).m_strName), nullptr);
    EXPECT_NE(dc.FindText(m_plot.References().At(1).m_strName), nullptr);
    // Hidden: neither line nor legend entry; removed: gone from the list.
    m_plot.SetReferenceVisible(0, false);
    dc.Clear();
    m_plot.Draw(dc, m_doc);
    EXPECT_EQ(firstWith(CReferenceCurves::ColourOf(0), 2), -1);
    EXPECT_EQ(dc.FindText(m_plot.References().At(0).m_strName), nullptr);
    m_plot.RemoveReference(0);
    ASSERT_EQ(m_plot.References().Count(), 1);
    EXPECT_EQ(m_plot.References().At(0).m_clr, CReferenceCurves::ColourOf(1));
}

} // namespace
