// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Melodies of harmonic tones played through the document as a user would:
// one selection per note, and playback with the live note row.  The notes the
// window writes must be the notes played.  When aubionotes (aubio-tools) is
// installed, it hears the same files and ours must be at least as right.
#include "NoteMath.h"
#include "NotenbildTestSupport.h"
#include "NotenbildView.h"
#include "ViewFixture.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

struct Melody {
    const char* name;
    ToneKind kind;
    std::vector<MelodyNote> notes;
    // Notes the live row may miss.  A note is written after five equal blocks
    // 60 ms apart, so a note of 0.3 s is written only when no block inside it
    // is disturbed: a repeated note's new attack spreads the spectrum, and a
    // side peak below the fundamental then breaks the run (in "Entchen" the
    // four A5 of 0.3 s each, and E5 when the ticks fall badly).
    int nLiveSlack = 0;
};

// Note numbers: A2 24, C3 27, A3 36, C4 39, A4 48, C5 51, A5 60.
std::vector<Melody> Melodies()
{
    auto seq = [](std::initializer_list<int> ns, std::initializer_list<double> lengths) {
        std::vector<MelodyNote> out;
        auto l = lengths.begin();
        for (int n : ns) {
            out.push_back({n, *l});
            if (++l == lengths.end())
                l = lengths.begin();
        }
        return out;
    };
    return {
        // A minor up and down from A2, sawtooth.
        {"tonleiter-a-moll-saege", ToneKind::Sawtooth,
         seq({24, 26, 27, 29, 31, 32, 34, 36, 34, 32, 31, 29, 27, 26, 24}, {0.5})},
        // C major from C4 to C5 and back, plucked.
        {"tonleiter-c-dur-gezupft", ToneKind::Plucked,
         seq({39, 41, 43, 44, 46, 48, 50, 51, 50, 48, 46, 44, 43, 41, 39}, {0.4, 0.5})},
        // "Alle meine Entchen" in C5, up to A5, sawtooth.
        {"entchen-saege", ToneKind::Sawtooth,
         seq({51, 53, 55, 56, 58, 58, 60, 60, 60, 60, 58, 56, 56, 56, 56, 55, 55, 53, 53, 53, 53, 51},
             {0.3, 0.3, 0.3, 0.3, 0.6, 0.6, 0.3, 0.3, 0.3, 0.3, 0.6, 0.3, 0.3, 0.3, 0.3, 0.6, 0.6, 0.3, 0.3,
              0.3, 0.3, 0.6}),
         3},
        // "Freude, schöner Götterfunken" in A major with its sharps, plucked.
        {"freude-gezupft", ToneKind::Plucked,
         seq({52, 52, 53, 55, 55, 53, 52, 50, 48, 48, 50, 52, 52, 50, 50},
             {0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.6, 0.3, 0.6})},
    };
}

std::vector<int> Numbers(const std::vector<MelodyNote>& notes)
{
    std::vector<int> out;
    for (const MelodyNote& n : notes)
        out.push_back(n.n);
    return out;
}

std::vector<int> Numbers(const std::vector<RecordedNote>& row)
{
    std::vector<int> out;
    for (const RecordedNote& r : row)
        out.push_back(NoteMath::NoteFromFrequency(r.m_peak.m_dFrequency));
    return out;
}

// A repeated note sounds as one long note to a detector without onsets.
std::vector<int> Merged(std::vector<int> v)
{
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Notes inserted, dropped or wrong (edit distance).
int Errors(const std::vector<int>& played, const std::vector<int>& heard)
{
    std::vector<int> prev(heard.size() + 1), cur(heard.size() + 1);
    for (std::size_t j = 0; j <= heard.size(); ++j)
        prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= played.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= heard.size(); ++j)
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (played[i - 1] == heard[j - 1] ? 0 : 1)});
        std::swap(prev, cur);
    }
    return prev[heard.size()];
}

// The FFT size a user picks for a melody: the smallest (from 2048) whose bins
// are narrower than a semitone at its lowest note, so that note is told from
// its neighbours while the blocks stay short enough for quick notes.
int FftSizeFor(const std::vector<MelodyNote>& notes)
{
    int lowest = notes.front().n;
    for (const MelodyNote& n : notes)
        lowest = std::min(lowest, n.n);
    const double semitone = NoteHz(lowest) * (std::exp2(1.0 / 12.0) - 1.0);
    int nPoints = 2048;
    while (44100.0 / nPoints > semitone)
        nPoints *= 2;
    return nPoints;
}

QString Text(const std::vector<int>& v)
{
    QStringList s;
    for (int n : v)
        s << QString::number(n);
    return s.join(QLatin1Char(' '));
}

// aubionotes' notes of a file as note numbers (MIDI - 21); empty optional when it cannot run.
std::optional<std::vector<int>> Aubio(const QString& path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("aubionotes"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(program, {QStringLiteral("-i"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return std::nullopt;
    std::vector<int> out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList cols = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        bool ok = false;
        const double midi = cols.size() >= 3 ? cols[0].toDouble(&ok) : 0.0;
        if (ok)
            out.push_back(static_cast<int>(std::lround(midi)) - 21);
    }
    return out;
}

class NotenbildMelodyTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetViewHost(&m_host);
        m_host.m_settings.IniNotenbildWhatIs = 2;
        m_host.m_settings.IniNotenbildObertonanzahl = 8;
        m_host.m_settings.IniFFTMinAbstandNachbarMin = 5;
    }
    void TearDown() override
    {
        m_frame.reset();
        SetViewHost(nullptr);
        ViewTest::TearDown();
    }
    void Open()
    {
        m_frame = std::make_unique<NotenbildFrame>();
        m_view = new CNotenbildView(m_doc.get(), m_frame.get());
        m_doc->m_pNotenbildFrame = m_frame.get();
        m_frame->Arrange(m_view, 800, 450);
        QApplication::processEvents();
    }
    // One selection per note, from its start to its end.
    std::vector<int> BySelections(const std::vector<MelodyNote>& notes)
    {
        m_frame->Click(1195);
        int64_t start = 0;
        for (const MelodyNote& n : notes) {
            const auto len = static_cast<int64_t>(n.seconds * 44100);
            m_doc->SelectRange(start, start + len);
            g_bSelectionChanged = false; // idle between two selections
            start += len;
        }
        return Numbers(m_view->Detector().RecordedNotes());
    }
    // Playback: a new block every 60 ms as the play-position timer delivers,
    // the first nFirst samples after the start.
    std::vector<int> ByPlayback(int nFftPoints, int nFirst)
    {
        m_frame->Click(1195);
        m_doc->m_nNumFFTPoints = nFftPoints;
        g_bPlaying = true;
        for (int p = nFirst; p + nFftPoints <= m_doc->NumSamples(); p += 44100 * 60 / 1000)
            m_doc->OnPlayPosition(static_cast<uint32_t>(2 * p));
        g_bPlaying = false;
        return Numbers(m_view->Detector().RecordedNotes());
    }

    // Listening: the capture path hands over one block after the other,
    // without overlap, each of half the FFT length (a 16-bit block holds as
    // many bytes as the FFT has points); general refreshes (a status change, a
    // setting) come in between and must not count as blocks.
    std::vector<int> ByListening(const std::vector<int16_t>& samples, int nFftPoints)
    {
        m_doc->m_nNumFFTPoints = nFftPoints;
        g_bListening = true;
        const std::size_t nBlock = static_cast<std::size_t>(nFftPoints) / 2;
        for (std::size_t p = 0; p + nBlock <= samples.size(); p += nBlock) {
            std::vector<double> block(samples.begin() + static_cast<std::ptrdiff_t>(p),
                                      samples.begin() + static_cast<std::ptrdiff_t>(p + nBlock));
            m_doc->OnCaptureBlock(block, QStringLiteral("Aufnahme.wav"));
            m_doc->UpdateAllViews(kHintRefresh);
            m_doc->UpdateAllViews(kHintRefresh);
        }
        g_bListening = false;
        m_doc->UpdateAllViews(kHintRefresh);
        return Numbers(m_view->Detector().RecordedNotes());
    }

    NotenbildHost m_host;
    std::unique_ptr<NotenbildFrame> m_frame;
    CNotenbildView* m_view = nullptr;
};

} // namespace

TEST_F(NotenbildMelodyTest, DetectedNotesAreThePlayedOnes)
{
    QTemporaryDir tmp;
    QString dir = qEnvironmentVariable("TONARO_MELODY_DIR");
    if (dir.isEmpty())
        dir = tmp.path();
    Open();
    bool aubioRan = false;
    for (const Melody& m : Melodies()) {
        SCOPED_TRACE(m.name);
        // A recording ends with a moment of silence after the last note.
        std::vector<int16_t> samples = Synthesize(m.notes, m.kind);
        samples.resize(samples.size() + 44100 * 3 / 10, 0);
        const QString path = dir + QStringLiteral("/") + QString::fromUtf8(m.name) + QStringLiteral(".wav");
        ASSERT_TRUE(WriteWav(path, samples));
        Load(Bytes(samples));
        const std::vector<int> played = Numbers(m.notes);

        const std::vector<int> selected = BySelections(m.notes);
        EXPECT_EQ(selected, played) << Text(selected).toStdString();
        // The live row cannot tell a repeated note from a held one unless the
        // run is broken between them; repeats count as one either way.
        // The timer's ticks fall anywhere against the notes: three phases.
        const int nFft = FftSizeFor(m.notes);
        int liveErrors = 0;
        QStringList liveRows;
        for (int nFirst : {1764, 882, 0}) {
            const std::vector<int> live = ByPlayback(nFft, nFirst);
            const int errors = Errors(Merged(played), Merged(live));
            EXPECT_LE(errors, m.nLiveSlack) << "first block at " << nFirst << ": " << Text(live).toStdString();
            liveErrors = std::max(liveErrors, errors);
            liveRows << QStringLiteral("%1 errors: %2").arg(errors).arg(Text(live));
        }

        // Listening to the same sound finds the notes the selections find
        // (repeats merged), and each run starts with an empty row, though the
        // selections' notes stood in it before.
        for (int run = 0; run < 2; ++run) {
            const std::vector<int> heard = ByListening(samples, nFft);
            EXPECT_EQ(Merged(heard), Merged(selected)) << "listening run " << run + 1 << ": " << Text(heard).toStdString();
            liveRows << QStringLiteral("listening, run %1: %2").arg(run + 1).arg(Text(heard));
        }

        const int selectedErrors = Errors(played, selected);
        const auto aubio = Aubio(path);
        std::cout << m.name << ": played " << Text(played).toStdString() << "\n  selections " << selectedErrors
                  << " errors: " << Text(selected).toStdString() << "\n  playback, FFT " << nFft
                  << ", repeats merged, three phases, then listening twice:\n    " << liveRows.join(QStringLiteral("\n    ")).toStdString()
                  << "\n";
        if (!aubio)
            continue;
        aubioRan = true;
        const int aubioErrors = Errors(played, *aubio);
        const int aubioMergedErrors = Errors(Merged(played), Merged(*aubio));
        std::cout << "  aubionotes " << aubioErrors << " errors, " << aubioMergedErrors
                  << " with repeats merged: " << Text(*aubio).toStdString() << "\n";
        EXPECT_LE(selectedErrors, aubioErrors);
        EXPECT_LE(liveErrors, aubioMergedErrors);
    }
    if (!aubioRan)
        std::cout << "aubionotes is not installed (scripts/install-deps --for-tests): no comparison\n";
}
