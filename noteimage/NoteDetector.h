// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the partials of a magnitude spectrum (the lowest is taken as the
// fundamental, the rest as its overtones) and keeps the row of notes detected
// while the user listens, plays or selects.  User-interface thread only.
#pragma once

#include "NotePeak.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CNoteDetector {
public:
    // Spectrum: K = N/2 + 1 magnitudes |X_k| / N in raw sample units, entry k
    // at k x nSampleRate / N Hz.  nBits: sample width; levels are in dB
    // relative to 2^nBits.  nNeighbour (W): distance of the 20 % fall test in
    // bins and least distance of two partials in Hz; 0 finds nothing.
    // A spectrum of at most one value leaves the previous peaks in place.
    // nPadding: spectrum entries per bin of the samples analysed, when the
    // block held only N / nPadding samples and was padded with zeros to N (a
    // captured 16-bit block holds half an FFT length).  The entries in between
    // interpolate the bins and show each sidelobe as a peak of its own, so the
    // search runs on every nPadding-th entry, as it would on a spectrum of the
    // samples alone, and each partial found is then placed at the largest
    // entry within its bin.
    void DetectPeaks(std::span<const double> spectrum, int nSampleRate, int nBits, int nNeighbour,
                     int nPadding = 1);
    // The padding of a spectrum of nPoints points over a block of nSamples: nPoints / nSamples, at least 1.
    static int PaddingOf(int nPoints, std::size_t nSamples);

    // After a detection: takes the fundamental into the note row when it
    // belongs to a new selection (bNewSelection), or when the same note was
    // found in nRunLength detections in a row (once per run; at least 2).
    // dTime: where in the sound this detection lies (seconds); a note of a run
    // is stored with the time of the run's first detection.  True when a note
    // was appended.
    bool RecordNote(bool bNewSelection, double dTime, int nRunLength = kPlaybackRun);

    // Detections of one note that make a note while a sound plays (blocks 60 ms apart).
    static constexpr int kPlaybackRun = 5;
    // Sound a note must fill while listening, seconds: blocks follow each other
    // without overlap, so a run of long blocks needs fewer of them.
    static constexpr double kListeningRunSeconds = 0.2;
    // Detections that make a note while listening to blocks of nBlock samples at nRate.
    static int ListeningRun(int nBlock, int nRate);

    // Empties the peaks, the note row and the run, and forgets the last note,
    // so the next row starts with a run of its own.
    void ClearRecording();

    const std::vector<NotePeak>& Peaks() const { return m_aPeaks; }
    const std::vector<RecordedNote>& RecordedNotes() const { return m_aRecordedNotes; }
    int RecordedCount() const { return m_nRecordedCount; }
    int LastNote() const { return m_nLastNote; }
    // For tests and for drawing a given set of partials.
    void SetPeaks(std::vector<NotePeak> peaks) { m_aPeaks = std::move(peaks); }

private:
    std::vector<NotePeak> m_aPeaks;              // ascending frequency; [0] is the fundamental
    std::vector<RecordedNote> m_aRecordedNotes;  // the detected row, oldest first
    std::vector<int32_t> m_aNoteRun;             // one entry per detection that repeated the previous note
    int32_t m_nLastNote = 0;                     // note number of the previous detection
    NotePeak m_HeldPeak;                         // fundamental of the latest repeated note
    double m_dRunStart = 0.0;                    // time of the first detection of the current run, s
    int32_t m_nRecordedCount = 0;                // == m_aRecordedNotes.size()
};
