// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the note image window in its three modes over the shipped chord
// and over a played tune, written to TONARO_SCREENSHOT_DIR when it is set (run
// under xvfb-run to refresh docs/screenshots), else to a temporary folder.
#include "NotenbildTestSupport.h"
#include "NotenbildView.h"
#include "ViewFixture.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

namespace {

class NotenbildScreenshotTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetViewHost(&m_host);
        m_host.m_settings.IniNotenbildWhatIs = 1;
        m_host.m_settings.IniNotenbildObertonanzahl = 8;
        m_host.m_settings.IniFFTMinAbstandNachbarMin = 5;
        m_out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
        if (m_out.isEmpty())
            m_out = m_tmp.path();
        m_frame = std::make_unique<NotenbildFrame>();
        m_view = new CNotenbildView(m_doc.get(), m_frame.get());
        m_doc->m_pNotenbildFrame = m_frame.get();
        m_frame->Arrange(m_view, 900, 460);
    }
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        ViewTest::TearDown();
    }
    void Save(const char* name)
    {
        QApplication::processEvents();
        m_view->viewport()->repaint();
        EXPECT_TRUE(m_frame->grab().save(m_out + QStringLiteral("/") + QString::fromUtf8(name)));
    }
    void Play(int nFftPoints)
    {
        m_doc->m_nNumFFTPoints = nFftPoints;
        g_bPlaying = true;
        for (int p = 0; p + nFftPoints <= m_doc->NumSamples(); p += 2646)
            m_doc->OnPlayPosition(static_cast<uint32_t>(2 * p));
        g_bPlaying = false;
    }

    NotenbildHost m_host;
    QTemporaryDir m_tmp;
    QString m_out;
    std::unique_ptr<NotenbildFrame> m_frame;
    CNotenbildView* m_view = nullptr;
};

} // namespace

TEST_F(NotenbildScreenshotTest, ThreeModesOverTheShippedChord)
{
    ASSERT_EQ(m_doc->ReadWave(QStringLiteral(TONARO_TEST_DATA "/../../resources/samples/Beispiel-Akkord.wav")),
              CTonaroDoc::kReadOk);
    m_frame->Click(1190);
    Play(16384);
    EXPECT_GE(m_view->Detector().RecordedCount(), 1);
    Save("notenbild-verlauf-akkord.png");
    m_doc->SelectRange(44100 / 2, 44100 / 2 + 32768);
    ASSERT_GE(m_view->Detector().Peaks().size(), 3u);
    m_frame->Click(1189);
    Save("notenbild-noten-akkord.png");
    m_frame->Click(1188);
    m_frame->Click(1026);
    Save("notenbild-leiter-akkord.png");
}

TEST_F(NotenbildScreenshotTest, ThreeModesOverAPlayedTune)
{
    // "Freude, schöner Götterfunken" in A major, plucked, then a low A of a sawtooth.
    std::vector<MelodyNote> tune;
    for (int n : {52, 52, 53, 55, 55, 53, 52, 50, 48, 48, 50, 52, 52, 50, 50})
        tune.push_back({n, 0.45});
    std::vector<int16_t> samples = Synthesize(tune, ToneKind::Plucked);
    const std::vector<int16_t> low = Synthesize({{24, 1.0}}, ToneKind::Sawtooth);
    samples.insert(samples.end(), low.begin(), low.end());
    Load(Bytes(samples));
    m_frame->Click(1190);
    Play(4096);
    EXPECT_GE(m_view->Detector().RecordedCount(), 10);
    Save("notenbild-verlauf-melodie.png");
    // The low A: its harmonics A2, A3, E4, A4, C sharp 5 ...
    const int64_t lowStart = static_cast<int64_t>(samples.size()) - 44100;
    m_doc->SelectRange(lowStart, lowStart + 32768);
    m_frame->Click(1189);
    Save("notenbild-noten-melodie.png");
    m_frame->Click(1188);
    m_frame->Click(1025);
    Save("notenbild-leiter-melodie.png");
}
