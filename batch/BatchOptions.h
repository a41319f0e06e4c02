// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tonaro-batch: the analysis, the input file, the output
// and the parameters that override the profile's values.
#pragma once

#include <QString>
#include <QStringList>

// Exit codes of tonaro-batch; --help lists them.
enum BatchExit : int {
    kExitOk = 0,
    kExitUsage = 1,      // unknown command or option, missing or bad value
    kExitInput = 2,      // the input file cannot be read
    kExitAnalysis = 3,   // the analysis gave no result
    kExitWrite = 4,      // the output file cannot be written
};

enum class BatchCommand {
    Spectrum, Sonogram, Wavelet, NoteImage, Notes, TimeSeries, Lyapunov, LyapunovSpectrum, CorrelationDimension,
    FalseNeighbours, SurrogateTest, Recurrence,
};

// Whether a command is one of the tests run before believing an exponent.
inline bool IsChaosCommand(BatchCommand eCommand)
{
    return eCommand == BatchCommand::FalseNeighbours || eCommand == BatchCommand::SurrogateTest ||
           eCommand == BatchCommand::Recurrence;
}

// Parameters of those tests; 0 or a negative value: the window's default.
struct BatchChaosOptions {
    int m_nDelay = 0;               // samples
    int m_nDimension = 0;           // embedding dimension (surrogate test, recurrence); largest tested (fnn)
    int m_nPoints = 0;              // samples from the start of the stretch
    double m_dRatio = 0.0;          // false-nearest-neighbours: distance ratio threshold
    int m_nWindow = -1;             // neighbours closer in time than this are left out
    int m_nSurrogates = 0;
    int m_nStatistic = -1;          // 0 time reversal, 1 prediction error, 2 correlation sum
    long long m_nSeed = -1;
    double m_dRadius = 0.0;         // surrogate statistic radius, fraction of the range
    double m_dRate = 0.0;           // recurrence rate 0 .. 1
};

// A position or length in the sound: samples, or seconds/milliseconds that
// become samples once the sample rate is known.
struct BatchSpan {
    bool m_bSet = false;
    double m_dValue = 0.0;
    enum class Unit { Samples, Seconds } m_eUnit = Unit::Samples;

    long long Samples(int nSampleRate) const;
    // "4096", "1.5s", "1,5 s", "250ms"; false for anything else or a negative value.
    static bool Parse(const QString& text, BatchSpan& span);
};

struct BatchOptions {
    BatchCommand m_eCommand = BatchCommand::Spectrum;
    QString m_strInput;
    QString m_strOutput;            // empty or "-": standard output
    QString m_strPictureFormat;     // --format: a picture on standard output in this format (png, svg, ...)
    QString m_strProfile = QStringLiteral("Standard");
    int m_nFftSize = 0;             // 0: the profile's FFT size
    int m_nWindowFunction = -1;     // IniDokumentFensterfunktion 0 .. 3; -1: the profile's
    QStringList m_aProfileValues;   // "Key=Value" of --set, in their order
    BatchSpan m_start;              // first sample of the stretch; unset: 0
    BatchSpan m_length;             // unset: the FFT size (spectrum), else the rest of the sound
    BatchSpan m_every;              // spectrum only: a spectrum every so often
    int m_nWidth = 900;             // picture size in pixels
    int m_nHeight = 500;
    int m_nPage = -1;               // time series: page 0 .. 2; -1: the profile's
    double m_adPlateau[2] = {0.0, 0.0};  // correlation dimension: radii of the plateau fit; 0: none
    int m_nChannel = 1;             // stereo: 1 left, 0 right
    BatchChaosOptions m_chaos;      // false-nearest-neighbours, surrogate-test, recurrence
    bool m_bQuiet = false;          // no progress on stderr
    bool m_bSkipBadLines = false;   // series file: lines that are no numbers are left out (else: no run)
    bool m_bAverage = false;        // spectrum: mean over all blocks of the stretch (whole sound by default)
    QString m_strReference;         // spectrum: comparison table or sound; adds its column and the difference
};

namespace BatchArguments {

// Fills options from args (without the program name).  On failure error holds
// a German message.  bHelp: --help was asked for (nothing else is checked).
bool Parse(const QStringList& args, BatchOptions& options, QString& error, bool& bHelp);
// The text of --help.
QString HelpText();
// The German name of a command for messages ("Spektrum").
QString CommandTitle(BatchCommand eCommand);

} // namespace BatchArguments
