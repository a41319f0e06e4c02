// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the 3D reconstruction window for the documentation: a Lorenz
// series (as a time series) and the shipped chord.  They go to
// TONARO_SCREENSHOT_DIR when it names a folder, else to a temporary folder.
#include "ChaoticSeries.h"
#include "RekoView.h"
#include "View3DFixture.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>

void BuildBar138(QWidget* pBar);

namespace {

class RekoScreenshotTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
        if (m_out.isEmpty())
            m_out = m_dir.path();
        m_frame = std::make_unique<Frame3D>([](QWidget* bar) { BuildBar138(bar); },
                                            [this](QWidget* parent) {
                                                m_view = new CRekoView(m_doc.get(), parent);
                                                return m_view;
                                            });
        m_frame->resize(1000, 700);
        ASSERT_TRUE(ShowAndWait(m_frame.get(), m_view));
    }
    void TearDown() override
    {
        m_frame.reset();
        ViewTest::TearDown();
    }
    // Delay and number of values typed into the dialog bar, as a user would.
    void Choose(int nTau, int nPoints)
    {
        m_frame->Control<QSpinBox>(1023)->setValue(nTau);
        m_frame->Control<QLineEdit>(1026)->setText(QString::number(nPoints));
    }
    void Save(const char* name)
    {
        m_view->grabFramebuffer();   // the frame that builds the points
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
    CRekoView* m_view = nullptr;
};

TEST_F(RekoScreenshotTest, LorenzSeries)
{
    // The x component of the Lorenz system as a 16-bit series, as the series import makes it.
    const std::vector<double> x = LorenzX(6000);
    const double peak = std::max(-*std::min_element(x.begin(), x.end()), *std::max_element(x.begin(), x.end()));
    Load(Pcm16(static_cast<int>(x.size()),
               [&](int i) { return static_cast<int>(30000 * x[static_cast<size_t>(i)] / peak); }),
         16, 44100);
    Choose(8, 6000);
    m_doc->SelectRange(0, static_cast<int>(x.size()));
    for (int i = 0; i < 6; ++i)
        m_view->PressKey(HostKeys::kAdd);   // a step back, so the whole attractor is in the picture
    Save("reko-lorenz.png");
}

TEST_F(RekoScreenshotTest, ShippedChord)
{
    ASSERT_EQ(m_doc->ReadWave(QStringLiteral(TONARO_TEST_DATA "/../../resources/samples/Beispiel-Akkord.wav")),
              CTonaroDoc::kReadOk);
    Choose(10, 2000);
    m_doc->SelectRange(0, 4000);
    Save("reko-akkord.png");
}

} // namespace
