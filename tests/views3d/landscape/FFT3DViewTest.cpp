// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D FFT window drawn for real (OpenGL under Xvfb): landscape of a tone
// where the camera puts it, camera keys, resize, the build from a selection
// with its status texts, the controls of the dialog bar and what happens
// without a usable OpenGL.
#include "FFT3DView.h"
#include "HostileFiles.h"
#include "ProfileSettings.h"
#include "RecordingViewHost.h"
#include "ViewExport.h"
#include "ViewHost.h"
#include "View3DFixture.h"
#include "resource_ids.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <cmath>
#include <numbers>

void BuildBar166(QWidget* pBar);

namespace {

constexpr int kN = 1024;
constexpr int kRate = 44100;
constexpr int kToneBin = 46;   // 46 x 44100 / 1024 = 1981 Hz, on a bin

class FFT3DViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_doc->m_nNumFFTPoints = kN;
        m_frame = std::make_unique<Frame3D>(
            [](QWidget* bar) { BuildBar166(bar); },
            [this](QWidget* parent) {
                m_view = new CFFT3DView(m_doc.get(), parent);
                return m_view;
            });
        ASSERT_TRUE(ShowAndWait(m_frame.get(), m_view));
        ASSERT_TRUE(m_view->IsReady());
    }
    void TearDown() override
    {
        m_frame.reset();
        ViewTest::TearDown();
    }
    // A sine of kToneBin cycles per block, amplitude 20000, as the selection.
    void SelectTone(int nSamples)
    {
        Load(Pcm16(nSamples, [](int i) {
            return static_cast<int>(20000 * std::sin(2 * std::numbers::pi * kToneBin * i / kN));
        }), 16, kRate);
        m_doc->SelectRange(0, nSamples);
    }
    QImage Frame() { return m_view->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    // Pixel position of world point p in the picture, by the view's own camera.
    QPointF Project(const glm::vec3& p)
    {
        const glm::vec3 ndc = D3D::TransformCoord(D3D::TransformCoord(p, m_view->ViewMatrix()),
                                                  m_view->ProjectionMatrix());
        const QSize size = Frame().size();
        return {(ndc.x + 1) / 2 * size.width(), (1 - ndc.y) / 2 * size.height()};
    }
    // x of the tone's ridge: the kept point of bin kToneBin.
    float RidgeX()
    {
        const CLandscape& l = m_view->Landscape();
        float best = 0;
        float bestZ = -1;
        for (int c = 0; c < l.m_nRowPoints; ++c) {
            const LandscapeVertex& v = l.Vertices()[static_cast<size_t>(l.m_nRowPoints + c)];
            if (v.z > bestZ) {
                bestZ = v.z;
                best = v.x;
            }
        }
        return best;
    }

    std::unique_ptr<Frame3D> m_frame;
    CFFT3DView* m_view = nullptr;
};

TEST_F(FFT3DViewTest, ToneRidgeIsLitWhereTheCameraPutsItAndTheRestIsBackground)
{
    CFFT3DSettings& s = m_view->Settings();
    s.m_bIsFreqLinear = true;
    s.m_nBottomCutHz = 20;
    s.m_nTopCutkHz = 5;
    SelectTone(kN * 60);
    const CLandscape& l = m_view->Landscape();
    ASSERT_TRUE(l.Visible());
    EXPECT_GT(l.m_nRowCount, 1);
    // The ridge stands at the tone's frequency: u = 1981 / 5000 of the way from the lower limit.
    const double u = (1981.0 / 5000 - 20.0 / 5000) / (1 - 20.0 / 5000);
    EXPECT_NEAR(RidgeX(), -(20.0 * u - 10.0), 0.1);

    const QImage image = Frame();
    const QRgb black = qRgb(0, 0, 0);
    // Along the ridge (middle rows, top of the peak) the picture is lit.
    const float x = RidgeX();
    const float zTop = 4.0f * std::log(10001.0f) / std::log(65536.0f);
    int inside = 0, lit = 0;
    for (float y : {-4.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f}) {
        const QPoint p = Project({x, y, zTop * 0.6f}).toPoint();
        if (!image.rect().adjusted(12, 12, -12, -12).contains(p))
            continue;
        ++inside;
        lit += CountNonBackground(image, black, QRect(p - QPoint(12, 12), QSize(25, 25))) > 0;
    }
    EXPECT_GE(inside, 3);
    EXPECT_EQ(lit, inside);
    // The flat ground away from the ridge is background (its faces turn away from this camera),
    // and so are the corners above the horizon.
    const QPointF ground = Project({-6.0f, 0.0f, 0.0f});
    EXPECT_EQ(CountNonBackground(image, black, QRect(ground.toPoint() - QPoint(10, 10), QSize(21, 21))), 0);
    EXPECT_EQ(CountNonBackground(image, black, QRect(0, 0, 40, 40)), 0);
    EXPECT_EQ(CountNonBackground(image, black, QRect(image.width() - 40, 0, 40, 40)), 0);
}

TEST_F(FFT3DViewTest, CameraKeysMoveThePictureTheirWay)
{
    m_view->Settings().m_bIsFreqLinear = true;
    SelectTone(kN * 30);
    const QRgb black = qRgb(0, 0, 0);
    const QRect all(0, 0, 10000, 10000);
    const QPointF start = Centroid(Frame(), black, all);
    ASSERT_GE(start.x(), 0);
    struct Case { int nQtKey; double dx, dy; };   // expected sign of the picture's motion
    for (const Case& c : {Case{Qt::Key_Right, -1, 0}, Case{Qt::Key_Left, 1, 0}, Case{Qt::Key_Up, 0, 1},
                          Case{Qt::Key_Down, 0, -1}}) {
        const QPointF before = Centroid(Frame(), black, all);
        for (int i = 0; i < 5; ++i) {
            QKeyEvent down(QEvent::KeyPress, c.nQtKey, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(m_view, &down);
        }
        QKeyEvent up(QEvent::KeyRelease, c.nQtKey, Qt::NoModifier);
        QApplication::sendEvent(m_view, &up);
        const QPointF after = Centroid(Frame(), black, all);
        if (c.dx != 0) {
            EXPECT_GT((after.x() - before.x()) * c.dx, 3.0) << c.nQtKey;
        }
        if (c.dy != 0) {
            EXPECT_GT((after.y() - before.y()) * c.dy, 3.0) << c.nQtKey;
        }
        EXPECT_EQ(m_view->KeysDown()[HostKeys::VirtualKey(c.nQtKey, false)], 0);
    }
    // "Zurücksetzen" puts the camera back: the same picture as at the start after the next rows.
    m_view->ResetView();
    EXPECT_FALSE(m_view->Landscape().Visible());
    const D3DMatrix start3 = D3D::LookAtLH({-4, 5, 3}, {0, -5, 0}, {0, 0, 1});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(m_view->ViewMatrix().At(r, c), start3.At(r, c));
}

TEST_F(FFT3DViewTest, ResizeRemakesTheSurfaceAndKeepsTheGrid)
{
    m_view->Settings().m_bIsFreqLinear = true;
    SelectTone(kN * 30);
    const std::vector<LandscapeVertex> before = m_view->Landscape().Vertices();
    const int resets = m_view->DeviceResets();
    const QImage small = Frame();
    m_frame->resize(1300, 950);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    const QImage big = Frame();
    EXPECT_EQ(m_view->DeviceResets(), resets + 1);
    EXPECT_GT(big.width(), small.width());
    // Nothing recomputed: the same vertices, drawn again.
    const std::vector<LandscapeVertex>& after = m_view->Landscape().Vertices();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::memcmp(after.data(), before.data(), before.size() * sizeof(LandscapeVertex)), 0);
    EXPECT_GT(CountNonBackground(big, qRgb(0, 0, 0), big.rect()), 100);
    // The same client size again does not reset.
    m_frame->resize(1300, 950);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(m_view->DeviceResets(), resets + 1);
}

TEST_F(FFT3DViewTest, SelectionLengthDecidesBetweenStatusTextAndRows)
{
    // Empty before any sound: the window says what to do; the status text replaces that hint.
    Frame();
    EXPECT_TRUE(m_view->OverlayHint().contains(QStringLiteral("Strg+O"))) << m_view->OverlayHint().toStdString();
    SelectTone(kN);
    Frame();
    EXPECT_TRUE(m_view->OverlayHint().isEmpty());
    EXPECT_EQ(m_view->Status(), QStringLiteral("Keine Netzdarstellung aktiv, da zu wenig \nDatenpunkte markiert "
                                               "sind.\n\nNumPts < FFTPts"));
    EXPECT_FALSE(m_view->Landscape().Visible());
    // N + 1 samples: one written row, the block at 0.
    SelectTone(kN + 1);
    EXPECT_TRUE(m_view->Status().isEmpty());
    EXPECT_EQ(m_view->Landscape().m_nRowCount, 2);
    const CLandscape& l = m_view->Landscape();
    float highest = 0;
    for (int c = 0; c < l.m_nRowPoints; ++c)
        highest = std::max(highest, l.Vertices()[static_cast<size_t>(c)].z);
    EXPECT_GT(highest, 1.0f);
    for (int c = 0; c < l.m_nRowPoints; ++c)
        EXPECT_EQ(l.Vertices()[static_cast<size_t>(l.m_nRowPoints + c)].z, 0.0f);
    EXPECT_FALSE(g_bComputing);
}

TEST_F(FFT3DViewTest, EveryLiveBlockIsOneRowHoweverFewFramesAreDrawn)
{
    SelectTone(kN * 4);
    const int rows = m_view->Landscape().m_nRowCount;
    g_bListening = true;
    // Three blocks before the next frame: three rows, the newest in front.
    for (double level : {100.0, 200.0, 3000.0}) {
        std::vector<double> block(kN);
        for (int i = 0; i < kN; ++i)
            block[static_cast<size_t>(i)] = level * std::sin(2 * std::numbers::pi * kToneBin * i / kN);
        m_doc->OnCaptureBlock(block, QString());
    }
    EXPECT_FALSE(m_view->UpdatePending());
    EXPECT_EQ(m_view->Landscape().m_nRowCount, rows + 3);
    const CLandscape& l = m_view->Landscape();
    auto highest = [&](int r) {
        float z = 0;
        for (int c = 0; c < l.m_nRowPoints; ++c)
            z = std::max(z, l.Vertices()[static_cast<size_t>(r * l.m_nRowPoints + c)].z);
        return z;
    };
    EXPECT_GT(highest(0), highest(1));
    EXPECT_GT(highest(1), highest(2));
    // A redraw or another update without a new block adds nothing.
    Frame();
    m_doc->UpdateAllViews(kHintRefresh);
    Frame();
    EXPECT_EQ(m_view->Landscape().m_nRowCount, rows + 3);
    g_bListening = false;
    // Playback starting puts the landscape back: hidden, camera at its start, the next block shows it again.
    m_view->PressKey(HostKeys::kUp);
    g_bPlaying = true;
    m_doc->UpdateAllViews(kHintPlayStarted);
    EXPECT_EQ(m_view->Landscape().m_nRowCount, 0);
    m_doc->OnPlayPosition(0);
    EXPECT_EQ(m_view->Landscape().m_nRowCount, 1);
    EXPECT_NEAR(m_view->ViewMatrix().At(3, 1), D3D::LookAtLH({-4, 5, 3}, {0, -5, 0}, {0, 0, 1}).At(3, 1), 1e-4f);
}

TEST_F(FFT3DViewTest, ControlsOfTheDialogBar)
{
    SelectTone(kN * 8);
    ASSERT_TRUE(m_view->Landscape().Visible());
    // Amplitude "Lin": hidden until the next row; the grid stays.
    m_frame->Control<QRadioButton>(1071)->click();
    EXPECT_TRUE(m_view->Settings().m_bIsAmpLinear);
    EXPECT_FALSE(m_view->Landscape().Visible());
    EXPECT_FALSE(m_view->Landscape().m_bNeedMesh);
    // Frequency "Lin", "Breite", "Präzision", Hz and kHz ask for a new grid.
    // (The frequency axis asks for no live row; the others do.)
    struct Case { std::function<void()> act; std::function<bool()> took; bool bUpdate; };
    const Case cases[] = {
        {[&] { m_frame->Control<QRadioButton>(1073)->click(); }, [&] { return m_view->Settings().m_bIsFreqLinear; },
         false},
        {[&] { m_frame->Control<QSlider>(1100)->setValue(4); }, [&] { return m_view->Settings().m_nBreite == 4; }, true},
        {[&] { m_frame->Control<QSpinBox>(1097)->setValue(0); },
         [&] { return m_view->Settings().m_fEpsilon == 0.0f; }, true},
        {[&] { m_frame->Control<QSpinBox>(1068)->setValue(50); },
         [&] { return m_view->Settings().m_nBottomCutHz == 50; }, true},
        {[&] { m_frame->Control<QSpinBox>(1069)->setValue(8); }, [&] { return m_view->Settings().m_nTopCutkHz == 8; },
         true},
    };
    for (const Case& c : cases) {
        Frame();   // the pending row of the case before is taken
        c.act();
        EXPECT_TRUE(c.took());
        EXPECT_TRUE(m_view->Landscape().m_bNeedMesh);
        EXPECT_FALSE(m_view->Landscape().Visible());
        EXPECT_EQ(m_view->UpdatePending(), c.bUpdate);
    }
    // "Breite" while nothing plays: a flat grid of the new width from the current spectrum.
    m_doc->ComputeSpectrum(kN);
    Frame();
    ASSERT_TRUE(m_view->Landscape().Visible());
    EXPECT_FLOAT_EQ(m_view->Landscape().Vertices()[0].x, 4.0f);
    // "Gitter" / "Flächen".
    m_frame->Control<QRadioButton>(1092)->click();
    EXPECT_TRUE(m_view->Settings().m_bIsWire);
    m_frame->Control<QRadioButton>(1091)->click();
    EXPECT_FALSE(m_view->Settings().m_bIsWire);
}

TEST_F(FFT3DViewTest, ColourDialogsChangeOnlyOnOk)
{
    const CFFT3DSettings before = m_view->Settings();
    m_ui.QueueColourCancel();
    m_ui.QueueColourCancel();
    m_frame->Control<QAbstractButton>(1042)->click();
    m_frame->Control<QAbstractButton>(1043)->click();
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::ChooseColour).size(), 2u);
    EXPECT_EQ(m_view->DataColour(), MakeColour(255, 0, 0));
    EXPECT_EQ(m_view->BackColour(), MakeColour(0, 0, 0));
    EXPECT_EQ(m_view->Settings().m_bIsBunt, before.m_bIsBunt);
    EXPECT_EQ(m_view->Settings().m_clrBackBuffer, before.m_clrBackBuffer);
    EXPECT_TRUE(m_frame->Control<QRadioButton>(1040)->isChecked());

    // "Hintergrund" on OK: the clear colour and the inverse text colour.
    m_ui.QueueColour(MakeColour(0, 0, 200));
    m_frame->Control<QAbstractButton>(1043)->click();
    EXPECT_EQ(m_view->Settings().m_clrBackBuffer, 0xFF0000C8u);
    EXPECT_EQ(m_view->TextColour(), MakeColour(255, 255, 55));
    EXPECT_EQ(Frame().pixel(5, 5), qRgb(0, 0, 200));
    // "Daten" on OK: "Fest" with the colour chosen.
    m_ui.QueueColour(MakeColour(0, 255, 0));
    m_frame->Control<QAbstractButton>(1042)->click();
    EXPECT_FALSE(m_view->Settings().m_bIsBunt);
    EXPECT_TRUE(m_frame->Control<QRadioButton>(1041)->isChecked());
    EXPECT_EQ(m_view->DataColour(), MakeColour(0, 255, 0));
}

TEST_F(FFT3DViewTest, HostCommandsAndPictureSaving)
{
    SelectTone(kN * 8);
    // Ctrl+H shows the help overlay: text appears at the top left.
    const QImage plain = Frame();
    EXPECT_TRUE(m_view->OnHostCommand(Res::kCmd3DHelp));
    EXPECT_TRUE(m_view->ShowHelp());
    const QImage help = Frame();
    EXPECT_EQ(CountNonBackground(plain, qRgb(0, 0, 0), QRect(20, 60, 150, 200)), 0);
    EXPECT_GT(CountNonBackground(help, qRgb(0, 0, 0), QRect(20, 60, 150, 200)), 50);
    EXPECT_TRUE(m_view->FrameStats().contains(QStringLiteral("fps (")));
    // Enter stops the frame updates: keys no longer move the camera.
    EXPECT_TRUE(m_view->OnHostCommand(Res::kCmd3DEnter));
    EXPECT_FALSE(m_view->FrameMoving());
    const D3DMatrix still = m_view->ViewMatrix();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(m_view, &down);
    EXPECT_FLOAT_EQ(m_view->ViewMatrix().At(3, 1), still.At(3, 1));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(m_view, &up);
    m_view->OnHostCommand(Res::kCmd3DEnter);

    // Save with the DDS filter and a name ending in ".bmp": the name decides, a BMP file.
    QTemporaryDir dir;
    const QString bmpName = dir.filePath(QStringLiteral("bild.bmp"));
    m_ui.QueueFile(bmpName, 2);
    EXPECT_TRUE(m_view->OnHostCommand(Res::kCmdSavePicture));
    const auto saves = m_ui.CallsOf(UiCallKind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].m_fileRequest.m_strTitle, QStringLiteral("Speichert diese FFT3D Ansicht..."));
    const QImage saved(bmpName, "BMP");
    EXPECT_EQ(saved.size(), Frame().size());
    // A name without an extension of ours gets the filter's format and extension.
    m_ui.QueueFile(dir.filePath(QStringLiteral("bild2")), 2);
    m_view->OnHostCommand(Res::kCmdSavePicture);
    QFile file(dir.filePath(QStringLiteral("bild2.dds")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("DDS "));
    EXPECT_EQ(m_view->ExportInfo().m_strHelpPage,
              QStringLiteral("html/DreidimensionaleFouriertransformationsdarstellung.html"));
}

TEST(FFT3DViewNoOpenGLTest, UnusableOpenGLNamesBothWindowsAndAsksToCloseThem)
{
    ResetProgramFlags();
    ScriptedUiServices ui;
    SetUiServices(&ui);
    CTonaroDoc doc;
    doc.OnNewDocument();
    D3DHost::SetMinimumVersion(99, 0);   // as an old driver would
    {
        QWidget frame;
        frame.resize(400, 300);
        auto* view = new CFFT3DView(&doc, &frame);
        view->resize(300, 300);
        frame.show();
        for (int i = 0; i < 50 && !view->IsFailed(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(view->IsFailed());
        EXPECT_FALSE(view->IsReady());
        EXPECT_TRUE(doc.m_bClose3DRequest);
        const QStringList texts = ui.MessageTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[0].contains(QStringLiteral("mindestens OpenGL 99.0")));
        EXPECT_TRUE(texts[1].contains(QStringLiteral("'Rekonstruktion' und '3D FFT'")));
        EXPECT_EQ(ui.CallsOf(UiCallKind::MessageBox)[0].m_strCaption, QStringLiteral("3D FFT"));
        // Commands do nothing on a failed host.
        view->RenderFrame();
        view->ResetView();
    }
    D3DHost::SetMinimumVersion(2, 1);
    SetUiServices(nullptr);
}

} // namespace

namespace {

TEST_F(FFT3DViewTest, EscDuringABuildStopsAfterTheCurrentRow)
{
    // Esc arrives while the build takes its first pending event.
    QTimer::singleShot(0, [] { g_bAbort = true; });
    SelectTone(kN * 40);
    const CLandscape& l = m_view->Landscape();
    EXPECT_EQ(l.m_nRowCount, 2);   // the shown row and the first written one stay
    EXPECT_TRUE(l.Visible());
    EXPECT_FALSE(g_bAbort);
    EXPECT_FALSE(g_bComputing);
}

TEST_F(FFT3DViewTest, ClosingTheWindowDuringABuildEndsTheBuild)
{
    QTimer::singleShot(0, [this] {
        m_frame.reset();
        m_view = nullptr;
    });
    SelectTone(kN * 40);
    EXPECT_EQ(m_view, nullptr);
    EXPECT_FALSE(g_bComputing);
    EXPECT_FALSE(g_bAbort);
    // The document goes on without the window.
    m_doc->SelectRange(0, kN * 2);
    EXPECT_EQ(m_doc->m_aSignal.size(), static_cast<size_t>(kN * 2));
}

TEST_F(FFT3DViewTest, NewSelectionOrRemovalDuringABuild)
{
    // A new selection arriving during a build: the build starts again on it.
    QTimer::singleShot(0, [this] { m_doc->SelectRange(0, kN); });
    SelectTone(kN * 40);
    EXPECT_TRUE(m_view->Status().startsWith(QStringLiteral("Keine Netzdarstellung aktiv")));
    EXPECT_FALSE(m_view->Landscape().Visible());
    // The sound removed during a build: the build stops and the landscape is hidden.
    QTimer::singleShot(0, [this] { m_doc->RemoveWave(); });
    SelectTone(kN * 40);
    EXPECT_FALSE(m_view->Landscape().Visible());
    EXPECT_FALSE(g_bComputing);
}

TEST_F(FFT3DViewTest, LiveRowThatCannotMakeAGridSaysSoAfterTheFrame)
{
    // More than 20000 points a row (N = 65536, every bin kept) leave no triangle.
    m_view->Settings().m_fEpsilon = 0.0f;
    m_view->Settings().m_nTopCutkHz = 22;
    m_doc->m_nNumFFTPoints = 65536;
    m_doc->m_nSampleRate = 44100;
    m_doc->m_aSpectrum.assign(65536 / 2 + 1, 100.0);
    g_bListening = true;
    ++m_doc->m_nLiveBlocks;   // the spectrum of a new block
    m_doc->UpdateAllViews(kHintRefresh);
    Frame();
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());   // not from within the block's update nor the frame
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(m_ui.MessageTexts(), QStringList{QStringLiteral("Netzerstellung misslungen, bitte erneut versuchen.")});
    EXPECT_FALSE(m_view->Landscape().Visible());
}

TEST_F(FFT3DViewTest, LongSelectionIsCoveredToItsEnd)
{
    // Longer than the document analyses: the tone changes after 560000 samples, beyond its analysed start.
    const int nSamples = CTonaroDoc::kMaxAnalysisPoints + 80000;
    m_view->Settings().m_bIsFreqLinear = true;
    Load(Pcm16(nSamples, [](int i) {
        const int bin = i < 560000 ? kToneBin : 2 * kToneBin;
        return static_cast<int>(20000 * std::sin(2 * std::numbers::pi * bin * i / kN));
    }), 16, kRate);
    m_doc->SelectRange(0, nSamples);
    ASSERT_LT(m_doc->m_aSignal.size(), static_cast<size_t>(nSamples));
    const CLandscape& l = m_view->Landscape();
    ASSERT_TRUE(l.Visible());
    auto ridge = [&](int r) {
        int best = 0;
        for (int c = 1; c < l.m_nRowPoints; ++c)
            if (l.Vertices()[static_cast<size_t>(r * l.m_nRowPoints + c)].z >
                l.Vertices()[static_cast<size_t>(r * l.m_nRowPoints + best)].z)
                best = c;
        return best;
    };
    // The newest row (the end of the selection) has the higher tone, an old one the first.
    EXPECT_GT(ridge(0), ridge(l.Rows() / 2) + 10);
    EXPECT_GT(ridge(l.Rows() / 2), 0);
}

TEST_F(FFT3DViewTest, ASelectionBeyondSampleTwoToThe31OfAnEightBitSound)
{
    // Past 2^31 samples of an 8-bit sound a 32-bit sample number turns negative.
    // The selection is longer than the document's analysis block, so the rows
    // are read from the sound itself.
    constexpr int64_t kStart = 2'150'000'000;
    constexpr int kLength = 600'000;
    const double dHz = kToneBin * static_cast<double>(kRate) / kN;
    std::vector<uint8_t> raw = HostileFiles::LongEightBitTone(kStart + kLength + 1000, kStart, kLength, dHz);
    if (raw.empty())
        GTEST_SKIP() << "2.2 GB of memory for the long sound are not available";
    Load(std::move(raw), 8, kRate);
    m_doc->SelectRange(kStart, kStart + kLength);
    ASSERT_TRUE(m_view->Landscape().Visible());
    const std::vector<LandscapeVertex> far = m_view->Landscape().Vertices();
    // The same samples at the start of a short sound make the same landscape.
    Load(HostileFiles::LongEightBitTone(kLength + 1000, 0, kLength, dHz), 8, kRate);
    m_doc->SelectRange(0, kLength);
    const std::vector<LandscapeVertex>& near = m_view->Landscape().Vertices();
    ASSERT_EQ(far.size(), near.size());
    for (size_t i = 0; i < far.size(); ++i)
        ASSERT_TRUE(far[i].x == near[i].x && far[i].y == near[i].y && far[i].z == near[i].z) << i;
    EXPECT_GT(far.size(), 1000u);
}

TEST_F(FFT3DViewTest, GraphicsSettingsOfferWhatOpenGLReports)
{
    const GraphicsDevice& device = m_view->Device();
    EXPECT_FALSE(device.m_strAdapter.isEmpty());
    EXPECT_TRUE(device.m_strVersion.startsWith(QStringLiteral("OpenGL ")));
    EXPECT_TRUE(m_view->DeviceStats().startsWith(device.m_strDescription));
    SelectTone(kN * 4);
    // The dialog lists the adapter, the renderer and the multisample choices; "Abbrechen" changes nothing.
    QStringList offered;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einstellungen der Grafikkarte"));
        auto* samples = dialog->findChild<QComboBox*>(QStringLiteral("c1052"));
        for (int i = 0; i < samples->count(); ++i)
            offered << samples->itemText(i);
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("c1050"))->currentText(), device.m_strAdapter);
        dialog->reject();
    });
    const int resets = m_view->DeviceResets();
    m_view->OnHostCommand(Res::kCmdGraphicsDevice);
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), QStringLiteral("none"));
    EXPECT_EQ(offered.size(), 1 + static_cast<int>(device.m_anSamples.size()));
    EXPECT_TRUE(m_view->IsReady());
    if (device.m_anSamples.empty())
        return;
    // A multisample choice remakes the surface; the grid stays and is drawn again.
    QTimer::singleShot(200, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* samples = dialog->findChild<QComboBox*>(QStringLiteral("c1052"));
        samples->setCurrentIndex(samples->count() - 1);
        dialog->accept();
    });
    m_view->OnHostCommand(Res::kCmdGraphicsDevice);
    EXPECT_EQ(m_view->Device().m_nSamples, device.m_anSamples.back());
    EXPECT_EQ(m_view->DeviceResets(), resets);
    EXPECT_TRUE(m_view->IsReady());
    EXPECT_TRUE(m_view->FrameStats().contains(QStringLiteral("x Multisample)")));
    EXPECT_GT(CountNonBackground(Frame(), qRgb(0, 0, 0), QRect(0, 0, 10000, 10000)), 100);
}

TEST_F(FFT3DViewTest, CopyPutsTheWindowPixelsOnTheClipboard)
{
    m_view->Settings().m_bIsFreqLinear = true;
    SelectTone(kN * 8);
    const QImage shown = Frame();
    ASSERT_TRUE(ViewExport::CopyPicture(*m_view));
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), shown.size());
    EXPECT_EQ(CountNonBackground(copied, qRgb(0, 0, 0), copied.rect()),
              CountNonBackground(shown, qRgb(0, 0, 0), shown.rect()));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->data(ViewExport::kEmfMimeType).isEmpty());
}

using FakeViewHost = RecordingViewHost;

TEST(FFT3DViewProfileTest, SettingsComeFromAndGoBackToTheProfile)
{
    ResetProgramFlags();
    ScriptedUiServices ui;
    SetUiServices(&ui);
    FakeViewHost host;
    CProfileSettings& p = host.m_settings;
    p.Ini3DFFTSchrittweite = 0.1f;
    p.Ini3DFFTBottomCutHz = 30;
    p.Ini3DFFTTopCutkHz = 7;
    p.Ini3DFFTBreite = 12;
    p.Ini3DFFTEpsilon = 0.03f;
    p.Ini3DFFTbIsBunt = 1;
    p.Ini3DFFTbIsWire = 1;
    p.Ini3DFFTSizePts = 1.5f;
    p.Ini3DFFTTau = 4;
    SetViewHost(&host);
    CTonaroDoc doc;
    doc.OnNewDocument();
    {
        QWidget frame;
        auto* bar = new QWidget(&frame);
        BuildBar166(bar);
        auto* view = new CFFT3DView(&doc, &frame);
        EXPECT_EQ(host.m_nCommand, Res::kCmdRaiseFFT3D);
        EXPECT_EQ(host.m_strEntry, QStringLiteral("3D-FFT"));
        // The bar shows the profile's values.
        EXPECT_EQ(bar->findChild<QSpinBox*>(QStringLiteral("c1097"))->value(), 3);
        EXPECT_EQ(bar->findChild<QSpinBox*>(QStringLiteral("c1068"))->value(), 30);
        EXPECT_EQ(bar->findChild<QSlider*>(QStringLiteral("c1100"))->value(), 12);
        EXPECT_TRUE(bar->findChild<QRadioButton*>(QStringLiteral("c1092"))->isChecked());
        bar->findChild<QSpinBox*>(QStringLiteral("c1069"))->setValue(9);
        EXPECT_EQ(view->Settings().m_nTopCutkHz, 9);
    }
    EXPECT_EQ(host.m_nCommand, 0);
    EXPECT_EQ(p.Ini3DFFTTopCutkHz, 9);
    EXPECT_FLOAT_EQ(p.Ini3DFFTSchrittweite, 0.1f);
    EXPECT_FLOAT_EQ(p.Ini3DFFTSizePts, 1.5f);   // handed back unchanged
    EXPECT_EQ(p.Ini3DFFTTau, 4);
    EXPECT_EQ(doc.m_pFFT3DFrame, nullptr);
    SetViewHost(nullptr);
    SetUiServices(nullptr);
}

} // namespace
