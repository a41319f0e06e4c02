// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the wavelet window with its dialog bar: the shipped chord and a
// sweep.  They go to TONARO_SCREENSHOT_DIR when it names a folder (run under
// Xvfb to refresh docs/screenshots), else into a temporary folder.
#include "WaveletViewFixture.h"

#include "WaveletPlot.h"

#include <QTemporaryDir>

namespace {

constexpr double kPi = 3.14159265358979;

class WaveletScreenshotTest : public WaveletViewTest {
protected:
    // Shows the window at a size a user would give it and writes its picture.
    void Shoot(const QString& name, int64_t nStart, int64_t nEnd)
    {
        m_frame->resize(1180, 560);
        m_frame->show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        m_doc.SelectRange(nStart, nEnd);
        QApplication::processEvents();
        ASSERT_GT(m_doc.m_aWavelet.size(), 6u) << name.toStdString();
        QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
        if (out.isEmpty())
            out = m_tmp.path();
        EXPECT_TRUE(m_frame->grab().save(out + QLatin1Char('/') + name));
    }
    QTemporaryDir m_tmp;
};

TEST_F(WaveletScreenshotTest, ChordAndSweep)
{
    m_host.m_settings.IniWaveletFreqmin = 1.0f / 100.0f;
    m_host.m_settings.IniWaveletFreqmax = 1.0f / 3000.0f;
    m_host.m_settings.IniWaveletFreqn = 200;
    m_host.m_settings.IniWaveletZeitn = 400;
    ASSERT_EQ(m_doc.ReadWave(QStringLiteral(TONARO_TEST_DATA "/../../resources/samples/Beispiel-Akkord.wav")),
              CTonaroDoc::kReadOk);
    Open();
    Choice()->setCurrentIndex(6);
    Shoot(QStringLiteral("wavelet-chord.png"), 0, 44100 * 3 / 4);

    // 2 s rising linearly from 100 Hz to 4 kHz.
    Close();
    m_host.m_settings.IniWaveletFreqmin = 1.0f / 50.0f;
    m_host.m_settings.IniWaveletFreqmax = 1.0f / 5000.0f;
    Load(44100, 22050, [](int i) {
        const double t = i / 22050.0;
        return 12000 * std::sin(2 * kPi * (100 * t + 3900 * t * t / 4));
    });
    Open();
    Choice()->setCurrentIndex(6);
    Shoot(QStringLiteral("wavelet-sweep.png"), 0, 44100);
}

} // namespace
