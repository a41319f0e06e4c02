// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The time-series window as a widget with its real dialog bar: the controls
// and the settings handed to and from the profile, the page switches, the
// question about too wide curves, the updates it reacts to, the constant
// selection, its export services, and a screenshot of each page.
#include "DialogBarForm.h"
#include "ProfileSettings.h"
#include "RecordingCanvas.h"
#include "RecordingViewHost.h"
#include "ViewHost.h"
#include "ZeitreiheView.h"
#include "resource_ids.h"

#include "../ViewFixture.h"

#include <QFile>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cmath>

namespace {

using FakeHost = RecordingViewHost;

// The frame's content: the view on the left, dialog bar 177 built from its form on the right.
class Frame : public QWidget {
public:
    Frame()
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pBar = MakeDialogBar177(this);
        layout->addWidget(m_pBar);
    }
    void SetView(QWidget* pView) { static_cast<QHBoxLayout*>(layout())->insertWidget(0, pView, 1); }
    template <class T>
    T* Control(int nId) const
    {
        return m_pBar->findChild<T*>(QStringLiteral("c%1").arg(nId));
    }
    QWidget* m_pBar;
};

class ZeitreiheViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetViewHost(&m_host);
        CProfileSettings& p = m_host.m_settings;
        p.IniZeitreiheKorrCount = 3;
        p.IniZeitreihePartitions = 16;
        p.IniZeitreiheCorrlength = 50;
        p.IniZeitreiheWhatIs = 0;
    }
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        ViewTest::TearDown();
    }
    void Open(int nPage = 0)
    {
        m_host.m_settings.IniZeitreiheWhatIs = nPage;
        m_frame = std::make_unique<Frame>();
        m_view = new CZeitreiheView(m_doc.get(), m_frame.get());
        m_frame->SetView(m_view);
        m_frame->resize(900, 400);
        m_frame->show();
        QApplication::processEvents();
        m_doc->m_pZeitreiheFrame = m_frame.get();
    }
    // A selection as the wave view makes one.
    void Select(int nStart, int nEnd)
    {
        m_doc->SelectRange(nStart, nEnd);
        g_bSelectionChanged = false;
    }
    bool Hidden(int nId) const { return m_frame->Control<QWidget>(nId)->isHidden(); }
    static int Sine(int i) { return static_cast<int>(std::lround(12000.0 * std::sin(i * 0.05) + 3000.0 * std::sin(i * 0.31))); }

    FakeHost m_host;
    std::unique_ptr<Frame> m_frame;
    CZeitreiheView* m_view = nullptr;
};

} // namespace

TEST_F(ZeitreiheViewTest, ControlsShowTheProfileAndHandItBack)
{
    m_host.m_settings.IniZeitreihePartitions = 0;   // a missing key
    // An analysis block longer than the FFT size: the functions have one lag per FFT point.
    m_doc->m_aSignal.resize(static_cast<std::size_t>(m_doc->m_nNumFFTPoints) + 500);
    for (std::size_t i = 0; i < m_doc->m_aSignal.size(); ++i)
        m_doc->m_aSignal[i] = Sine(static_cast<int>(i));
    Open(2);
    EXPECT_EQ(m_host.m_nCommand, Res::kCmdRaiseZeitreihe);
    EXPECT_EQ(m_host.m_strEntry, QStringLiteral("Zeitreihe"));
    EXPECT_TRUE(m_frame->Control<QRadioButton>(1163)->isChecked());
    EXPECT_FALSE(m_frame->Control<QRadioButton>(1160)->isChecked());
    EXPECT_EQ(m_frame->Control<QSpinBox>(1229)->value(), 3);
    EXPECT_EQ(m_frame->Control<QSpinBox>(1171)->value(), 2);
    EXPECT_EQ(m_frame->Control<QSpinBox>(1169)->value(), 50);
    EXPECT_EQ(m_frame->Control<QSlider>(1231)->value(), 1);
    // The functions for the starting count exist before page 1 is shown.
    EXPECT_EQ(m_doc->m_aAutocorr[3].size(), static_cast<std::size_t>(m_doc->m_nNumFFTPoints));

    const struct {
        int radio;
        std::vector<int> shown, hidden;
    } pages[] = {
        {1160, {1231}, {1229, 1232, 1171, 1233, 1169, 1234}},
        {1161, {1229, 1232, 1231}, {1171, 1233, 1169, 1234}},
        {1163, {1171, 1233, 1169, 1234, 1231}, {1229, 1232}},
    };
    for (const auto& page : pages) {
        m_frame->Control<QRadioButton>(page.radio)->click();
        for (int id : page.shown)
            EXPECT_FALSE(Hidden(id)) << page.radio << " " << id;
        for (int id : page.hidden)
            EXPECT_TRUE(Hidden(id)) << page.radio << " " << id;
    }
    m_frame->Control<QRadioButton>(1161)->click();
    EXPECT_EQ(m_view->Plot().Mode(), 1);

    // The count is computed and written to the profile at once.
    m_frame->Control<QSpinBox>(1229)->setValue(5);
    EXPECT_EQ(m_host.m_settings.IniZeitreiheKorrCount, 5);
    EXPECT_EQ(m_doc->m_aAutocorr[5].size(), static_cast<std::size_t>(m_doc->m_nNumFFTPoints));
    EXPECT_EQ(m_view->Plot().StripCount(), 5);

    m_frame->Control<QSpinBox>(1169)->setValue(20);
    m_frame.reset();
    EXPECT_EQ(m_host.m_settings.IniZeitreiheWhatIs, 1);
    EXPECT_EQ(m_host.m_settings.IniZeitreihePartitions, 2);
    EXPECT_EQ(m_host.m_settings.IniZeitreiheCorrlength, 20);
    EXPECT_EQ(m_host.m_nCommand, 0);
    EXPECT_EQ(m_doc->m_pZeitreiheFrame, nullptr);
}

TEST_F(ZeitreiheViewTest, TooWideCurveIsSimplifiedOnceWithoutAQuestion)
{
    Load(Pcm16(300000, Sine));
    Open(0);
    m_doc->SelectRange(0, 4000);   // narrow enough: drawn point by point
    EXPECT_DOUBLE_EQ(m_view->Plot().Zoom(), 1.0);
    EXPECT_EQ(m_view->LoadAnswer(), IDNO);
    m_doc->SelectRange(0, 100000);
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::MessageBox).empty());
    EXPECT_DOUBLE_EQ(m_view->Plot().Zoom(), 0.05);
    EXPECT_EQ(m_frame->Control<QSlider>(1231)->value(), -20);
    EXPECT_EQ(m_view->Plot().PageWidth(*m_doc), 5000);
    EXPECT_EQ(m_view->LoadAnswer(), IDYES);
    EXPECT_EQ(m_view->Plot().SeriesPoints().size(), 5000u);
    // The scroll bar that came with the wide curve took its height from the page.
    QApplication::processEvents();
    ASSERT_TRUE(m_view->horizontalScrollBar()->isVisible());
    RecordingCanvas dc(m_view->PictureSize());
    m_view->DrawPicture(dc, false);
    const auto middle = dc.HorizontalAt(m_view->viewport()->height() / 2);
    ASSERT_FALSE(middle.empty());
    EXPECT_EQ(middle.back().m_pen.m_clrColour, kWhite);

    // Once simplified, the zoom the user then sets stays for wider selections.
    m_frame->Control<QSlider>(1231)->setValue(2);
    m_doc->SelectRange(0, 200000);
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::MessageBox).empty());
    EXPECT_EQ(m_view->Plot().PageWidth(*m_doc), 400000);
    EXPECT_EQ(m_view->horizontalScrollBar()->maximum(), 400000 - m_view->viewport()->width());
}

TEST_F(ZeitreiheViewTest, RedrawsOnTheDocumentsRefreshAndEmptiesWhenTheSoundGoes)
{
    Load(Pcm16(20000, Sine));
    Open(1);
    Select(0, 4000);
    m_doc->UpdateAllViews(kHintRefresh);
    ASSERT_EQ(m_view->Plot().StripCount(), 3);
    const std::vector<CanvasPoint> before = m_view->Plot().AutoCorrPoints();

    // Other hints leave the page alone; a refresh computes the functions again.
    m_doc->m_aSignal.assign(4000, 0.0);
    m_view->OnUpdate(kHintPlayStarted);
    EXPECT_EQ(m_view->Plot().AutoCorrPoints(), before);
    m_view->OnUpdate(kHintRefresh);
    EXPECT_NE(m_view->Plot().AutoCorrPoints(), before);
    EXPECT_DOUBLE_EQ(m_doc->m_aAutocorr[0][0], 0.0);

    m_view->OnUpdate(kHintRemoving);
    EXPECT_TRUE(m_view->Plot().AutoCorrPoints().empty());

    // Switching to page 1 after a new selection shows that selection's functions.
    m_frame->Control<QRadioButton>(1160)->click();
    Select(4000, 8000);
    m_frame->Control<QRadioButton>(1161)->click();
    EXPECT_GT(m_doc->m_aAutocorr[0][0], 0.0);
}

TEST_F(ZeitreiheViewTest, ConstantSelectionReportsOnceAndShowsNoEntropy)
{
    Load(Pcm16(5000, [](int) { return 1200; }));
    Open(2);
    m_doc->SelectRange(0, 1000);
    const auto boxes = m_ui.CallsOf(UiCallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].m_strText.startsWith(QStringLiteral("rescale_data: data ranges = Null.")));
    EXPECT_TRUE(g_bAbort);
    EXPECT_EQ(m_view->Plot().Mutual().Entropy(), 0.0);
    // Repainting the window does not compute (and complain) again.
    m_view->viewport()->repaint();
    m_view->Picture();
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 1u);
    RecordingCanvas dc(m_view->PictureSize());
    m_view->DrawPicture(dc, false);
    EXPECT_TRUE(dc.FindText(QStringLiteral("Shannon Entropie: 0,0000")));
    EXPECT_TRUE(dc.FindText(QStringLiteral("1.Minimum: nicht gefunden")));
}

TEST_F(ZeitreiheViewTest, ExportOffersPicturesDataAndItsHelpPage)
{
    Load(Pcm16(20000, Sine));
    Open(2);
    Select(0, 3000);
    m_doc->UpdateAllViews(kHintRefresh);

    const ViewExportInfo info = m_view->ExportInfo();
    EXPECT_EQ(info.m_strHelpPage, QStringLiteral("html/Zeitreihendarstellung.html"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(TONARO_TEST_DATA "/../../resources/help/") + info.m_strHelpPage));
    EXPECT_EQ(info.m_strSaveTitle, QStringLiteral("Speichert Zeitreihe..."));
    EXPECT_EQ(info.m_strSaveImageTitle, QStringLiteral("Zeitreihe Abbild"));
    EXPECT_EQ(info.m_strCopyImageTitle, QStringLiteral("Zeitreihe Abbild"));
    EXPECT_TRUE(info.m_strDataMessage.startsWith(QStringLiteral("Daten der Zeitreihendarstellung wurden erfolgreich")));

    const QString data = m_view->DataText();
    EXPECT_TRUE(data.startsWith(QStringLiteral("Anzahl der Boxen je Partition:\t16\r\n")));
    EXPECT_TRUE(data.endsWith(QStringLiteral("Shannon Entropie:\t") +
                              CZeitreihePlot::EntropyText(m_view->Plot().Mutual().Entropy()).replace(u'.', u',') +
                              QStringLiteral("\r\n")));

    // Screen: black with white texts; clipboard copy: white with black lines and texts.
    const QImage& screen = m_view->Picture();
    EXPECT_EQ(screen.size(), m_view->viewport()->size());
    EXPECT_EQ(QColor(screen.pixel(screen.width() - 5, screen.height() - 5)), QColor(Qt::black));
    m_ui.ClearCalls();
    RecordingCanvas copy(m_view->PictureSize());
    m_view->DrawPicture(copy, true);
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::WaitCursorOn).size(), 1u);
    ASSERT_GE(copy.Count(CanvasRecordKind::FillRect), 1);
    EXPECT_EQ(copy.OfKind(CanvasRecordKind::FillRect)[0].m_brushArg.m_clrColour, kWhite);
    const int middle = m_view->viewport()->height() / 2;
    ASSERT_FALSE(copy.HorizontalAt(middle).empty());
    EXPECT_EQ(copy.HorizontalAt(middle).back().m_pen.m_clrColour, kBlack);
    EXPECT_EQ(copy.OfKind(CanvasRecordKind::DrawText)[0].m_state.m_clrText, kBlack);
    const QByteArray emf = ViewExport::EmfPicture(*m_view, info.m_strCopyImageTitle, true);
    const QString title = QStringLiteral("Zeitreihe Abbild");
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char*>(title.utf16()), title.size() * 2)));
    // The screen colours are untouched by the copy.
    RecordingCanvas again(m_view->PictureSize());
    m_view->DrawPicture(again, false);
    EXPECT_EQ(again.OfKind(CanvasRecordKind::FillRect)[0].m_brushArg.m_clrColour, kBlack);
}

// Each page over the shipped chord, written as zeitreihe-*.png to
// TONARO_SCREENSHOT_DIR when it is set (run under xvfb-run to refresh
// docs/screenshots), else to a temporary folder.
TEST_F(ZeitreiheViewTest, ScreenshotOfEachPageOverAChord)
{
    QTemporaryDir tmp;
    QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (out.isEmpty())
        out = tmp.path();
    ASSERT_EQ(m_doc->ReadWave(QStringLiteral(TONARO_TEST_DATA "/../../resources/samples/Beispiel-Akkord.wav")),
              CTonaroDoc::kReadOk);
    m_host.m_settings.IniZeitreiheCorrlength = 100;
    m_doc->m_nNumFFTPoints = 4096;
    Open(0);
    m_frame->resize(1200, 560);
    QApplication::processEvents();
    Select(22050, 22050 + 3000);
    m_doc->UpdateAllViews(kHintRefresh);
    const struct {
        int radio;
        const char* name;
    } pages[] = {{1160, "zeitreihe-kurve"}, {1161, "zeitreihe-autokorrelation"}, {1163, "zeitreihe-mutual-information"}};
    for (const auto& page : pages) {
        m_frame->Control<QRadioButton>(page.radio)->click();
        if (page.radio == 1160)
            m_frame->Control<QSlider>(1231)->setValue(-2);
        QApplication::processEvents();
        EXPECT_TRUE(m_frame->grab().save(out + QStringLiteral("/%1.png").arg(QLatin1String(page.name))));
    }
    EXPECT_FALSE(m_view->Plot().Mutual().Empty());
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 0u);
}
