// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The FFT window as a widget: its dialog bar's controls and their
// cross-effects, the "Aktuelle FFT" box, the tone in the top strip, the
// settings handed to and from the profile, and its export services.
#include "FFTView.h"
#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "RecordingViewHost.h"
#include "RiffWaveFile.h"
#include "ScriptedUiServices.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using FakeHost = RecordingViewHost;

// A stand-in for the frame's content: dialog bar 168 with controls named by their numbers.
class FakeFrame : public QWidget {
public:
    // Builds the widget tree the view searches for its controls by object name "c<id>"; SetUp
    // passes this frame to the view, and resetting the frame is what ends the view in these tests.
    FakeFrame()
    {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("c168"));
        auto* layout = new QVBoxLayout(bar);
        // Names each widget "c<id>" and puts it in the bar's layout, which reparents it to the
        // bar; Control() finds it by the same name however deep it sits.
        auto add = [&](QWidget* w, int nId) {
            w->setObjectName(QStringLiteral("c%1").arg(nId));
            layout->addWidget(w);
        };
        // Each edit and its spin are one spin box named after the edit.
        struct Spin { int id, spinId, lo, hi; };
        // Each spin box clamps to lo..hi, so a value set outside is cut back. For example, 1087
        // takes 0..15 and 1082 takes -99..0. The number of the separate spin control is kept in
        // the "spinId" property.
        for (const Spin s : {Spin{1068, 1070, 1, 999}, Spin{1069, 1077, 1, 100}, Spin{1082, 1088, -99, 0},
                             Spin{1083, 1089, -99, 0}, Spin{1087, 1090, 0, 15}, Spin{1094, 1095, 0, 50},
                             Spin{1096, 1097, 1, 50}}) {
            auto* box = new QSpinBox;
            box->setRange(s.lo, s.hi);
            box->setProperty("spinId", s.spinId);
            add(box, s.id);
        }
        // Each radio group in a widget of its own, as the group boxes of the bar.
        for (const auto& group : {std::vector<int>{1071, 1072}, {1073, 1074}, {1078, 1046, 1182}}) {
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            for (int id : group) {
                auto* r = new QRadioButton;
                r->setObjectName(QStringLiteral("c%1").arg(id));
                l->addWidget(r);
            }
            layout->addWidget(box);
        }
        // Check boxes are independent here. Any exclusion between 1177/1180 or 1085/1086 that the
        // tests expect has to come from the view.
        for (int id : {1171, 1180, 1181, 1177, 1084, 1085, 1086})
            add(new QCheckBox, id);
        auto* edit = new QLineEdit;
        edit->setEnabled(false);
        add(edit, 1076);
        // The comparison box: averaging, hold, list, remove, load, save, difference.
        for (int id : {1300, 1306})
            add(new QCheckBox, id);
        for (int id : {1301, 1303, 1304, 1305})
            add(new QPushButton, id);
        add(new QListWidget, 1302);
    }
    // Looks up a control by its number. It returns null when no child of type T carries the name
    // "c<id>".
    template <class T>
    T* Control(int nId) const
    {
        return findChild<T*>(QStringLiteral("c%1").arg(nId));
    }
};

class FFTViewTest : public ::testing::Test {
protected:
    // Flags, UI services, host and profile are set up before the view is built, because
    // construction copies the profile into the controls. For example, IniFFTBottomCutAmp -20 shows
    // as spin 1082 = -20.
    void SetUp() override
    {
        ResetProgramFlags();
        SetUiServices(&m_ui);
        SetViewHost(&m_host);
        CProfileSettings& p = m_host.m_settings;
        p.IniDokumentNumFFTPoints = 4096;
        p.IniFFTBottomCutHz = 20;
        p.IniFFTTopCutkHz = 20;
        p.IniFFTBottomCutAmp = -20;
        p.IniFFTTopCutAmp = -80;
        p.IniFFTDelay = 3;
        p.IniFFTMinAbstandMaxima = 10;
        p.IniFFTMinAbstandNachbarMin = 5;
        // Spline on with type 2 is what leaves box 1085 checked when the view opens.
        p.IniFFTbIsSpline = 1;
        p.IniFFTSplineTyp = 2;
        m_doc.OnNewDocument();
        m_doc.m_nSampleRate = 44100;
        // 513 bins is the spectrum of a 1024-point FFT (1024/2 + 1), all at level 10.
        m_doc.m_aSpectrum.assign(513, 10.0);
        m_frame = std::make_unique<FakeFrame>();
        // m_view is never deleted here; it goes with m_frame.
        m_view = new CFFTView(&m_doc, m_frame.get());
        // Picture() takes this 640x400 size, and the mouse coordinates below refer to it.
        m_view->resize(640, 400);
    }
    // The frame is destroyed first, while host and UI services are still installed, because the
    // view hands its settings back to the host as it ends.
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        SetUiServices(nullptr);
        ResetProgramFlags();
    }
    void Click(int nId) { m_frame->Control<QAbstractButton>(nId)->click(); }
    QSpinBox* Spin(int nId) { return m_frame->Control<QSpinBox>(nId); }
    // Builds the event with both local and global position and delivers it to the view
    // synchronously, so its effects are visible on return.
    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(p), m_view->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_view, &e);
    }

    // Records every UI call for CallsOf and answers file dialogs with paths given to QueueFile.
    ScriptedUiServices m_ui;
    FakeHost m_host;
    CTonaroDoc m_doc;
    std::unique_ptr<FakeFrame> m_frame;
    CFFTView* m_view = nullptr;
};

} // namespace

TEST_F(FFTViewTest, ControlsShowTheProfileAndHandItBackOnDestruction)
{
    EXPECT_EQ(m_host.m_nCommand, 32827);
    EXPECT_EQ(m_host.m_strEntry, QStringLiteral("FFT"));
    EXPECT_EQ(Spin(1082)->value(), -20);
    EXPECT_EQ(Spin(1083)->value(), -80);
    EXPECT_TRUE(m_frame->Control<QAbstractButton>(1072)->isChecked());
    EXPECT_TRUE(m_frame->Control<QAbstractButton>(1085)->isChecked());
    EXPECT_FALSE(Spin(1087)->isEnabled());
    EXPECT_EQ(m_view->CurrentFftText(), QStringLiteral("4096"));

    // A change made in a control only reaches the profile when the view ends: 10 here becomes
    // IniFFTTopCutkHz.
    Spin(1069)->setValue(10);
    m_frame.reset();
    EXPECT_EQ(m_host.m_settings.IniFFTTopCutkHz, 10);
    EXPECT_EQ(m_host.m_nCommand, 0);
    EXPECT_EQ(m_doc.m_pFFTFrame, nullptr);
}

TEST_F(FFTViewTest, LevelControlsPushEachOtherAndFollowTheAxisKind)
{
    Click(1071);   // "Lin"
    // Switching to linear amplitude moves the bottom level to -15, and switching back to log moves
    // it to 0.
    EXPECT_EQ(Spin(1082)->value(), -15);
    EXPECT_TRUE(m_view->Plot().Settings().m_bIsAmpLinear);
    Click(1072);   // "Log"
    EXPECT_EQ(Spin(1082)->value(), 0);

    Spin(1082)->setValue(-20);
    Spin(1083)->setValue(-10);
    // A top level of -10 pushes the bottom from -20 up to -5, keeping it 5 dB above the top. The
    // plot settings follow the spin.
    EXPECT_EQ(Spin(1082)->value(), -5);
    EXPECT_EQ(m_view->Plot().Settings().m_nBottomCutAmp, -5);
    Spin(1082)->setValue(-30);
    // The other way, a bottom of -30 pushes the top down to -35.
    EXPECT_EQ(Spin(1083)->value(), -35);
}

TEST_F(FFTViewTest, DelayPeakFindingAndCurveBoxesExcludeEachOther)
{
    Click(1180);   // "Verzögert"
    // The delay spin 1087 is enabled only while "Verzögert" is checked.
    EXPECT_TRUE(Spin(1087)->isEnabled());
    Click(1177);   // "ermitteln"
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1180)->isChecked());
    EXPECT_FALSE(Spin(1087)->isEnabled());
    Click(1180);
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1177)->isChecked());

    // Beta unchecks the other curve box and sets spline type 3. Clicking it again turns the spline
    // off with type 0.
    Click(1086);   // "Beta"
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1085)->isChecked());
    EXPECT_EQ(m_view->Plot().Settings().m_nSplineTyp, 3);
    Click(1086);
    EXPECT_FALSE(m_view->Plot().Settings().m_bIsSpline);
    EXPECT_EQ(m_view->Plot().Settings().m_nSplineTyp, 0);

    Click(1182);   // "Säulen"
    EXPECT_EQ(m_view->Plot().Settings().m_nDarstellung, 2);
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1078)->isChecked());
}

TEST_F(FFTViewTest, CurrentFftBoxFollowsLiveSizeAndSelection)
{
    m_doc.m_nNumFFTPoints = 8192;
    m_doc.m_nSpectrumPoints = 512;
    // A spectrum of one entry counts as none, so the box shows the chosen size m_nNumFFTPoints.
    m_doc.m_aSpectrum.assign(1, 0.0);   // no spectrum yet: the chosen size
    m_view->OnUpdate(kHintRefresh);
    EXPECT_EQ(m_view->CurrentFftText(), QStringLiteral("8192"));
    // After a changed selection, the box shows m_nSpectrumPoints instead.
    g_bSelectionChanged = true;
    m_view->OnUpdate(kHintSelection);
    EXPECT_EQ(m_view->CurrentFftText(), QStringLiteral("512"));
    // A later refresh keeps telling the size of the spectrum that is drawn.
    g_bSelectionChanged = false;
    // 16385 bins are shown as (16385 - 1) * 2 = 32768.
    m_doc.m_aSpectrum.assign(32768 / 2 + 1, 1.0);
    m_view->OnUpdate(kHintRefresh);
    EXPECT_EQ(m_view->CurrentFftText(), QStringLiteral("32768"));
}

TEST_F(FFTViewTest, DraggingInTheTopStripPlaysTheFrequencyUnderTheMouse)
{
    // Of these five events, only the move to (320,10) is expected to beep. The press, the move
    // below the strip, the move with the right button also held and the release must stay silent.
    Mouse(QEvent::MouseButtonPress, {300, 10}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {320, 10}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {320, 30}, Qt::NoButton, Qt::LeftButton);                    // below the strip
    Mouse(QEvent::MouseMove, {330, 10}, Qt::NoButton, Qt::LeftButton | Qt::RightButton); // not only the left
    Mouse(QEvent::MouseButtonRelease, {320, 10}, Qt::LeftButton, Qt::NoButton);
    const auto beeps = m_ui.CallsOf(UiCallKind::Beep);
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].m_nFrequencyHz, m_view->Plot().ToneHz(320, {640, 400}, m_doc));
    EXPECT_EQ(beeps[0].m_nDurationMs, 50);
    EXPECT_GT(beeps[0].m_nFrequencyHz, 20);
}

TEST_F(FFTViewTest, RightClicksEditPeaksAndDeleteCapturesEmptiesEverything)
{
    // Bin 100 at 5000 stands far above the floor of 10, so the peak search in Picture() finds at
    // least three peaks.
    m_doc.m_aSpectrum[100] = 5000.0;
    m_view->Picture();
    ASSERT_GE(m_view->Plot().Peaks().List().size(), 3u);
    // A right click at (200,100) adds exactly one peak edit.
    Mouse(QEvent::MouseButtonPress, {200, 100}, Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, {200, 100}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(m_view->Plot().Peaks().Edits().size(), 1u);

    // Deleting captures clears the edits and cuts the spectrum to one entry, so the next picture
    // has no points to plot.
    m_view->OnDeleteCaptures();
    EXPECT_TRUE(m_view->Plot().Peaks().Edits().empty());
    EXPECT_EQ(m_doc.m_aSpectrum.size(), 1u);
    m_view->Picture();
    EXPECT_TRUE(m_view->Plot().PlotPoints().empty());
}

TEST_F(FFTViewTest, ExportOffersPicturesDataAndItsHelpPage)
{
    const ViewExportInfo info = m_view->ExportInfo();
    EXPECT_EQ(info.m_strHelpPage, "html/Fouriertransformationsdarstellung.html");
    EXPECT_EQ(info.m_strSaveTitle, QStringLiteral("Speichert diese FFT Ansicht..."));
    EXPECT_EQ(info.m_strCopyImageTitle, QStringLiteral("FFT Abbild"));
    EXPECT_EQ(info.m_strSaveImageTitle, QStringLiteral("FFT Abbild"));
    EXPECT_TRUE(info.m_strDataMessage.startsWith(QStringLiteral("Daten der Fouriertransformation")));
    // The data copy starts with a tab-separated header ended by CR LF.
    EXPECT_TRUE(m_view->DataText().startsWith(QStringLiteral("Frequenz[Hz]\tAmplitude[dB]\r\n")));
    const QImage& image = m_view->Picture();
    EXPECT_EQ(image.size(), QSize(640, 400));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));      // piano band
    EXPECT_EQ(QColor(image.pixel(300, 200)), QColor(Qt::black));  // plot background
}

TEST_F(FFTViewTest, ClipboardPictureCarriesTheTitleAndTheCaptionsBelowThePlot)
{
    // The clipboard picture is searched for the raw UTF-16 bytes of each string, since that is how
    // its text is looked for here.
    const QByteArray emf = ViewExport::EmfPicture(*m_view, QStringLiteral("FFT Abbild"), true);
    ASSERT_FALSE(emf.isEmpty());
    const QString title = QStringLiteral("FFT Abbild");
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char*>(title.utf16()), title.size() * 2)));
    const QString caption = QStringLiteral("Frequenz");
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char*>(caption.utf16()), caption.size() * 2)));
}

TEST_F(FFTViewTest, LoadingASoundSetsTheDynamicRangeFromItsWidth)
{
    QTemporaryDir tmp;
    // The document reaches the view's controls through this frame while it reads a file. It is
    // cleared again before TearDown destroys the frame.
    m_doc.m_pFFTFrame = m_frame.get();
    for (const auto& [nBits, nDbr] : {std::pair{8, -48}, std::pair{16, -96}}) {
        const QString path = tmp.filePath(QStringLiteral("ton%1.wav").arg(nBits));
        {
            CRiffWaveFile file;
            const WaveFormat format = WaveFormat::Pcm(1, 22050, static_cast<uint16_t>(nBits));
            ASSERT_EQ(file.Open(path.toStdString(), &format, CRiffWaveFile::kModeWrite), S_OK);
            const std::vector<uint8_t> data(2000, 128);
            uint32_t written = 0;
            ASSERT_EQ(file.Write(static_cast<uint32_t>(data.size()), data.data(), &written), S_OK);
        }
        ASSERT_EQ(m_doc.ReadWave(path), CTonaroDoc::kReadOk);
        // The bottom of the range follows the sample width at 6 dB per bit: 8 bits give -48 and 16
        // bits give -96.
        EXPECT_EQ(Spin(1083)->value(), nDbr);
        EXPECT_EQ(m_view->Plot().Settings().m_nTopCutAmp, nDbr);
    }
    m_doc.m_pFFTFrame = nullptr;
}

// The FFT window over the shipped chord with piano band, logarithmic axes,
// peaks and the Beta curve, written as fft-chord.png to TONARO_SCREENSHOT_DIR
// when it is set (run under xvfb-run to refresh docs/screenshots), else to a
// temporary folder.
TEST_F(FFTViewTest, ScreenshotOverAChord)
{
    QTemporaryDir tmp;
    QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (out.isEmpty())
        out = tmp.path();
    // The sample is found relative to the TONARO_TEST_DATA folder.
    ASSERT_EQ(m_doc.ReadWave(QStringLiteral(TONARO_TEST_DATA "/../../resources/samples/Beispiel-Akkord.wav")),
              CTonaroDoc::kReadOk);
    m_frame->resize(1500, 700);
    // The frame is shown so that grab() renders real widgets.
    m_frame->show();
    m_doc.m_pFFTFrame = m_frame.get();
    Spin(1069)->setValue(5);
    Spin(1068)->setValue(50);
    Spin(1082)->setValue(0);
    Spin(1083)->setValue(-96);
    Click(1074);   // logarithmic frequency axis
    Click(1078);   // bars
    Click(1177);   // peaks
    Click(1086);   // Beta curve
    m_view->setGeometry(0, 0, 1280, 700);
    // Selects 32768 samples starting half a second in (22050 at 44100 Hz).
    m_doc.SelectRange(44100 / 2, 44100 / 2 + 32768);
    // Lets pending events run so the spectrum and peaks exist before the checks.
    QApplication::processEvents();
    ASSERT_GT(m_doc.m_aSpectrum.size(), 2u);
    EXPECT_FALSE(m_view->Plot().Peaks().List().empty());
    EXPECT_TRUE(m_view->grab().save(out + QStringLiteral("/fft-chord.png")));
    m_doc.m_pFFTFrame = nullptr;
}

TEST_F(FFTViewTest, ComparisonControlsHoldHideChooseSaveLoadAndRemoveCurves)
{
    auto* list = m_frame->Control<QListWidget>(1302);
    auto* difference = m_frame->Control<QAbstractButton>(1306);
    // Nothing to hold yet: a German note, no curve.
    m_doc.m_aSpectrum.assign(1, 0.0);
    Click(1301);
    EXPECT_EQ(list->count(), 0);
    ASSERT_FALSE(m_ui.CallsOf(UiCallKind::MessageBox).empty());
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::MessageBox).back().m_strText.contains(QStringLiteral("kein Spektrum")));

    // A held curve is named after the file without its folder.
    m_doc.m_strFileName = QStringLiteral("/k/geige.wav");
    m_doc.m_aSpectrum.assign(513, 10.0);
    Click(1301);
    m_doc.m_strFileName = QStringLiteral("/k/floete.wav");
    m_doc.m_aSpectrum.assign(513, 40.0);
    Click(1301);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("geige.wav"));
    EXPECT_EQ(list->currentRow(), 1) << "the curve just held is the chosen one";

    // The tick hides a curve; the difference follows the chosen curve.
    list->item(0)->setCheckState(Qt::Unchecked);
    // Unticking a row hides the curve with the same index.
    EXPECT_FALSE(m_view->Plot().References().At(0).m_bVisible);
    // The difference takes the current row, 1. Choosing row 0 afterwards moves the difference
    // there, and the data header's last column names that curve.
    Click(1306);
    EXPECT_EQ(m_view->Plot().References().DifferenceIndex(), 1);
    list->setCurrentRow(0);
    EXPECT_EQ(m_view->Plot().References().DifferenceIndex(), 0);
    EXPECT_TRUE(m_view->DataText().section(QStringLiteral("\r\n"), 0, 0).endsWith(QStringLiteral("Differenz zu geige.wav [dB]")));

    // Saved under the chosen curve's name, loaded back named after the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorlage.txt"));
    // The queued path answers the next file dialog.
    m_ui.QueueFile(path);
    Click(1305);
    // The save dialog proposes the chosen curve's name plus ".txt".
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::SaveFile).back().m_fileRequest.m_strInitialPath, QStringLiteral("geige.wav.txt"));
    m_ui.QueueFile(path);
    Click(1304);
    ASSERT_EQ(list->count(), 3);
    // A loaded table is named after its file name without the extension.
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("vorlage"));
    ASSERT_EQ(m_view->Plot().References().At(2).m_adDb.size(), 513u);
    // The saved and reloaded levels match the original within 1e-7.
    EXPECT_NEAR(m_view->Plot().References().At(2).m_adDb[7], m_view->Plot().References().At(0).m_adDb[7], 1e-7);
    QFile bad(dir.filePath(QStringLiteral("kaputt.txt")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Frequenz\tPegel\n1\t2\nx\n");
    bad.close();
    m_ui.QueueFile(bad.fileName());
    Click(1304);
    EXPECT_EQ(list->count(), 3);
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::MessageBox).back().m_strText.contains(QStringLiteral("Zeile 3")));

    // Removing the curve of the difference ends the difference.
    list->setCurrentRow(0);
    // Removing row 0, the curve of the difference, ends the difference and unchecks box 1306.
    Click(1303);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("floete.wav"));
    EXPECT_EQ(m_view->Plot().References().DifferenceCurve(), nullptr);
    EXPECT_FALSE(difference->isChecked());

    // The averaging box is the document's choice, and shows it when the settings dialog changed it.
    Click(1300);
    EXPECT_TRUE(m_doc.m_bAverageSelection);
    m_doc.m_bAverageSelection = false;
    m_view->OnUpdate(kHintRefresh);
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1300)->isChecked());
}
