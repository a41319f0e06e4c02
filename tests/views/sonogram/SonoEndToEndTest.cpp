// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Real sounds through the document into the sonogram window: a linear sweep
// written to a WAV file and loaded, whose brightest cell in every column
// follows the sweep; and the pictures of the shipped chord and of a spoken
// sentence, written to TONARO_SCREENSHOT_DIR when it is set (run under
// xvfb-run to refresh docs/screenshots), else to a temporary folder.
#include "RiffWaveFile.h"
#include "SonoViewFixture.h"
#include "ToneRows.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <numbers>

namespace {

// Writes 16-bit mono samples as a WAV file.
void WriteWave(const QString& path, int nRate, const std::vector<int16_t>& samples)
{
    CRiffWaveFile file;
    const WaveFormat format = WaveFormat::Pcm(1, static_cast<uint32_t>(nRate), 16);
    ASSERT_EQ(file.Open(path.toStdString(), &format, CRiffWaveFile::kModeWrite), S_OK);
    uint32_t written = 0;
    ASSERT_EQ(file.Write(static_cast<uint32_t>(samples.size() * 2), reinterpret_cast<const uint8_t*>(samples.data()),
                         &written),
              S_OK);
}

class SonoEndToEndTest : public SonoViewTest {
protected:
    QString OutputFolder()
    {
        const QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
        return out.isEmpty() ? m_tmp.path() : out;
    }
    QTemporaryDir m_tmp;
};

} // namespace

TEST_F(SonoEndToEndTest, TheBrightestCellOfEveryColumnFollowsALinearSweep)
{
    constexpr int kRate = 44100;
    constexpr double kSeconds = 2.0;
    constexpr double kF0 = 200.0;
    constexpr double kF1 = 4000.0;
    const int n = static_cast<int>(kRate * kSeconds);
    std::vector<int16_t> sweep(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = 2.0 * std::numbers::pi * (kF0 * t + (kF1 - kF0) * t * t / (2.0 * kSeconds));
        sweep[static_cast<std::size_t>(i)] = static_cast<int16_t>(std::lround(20000.0 * std::sin(phase)));
    }
    const QString path = m_tmp.filePath(QStringLiteral("sweep.wav"));
    WriteWave(path, kRate, sweep);

    Open({1000, 600});
    ASSERT_EQ(m_doc->ReadWave(path), CTonaroDoc::kReadOk);
    Control<QSpinBox>(1069)->setValue(5);
    Click(1073);                                       // linear frequency axis
    Control<QSlider>(1087)->setValue(0);               // Z = 1: no cell saturates
    m_doc->m_nNumFFTPoints = 1024;
    m_doc->SelectRange(0, m_doc->NumSamples());

    const CSonogram& sono = m_view->Sonogram();
    ASSERT_GT(sono.Columns().size(), 300u);
    const int H = sono.BitmapHeight();
    int checked = 0;
    for (const CSonogram::Column& c : sono.Columns()) {
        // The sweep's frequency in the middle of the block: its row on the 20 Hz .. 5 kHz axis
        // lies in the brightest band of the column (the band of the entry nearest to it).
        const double tMid = c.m_dTimeMs / 1000.0 + 512.0 / kRate;
        const double f = kF0 + (kF1 - kF0) * tMid / kSeconds;
        const int expected = ToneRow(f, 20, 5000, true, H);
        const BrightestBand band = BrightestOf(sono, c.m_nX);
        ASSERT_GE(band.nTop, 0) << "column at " << c.m_nX;
        EXPECT_GE(expected, band.nTop - 1) << "t = " << tMid << " s, f = " << f << " Hz";
        EXPECT_LE(expected, band.nBottom + 1) << "t = " << tMid << " s, f = " << f << " Hz";
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(sono.Columns().size()));
}

TEST_F(SonoEndToEndTest, ScreenshotsOfTheChordAndOfASpokenSentence)
{
    m_host.m_settings.IniSonoTopCutkHz = 5;
    m_host.m_settings.IniSonoBottomCutHz = 50;
    m_host.m_settings.IniSonobIsAmpLinear = 0;
    m_host.m_settings.IniSonoLiniendicke = 2;
    Open({1200, 600});
    // The window as the shell lays it out: the picture, and the dialog bar on its right.
    m_frame->resize(1390, 600);
    m_view->setGeometry(0, 0, 1200, 600);
    m_frame->findChild<QWidget*>(QStringLiteral("c169"))->setGeometry(1200, 0, 190, 600);
    m_frame->show();
    struct Picture { QString wave; const char* file; int fft; };
    std::vector<Picture> pictures{{QStringLiteral(TONARO_TEST_DATA "/../../resources/samples/Beispiel-Akkord.wav"),
                                   "sonogram-chord.png", 8192}};
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (!espeak.isEmpty()) {
        const QString spoken = m_tmp.filePath(QStringLiteral("satz.wav"));
        const int code = QProcess::execute(espeak, {QStringLiteral("-v"), QStringLiteral("de"), QStringLiteral("-w"),
                                                    spoken, QStringLiteral("Das Sonogramm zeigt die Sprache.")});
        ASSERT_EQ(code, 0);
        pictures.push_back({spoken, "sonogram-speech.png", 512});
    }
    for (const Picture& p : pictures) {
        ASSERT_EQ(m_doc->ReadWave(p.wave), CTonaroDoc::kReadOk) << p.file;
        Control<QSpinBox>(1069)->setValue(5);
        m_doc->m_nNumFFTPoints = p.fft;
        m_doc->SelectRange(0, m_doc->NumSamples());
        QApplication::processEvents();
        EXPECT_GT(m_view->Sonogram().Columns().size(), 100u) << p.file;
        EXPECT_TRUE(m_view->Notice().isEmpty());
        EXPECT_TRUE(m_frame->grab().save(OutputFolder() + u'/' + QString::fromLatin1(p.file))) << p.file;
    }
    if (espeak.isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/install-deps --for-tests): no picture of speech";
}

TEST_F(SonoEndToEndTest, ScreenshotsOfASweepUnderRechteckAndHann)
{
    // A linear sweep from 100 Hz to 5 kHz in four seconds, on a logarithmic axis from
    // 50 Hz to 10 kHz with logarithmic colours.  Under the rectangle the tone leaks over the
    // whole column; under Hann every row more than 40 entries from the tone stays dark.
    // Both keep the tone at the row of its frequency.
    constexpr int kRate = 44100;
    constexpr double kSeconds = 4.0;
    constexpr double kF0 = 100.0;
    constexpr double kF1 = 5000.0;
    constexpr int kFft = 4096;
    const int n = static_cast<int>(kRate * kSeconds);
    std::vector<int16_t> sweep(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double phase = 2.0 * std::numbers::pi * (kF0 * t + (kF1 - kF0) * t * t / (2.0 * kSeconds));
        sweep[static_cast<std::size_t>(i)] = static_cast<int16_t>(std::lround(20000.0 * std::sin(phase)));
    }
    const QString path = m_tmp.filePath(QStringLiteral("sweep.wav"));
    WriteWave(path, kRate, sweep);

    m_host.m_settings.IniSonoTopCutkHz = 10;
    m_host.m_settings.IniSonoBottomCutHz = 50;
    m_host.m_settings.IniSonobIsAmpLinear = 0;
    m_host.m_settings.IniSonobIsFreqLinear = 0;
    m_host.m_settings.IniSonobIsSmooth = 0;
    m_host.m_settings.IniSonoLiniendicke = 2;
    Open({1200, 600});
    m_frame->resize(1390, 600);
    m_view->setGeometry(0, 0, 1200, 600);
    m_frame->findChild<QWidget*>(QStringLiteral("c169"))->setGeometry(1200, 0, 190, 600);
    m_frame->show();
    ASSERT_EQ(m_doc->ReadWave(path), CTonaroDoc::kReadOk);
    const double bin = static_cast<double>(kRate) / kFft;
    struct Shot { WindowFunction window; const char* file; };
    double litFar[2] = {0.0, 0.0};
    for (const Shot shot : {Shot{WindowFunction::Rechteck, "sonogram-sweep-rechteck.png"},
                            Shot{WindowFunction::Hann, "sonogram-sweep-hann.png"}}) {
        SCOPED_TRACE(shot.file);
        m_doc->m_eWindowFunction = shot.window;
        m_doc->m_nNumFFTPoints = kFft;
        m_doc->SelectRange(0, m_doc->NumSamples());
        QApplication::processEvents();
        const CSonogram& sono = m_view->Sonogram();
        ASSERT_GT(sono.Columns().size(), 300u);
        const int H = sono.BitmapHeight();
        long long far = 0, lit = 0;
        for (const CSonogram::Column& c : sono.Columns()) {
            const double tMid = (c.m_dTimeMs / 1000.0) + kFft / 2.0 / kRate;
            const double f = kF0 + (kF1 - kF0) * tMid / kSeconds;
            const int row = ToneRow(f, 50, 10000, false, H);
            const BrightestBand band = BrightestOf(sono, c.m_nX);
            EXPECT_GE(row, band.nTop - 1) << "f = " << f;
            EXPECT_LE(row, band.nBottom + 1) << "f = " << f;
            const int above = ToneRow(f + 40 * bin, 50, 10000, false, H);
            const int below = f - 40 * bin > 50 ? ToneRow(f - 40 * bin, 50, 10000, false, H) : H;
            for (int y = 0; y < H; ++y) {
                if (y >= above && y <= below)
                    continue;
                ++far;
                lit += sono.IndexAt(c.m_nX, y) > 0 ? 1 : 0;
            }
        }
        ASSERT_GT(far, 0);
        litFar[shot.window == WindowFunction::Hann] = static_cast<double>(lit) / static_cast<double>(far);
        EXPECT_TRUE(m_frame->grab().save(OutputFolder() + u'/' + QString::fromLatin1(shot.file)));
    }
    EXPECT_GT(litFar[0], 0.5) << "Rechteck: share of lit cells far from the tone";
    EXPECT_LT(litFar[1], 0.01) << "Hann: share of lit cells far from the tone";
}
