// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The note image window as a widget: its dialog bar, the settings handed to
// and from the profile, the note row written by selections and live blocks
// with its widening scroll area, the overtone tones, and the export services.
#include "NotenbildTestSupport.h"
#include "NotenbildView.h"
#include "NoteMath.h"
#include "RecordingCanvas.h"
#include "ViewFixture.h"
#include "ViewExport.h"
#include "resource_ids.h"

#include <QApplication>
#include <QScrollBar>

#include <memory>

namespace {

class NotenbildViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetViewHost(&m_host);
        CProfileSettings& p = m_host.m_settings;
        p.IniNotenbildIsLinear = 1;
        p.IniNotenbildWhatIs = 2;
        p.IniNotenbildObertonanzahl = 12;
        p.IniFFTMinAbstandNachbarMin = 5;
    }
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        ViewTest::TearDown();
    }
    // Opens the window with a client area of nWidth x nHeight pixels.
    CNotenbildView* Open(int nWidth = 500, int nHeight = 420)
    {
        m_frame = std::make_unique<NotenbildFrame>();
        m_view = new CNotenbildView(m_doc.get(), m_frame.get());
        m_doc->m_pNotenbildFrame = m_frame.get();
        m_frame->Arrange(m_view, nWidth, nHeight);
        QApplication::processEvents();
        return m_view;
    }
    // A sound of harmonic tones, one per second.
    void LoadMelody(const std::vector<int>& notes, double seconds = 1.0)
    {
        std::vector<MelodyNote> melody;
        for (int n : notes)
            melody.push_back({n, seconds});
        Load(Bytes(Synthesize(melody, ToneKind::Sawtooth)));
    }

    NotenbildHost m_host;
    std::unique_ptr<NotenbildFrame> m_frame;
    CNotenbildView* m_view = nullptr;
};

} // namespace

TEST_F(NotenbildViewTest, ControlsShowTheProfileAndHandItBack)
{
    Open();
    EXPECT_EQ(m_host.m_nCommand, Res::kCmdRaiseNotenbild);
    EXPECT_EQ(m_host.m_strEntry, QStringLiteral("Notenbild"));
    EXPECT_TRUE(m_frame->Control<QAbstractButton>(1190)->isChecked());
    EXPECT_TRUE(m_frame->Control<QAbstractButton>(1025)->isChecked());
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1026)->isChecked());
    EXPECT_EQ(m_frame->Control<QSpinBox>(1192)->value(), 12);

    m_frame->Click(1188);
    m_frame->Click(1026);
    m_frame->Control<QSpinBox>(1192)->setValue(7);
    EXPECT_EQ(m_view->Settings().m_nWhatIs, 0);
    EXPECT_FALSE(m_view->Settings().m_bIsLinear);
    EXPECT_EQ(m_view->Settings().m_nObertonanzahl, 7);
    EXPECT_FALSE(m_frame->Control<QAbstractButton>(1190)->isChecked());
    // Counts outside the spin's range are brought into it.
    m_view->SetObertonanzahl(0);
    EXPECT_EQ(m_view->Settings().m_nObertonanzahl, 3);
    EXPECT_EQ(m_frame->Control<QSpinBox>(1192)->value(), 3);

    m_frame.reset();
    EXPECT_EQ(m_host.m_nCommand, 0);
    EXPECT_EQ(m_doc->m_pNotenbildFrame, nullptr);
    EXPECT_EQ(m_host.m_settings.IniNotenbildWhatIs, 0);
    EXPECT_EQ(m_host.m_settings.IniNotenbildIsLinear, 0);
    EXPECT_EQ(m_host.m_settings.IniNotenbildObertonanzahl, 3);
}

TEST_F(NotenbildViewTest, ProfileValuesOutOfRangeAndTheSchoolProfile)
{
    m_host.m_settings.IniNotenbildWhatIs = 7;
    m_host.m_settings.IniNotenbildObertonanzahl = 0;
    m_host.m_settings.IniAllgemeinGrundschulprofil = 1;
    Open();
    EXPECT_EQ(m_view->Settings().m_nWhatIs, 1);
    EXPECT_TRUE(m_frame->Control<QAbstractButton>(1189)->isChecked());
    EXPECT_EQ(m_view->Settings().m_nObertonanzahl, 3);
    EXPECT_EQ(m_doc->m_nNumFFTPoints, 32768);
}

TEST_F(NotenbildViewTest, SelectionsWriteOneNoteEachAndTheAreaWidens)
{
    LoadMelody({48, 51});
    Open(500, 420);
    ASSERT_EQ(m_view->viewport()->width(), 500);
    // 30 notes in a 500-pixel window: the 20th (20 x 20 + 110 >= 500) widens to 1000 and scrolls to 400.
    for (int i = 1; i <= 30; ++i) {
        const int64_t start = (i % 2) * 44100;
        m_doc->SelectRange(start, start + 22050);
        // Repaints in between write nothing.
        m_view->viewport()->repaint();
        m_view->viewport()->repaint();
        ASSERT_EQ(m_view->Detector().RecordedCount(), i);
        if (i == 19) {
            EXPECT_EQ(m_view->ScrollWidth(), 500);
        }
        if (i == 20) {
            EXPECT_EQ(m_view->ScrollWidth(), 1000);
            EXPECT_EQ(m_view->ScrollX(), 400);
            // The newest note (A4, x = 41 + 20 x 19) is in sight, its head centred 400 pixels further left.
            const QImage& picture = m_view->Picture();
            EXPECT_EQ(picture.pixelColor(421 + 9 - 400, m_view->viewport()->height() - 155), QColor(255, 0, 0));
        }
        g_bSelectionChanged = false; // the application went idle
    }
    EXPECT_EQ(m_view->ScrollWidth(), 1000);
    const auto& row = m_view->Detector().RecordedNotes();
    EXPECT_EQ(NoteMath::NoteFromFrequency(row[0].m_peak.m_dFrequency), 51);
    EXPECT_EQ(NoteMath::NoteFromFrequency(row[1].m_peak.m_dFrequency), 48);
    EXPECT_DOUBLE_EQ(row[0].m_dTime, 1.0);
    EXPECT_DOUBLE_EQ(row[1].m_dTime, 0.0);

    // Resizing with 40 notes keeps room for all of them: 20 x 40 + 90 = 890.
    for (int i = 31; i <= 40; ++i)
        m_doc->SelectRange(0, 22050);
    m_view->setFixedSize(600, 420);
    QApplication::processEvents();
    EXPECT_EQ(m_view->ScrollWidth(), 890);
    // Other modes use the window's width; the row gets its width back.
    m_frame->Click(1189);
    EXPECT_EQ(m_view->ScrollWidth(), 600);
    m_frame->Click(1190);
    EXPECT_EQ(m_view->ScrollWidth(), 890);

    // "Aufzeichnung löschen" and a removed sound clear the row.
    m_frame->Click(1195);
    EXPECT_EQ(m_view->Detector().RecordedCount(), 0);
    EXPECT_EQ(m_view->ScrollWidth(), 600);
    m_doc->SelectRange(0, 22050);
    EXPECT_EQ(m_view->Detector().RecordedCount(), 1);
    m_doc->UpdateAllViews(kHintRemoving);
    EXPECT_EQ(m_view->Detector().RecordedCount(), 0);
}

TEST_F(NotenbildViewTest, LiveBlocksWriteASteadyToneOnceAfterAFifthOfASecond)
{
    // Listening with the school profile: a steady 440 Hz sine is A4 (note 48,
    // no sharp), written once after blocks that fill 0.2 s (at least two, at
    // most five), whatever the block size; refreshes between blocks do not count.
    m_host.m_settings.IniAllgemeinGrundschulprofil = 1;
    Open();
    m_doc->m_nSampleRate = 44100;
    m_doc->m_nBitsPerSample = 16;
    const struct {
        int points, blocks;
    } cases[] = {{8192, 2}, {2048, 5}, {4096, 3}, {32768, 2}, {1024, 5}};
    for (const auto& c : cases) {
        m_frame->Click(1195);
        m_doc->m_nNumFFTPoints = c.points;
        g_bListening = true;
        auto block = [&](double f) {
            std::vector<double> b(static_cast<std::size_t>(c.points));
            for (std::size_t i = 0; i < b.size(); ++i)
                b[i] = 8000.0 * std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / 44100.0);
            return b;
        };
        for (int i = 1; i <= 8; ++i) {
            m_doc->OnCaptureBlock(block(440.0), QStringLiteral("Aufnahme.wav"));
            m_doc->UpdateAllViews(kHintRefresh);
            EXPECT_EQ(m_view->Detector().RecordedCount(), i >= c.blocks ? 1 : 0) << c.points << " points, block " << i;
        }
        ASSERT_EQ(m_view->Detector().RecordedCount(), 1);
        EXPECT_EQ(NoteMath::NoteFromFrequency(m_view->Detector().RecordedNotes()[0].m_peak.m_dFrequency), 48) << c.points;
        // A vibrato between A4 and A sharp 4 at every block writes nothing.
        for (int i = 0; i < 12; ++i)
            m_doc->OnCaptureBlock(block(i % 2 ? 440.0 : 466.16), QStringLiteral("Aufnahme.wav"));
        EXPECT_EQ(m_view->Detector().RecordedCount(), 1) << c.points;
        g_bListening = false;
        m_doc->UpdateAllViews(kHintRefresh);
    }
    // The other modes record nothing (the row mode would have written A4 twice by now).
    m_frame->Click(1189);
    g_bListening = true;
    std::vector<double> tone(8192);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 8000.0 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 44100.0);
    for (int i = 0; i < 10; ++i)
        m_doc->OnCaptureBlock(tone, QStringLiteral("Aufnahme.wav"));
    g_bListening = false;
    EXPECT_EQ(m_view->Detector().RecordedCount(), 0);
}

TEST_F(NotenbildViewTest, OvertoneButtonPlaysUpToTheOvertoneCount)
{
    m_host.m_settings.IniNotenbildObertonanzahl = 3;
    Open();
    // 1 Hz per bin: partials at 110, 220, 330, 440 and 550 Hz.
    m_doc->m_nSampleRate = 2048;
    m_doc->m_nBitsPerSample = 16;
    auto spectrum = [&](int nPartials) {
        m_doc->m_aSignal.assign(2048, 0.0);   // the block of a 2048-point spectrum
        m_doc->m_aSpectrum.assign(1025, 0.0);
        for (int k = 1; k <= nPartials; ++k)
            m_doc->m_aSpectrum[static_cast<std::size_t>(110 * k)] = 3000.0 / k;
    };
    spectrum(5);
    m_frame->Click(1194);
    const auto beeps = m_ui.CallsOf(UiCallKind::Beep);
    ASSERT_EQ(beeps.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(beeps[static_cast<std::size_t>(k)].m_nFrequencyHz, 110 * (k + 1));
        EXPECT_EQ(beeps[static_cast<std::size_t>(k)].m_nDurationMs, 300);
    }
    spectrum(2);
    m_frame->Click(1194);
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::Beep).size(), 3u);
}

TEST_F(NotenbildViewTest, ExportGivesTheWholeRowAndDataWithDecimalCommas)
{
    LoadMelody({36, 48});
    Open(500, 420);
    for (int i = 0; i < 25; ++i)
        m_doc->SelectRange(i == 0 ? 44100 : 0, (i == 0 ? 44100 : 0) + 22050);
    const ViewExportInfo info = m_view->ExportInfo();
    EXPECT_EQ(info.m_strHelpPage, QStringLiteral("html/NotenbildundObertonspektrum.html"));
    EXPECT_EQ(info.m_strSaveTitle, QStringLiteral("Speichert Notenbild..."));
    EXPECT_EQ(info.m_strSaveImageTitle, QStringLiteral("Notenbild"));
    EXPECT_EQ(info.m_strCopyImageTitle, QStringLiteral("Notenbild"));

    // The picture of the row is the whole scroll area, without the warning.
    EXPECT_EQ(m_view->PictureSize(), (CanvasSize{1000, m_view->viewport()->height()}));
    RecordingCanvas dc(m_view->PictureSize());
    m_view->DrawPicture(dc, false);
    EXPECT_EQ(dc.Count(CanvasRecordKind::DrawText), 0);
    int heads = 0;
    for (const CanvasRecord& r : dc.OfKind(CanvasRecordKind::Ellipse))
        heads += r.m_state.m_brush.m_clrColour == MakeColour(255, 0, 0) ? 1 : 0;
    EXPECT_EQ(heads, 25);
    EXPECT_EQ(m_view->Detector().RecordedCount(), 25); // drawing the picture records nothing
    const QByteArray emf = ViewExport::EmfPicture(*m_view, info.m_strCopyImageTitle, true);
    const QString desc = QStringLiteral("TONARO Soundanalyse") + QChar(0) + QStringLiteral("Notenbild");
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char*>(desc.utf16()), desc.size() * 2)));

    const QStringList rows = m_view->DataText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 26);
    EXPECT_EQ(rows[0], QStringLiteral("Nr.\tZeit[s]\tFrequenz[Hz]\tNotennummer"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("1\t1,000\t4"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("\t48"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("2\t0,000\t"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("\t36"))) << rows[2].toStdString();

    // In the other modes the data are the partials of the analysis block.
    m_frame->Click(1188);
    const QStringList partials = m_view->DataText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(partials.size(), 4);
    EXPECT_EQ(partials[0], QStringLiteral("Oberton\tFrequenz[Hz]\tPegel[dB]\tNotennummer"));
    EXPECT_TRUE(partials[1].startsWith(QStringLiteral("0\t220,"))) << partials[1].toStdString();
    EXPECT_TRUE(partials[1].contains(QLatin1Char(','))) << partials[1].toStdString();
    EXPECT_TRUE(partials[1].endsWith(QStringLiteral("\t36"))) << partials[1].toStdString();
    EXPECT_EQ(m_view->PictureSize(), (CanvasSize{500, m_view->viewport()->height()}));
}

TEST_F(NotenbildViewTest, ScreenShowsTheWarningOnlyInTheRowMode)
{
    LoadMelody({48});
    Open(640, 480);
    m_doc->SelectRange(0, 22050);
    // A4 in the second space of the treble staff, column x = 41: red head centred at (50, B - 155).
    const QImage& picture = m_view->Picture();
    const int B = m_view->viewport()->height();
    EXPECT_EQ(picture.pixelColor(50, B - 155), QColor(255, 0, 0));
    // The warning's first line is dark text at the top left.
    int dark = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 300; ++x)
            dark += picture.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(dark, 50);
    m_frame->Click(1189);
    const QImage& chord = m_view->Picture();
    dark = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 300; ++x)
            dark += chord.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_EQ(dark, 0);
    // The fundamental in mode 1: A4 in a space, column 150.
    EXPECT_EQ(chord.pixelColor(150, B - 155), QColor(255, 0, 0));
}
