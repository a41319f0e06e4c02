// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sonogram window as a widget: its dialog bar and which controls empty the
// picture, the live columns, the columns of a selection with its notice and
// Esc, the read-out and tones on the keyboard, the hints, and its export.
#include "HostileFiles.h"
#include "RecordingCanvas.h"
#include "SonoMapping.h"
#include "SonoViewFixture.h"
#include "ViewExport.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <numbers>

namespace {

// Palette indexes of the whole bitmap.
std::vector<int> Bitmap(const CSonogram& sono)
{
    std::vector<int> v;
    for (int y = 0; y < sono.BitmapHeight(); ++y)
        for (int x = 0; x < sono.BitmapWidth(); ++x)
            v.push_back(sono.IndexAt(x, y));
    return v;
}

// Palette indexes of column x.
std::vector<int> Column(const CSonogram& sono, int x)
{
    std::vector<int> v;
    for (int y = 0; y < sono.BitmapHeight(); ++y)
        v.push_back(sono.IndexAt(x, y));
    return v;
}

// Nothing but background and the marker.
bool Empty(const CSonogram& sono)
{
    const std::vector<int> v = Bitmap(sono);
    return std::all_of(v.begin(), v.end(), [](int i) { return i == 0 || i == CSonogram::kMarkerIndex; });
}

int Sine(int i, double dHz, double dAmp = 12000.0)
{
    return static_cast<int>(std::lround(dAmp * std::sin(2.0 * std::numbers::pi * dHz * i / 44100.0)));
}

} // namespace

TEST_F(SonoViewTest, ControlsShowTheProfileAndHandItBackOnDestruction)
{
    Open();
    EXPECT_EQ(m_host.m_nCommand, 32834);
    EXPECT_EQ(m_host.m_strEntry, QStringLiteral("Sonogramm"));
    EXPECT_EQ(Control<QSpinBox>(1068)->value(), 20);
    EXPECT_EQ(Control<QSpinBox>(1069)->value(), 5);
    EXPECT_EQ(Control<QSpinBox>(1090)->value(), 2);
    EXPECT_TRUE(Control<QAbstractButton>(1071)->isChecked());
    EXPECT_TRUE(Control<QAbstractButton>(1074)->isChecked());
    EXPECT_TRUE(Control<QAbstractButton>(1088)->isChecked());
    EXPECT_TRUE(Control<QAbstractButton>(1105)->isChecked());
    // The slider starts at 5 while the divisor starts at 32.
    EXPECT_EQ(Control<QSlider>(1087)->value(), 5);
    EXPECT_EQ(Control<QSlider>(1087)->maximum(), 10);
    EXPECT_EQ(m_view->Sonogram().Zoom(), 32);
    EXPECT_EQ(m_view->FftText(), QStringLiteral("2048"));

    Control<QSpinBox>(1068)->setValue(150);
    Click(1089);
    Click(1073);
    Control<QSlider>(1087)->setValue(2);
    EXPECT_EQ(m_view->Sonogram().Zoom(), 9);
    m_frame.reset();
    const CProfileSettings& p = m_host.m_settings;
    EXPECT_EQ(p.IniSonoBottomCutHz, 150);
    EXPECT_EQ(p.IniSonobIsFarbig1, 0);
    EXPECT_EQ(p.IniSonobIsFreqLinear, 1);
    EXPECT_EQ(m_host.m_nCommand, 0);
    EXPECT_EQ(m_doc->m_pSonoFrame, nullptr);
}

TEST_F(SonoViewTest, ProfileValuesOutsideTheRangesAreBroughtIn)
{
    m_host.m_settings.IniSonoBottomCutHz = 0;
    m_host.m_settings.IniSonoTopCutkHz = 500;
    m_host.m_settings.IniSonoLiniendicke = -3;
    Open();
    const CSonoSettings& s = m_view->Sonogram().Settings();
    EXPECT_EQ(s.m_nBottomCutHz, 1);
    EXPECT_EQ(s.m_nTopCutkHz, 100);
    EXPECT_EQ(s.m_nLiniendicke, 1);
}

TEST_F(SonoViewTest, LiveColumnsAndWhichControlsEmptyThePicture)
{
    Open();
    m_doc->m_nSampleRate = 44100;
    m_doc->m_nNumFFTPoints = 1024;
    g_bListening = true;
    std::vector<double> S(513, 0.0);
    for (std::size_t k = 0; k < S.size(); ++k)
        S[k] = 40000.0 / static_cast<double>(k + 1);
    m_doc->m_aSpectrum = S;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool clears;
    };
    const Case cases[] = {
        {"Hz", [&] { Control<QSpinBox>(1068)->setValue(60); }, true},
        {"kHz", [&] { Control<QSpinBox>(1069)->setValue(8); }, true},
        {"Linienbreite", [&] { Control<QSpinBox>(1090)->setValue(3); }, true},
        {"Zoom", [&] { Control<QSlider>(1087)->setValue(7); }, true},
        {"Frequenz Lin", [&] { Click(1073); }, true},
        {"Frequenz Log", [&] { Click(1074); }, true},
        {"Amplitude Log", [&] { Click(1072); }, false},
        {"Glättung", [&] { Click(1105); }, false},
        {"Farbig2", [&] { Click(1089); }, false},
    };
    for (const Case& c : cases) {
        m_view->OnUpdate(kHintRefresh);
        m_view->OnUpdate(kHintRefresh);
        const CSonogram& sono = m_view->Sonogram();
        ASSERT_EQ(sono.Columns().size(), 2u) << c.name;
        const int x = sono.Columns()[1].m_nX;
        const std::vector<int> before = Column(sono, x);
        c.change();
        m_view->Picture();
        if (c.clears) {
            EXPECT_TRUE(Empty(sono)) << c.name;
            EXPECT_TRUE(sono.Columns().empty()) << c.name;
        } else {
            EXPECT_EQ(Column(sono, x), before) << c.name;   // only later columns change
        }
        m_view->OnDeleteCaptures();
        m_view->Picture();
        EXPECT_TRUE(Empty(m_view->Sonogram())) << c.name;
        m_doc->m_aSpectrum = S;
    }
    // The logarithmic scale shows the weak top entries brighter than the linear one did.
    Click(1071);
    m_view->OnUpdate(kHintRefresh);
    const std::vector<int> lin = Column(m_view->Sonogram(), m_view->Sonogram().Columns().back().m_nX);
    Click(1072);
    m_view->OnUpdate(kHintRefresh);
    const std::vector<int> log = Column(m_view->Sonogram(), m_view->Sonogram().Columns().back().m_nX);
    EXPECT_GT(log[10], lin[10]);
    EXPECT_EQ(m_view->FftText(), QStringLiteral("1024"));
    // A selection flag left from before listening does not replace the running picture.
    const std::size_t columns = m_view->Sonogram().Columns().size();
    g_bSelectionChanged = true;
    m_view->OnUpdate(kHintRefresh);
    EXPECT_EQ(m_view->Sonogram().Columns().size(), columns + 1);
    EXPECT_TRUE(m_view->Notice().isEmpty());
}

TEST_F(SonoViewTest, ALiveColumnRedrawsThePictureAsAFullDrawingWould)
{
    m_host.m_settings.IniSonoLiniendicke = 5;
    Load(Pcm16(3000, [](int i) { return Sine(i, 500.0); }));
    Open({700, 300});
    m_doc->m_nNumFFTPoints = 4096;
    m_doc->SelectRange(0, 3000);   // too short: a notice
    ASSERT_FALSE(m_view->Notice().isEmpty());
    g_bSelectionChanged = false;   // as the idle handler does
    m_view->Picture();
    g_bListening = true;
    // Only the changed columns are scaled into the picture again: a tone that
    // moves from column to column, drawn now and then, past the bitmap's right
    // end (where the columns start again at the left).
    const int nColumns = m_view->Sonogram().BitmapWidth() / 5 + 30;
    for (int i = 0; i < nColumns; ++i) {
        m_doc->m_aSpectrum.assign(2049, 0.0);
        m_doc->m_aSpectrum[static_cast<std::size_t>(50 + (i % 40) * 20)] = 30000.0;
        m_view->OnUpdate(kHintRefresh);
        if (i % 7 == 0)
            m_view->Picture();
    }
    ASSERT_LT(m_view->Sonogram().ColumnX(), 5 * 40);   // the columns started again
    EXPECT_TRUE(m_view->Notice().isEmpty());   // it spoke of the selection
    const QImage partial = m_view->Picture().copy();
    g_bListening = false;
    m_view->OnUpdate(kHintRefresh);            // everything drawn again
    const QImage& full = m_view->Picture();
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            if (full.pixel(x, y) != partial.pixel(x, y)) {
                ADD_FAILURE() << "first difference at " << x << ", " << y;
                return;
            }
}

TEST_F(SonoViewTest, AfterDeletingCapturesALiveSpectrumMakesNoNewCells)
{
    Open();
    m_doc->m_nSampleRate = 44100;
    g_bPlaying = true;
    m_doc->m_aSpectrum.assign(513, 3000.0);
    m_view->OnUpdate(kHintPlayBlock);
    ASSERT_EQ(m_view->Sonogram().Columns().size(), 1u);
    m_view->OnDeleteCaptures();   // also sends hint 50 with a spectrum of one entry
    EXPECT_EQ(m_doc->m_aSpectrum.size(), 1u);
    m_view->OnUpdate(kHintRefresh);
    EXPECT_TRUE(m_view->Sonogram().Columns().empty());
    EXPECT_TRUE(Empty(m_view->Sonogram()));
}

TEST_F(SonoViewTest, SelectionColumnsAndTheNoticeForTooFewSamples)
{
    m_host.m_settings.IniSonoLiniendicke = 3;
    Load(Pcm16(20000, [](int i) { return Sine(i, 1000.0); }));
    Open();
    m_doc->m_nNumFFTPoints = 2048;
    struct Case { int count; std::size_t columns; bool notice; };
    for (const Case c : {Case{2048, 0, true}, Case{2049, 2, false}, Case{100, 0, true}, Case{20000, 0, false}}) {
        m_doc->SelectRange(0, c.count);
        const CSonogram& sono = m_view->Sonogram();
        if (c.columns)
            EXPECT_EQ(sono.Columns().size(), c.columns) << c.count;
        else if (!c.notice)
            EXPECT_GT(sono.Columns().size(), 400u) << c.count;
        else
            EXPECT_TRUE(Empty(sono)) << c.count;
        EXPECT_EQ(m_view->Notice().isEmpty(), !c.notice) << c.count;
        EXPECT_FALSE(g_bComputing);
    }
    m_doc->SelectRange(0, 2048);
    EXPECT_EQ(m_view->Notice(),
              QStringLiteral("Keine Darstellung aktiv, da zu wenig \nDatenpunkte markiert sind.\n\nNumPts < FFTPts"));
    RecordingCanvas dc({900, 500});
    m_view->resize(900, 500);
    m_view->DrawPicture(dc, false);
    // The notice is in the window's pixels: white text on the black picture.
    const QImage& image = m_view->Picture();
    bool white = false;
    for (int x = 300; x < 600 && !white; ++x)
        for (int y = 0; y < 20 && !white; ++y)
            white = QColor(image.pixel(x, y)) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

TEST_F(SonoViewTest, ALongSelectionIsShownWholeThoughTheDocumentAnalysesOnlyItsStart)
{
    // 600000 samples, more than the document's analysis block: 500 Hz, then 3000 Hz for the last 40000.
    constexpr int kCount = 600000;
    ASSERT_GT(kCount, CTonaroDoc::kMaxAnalysisPoints);
    Load(Pcm16(kCount + 1000, [](int i) { return Sine(i, i < 560000 ? 500.0 : 3000.0); }));
    Open();
    m_doc->m_nNumFFTPoints = 4096;
    m_doc->SelectRange(1000, 1000 + kCount);
    ASSERT_LT(m_doc->m_aSignal.size(), static_cast<std::size_t>(kCount));
    const auto& columns = m_view->Sonogram().Columns();
    ASSERT_GT(columns.size(), 500u);
    const double bin = 44100.0 / 4096;
    EXPECT_NEAR(columns.front().m_dPeakHz, 500.0, bin);
    EXPECT_NEAR(columns.back().m_dPeakHz, 3000.0, bin);
    EXPECT_GT(columns.back().m_dTimeMs, 1000.0 * 560000 / 44100);
}

TEST_F(SonoViewTest, ASelectionBeyondSampleTwoToThe31OfAnEightBitSound)
{
    // An 8-bit mono sound may hold up to 4 GiB: 4.29e9 samples.  The selection
    // starts past 2^31, where a 32-bit sample number turns negative.
    constexpr int64_t kStart = 2'200'000'000;
    constexpr int kLength = 1'000'000;
    static_assert(kStart > (int64_t{1} << 31));
    std::vector<uint8_t> raw = HostileFiles::LongEightBitTone(kStart + kLength + 1000, kStart, kLength, 1500.0);
    if (raw.empty())
        GTEST_SKIP() << "2.2 GB of memory for the long sound are not available";
    Load(std::move(raw), 8);
    Open();
    m_doc->m_nNumFFTPoints = 4096;
    m_doc->SelectRange(kStart, kStart + kLength);
    const auto& columns = m_view->Sonogram().Columns();
    ASSERT_GT(columns.size(), 200u);
    // Every column shows the tone of the selection, not the silence around it.
    for (const CSonogram::Column& c : columns)
        ASSERT_NEAR(c.m_dPeakHz, 1500.0, 44100.0 / 4096) << c.m_dTimeMs;
    // The same samples at the start of a short sound give the same picture.
    const std::vector<int> far = Bitmap(m_view->Sonogram());
    Load(HostileFiles::LongEightBitTone(kLength + 1000, 0, kLength, 1500.0), 8);
    m_doc->SelectRange(0, kLength);
    EXPECT_TRUE(Bitmap(m_view->Sonogram()) == far);
}

TEST_F(SonoViewTest, SchoolProfileForcesItsFftLengthAndShortensTheNotice)
{
    m_host.m_settings.IniAllgemeinGrundschulprofil = 1;
    Load(Pcm16(9000, [](int i) { return Sine(i, 500.0); }));
    Open();
    EXPECT_EQ(m_doc->m_nNumFFTPoints, 8192);
    m_doc->SelectRange(0, 8192);
    EXPECT_EQ(m_view->Notice(), QStringLiteral("Bitte mehr Daten markieren."));
    m_doc->SelectRange(0, 9000);
    EXPECT_TRUE(m_view->Notice().isEmpty());
    EXPECT_EQ(m_view->FftText(), QStringLiteral("8192"));   // the length in use, not the profile's
}

TEST_F(SonoViewTest, ASelectionPictureIsBuiltAgainWithNewSettings)
{
    Load(Pcm16(30000, [](int i) { return Sine(i, 2000.0); }));
    Open();
    m_doc->m_nNumFFTPoints = 1024;
    m_doc->SelectRange(0, 30000);
    const std::size_t columns = m_view->Sonogram().Columns().size();
    ASSERT_GT(columns, 100u);
    Click(1073);   // linear frequency axis: the tone moves to another row
    m_view->Picture();
    EXPECT_EQ(m_view->Sonogram().Columns().size(), columns);
    EXPECT_NEAR(m_view->Sonogram().Columns()[5].m_dPeakHz, 2000.0, 44100.0 / 1024);
}

TEST_F(SonoViewTest, EscStopsTheColumnsOfALongSelection)
{
    Load(Pcm16(400000, [](int i) { return Sine(i, 300.0); }));
    Open();
    m_doc->m_nNumFFTPoints = 4096;
    // Esc as a key and as the shortcut check that comes first stops; another key does not.
    struct Case { QEvent::Type type; Qt::Key key; bool stops; };
    for (const Case c : {Case{QEvent::KeyPress, Qt::Key_A, false}, Case{QEvent::KeyPress, Qt::Key_Escape, true},
                         Case{QEvent::ShortcutOverride, Qt::Key_Escape, true}}) {
        QCoreApplication::postEvent(m_view, new QKeyEvent(c.type, c.key, Qt::NoModifier));
        m_doc->SelectRange(0, 400000);
        const std::size_t columns = m_view->Sonogram().Columns().size();
        if (c.stops)
            EXPECT_LT(columns, 20u) << c.type;
        else
            EXPECT_GT(columns, 200u) << c.type;
        EXPECT_GE(columns, 1u);
        EXPECT_FALSE(g_bAbort);
        EXPECT_FALSE(g_bComputing);
    }
}

TEST_F(SonoViewTest, ASettingChangedWhileTheColumnsAreBuiltStartsThemAgain)
{
    Load(Pcm16(200000, [](int i) { return Sine(i, 700.0, 3000.0); }));
    Open();
    m_doc->m_nNumFFTPoints = 2048;
    // The slider is moved while the first columns are being made.
    QTimer::singleShot(0, m_view, [this] { Control<QSlider>(1087)->setValue(10); });
    m_doc->SelectRange(0, 200000);
    EXPECT_EQ(m_view->Sonogram().Zoom(), 41);
    EXPECT_GT(m_view->Sonogram().Columns().size(), 200u);
    const std::vector<int> first = Bitmap(m_view->Sonogram());
    m_view->ComputeSonogram();
    EXPECT_EQ(Bitmap(m_view->Sonogram()), first);   // as if the setting had been there from the start
}

TEST_F(SonoViewTest, ReadoutAndTonesOnTheKeyboard)
{
    Open({900, 500});
    const CSonoMapping map(m_view->Sonogram().Settings(), 16, 32);
    const int f250 = static_cast<int>(map.FrequencyAt(250, 500));
    Mouse::Press(m_view, {10, 250});
    Mouse::Move(m_view, {12, 250});                          // left button held on the keyboard
    Mouse::Move(m_view, {400, 250});                         // held, but over the picture
    Mouse::Move(m_view, {10, 250}, Qt::NoButton);            // on the keyboard, no button
    Mouse::Move(m_view, {10, 250}, Qt::LeftButton | Qt::RightButton);
    Mouse::Release(m_view, {10, 250});
    Mouse::Press(m_view, {400, 100});                        // over the picture: read-out only
    const auto beeps = m_ui.CallsOf(UiCallKind::Beep);
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_EQ(beeps[0].m_nFrequencyHz, f250);
    EXPECT_EQ(beeps[0].m_nDurationMs, 400);
    EXPECT_EQ(beeps[1].m_nFrequencyHz, f250);
    EXPECT_EQ(beeps[1].m_nDurationMs, 50);
    EXPECT_EQ(m_view->FrequencyText(), QString::number(map.FrequencyAt(100, 500), 'g', 5).replace(u'.', u','));
    Mouse::Move(m_view, {400, 500}, Qt::NoButton);
    EXPECT_EQ(m_view->FrequencyText(), QStringLiteral("20"));
}

TEST_F(SonoViewTest, RemovingTheSoundEmptiesThePictureRightOfTheKeyboard)
{
    Open();
    m_doc->m_nSampleRate = 44100;
    g_bListening = true;
    m_doc->m_aSpectrum.assign(513, 5000.0);
    for (int i = 0; i < 20; ++i)
        m_view->OnUpdate(kHintRefresh);
    g_bListening = false;
    CSonogram& sono = m_view->Sonogram();
    ASSERT_NE(sono.IndexAt(4, 10), 0);
    m_view->OnUpdate(kHintRemoving);
    EXPECT_NE(sono.IndexAt(4, 10), 0);     // left of x = 25 stays
    EXPECT_EQ(sono.IndexAt(30, 10), 0);
    EXPECT_EQ(sono.IndexAt(40, 10), 0);
}

TEST_F(SonoViewTest, ExportGivesTheWindowsPixelsAndTheColumnData)
{
    Load(Pcm16(30000, [](int i) { return Sine(i, 880.0, 20000.0); }));
    Open({700, 400});
    m_doc->m_nNumFFTPoints = 1024;
    m_doc->SelectRange(0, 30000);
    const ViewExportInfo info = m_view->ExportInfo();
    EXPECT_EQ(info.m_strHelpPage, QStringLiteral("html/Sonogrammdarstellung.html"));
    EXPECT_EQ(info.m_strSaveTitle, QStringLiteral("Speichert Sonogramm..."));
    EXPECT_EQ(info.m_strSaveImageTitle, QStringLiteral("Sonogramm Abbild"));
    EXPECT_EQ(info.m_strCopyImageTitle, QStringLiteral("Sonogramm Abbild"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(TONARO_TEST_DATA "/../../resources/help/") + info.m_strHelpPage));

    // File: the whole client area; clipboard: from the keyboard's edge on.
    for (const bool copy : {false, true}) {
        RecordingCanvas dc({700, 400});
        m_view->DrawPicture(dc, copy);
        const auto blits = dc.OfKind(CanvasRecordKind::StretchBlt);
        ASSERT_EQ(blits.size(), 1u);
        EXPECT_EQ(blits[0].m_rect, (CanvasRect{0, 0, copy ? 672 : 700, 400}));
        EXPECT_EQ(blits[0].m_rcSource, (CanvasRect{copy ? 28 : 0, 0, 700, 400}));
    }
    QTemporaryDir tmp;
    const QString png = tmp.filePath(QStringLiteral("sono.png"));
    ASSERT_TRUE(ViewExport::WritePicture(*m_view, png, ViewExport::PictureFormat::Png));
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), m_view->Picture());
    const QByteArray emf = ViewExport::EmfPicture(*m_view, info.m_strCopyImageTitle, true);
    const QString title = QStringLiteral("Sonogramm Abbild");
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char*>(title.utf16()), title.size() * 2)));

    // Data: one line per column with its time and its strongest frequency.
    const QStringList lines = m_view->DataText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(m_view->Sonogram().Columns().size()) + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Zeit[ms]\tFrequenz[Hz]\tAmplitude[dB]"));
    const QStringList first = lines[1].split(u'\t');
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], QStringLiteral("0"));
    EXPECT_NEAR(QString(first[1]).replace(u',', u'.').toDouble(), 44100.0 / 1024 * 20, 1e-9);   // bin 20 = 861 Hz, nearest to 880
    EXPECT_TRUE(lines[2].startsWith(QString::number(m_view->Sonogram().Columns()[1].m_dTimeMs, 'g', 10)
                                        .replace(u'.', u',')));

    // A text series: the column's first value and cycles per sample.
    m_doc->m_bSeries = true;
    const QStringList series = m_view->DataText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(series[0], QStringLiteral("Wert Nr.\tFrequenz[1/Wert]\tAmplitude[dB]"));
    EXPECT_NEAR(QString(series[1].split(u'\t')[1]).replace(u',', u'.').toDouble(), 20.0 / 1024, 1e-12);
    EXPECT_EQ(series[2].split(u'\t')[0],
              QString::number(std::llround(m_view->Sonogram().Columns()[1].m_dTimeMs * 44.1)));
    m_doc->m_bSeries = false;
}

TEST_F(SonoViewTest, WindowLayoutKeyboardPictureAndScale)
{
    m_host.m_settings.IniSonobIsFarbig1 = 0;
    Open({800, 400});
    const QImage& image = m_view->Picture();
    EXPECT_EQ(image.size(), QSize(800, 400));
    EXPECT_EQ(QColor(image.pixel(3, 395)), QColor(Qt::white));   // keyboard: a white key at the bottom
    EXPECT_EQ(QColor(image.pixel(27, 200)), QColor(Qt::black));  // its edge
    EXPECT_EQ(QColor(image.pixel(400, 100)), QColor(Qt::white)); // empty picture with "Farbig2", above the hint
    EXPECT_EQ(QColor(image.pixel(790, 3)), QColor(Qt::white));   // scale strip in the background colour
    Click(1088);
    EXPECT_EQ(QColor(m_view->Picture().pixel(400, 100)), QColor(Qt::black));
}
