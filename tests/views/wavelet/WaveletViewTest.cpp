// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelet window: its dialog bar writing into the document's settings, the
// profile read on opening and written on closing, the transform of a new
// selection with its messages and cancel, the colour grid and its palette,
// and the export services.
#include "WaveletViewFixture.h"

#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "ViewExport.h"
#include "WaveletPlot.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

constexpr double kPi = 3.14159265358979;

// Each entry must set the document's wavelet text and the view's copy. It must also show or hide
// parameter edit 1199 and its label 1209, and start help label 1210 with its text.
TEST_F(WaveletViewTest, EachChoiceSetsTheWaveletTextParameterEditAndHelp)
{
    Open();
    const struct {
        int entry;
        const char* text;     // wavelet text after the choice
        bool bParameter;      // parameter edit and its label shown
        const char* help;     // start of the help text
    } cases[] = {
        {0, "haar", false, "Haar-Wavelet"},
        {1, "mexicanhat", false, "Mexikanischer Hut - Wavelet"},
        {2, "sinus", false, "Sinusförmiges Wavelet "},
        {3, "poisson", false, "Poisson-Wavelet"},
        {4, "cauchy,2", true, "Cauchy-Wavelet beliebiger Ordnung\n1 Parameter=Ordnung "},
        {5, "spinning,2,2", true, "Verallgemeinertes Cauchy-Wavelet"},
        {6, "morlet,2", true, "Morlet-Wavelet mit unabhängig wählbarer Skale"},
        {7, "bspline,10,10", true, "B-Spline-Wavelet\nn Parameter"},
    };
    for (const auto& c : cases) {
        Choice()->setCurrentIndex(c.entry);
        EXPECT_EQ(Data().m_strWavelet, c.text) << c.entry;
        EXPECT_EQ(m_view->WaveletText(), QString::fromUtf8(c.text));
        // isVisibleTo measures visibility relative to the frame, so it holds even though the frame
        // is never shown.
        EXPECT_EQ(Parameter()->isVisibleTo(m_frame.get()), c.bParameter) << c.entry;
        EXPECT_EQ(m_frame->Control<QLabel>(1209)->isVisibleTo(m_frame.get()), c.bParameter) << c.entry;
        EXPECT_TRUE(m_frame->Control<QLabel>(1210)->text().startsWith(QString::fromUtf8(c.help))) << c.entry;
    }
    // The item text shown in the list differs from the wavelet text the entry writes.
    EXPECT_EQ(Choice()->itemText(4), QStringLiteral("Cauchy (complex)"));
}

TEST_F(WaveletViewTest, TypedParameterRebuildsTheTextAndARefusedOneIsShownInTheBar)
{
    Open();
    Choice()->setCurrentIndex(6);
    // Typing replaces the edit's text, and the wavelet text becomes the entry's name followed by
    // the typed parameters.
    Type(Parameter(), QStringLiteral("3.5"));
    EXPECT_EQ(Data().m_strWavelet, "morlet,3.5");
    // Two numbers are passed into the text although Morlet takes one. The refusal shows only in
    // help label 1210, and a valid value brings the help text back.
    Type(Parameter(), QStringLiteral("1,2"));
    EXPECT_EQ(Data().m_strWavelet, "morlet,1,2");
    EXPECT_EQ(m_frame->Control<QLabel>(1210)->text(),
              QStringLiteral("Das Morlet-Wavelet erwartet nur eine Zahl für die Frequenz, nicht <1,2>."));
    Type(Parameter(), QStringLiteral("2"));
    EXPECT_TRUE(m_frame->Control<QLabel>(1210)->text().startsWith(QStringLiteral("Morlet-Wavelet")));
}

TEST_F(WaveletViewTest, FrequencyAndCountEditsWriteTheSettings)
{
    Open();
    // Spin 1204 holds a frequency in Hz, and the setting stores its reciprocal, 1/440.
    Type(Spin(1204), QStringLiteral("440"));
    EXPECT_FLOAT_EQ(Data().m_fScaleHigh, 1.0f / 440.0f);
    // The typed "1.000" must be read as 1000 Hz, giving a low scale of 1/1000.
    Type(Spin(1203), QStringLiteral("1.000"));   // a thousands point
    EXPECT_FLOAT_EQ(Data().m_fScaleLow, 1.0f / 1000.0f);
    // Spin 1205 feeds the row count m_nFreqn and spin 1200 the column count m_nZeitn. 999 is
    // accepted for the columns.
    Type(Spin(1205), QStringLiteral("250"));
    EXPECT_EQ(Data().m_nFreqn, 250);
    Type(Spin(1200), QStringLiteral("999"));
    EXPECT_EQ(Data().m_nZeitn, 999);
    // The division of the frequency rows is geometric; the bar offers no other.
    EXPECT_EQ(m_frame->Control<QComboBox>(1201), nullptr);
}

TEST_F(WaveletViewTest, OpeningReadsTheProfileAndClosingWritesItBack)
{
    Open();
    // Opening sends the host the raise command and names the profile entry.
    EXPECT_EQ(m_host.m_nCommand, Res::kCmdRaiseWavelet);
    EXPECT_EQ(m_host.m_strEntry, QStringLiteral("Waveletanalyse"));
    // The stored argument 3 gives way to the default argument of the entry.
    EXPECT_EQ(Choice()->currentIndex(), 6);
    EXPECT_EQ(Parameter()->text(), QStringLiteral("2"));
    EXPECT_EQ(Data().m_strWavelet, "morlet,2");
    // The spins show the reciprocals of the profile scales: 1 / 0.02 = 50 Hz and 1 / 0.0002 = 5000
    // Hz.
    EXPECT_EQ(Spin(1203)->value(), 50);
    EXPECT_EQ(Spin(1204)->value(), 5000);
    EXPECT_EQ(Spin(1205)->value(), 40);
    EXPECT_EQ(Spin(1200)->value(), 120);
    EXPECT_FLOAT_EQ(Data().m_fScaleLow, 0.02f);

    Choice()->setCurrentIndex(0);
    Type(Spin(1205), QStringLiteral("64"));
    // Closing writes back the changed wavelet and row count and keeps the untouched values. It
    // also resets the host's command to 0 and clears the document's frame pointer.
    Close();
    const CProfileSettings& s = m_host.m_settings;
    EXPECT_EQ(s.IniWaveletWavelet, QStringLiteral("haar"));
    EXPECT_EQ(s.IniWaveletFreqn, 64);
    EXPECT_EQ(s.IniWaveletZeitn, 120);
    EXPECT_FLOAT_EQ(s.IniWaveletFreqmin, 0.02f);
    EXPECT_EQ(m_host.m_nCommand, 0);
    EXPECT_EQ(m_doc.m_pWaveletFrame, nullptr);

    // A text naming no wavelet selects no entry and computes nothing.
    m_host.m_settings.IniWaveletWavelet = QStringLiteral("wurst");
    m_host.m_settings.IniWaveletFreqmin = 0.0f;   // missing keys read as 0
    m_host.m_settings.IniWaveletFreqn = 0;
    m_host.m_settings.IniWaveletZeitn = 100000;   // beyond the up-down range
    m_host.m_settings.IniWaveletFreqmax = 0.00227273f;   // 1 / 440 as the profile writes it
    Open();
    // 1 / 0.00227273 is about 439.9995, shown as 440.
    EXPECT_EQ(Spin(1204)->value(), 440);
    EXPECT_EQ(Choice()->currentIndex(), -1);
    EXPECT_EQ(Data().m_strWavelet, "");
    // The zero low scale falls back to 50 Hz, zero rows to 100, and 100000 columns are held at
    // 999.
    EXPECT_EQ(Spin(1203)->value(), 50);
    EXPECT_EQ(Data().m_nFreqn, 100);
    EXPECT_EQ(Data().m_nZeitn, 999);
}

TEST_F(WaveletViewTest, PaletteRampsAndTheEntryOfAValue)
{
    const std::vector<ColourRef>& p = CWaveletPlot::Palette();
    // 1792 entries form seven ramps of 256. The endpoints run black, red, yellow, green, cyan,
    // blue, magenta, white.
    ASSERT_EQ(p.size(), 1792u);
    const struct {
        int entry;
        int r, g, b;
    } cases[] = {
        {0, 0, 0, 0}, {255, 255, 0, 0}, {256, 255, 0, 0}, {511, 255, 255, 0}, {767, 0, 255, 0},
        {892, 0, 255, 124}, {1023, 0, 255, 255}, {1279, 0, 0, 255}, {1535, 255, 0, 255}, {1791, 255, 255, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p[static_cast<size_t>(c.entry)], MakeColour(c.r, c.g, c.b)) << c.entry;
    // Values 0..255 spread over entries 0..1791 and are held at 1791 above. 127 gives 892, near
    // 127 * 1791 / 255.
    EXPECT_EQ(CWaveletPlot::PaletteIndex(127.0f), 892);
    EXPECT_EQ(CWaveletPlot::PaletteIndex(255.0f), 1791);
    EXPECT_EQ(CWaveletPlot::PaletteIndex(300.0f), 1791);
    EXPECT_EQ(CWaveletPlot::PaletteIndex(0.0f), 0);
}

TEST_F(WaveletViewTest, GridCellsLieRowZeroAtTheBottomWithTruncatedEdges)
{
    // 2 rows x 3 columns over 100 x 50 pixels: u = 33.33, h = 25.
    const std::vector<float> result{2, 3, 0, 40, 80, 120, 160, 255};
    const QImage image = CWaveletPlot::GridImage(result, {100, 50});
    ASSERT_EQ(image.size(), QSize(100, 50));
    const auto& p = CWaveletPlot::Palette();
    auto colour = [&](float v) { return ToArgb(p[static_cast<size_t>(CWaveletPlot::PaletteIndex(v))]) & 0xFFFFFFu; };
    const struct {
        int x, y;
        float v;
    } cells[] = {
        {0, 49, 0}, {32, 25, 0}, {33, 49, 40}, {66, 49, 80}, {99, 25, 80},    // row 0: bottom
        {0, 24, 120}, {33, 0, 160}, {65, 0, 160}, {66, 0, 255}, {99, 24, 255}, // row 1: top
    };
    for (const auto& c : cells)
        EXPECT_EQ(image.pixel(c.x, c.y) & 0xFFFFFFu, colour(c.v)) << c.x << "," << c.y;
    // More columns than pixels: every pixel still belongs to a cell.
    std::vector<float> wide{1, 500};
    wide.resize(502, 255.0f);
    const QImage narrow = CWaveletPlot::GridImage(wide, {100, 10});
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(narrow.pixel(x, 5) & 0xFFFFFFu, 0xFFFFFFu) << x;
    EXPECT_TRUE(CWaveletPlot::GridImage({1, 1, 3}, {10, 10}).isNull());   // fewer than 6 elements
}

TEST_F(WaveletViewTest, SelectionComputesTheTransformOnlyWhileTheWindowIsOpen)
{
    Load(22050, 22050, [](int i) { return 8000 * std::sin(2 * kPi * 1000 * i / 22050.0); });
    // While the window is closed, a selection leaves only the single 0 as the result.
    m_doc.SelectRange(0, 11025);
    EXPECT_EQ(m_doc.m_aWavelet, std::vector<float>{0.0f});

    m_host.m_settings.IniWaveletFreqmin = 1.0f / 300.0f;
    Open();
    Choice()->setCurrentIndex(6);
    m_doc.SelectRange(0, 11025);
    // The result holds two header values, 40 rows and 120 columns from the fixture's profile, then
    // 40 * 120 cells.
    ASSERT_EQ(m_doc.m_aWavelet.size(), 2u + 40 * 120);
    EXPECT_EQ(m_doc.m_aWavelet[0], 40.0f);
    EXPECT_EQ(m_doc.m_aWavelet[1], 120.0f);
    // 11025 samples at 22050 Hz last 0.5 s.
    EXPECT_FLOAT_EQ(Data().m_fEndTime, 0.5f);
    EXPECT_FLOAT_EQ(Data().m_fSampleRate, 22050.0f);
    EXPECT_TRUE(m_view->Shown().m_bComplex);
    EXPECT_FLOAT_EQ(m_view->Shown().m_fDuration, 0.5f);
    // The ridge lies on the row nearest 1 kHz, and the picture shows it there.
    const WaveletShown& shown = m_view->Shown();
    // Finds the row with the largest value in the middle column, 60.
    int best = 0;
    for (int k = 1; k < 40; ++k)
        if (m_doc.m_aWavelet[2 + static_cast<size_t>(k) * 120 + 60] > m_doc.m_aWavelet[2 + static_cast<size_t>(best) * 120 + 60])
            best = k;
    // RowOf gives a fractional row, and best + 0.5 is the centre of the ridge row. 1 kHz must map
    // within one row of it.
    EXPECT_NEAR(shown.RowOf(1000.0), best + 0.5, 1.0);
    const QImage& picture = m_view->Picture();
    const CanvasRect grid = CWaveletPlot::GridRect({picture.width(), picture.height()});
    // The centre of row best is counted up from the grid's bottom, since row 0 is drawn lowest.
    const int y = grid.bottom - static_cast<int>((best + 0.5) * grid.Height() / 40.0);
    const float ridge = m_doc.m_aWavelet[2 + static_cast<size_t>(best) * 120 + 60];
    EXPECT_GT(ridge, 200.0f);

    // The pixel at the centre of column 60 in that row must have the palette colour of the ridge's
    // value.
    const int x = grid.left + static_cast<int>((60 + 0.5) * grid.Width() / 120.0);
    EXPECT_EQ(picture.pixel(x, y), ToArgb(CWaveletPlot::Palette()[static_cast<size_t>(CWaveletPlot::PaletteIndex(ridge))]));
}

TEST_F(WaveletViewTest, SilenceDrawsEveryCellInTheMiddleColourAndNoResultOnlyTheHint)
{
    Load(4410, 44100, [](int) { return 0.0; });
    Open();
    Choice()->setCurrentIndex(0);
    m_doc.SelectRange(0, 4410);
    const QImage& picture = m_view->Picture();
    const CanvasRect grid = CWaveletPlot::GridRect({picture.width(), picture.height()});
    // Silence maps every cell to entry 892, the entry of value 127. Every seventh row and eleventh
    // column of the grid is checked.
    const QRgb middle = ToArgb(CWaveletPlot::Palette()[892]);
    for (int y = grid.top; y < grid.bottom; y += 7)
        for (int x = grid.left; x < grid.right; x += 11)
            ASSERT_EQ(picture.pixel(x, y), middle) << x << "," << y;

    // Deleting the contents and refreshing leaves no result, so no sampled pixel may keep the
    // middle colour.
    m_doc.DeleteContents();
    m_doc.UpdateAllViews(kHintRefresh);
    // Without a result the old cells are gone; the window says what to do instead.
    const QImage& empty = m_view->Picture();
    int nWhite = 0;
    int nOther = 0;
    for (int y = 0; y < empty.height(); y += 3)
        for (int x = 0; x < empty.width(); x += 3) {
            ASSERT_NE(empty.pixel(x, y), middle) << x << "," << y;
            // The hint's plate is a light grey on the white background: both are background here.
            (qGray(empty.pixel(x, y)) >= 240 ? nWhite : nOther) += 1;
        }
    EXPECT_GT(nOther, 0);              // the hint's text
    EXPECT_GT(nWhite, 20 * nOther);    // on the plain background
}

// Records whether the selection flag is still set when the selection's hint arrives.
class SelectionSpy : public CDocView {
public:
    // Only the selection hint records the flag; other hints leave m_bFlagAtHint as it was.
    void OnUpdate(int nHint) override
    {
        if (nHint == kHintSelection)
            m_bFlagAtHint = g_bSelectionChanged;
    }
    bool m_bFlagAtHint = false;
};

TEST_F(WaveletViewTest, SelectionFlagSurvivesTheIdleHandlerDuringALongTransform)
{
    Load(44100, 44100, [](int i) { return 9000 * std::sin(2 * kPi * 440 * i / 44100.0); });
    Open();
    Choice()->setCurrentIndex(6);
    // A 500 x 500 result makes the transform long enough for the 1 ms timer to come due during it.
    Type(Spin(1205), QStringLiteral("500"));
    Type(Spin(1200), QStringLiteral("500"));
    SelectionSpy spy;
    m_doc.AddView(&spy);
    QTimer idle;   // what the main frame's idle timer does
    QObject::connect(&idle, &QTimer::timeout, [] { g_bSelectionChanged = false; });
    idle.start(1);
    // Sleeping 5 ms lets the timer's first interval pass before the selection starts.
    QThread::msleep(5);
    m_doc.SelectRange(0, 44100);
    idle.stop();
    m_doc.RemoveView(&spy);
    EXPECT_EQ(m_doc.m_aWavelet.size(), 2u + 500 * 500);
    // The flag must still be set when the selection hint reaches the spy, even though the timer
    // clears it on every timeout.
    EXPECT_TRUE(spy.m_bFlagAtHint);
}

TEST_F(WaveletViewTest, RefusedArgumentsReachTheUserAndLeaveTheResultEmpty)
{
    Load(4410, 44100, [](int i) { return 1000.0 * (i % 50); });
    Open();
    // The second argument, 0.1, is below the required 1/4, so the transform is refused and the
    // result stays empty.
    Data().m_strWavelet = "spinning,1,0.1";
    m_doc.SelectRange(0, 4410);
    EXPECT_TRUE(m_doc.m_aWavelet.empty());
    QApplication::processEvents();   // the message comes once the selection is done
    const std::vector<UiCall> boxes = m_ui.CallsOf(UiCallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    // The number is printed with a decimal comma.
    EXPECT_EQ(boxes[0].m_strText,
              QStringLiteral("Ein zulässiges Wavelet verlangt mu2 >= 1/4; mu2 = 0,1 erfüllt das nicht."));
    EXPECT_EQ(boxes[0].m_eIcon, MsgIcon::Warning);
}

TEST_F(WaveletViewTest, EscCancelsALongTransformAndOtherInputWaits)
{
    Load(44100, 44100, [](int i) { return 9000 * std::sin(2 * kPi * 440 * i / 44100.0); });
    Open();
    m_frame->show();
    Choice()->setCurrentIndex(6);
    Type(Spin(1205), QStringLiteral("999"));
    Type(Spin(1200), QStringLiteral("999"));
    // Queued before the selection: a click into the wavelet choice, then Esc.
    QMouseEvent* click = new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                         Qt::LeftButton, Qt::NoModifier);
    // The events are posted, not sent, so they wait in the queue until the transform handles
    // events.
    QApplication::postEvent(Choice(), click);
    QApplication::postEvent(m_view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    m_doc.SelectRange(0, 44100);
    EXPECT_TRUE(m_doc.m_aWavelet.empty());
    // Esc must stop the transform, set g_bAbort and leave the result empty, with no message box.
    // The click must stay unhandled, so the combo's popup is not open.
    EXPECT_TRUE(g_bAbort);
    EXPECT_FALSE(Choice()->view()->isVisible());   // the click was held back
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 0u);
}

// Waits (handling events) until the result has nRows rows or 3 s have passed.
bool WaitForRows(const CTonaroDoc& doc, float nRows)
{
    QElapsedTimer clock;
    clock.start();
    // Requiring more than two values rules out the single 0 left by a closed window, so element 0
    // is a row count. Events are handled in 50 ms slices.
    while (!(doc.m_aWavelet.size() > 2 && doc.m_aWavelet[0] == nRows) && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Tested again after the loop, so a timeout returns false.
    return doc.m_aWavelet.size() > 2 && doc.m_aWavelet[0] == nRows;
}

TEST_F(WaveletViewTest, ChangedSettingsTransformTheSelectionAgainAfterAPause)
{
    Load(8820, 44100, [](int i) { return 5000 * std::sin(2 * kPi * 300 * i / 44100.0); });
    m_doc.SelectRange(0, 8820);
    Open();   // a selection made before the window opened is transformed after the pause
    // Right after opening, the earlier selection has not yet been transformed.
    EXPECT_EQ(m_doc.m_aWavelet, std::vector<float>{0.0f});
    EXPECT_TRUE(WaitForRows(m_doc, 40.0f));
    Choice()->setCurrentIndex(6);
    m_doc.SelectRange(0, 8820);
    ASSERT_EQ(m_doc.m_aWavelet[0], 40.0f);
    Type(Spin(1205), QStringLiteral("12"));
    // The typed count does not transform at once. The 12-row result arrives only after the pause,
    // within the 3 s wait.
    EXPECT_EQ(m_doc.m_aWavelet[0], 40.0f);   // not at once
    EXPECT_TRUE(WaitForRows(m_doc, 12.0f));
    EXPECT_EQ(m_view->Shown().m_nFreqn, 12);
}

TEST_F(WaveletViewTest, DataTextHasFrequencyRowsFromTheTopAndDecimalCommas)
{
    WaveletShown shown;
    shown.m_fScaleLow = 0.01f;     // 100 Hz
    shown.m_fScaleHigh = 0.001f;   // 1 kHz
    shown.m_nFreqn = 2;
    shown.m_bComplex = true;
    shown.m_fDuration = 0.01f;
    // Two rows by four columns: row 0 is 1.5, 2, 3, 4 and row 1 is 10, 20, 30, 255.
    const std::vector<float> result{2, 4, 1.5f, 2, 3, 4, 10, 20, 30, 255};
    const QString text = CWaveletPlot::DataText(result, shown);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);   // header, two rows, nothing after the last line end
    // 0.01 s over four columns is 2.5 ms per column, printed with decimal commas.
    EXPECT_EQ(lines[0], QStringLiteral("Frequenz[Hz]\\Zeit[ms]\t0\t2,5\t5\t7,5"));
    EXPECT_EQ(lines[1], QStringLiteral("1000\t10\t20\t30\t255"));          // complex: last row is the highest
    // 316,228 is 100 * √10, the geometric step of two rows between 100 Hz and 1 kHz.
    EXPECT_EQ(lines[2], QStringLiteral("316,228\t1,5\t2\t3\t4"));
    shown.m_bComplex = false;
    // Without the complex flag, the 1000 Hz label carries row 0's values, so the value rows come
    // in the other order.
    EXPECT_TRUE(CWaveletPlot::DataText(result, shown).split(QStringLiteral("\r\n"))[1].startsWith(QStringLiteral("1000\t1,5")));
    // A result holding only the 0 gives no text.
    EXPECT_TRUE(CWaveletPlot::DataText({0}, shown).isEmpty());
}

TEST_F(WaveletViewTest, ATextSeriesCountsCyclesPerSampleAndSamplesOnAxesAndInTheData)
{
    WaveletShown shown;
    shown.m_fScaleLow = 0.01f;     // 100 Hz, 100 / 44100 cycles per sample
    shown.m_fScaleHigh = 0.0001f;  // 10 kHz
    shown.m_nFreqn = 2;
    shown.m_bComplex = true;
    shown.m_fDuration = 0.01f;     // 441 samples
    // A non-zero series rate switches the units to cycles per sample and sample counts.
    shown.m_nSeriesRate = 44100;
    const std::vector<float> result{2, 4, 1.5f, 2, 3, 4, 10, 20, 30, 255};
    const QStringList lines = CWaveletPlot::DataText(result, shown).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    // 0.01 s * 44100 = 441 samples over four columns, 110.25 per column.
    EXPECT_EQ(lines[0], QStringLiteral("Frequenz[1/Wert]\\Zeit[Wert]\t0\t110,25\t220,5\t330,75"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0,226757\t10")));   // 10000 / 44100
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("0,0226757\t1,5")));

    // The axes: the unit, round cycles per sample at their rows, sample counts below.
    RecordingCanvas dc({600, 400});
    CWaveletPlot::Draw(dc, result, shown);
    const CanvasRect grid = CWaveletPlot::GridRect({600, 400});
    EXPECT_NE(dc.FindText(QStringLiteral("1/Wert")), nullptr);
    const CanvasRecord* tenth = dc.FindText(QStringLiteral("0,1"));
    ASSERT_NE(tenth, nullptr);
    // 0.1 cycles per sample is 4410 Hz. Its fractional row is scaled over two rows of grid height
    // and counted from the bottom.
    const int y = grid.bottom - static_cast<int>(std::lround(shown.RowOf(0.1 * 44100) * grid.Height() / 2.0));
    dc.SelectFont(tenth->m_state.m_font);
    // The text point is the label's top, so adding half the font height gives its middle, which
    // must match y within 1 pixel.
    EXPECT_NEAR(tenth->m_aPoints[0].y + dc.GetTextMetrics().m_nHeight / 2, y, 1);
    EXPECT_NE(dc.FindText(QStringLiteral("400")), nullptr);
    // No axis text may name Hz or end in seconds.
    for (const QString& text : dc.Texts())
        EXPECT_FALSE(text.contains(QStringLiteral("Hz")) || text.endsWith(QStringLiteral("s"))) << text.toStdString();
}

TEST_F(WaveletViewTest, ExportOffersPictureDataAndAHelpPageThatExists)
{
    Load(4410, 44100, [](int i) { return 3000 * std::sin(2 * kPi * 500 * i / 44100.0); });
    Open();
    Choice()->setCurrentIndex(6);
    m_view->resize(600, 300);
    m_doc.SelectRange(0, 4410);
    const ViewExportInfo info = m_view->ExportInfo();
    EXPECT_EQ(info.m_strHelpPage, QStringLiteral("html/Waveletanalyse.html"));
    // The help page path is resolved under resources/help and must exist there.
    EXPECT_TRUE(QFile::exists(QStringLiteral(TONARO_TEST_DATA "/../../resources/help/") + info.m_strHelpPage));
    const QByteArray emf = ViewExport::EmfPicture(*m_view, info.m_strCopyImageTitle, true);
    const QString title = QStringLiteral("Wavelet Abbild");
    // The picture holds its texts as UTF-16, so the title and the kHz unit are searched as their
    // UTF-16 code units.
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char*>(title.utf16()), title.size() * 2)));
    const QString hz = QStringLiteral("kHz");
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char*>(hz.utf16()), hz.size() * 2)));
    EXPECT_TRUE(m_view->DataText().startsWith(QStringLiteral("Frequenz[Hz]\\Zeit[ms]\t0\t")));
    // 41 line ends: one for the header and one for each of the 40 frequency rows.
    EXPECT_EQ(m_view->DataText().count(QStringLiteral("\r\n")), 41);
}

} // namespace
