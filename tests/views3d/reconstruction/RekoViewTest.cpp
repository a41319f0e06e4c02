// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D reconstruction window drawn for real (OpenGL under Xvfb): a sine with
// a quarter-period delay draws a closed ring with an empty centre, white noise
// fills the cube; the controls of the dialog bar, the update rule and the export.
#include "HostKeys.h"
#include "ProfileSettings.h"
#include "RecordingViewHost.h"
#include "RekoView.h"
#include "View3DFixture.h"
#include "ViewExport.h"
#include "ViewHost.h"
#include "resource_ids.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <numbers>
#include <random>

void BuildBar138(QWidget* pBar);

namespace {

constexpr QRgb kRed = 0xFFFF0000u;

class RekoViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_frame = std::make_unique<Frame3D>([](QWidget* bar) { BuildBar138(bar); },
                                            [this](QWidget* parent) {
                                                m_view = new CRekoView(m_doc.get(), parent);
                                                return m_view;
                                            });
        ASSERT_TRUE(ShowAndWait(m_frame.get(), m_view));
        ASSERT_TRUE(m_view->IsReady());
        // "Fest" in red, so the points can be told from the white axes.
        m_frame->Control<QRadioButton>(1041)->click();
    }
    void TearDown() override
    {
        m_frame.reset();
        ViewTest::TearDown();
    }
    void Select(const std::function<int(int)>& fn, int nSamples)
    {
        Load(Pcm16(nSamples, fn), 16, 44100);
        m_doc->SelectRange(0, nSamples);
    }
    QImage Frame() { return m_view->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    QPoint Project(const glm::vec3& p)
    {
        const glm::vec3 ndc = D3D::TransformCoord(D3D::TransformCoord(p, m_view->ViewMatrix()),
                                                  m_view->ProjectionMatrix());
        const QSize size = Frame().size();
        return QPointF((ndc.x + 1) / 2 * size.width(), (1 - ndc.y) / 2 * size.height()).toPoint();
    }
    // Red pixels within r of p.
    static int RedNear(const QImage& image, QPoint p, int r)
    {
        int n = 0;
        for (int y = p.y() - r; y <= p.y() + r; ++y)
            for (int x = p.x() - r; x <= p.x() + r; ++x)
                if (image.rect().contains(x, y) && qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60)
                    ++n;
        return n;
    }

    std::unique_ptr<Frame3D> m_frame;
    CRekoView* m_view = nullptr;
};

TEST_F(RekoViewTest, SineWithAQuarterPeriodDelayDrawsAClosedRing)
{
    // Period 40 samples, Tau = 10: (a sin, a cos, -a sin), a ring about the origin.
    m_view->Settings().m_nTau = 10;
    m_view->Settings().m_nNumRekoPoints = 2000;
    Select([](int i) { return static_cast<int>(16000 * std::sin(2 * std::numbers::pi * i / 40)); }, 2001);
    const QImage image = Frame();   // the frame rebuilds the points
    ASSERT_EQ(m_view->NumPoints(), 2000 - 20);
    const float a = 16000.0f * 2.0f / 32767.0f;
    // All around the ring: drawn.
    int onRing = 0;
    for (int k = 0; k < 16; ++k) {
        const float t = 2 * std::numbers::pi_v<float> * k / 16;
        onRing += RedNear(image, Project({a * std::sin(t), a * std::cos(t), -a * std::sin(t)}), 3) > 0;
    }
    EXPECT_EQ(onRing, 16);
    // Inside the ring: empty (half the radius and less).
    for (float f : {0.0f, 0.25f, 0.5f}) {
        const float t = 0.7f;
        EXPECT_EQ(RedNear(image, Project(f * glm::vec3(a * std::sin(t), a * std::cos(t), -a * std::sin(t))), 4), 0)
            << f;
    }
    // The axes are drawn in the text colour (white) through the origin.
    const QPoint axisEnd = Project({0, 0, 1.5f});
    EXPECT_GT(CountNonBackground(image, qRgb(0, 0, 0), QRect(axisEnd - QPoint(3, 3), QSize(7, 7))), 0);
}

TEST_F(RekoViewTest, WhiteNoiseFillsTheCube)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> d(-32767, 32767);
    std::vector<int> noise(4001);
    for (int& v : noise)
        v = d(rng);
    m_view->Settings().m_nTau = 1;
    m_view->Settings().m_nNumRekoPoints = 4000;
    Select([&](int i) { return noise[static_cast<size_t>(i)]; }, 4001);
    const QImage image = Frame();
    int filled = 0, tried = 0;
    for (float x : {-1.2f, -0.4f, 0.4f, 1.2f})
        for (float y : {-1.2f, -0.4f, 0.4f, 1.2f})
            for (float z : {-1.2f, 0.0f, 1.2f}) {
                ++tried;
                filled += RedNear(image, Project({x, y, z}), 6) > 0;
            }
    EXPECT_GE(filled, tried * 9 / 10);
    // Outside the cube nothing red: far beyond +2 on y.
    EXPECT_EQ(RedNear(image, Project({0, 0, 3.5f}), 6), 0);
}

TEST_F(RekoViewTest, TheCameraFramesThePointsOnFirstPointsAndOnResetAndAnEmptyWindowSaysWhatToDo)
{
    Frame();
    EXPECT_TRUE(m_view->OverlayHint().contains(QStringLiteral("Strg+O"))) << m_view->OverlayHint().toStdString();

    // Every point inside the picture, and the points filling a good part of it:
    // the larger of their spans in normalised device units (the picture is 2 wide;
    // the sphere around a cube leaves room at its sides).
    auto spanOnScreen = [this]() {
        glm::vec2 lo(10.0f), hi(-10.0f);
        for (const RekoVertex& p : m_view->Points()) {
            const glm::vec3 ndc = D3D::TransformCoord(D3D::TransformCoord({p.x, p.y, p.z}, m_view->ViewMatrix()),
                                                      m_view->ProjectionMatrix());
            EXPECT_TRUE(std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f && ndc.z >= 0.0f && ndc.z <= 1.0f)
                << p.x << " " << p.y << " " << p.z;
            lo = glm::min(lo, glm::vec2(ndc));
            hi = glm::max(hi, glm::vec2(ndc));
        }
        return std::max(hi.x - lo.x, hi.y - lo.y);
    };
    // A loud square-ish noise reaches the corners of the axes cube: framed on its first points.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coin(0, 1);
    std::vector<int> loud(3001);
    for (int& v : loud)
        v = coin(rng) ? 32767 : -32767;
    m_view->Settings().m_nTau = 1;
    m_view->Settings().m_nNumRekoPoints = 3000;
    Select([&](int i) { return loud[static_cast<size_t>(i)]; }, 3001);
    Frame();
    ASSERT_GT(m_view->NumPoints(), 1000);
    EXPECT_TRUE(m_view->OverlayHint().isEmpty());
    EXPECT_GT(spanOnScreen(), 0.7f);

    // A quiet sine afterwards keeps the camera until "Ansicht zurücksetzen" frames it.
    Select([](int i) { return static_cast<int>(1500 * std::sin(2 * std::numbers::pi * i / 40)); }, 3001);
    Frame();
    EXPECT_LT(spanOnScreen(), 0.5f);
    ASSERT_TRUE(m_view->OnHostCommand(Res::kCmdReset3D));
    Frame();
    EXPECT_GT(spanOnScreen(), 0.7f);
    const glm::mat4 framed = m_view->ViewMatrix().m_gl;

    // Moved away and back by the same command.
    for (int i = 0; i < 5; ++i)
        m_view->PressKey(HostKeys::kUp);
    Frame();
    EXPECT_NE(m_view->ViewMatrix().m_gl, framed);
    ASSERT_TRUE(m_view->OnHostCommand(Res::kCmdReset3D));
    Frame();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(m_view->ViewMatrix().m_gl[c][r], framed[c][r], 1e-4f);

    // A selection too short for the delay says so.
    m_view->Settings().m_nTau = 100;
    m_doc->SelectRange(0, 150);
    Frame();
    EXPECT_EQ(m_view->NumPoints(), 0);
    EXPECT_TRUE(m_view->OverlayHint().contains(QStringLiteral("Tau"))) << m_view->OverlayHint().toStdString();
}

TEST_F(RekoViewTest, PointCountFieldAndDelay)
{
    auto* tau = m_frame->Control<QSpinBox>(1023);
    auto* count = m_frame->Control<QLineEdit>(1026);
    tau->setValue(10);
    // 5 with Tau = 10 becomes 30.
    count->setText(QStringLiteral("5"));
    EXPECT_EQ(count->text(), QStringLiteral("30"));
    EXPECT_EQ(m_view->Settings().m_nNumRekoPoints, 30);
    count->setText(QStringLiteral("1000"));
    EXPECT_EQ(m_view->Settings().m_nNumRekoPoints, 1000);
    // L = 10001 at 1000 values: step 10, 980 points.
    Select([](int i) { return i % 20000; }, 10001);
    Frame();
    EXPECT_EQ(m_view->Step(), 10);
    EXPECT_EQ(m_view->NumPoints(), 980);
    tau->setValue(100);
    EXPECT_TRUE(m_view->UpdatePending());
    Frame();
    EXPECT_EQ(m_view->NumPoints(), 800);
}

TEST_F(RekoViewTest, MouseMoveStopsTheRebuildsAndPointSizeFollowsItsRules)
{
    Select([](int i) { return i % 1000; }, 3001);
    EXPECT_TRUE(m_view->UpdatePending());
    Mouse::Send(m_view, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(m_view->UpdatePending());
    // "Punkte": the edit opens, the stored size is 1.0 while the edit still shows the old value.
    auto* size = m_frame->Control<QSpinBox>(1025);
    m_frame->Control<QRadioButton>(1046)->click();
    EXPECT_FALSE(size->isEnabled());
    m_frame->Control<QRadioButton>(1045)->click();
    EXPECT_TRUE(size->isEnabled());
    EXPECT_FLOAT_EQ(m_view->Settings().m_fSizePts, 1.0f);
    size->setValue(6);
    EXPECT_FLOAT_EQ(m_view->Settings().m_fSizePts, 3.0f);
    EXPECT_FLOAT_EQ(m_view->DevicePointSize(), 3.0f);
    // The rotation buttons turn by 3 degrees an update and the angle accumulates; a press
    // updates twice (once for the key, once for the frame it draws).
    m_view->ResetView();
    const D3DMatrix before = m_view->ViewMatrix();
    m_frame->Control<QAbstractButton>(1057)->click();
    m_frame->Control<QAbstractButton>(1057)->click();
    const D3DMatrix turned = D3D::Multiply(D3D::RotationX(12.0f * std::numbers::pi_v<float> / 180), before);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m_view->ViewMatrix().At(r, c), turned.At(r, c), 1e-4f);
    m_view->ResetView();
    const D3DMatrix start = D3D::LookAtLH({2, 3, 0.5f}, {0, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(m_view->ViewMatrix().At(3, 2), start.At(3, 2), 1e-5f);
}

TEST_F(RekoViewTest, DataExportAndItsRule)
{
    Select([](int i) { return i * 100; }, 100);
    m_view->Settings().m_nTau = 10;
    ASSERT_TRUE(ViewExport::CopyData(*m_view));
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 2 + 80 + 1);
    EXPECT_EQ(m_ui.MessageTexts().last(),
              QStringLiteral("Daten der 3D Rekonstruktion wurden erfolgreich in die Zwischenablage kopiert.\nSie "
                             "können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen."));
    // While the sound plays (and nobody listens) Ctrl+E does nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    g_bPlaying = true;
    EXPECT_FALSE(ViewExport::CopyData(*m_view));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    g_bPlaying = false;
    EXPECT_FALSE(m_view->OnHostCommand(Res::kCmdCopyData));   // the application's data copy does it
    EXPECT_EQ(m_view->ExportInfo().m_strHelpPage, QStringLiteral("html/Rekonstruktionsfenster.html"));
}

TEST_F(RekoViewTest, ColoursAndAutocorrelationHint)
{
    m_ui.QueueColourCancel();
    m_frame->Control<QAbstractButton>(1043)->click();
    EXPECT_EQ(m_view->BackColour(), MakeColour(0, 0, 0));
    m_ui.QueueColour(MakeColour(10, 20, 30));
    m_frame->Control<QAbstractButton>(1043)->click();
    EXPECT_EQ(Frame().pixel(3, 3), qRgb(10, 20, 30));
    // "Bunt" turns the foreground button off, "Fest" on.
    m_frame->Control<QRadioButton>(1040)->click();
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1042)->isEnabled());
    m_frame->Control<QRadioButton>(1041)->click();
    EXPECT_TRUE(m_frame->Control<QAbstractButton>(1042)->isEnabled());
    m_doc->m_nAutocorrMinIndex = 37;
    Frame();
    EXPECT_EQ(m_frame->Control<QLineEdit>(1167)->text(), QStringLiteral("37"));
    EXPECT_EQ(m_view->Settings().m_nTau, 10);   // never taken over
}

} // namespace

namespace {

using ProfileHost = RecordingViewHost;

TEST(RekoViewProfileTest, SettingsRoundTripAndTheSchoolProfile)
{
    for (const bool bSchool : {false, true}) {
        ResetProgramFlags();
        ScriptedUiServices ui;
        SetUiServices(&ui);
        ProfileHost host;
        CProfileSettings& p = host.m_settings;
        p.IniAllgemeinGrundschulprofil = bSchool ? 1 : 0;
        p.IniRekoTau = 7;
        p.IniRekoSizePts = 5.7f;   // the edit shows 5, the point size is 2.5
        p.IniRekobIsPunkte = 1;
        p.IniRekoNumRekoPoints = 1500;
        p.IniRekobIsBunt = 0;
        SetViewHost(&host);
        CTonaroDoc doc;
        doc.OnNewDocument();
        {
            QWidget frame;
            auto* bar = new QWidget(&frame);
            BuildBar138(bar);
            auto* view = new CRekoView(&doc, &frame);
            frame.show();
            EXPECT_EQ(host.m_nCommand, Res::kCmdRaiseReko);
            EXPECT_FLOAT_EQ(view->Settings().m_fSizePts, 2.5f);
            EXPECT_EQ(bar->findChild<QSpinBox*>(QStringLiteral("c1025"))->value(), 5);
            EXPECT_EQ(bar->findChild<QSpinBox*>(QStringLiteral("c1023"))->value(), 7);
            EXPECT_EQ(bar->findChild<QLineEdit*>(QStringLiteral("c1026"))->text(), QStringLiteral("1500"));
            EXPECT_TRUE(bar->findChild<QRadioButton*>(QStringLiteral("c1041"))->isChecked());
            // The school profile hides the delay, the rotation, the number of values, reset and save.
            for (int nId : {1023, 1055, 1026, 1056, 32808})
                EXPECT_EQ(bar->findChild<QWidget*>(QStringLiteral("c%1").arg(nId))->isVisibleTo(bar), !bSchool) << nId;
            EXPECT_TRUE(bar->findChild<QWidget*>(QStringLiteral("c1045"))->isVisibleTo(bar));
            EXPECT_EQ(doc.m_nNumFFTPoints, bSchool ? 8192 : 1024);
            // "Punkte" sets the stored size to 1.0 while the edit still shows 5: the profile then holds 2.
            bar->findChild<QRadioButton*>(QStringLiteral("c1046"))->click();
            bar->findChild<QRadioButton*>(QStringLiteral("c1045"))->click();
            EXPECT_EQ(bar->findChild<QSpinBox*>(QStringLiteral("c1025"))->value(), 5);
        }
        EXPECT_FLOAT_EQ(p.IniRekoSizePts, 2.0f);
        EXPECT_EQ(p.IniRekoTau, 7);
        EXPECT_EQ(host.m_nCommand, 0);
        EXPECT_EQ(doc.m_pRekoFrame, nullptr);
        SetViewHost(nullptr);
        SetUiServices(nullptr);
    }
}

} // namespace
