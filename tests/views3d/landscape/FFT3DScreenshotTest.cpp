// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the 3D FFT window for the documentation: the landscape of the
// shipped chord and of a live tone.  They go to TONARO_SCREENSHOT_DIR when it
// names a folder (run under Xvfb to refresh docs/screenshots), else to a
// temporary folder.
#include "FFT3DView.h"
#include "View3DFixture.h"
#include "resource_ids.h"

#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

void BuildBar166(QWidget* pBar);

namespace {

class FFT3DScreenshotTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
        if (m_out.isEmpty())
            m_out = m_dir.path();
        m_frame = std::make_unique<Frame3D>([](QWidget* bar) { BuildBar166(bar); },
                                            [this](QWidget* parent) {
                                                m_view = new CFFT3DView(m_doc.get(), parent);
                                                return m_view;
                                            });
        m_frame->resize(1000, 700);
        // The shipped standard profile's window settings.
        CFFT3DSettings& s = m_view->Settings();
        s.m_fSchrittweite = 0.05f;
        s.m_nBottomCutHz = 20;
        s.m_nTopCutkHz = 5;
        s.m_nBreite = 10;
        s.m_fEpsilon = 0.05f;
        s.m_bIsBunt = true;
        s.m_bIsAmpLinear = false;
        s.m_bIsFreqLinear = false;
        ASSERT_TRUE(ShowAndWait(m_frame.get(), m_view));
    }
    void TearDown() override
    {
        m_frame.reset();
        ViewTest::TearDown();
    }
    void Save(const char* name)
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QPixmap picture = m_frame->grab();
        EXPECT_TRUE(picture.save(m_out + "/" + name));
        EXPECT_GT(CountNonBackground(picture.toImage().convertToFormat(QImage::Format_RGB32), qRgb(0, 0, 0),
                                     QRect(0, 0, m_view->width(), m_view->height())),
                  2000);
    }

    QTemporaryDir m_dir;
    QString m_out;
    std::unique_ptr<Frame3D> m_frame;
    CFFT3DView* m_view = nullptr;
};

TEST_F(FFT3DScreenshotTest, LandscapeOfTheShippedChord)
{
    m_doc->m_nNumFFTPoints = 4096;
    ASSERT_EQ(m_doc->ReadWave(QStringLiteral(TONARO_TEST_DATA "/../../resources/samples/Beispiel-Akkord.wav")),
              CTonaroDoc::kReadOk);
    m_doc->SelectRange(0, m_doc->NumSamples());
    ASSERT_TRUE(m_view->Landscape().Visible());
    Save("fft3d-akkord.png");
    // With a linear amplitude only the notes of the chord stand out.
    m_frame->Control<QRadioButton>(1071)->click();
    m_doc->SelectRange(0, m_doc->NumSamples());
    Save("fft3d-akkord-lin.png");
}

TEST_F(FFT3DScreenshotTest, LandscapeOfALiveTone)
{
    // A tone sliding from 440 Hz to 880 Hz, arriving block by block as while listening.
    constexpr int kN = 4096;
    m_doc->m_nNumFFTPoints = kN;
    m_doc->m_nSampleRate = 44100;
    m_doc->m_nBitsPerSample = 16;
    g_bListening = true;
    double phase = 0;
    for (int b = 0; b < 120; ++b) {
        std::vector<double> block(kN);
        const double f = 440.0 * std::pow(2.0, b / 120.0);
        for (int i = 0; i < kN; ++i) {
            phase += 2 * std::numbers::pi * f / 44100;
            block[static_cast<size_t>(i)] = 12000 * std::sin(phase) + 4000 * std::sin(2 * phase) +
                                            2000 * std::sin(3 * phase);
        }
        m_doc->OnCaptureBlock(block, QString());
        m_view->grabFramebuffer();   // the redraw that takes the block as a row
    }
    g_bListening = false;
    ASSERT_TRUE(m_view->Landscape().Visible());
    Save("fft3d-live.png");
    // The same as a wire grid, with the help overlay (Ctrl+H).
    m_frame->Control<QRadioButton>(1092)->click();
    m_view->OnHostCommand(Res::kCmd3DHelp);
    m_view->grabFramebuffer();
    Save("fft3d-live-gitter-hilfe.png");
}

} // namespace
