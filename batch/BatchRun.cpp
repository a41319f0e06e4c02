// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchRun.h"

#include "AnalyseView.h"
#include "BatchChaos.h"
#include "BatchOutput.h"
#include "BatchSession.h"
#include "BatchUiServices.h"
#include "FFTView.h"
#include "NonlinearPlots.h"
#include "NotenbildView.h"
#include "ProgramFlags.h"
#include "ReferenceTable.h"
#include "SonoView.h"
#include "TonaroDoc.h"
#include "ZeitreiheView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// Prints "<what> läuft seit n s" every two seconds while a long step lets
// events through (the windows' computations do, so Esc reaches them).
class CHeartbeat {
public:
    CHeartbeat(CBatchUiServices& ui, const QString& strWhat)
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this, &ui, strWhat] {
            ui.Progress(QCoreApplication::translate("BatchRun", "%1 läuft seit %2 s ...").arg(strWhat).arg(m_clock.elapsed() / 1000));
        });
        m_timer.start(2000);
    }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
};

WindowKind KindOf(BatchCommand eCommand)
{
    switch (eCommand) {
    case BatchCommand::Spectrum: return WindowKind::FFT;
    case BatchCommand::Sonogram: return WindowKind::Sono;
    case BatchCommand::Wavelet: return WindowKind::Wavelet;
    case BatchCommand::NoteImage:
    case BatchCommand::Notes: return WindowKind::Notenbild;
    case BatchCommand::TimeSeries: return WindowKind::Zeitreihe;
    case BatchCommand::Lyapunov:
    case BatchCommand::LyapunovSpectrum:
    case BatchCommand::CorrelationDimension:
    case BatchCommand::FalseNeighbours:
    case BatchCommand::SurrogateTest:
    case BatchCommand::Recurrence: return WindowKind::Analyse;
    }
    return WindowKind::FFT;
}

// Commands whose result is first of all a picture; the others give a table
// unless the output's name asks for a picture.
bool PictureCommand(BatchCommand eCommand)
{
    return eCommand == BatchCommand::Sonogram || eCommand == BatchCommand::Wavelet ||
           eCommand == BatchCommand::NoteImage;
}

int AnalyseKindOf(BatchCommand eCommand)
{
    switch (eCommand) {
    case BatchCommand::Lyapunov: return kAnalyseMaxExponent;
    case BatchCommand::LyapunovSpectrum: return kAnalyseSpectrum;
    default: return kAnalyseCorrDim;
    }
}

// The stretch in samples, inside the sound; nullopt (after a message) when it
// starts behind the end or holds fewer than two samples.
struct Stretch {
    long long nStart = 0;
    long long nLength = 0;
};

std::optional<Stretch> StretchOf(const BatchOptions& o, CTonaroDoc& doc)
{
    const long long nSamples = doc.NumSamples();
    Stretch s;
    s.nStart = o.m_start.m_bSet ? o.m_start.Samples(doc.m_nSampleRate) : 0;
    if (s.nStart >= nSamples) {
        Ui().Message(QCoreApplication::translate("BatchRun", "Der Beginn (%1 Samples) liegt hinter dem Ende des Klangs (%2 Samples).")
                         .arg(s.nStart)
                         .arg(nSamples),
                     MsgIcon::Error);
        return std::nullopt;
    }
    if (o.m_length.m_bSet)
        s.nLength = o.m_length.Samples(doc.m_nSampleRate);
    else if ((o.m_eCommand == BatchCommand::Spectrum && !o.m_bAverage) || o.m_eCommand == BatchCommand::Notes ||
             o.m_eCommand == BatchCommand::NoteImage || o.m_every.m_bSet)
        s.nLength = doc.m_nNumFFTPoints;
    else
        s.nLength = nSamples - s.nStart;
    s.nLength = std::min(s.nLength, nSamples - s.nStart);
    if (s.nLength < 2) {
        Ui().Message(QCoreApplication::translate("BatchRun", "Der Abschnitt ist mit %1 Samples zu kurz für eine Auswertung.").arg(s.nLength),
                     MsgIcon::Error);
        return std::nullopt;
    }
    return s;
}

QString SpectrumColumn(const QString& dataText, QStringList& frequencies, QStringList& levels)
{
    frequencies.clear();
    levels.clear();
    const QStringList lines = dataText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype tab = lines[i].indexOf(u'\t');
        frequencies << lines[i].left(tab);
        levels << lines[i].mid(tab + 1);
    }
    return lines.value(0);
}

// One spectrum of nPoints from every step of the stretch: the frequency
// column of the data copy, then one column of levels per spectrum, headed
// by its start in milliseconds.
int RunSpectra(const BatchOptions& o, CBatchSession& session, CFFTView& view, const Stretch& s,
               CBatchUiServices& ui)
{
    CTonaroDoc& doc = session.Document();
    const long long nStep = std::max<long long>(1, o.m_every.Samples(doc.m_nSampleRate));
    const long long nPoints = doc.m_nNumFFTPoints;
    const long long nEnd = o.m_length.m_bSet ? s.nStart + s.nLength : doc.NumSamples();
    QStringList header{QStringLiteral("Frequenz[Hz]")};
    QList<QStringList> columns;
    QStringList frequencies;
    const long long nCount = nEnd - nPoints >= s.nStart ? (nEnd - nPoints - s.nStart) / nStep + 1 : 0;
    QElapsedTimer clock;
    clock.start();
    for (long long i = 0; i < nCount; ++i) {
        const long long nStart = s.nStart + i * nStep;
        session.Select(nStart, nPoints);
        QStringList levels;
        SpectrumColumn(view.DataText(), frequencies, levels);
        columns << levels;
        header << QStringLiteral("Amplitude[dB] ab %1 ms")
                      .arg(QString::number(1000.0 * static_cast<double>(nStart) / doc.m_nSampleRate, 'g', 10)
                               .replace(u'.', u','));
        if (clock.elapsed() >= 2000) {
            ui.Progress(QStringLiteral("Spektrum %1 von %2").arg(i + 1).arg(nCount));
            clock.restart();
        }
    }
    if (columns.isEmpty()) {
        Ui().Message(QCoreApplication::translate("BatchRun", "Der Abschnitt ist kürzer als die FFT-Punkte (%1); es gibt kein Spektrum.")
                         .arg(nPoints),
                     MsgIcon::Error);
        return kExitAnalysis;
    }
    QString text = header.join(u'\t') + QStringLiteral("\r\n");
    text.reserve(static_cast<qsizetype>(frequencies.size()) * (columns.size() + 1) * 14);
    for (qsizetype r = 0; r < frequencies.size(); ++r) {
        text += frequencies[r];
        for (const QStringList& c : columns) {
            text += u'\t';
            text += c.value(r);
        }
        text += QStringLiteral("\r\n");
    }
    return BatchOutput::WriteText(o.m_strOutput, text) ? kExitOk : kExitWrite;
}

// Selections of the FFT size one after the other through the stretch; the
// note row records the note of each, as it does for selections in the window.
void RecordNoteRow(const BatchOptions& o, CBatchSession& session, const Stretch& s)
{
    CTonaroDoc& doc = session.Document();
    const long long nStep = std::max<long long>(1, o.m_every.Samples(doc.m_nSampleRate));
    const long long nPoints = doc.m_nNumFFTPoints;
    const long long nEnd = o.m_length.m_bSet ? s.nStart + s.nLength : doc.NumSamples();
    for (long long nStart = s.nStart; nStart + nPoints <= nEnd; nStart += nStep)
        session.Select(nStart, nPoints);
}

// A comparison table is text whose first line holds a tab; sounds and one-column series are not.
bool IsTable(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readLine(4096);
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return false;
    return line.contains('\t');
}

// The --reference curve: a table as the window loads it, or a sound analysed as the input is
// (same stretch, FFT size, window function and averaging) and held as the window holds it.
// nullopt after a message, with the exit code in nExit.
std::optional<CReferenceCurve> ReferenceOf(const BatchOptions& o, CBatchSession& session, int& nExit)
{
    nExit = kExitInput;
    CReferenceCurve curve;
    if (IsTable(o.m_strReference)) {
        QString strError;
        if (!ReferenceTable::Load(o.m_strReference, curve, strError)) {
            Ui().Message(strError, MsgIcon::Error);
            return std::nullopt;
        }
        return curve;
    }
    if (const QFileInfo info(o.m_strReference); !info.isFile() || !info.isReadable()) {
        Ui().Message(QCoreApplication::translate("BatchRun", "Die Vergleichsdatei „%1“ lässt sich nicht lesen.").arg(o.m_strReference),
                     MsgIcon::Error);
        return std::nullopt;
    }
    if (!session.Load(o.m_strReference, o.m_bSkipBadLines))
        return std::nullopt;
    nExit = kExitAnalysis;
    const std::optional<Stretch> stretch = StretchOf(o, session.Document());
    if (!stretch || !session.OpenWindow(WindowKind::FFT, QSize(o.m_nWidth, o.m_nHeight)))
        return std::nullopt;
    session.Select(stretch->nStart, stretch->nLength);
    if (session.Document().m_aSpectrum.size() <= 2)
        return std::nullopt;
    curve = CReferenceCurve::FromDocument(session.Document());
    return curve;
}

// Whether the window has a result to give for the command.
bool HasResult(BatchCommand eCommand, CTonaroDoc& doc, QWidget* pView)
{
    switch (eCommand) {
    case BatchCommand::Sonogram: {
        // A selection too short for one column: the window says so in its notice.
        auto* pSono = static_cast<CSonoView*>(pView);
        if (!pSono->Sonogram().Columns().empty())
            return true;
        if (!pSono->Notice().isEmpty())
            Ui().Message(pSono->Notice());
        return false;
    }
    case BatchCommand::Spectrum:
    case BatchCommand::NoteImage:
    case BatchCommand::Notes: return !doc.m_aSpectrum.empty();
    case BatchCommand::Wavelet: return !doc.m_aWavelet.empty();
    case BatchCommand::TimeSeries: return !doc.m_aSignal.empty();
    case BatchCommand::FalseNeighbours:
    case BatchCommand::SurrogateTest:
    case BatchCommand::Recurrence: return true;  // run apart from the window, see RunChaosBatch
    case BatchCommand::Lyapunov:
    case BatchCommand::LyapunovSpectrum:
    case BatchCommand::CorrelationDimension:
        return static_cast<CAnalyseView*>(pView)->Plot().Complete(
            static_cast<AnalyseKind>(AnalyseKindOf(eCommand)));
    }
    return true;
}

// The keys of the "Key=Value" assignments of --set.
QStringList SetKeys(const QStringList& aAssignments)
{
    QStringList aKeys;
    for (const QString& assignment : aAssignments)
        aKeys << assignment.left(assignment.indexOf(u'=')).trimmed();
    return aKeys;
}

// The first minimum the time-series window shows beside its page, as a last
// line after the page's data copy: the delay of the mutual information, or
// the lag of the first autocorrelation function in milliseconds.
QString MinimumLine(CZeitreiheView& view, const CTonaroDoc& doc)
{
    const int nMode = view.Plot().Mode();
    if (nMode == 2)
        return QStringLiteral("1.Minimum:\t") + CZeitreihePlot::MinimumText(view.Plot().Mutual().m_nFirstMinimum) +
               QStringLiteral("\r\n");
    if (nMode == 1 && doc.m_nSampleRate > 0)
        return QStringLiteral("1.Minimum[ms]:\t") +
               QString::number(1000.0 * doc.m_nAutocorrMinIndex / doc.m_nSampleRate, 'g', 10).replace(u'.', u',') +
               QStringLiteral("\r\n");
    return {};
}

} // namespace

int RunBatch(const BatchOptions& o, CBatchUiServices& ui)
{
    const QString strTitle = BatchArguments::CommandTitle(o.m_eCommand);
    ViewExport::PictureFormat format = ViewExport::PictureFormat::Png;
    const bool bPicture = BatchOutput::PictureRequested(o.m_strOutput, o.m_strPictureFormat, format);
    if (PictureCommand(o.m_eCommand) && !bPicture) {
        Ui().Message(BatchOutput::IsStandardOutput(o.m_strOutput)
                         ? QCoreApplication::translate("BatchRun", "%1: Ein Bild auf der Standardausgabe braucht sein Format: --format png, "
                                          "svg, emf, bmp oder jpg.")
                               .arg(strTitle)
                         : QStringLiteral("%1: Bitte mit -o eine Bilddatei (.png, .svg, .emf, .bmp oder .jpg) "
                                          "angeben.")
                               .arg(strTitle),
                     MsgIcon::Error);
        return kExitUsage;
    }
    if (bPicture && o.m_every.m_bSet) {
        Ui().Message(QCoreApplication::translate("BatchRun", "--every schreibt eine Tabelle, kein Bild."), MsgIcon::Error);
        return kExitUsage;
    }

    CBatchSession session;
    if (!session.Begin(o.m_strProfile, o.m_aProfileValues, o.m_nFftSize, o.m_nWindowFunction))
        return kExitUsage;
    CTonaroDoc& doc = session.Document();
    CProfileSettings& profile = session.Host().Settings();
    if (o.m_bAverage)
        doc.SetAverageSelection(true);
    if (o.m_eCommand == BatchCommand::TimeSeries && o.m_nPage >= 0)
        profile.IniZeitreiheWhatIs = o.m_nPage;
    // The analysis window opens on the command's analysis, so the stretch
    // becomes its points and steps as a selection does in the window.
    if (KindOf(o.m_eCommand) == WindowKind::Analyse)
        profile.IniAnalyseWhatIs = AnalyseKindOf(o.m_eCommand);
    if (const QFileInfo input(o.m_strInput); !input.isFile() || !input.isReadable()) {
        // The file and why it cannot be read, in one line.
        const QString reason = !input.exists()  ? QCoreApplication::translate("BatchRun", "gibt es nicht")
                               : input.isDir()  ? QCoreApplication::translate("BatchRun", "ist ein Ordner, keine Datei")
                               : !input.isFile() ? QCoreApplication::translate("BatchRun", "ist keine gewöhnliche Datei")
                                                 : QCoreApplication::translate("BatchRun", "darf nicht gelesen werden (keine Leserechte)");
        Ui().Message(QStringLiteral("Die Eingabedatei „%1“ %2.").arg(o.m_strInput, reason), MsgIcon::Error);
        return kExitInput;
    }
    std::optional<CReferenceCurve> reference;
    if (!o.m_strReference.isEmpty()) {
        int nExit = kExitOk;
        reference = ReferenceOf(o, session, nExit);
        if (!reference)
            return nExit;
    }
    if (!session.Load(o.m_strInput, o.m_bSkipBadLines))
        return kExitInput;
    const std::optional<Stretch> stretch = StretchOf(o, doc);
    if (!stretch)
        return o.m_start.Samples(doc.m_nSampleRate) >= doc.NumSamples() ? kExitUsage : kExitAnalysis;
    if (IsChaosCommand(o.m_eCommand))
        return RunChaosBatch(o, session, stretch->nStart, stretch->nLength, ui);

    QWidget* pView = session.OpenWindow(KindOf(o.m_eCommand), QSize(o.m_nWidth, o.m_nHeight));
    auto* pExport = dynamic_cast<CExportableView*>(pView);
    if (!pExport)
        return kExitAnalysis;
    if (o.m_eCommand == BatchCommand::Spectrum && o.m_every.m_bSet)
        return RunSpectra(o, session, *static_cast<CFFTView*>(pView), *stretch, ui);
    if (reference) {
        // As in the window: the curve held, and chosen for the difference.
        CFFTPlot& plot = static_cast<CFFTView*>(pView)->Plot();
        plot.AddReference(std::move(*reference));
        plot.SetDifferenceIndex(0);
    }

    QString dataText;
    {
        CHeartbeat heartbeat(ui, strTitle);
        if (o.m_eCommand == BatchCommand::Notes && o.m_every.m_bSet) {
            static_cast<CNotenbildView*>(pView)->SetDisplayMode(CNotenbildSettings::kRow);
            RecordNoteRow(o, session, *stretch);
        } else {
            session.Select(stretch->nStart, stretch->nLength);
        }
        if (KindOf(o.m_eCommand) == WindowKind::Analyse) {
            auto* pAnalyse = static_cast<CAnalyseView*>(pView);
            pAnalyse->ShowAnalysis(AnalyseKindOf(o.m_eCommand));
            // Values set with --set stand, even where the stretch sets the
            // points and steps; and a script is never asked to cut a long run.
            pAnalyse->TakeProfileKeys(profile, SetKeys(o.m_aProfileValues));
            pAnalyse->SetAskAboutLongRuns(false);
            pAnalyse->OnCompute();
            // The plateau's bounds as the two clicks in the window set them.
            if (o.m_adPlateau[0] > 0.0 && pAnalyse->Plot().Complete(kAnalyseCorrDim))
                for (const double dRadius : o.m_adPlateau)
                    pAnalyse->Plot().ClickFitBound(
                        CorrelationRadiusColumn(pAnalyse->Plot().CorrDim(), pView->width(), dRadius), pView->width());
        }
        if (!bPicture) {
            // What the window shows comes first (the plateaus of the
            // correlation dimension are found while it is drawn), then its copy.
            pView->grab();
            dataText = pExport->DataText();
            if (o.m_eCommand == BatchCommand::TimeSeries)
                dataText += MinimumLine(*static_cast<CZeitreiheView*>(pView), doc);
        }
    }
    if (g_bAbort || !HasResult(o.m_eCommand, doc, pView)) {
        Ui().Message(QCoreApplication::translate("BatchRun", "%1: Für diesen Abschnitt gibt es kein Ergebnis.").arg(strTitle), MsgIcon::Error);
        return kExitAnalysis;
    }
    if (bPicture)
        return BatchOutput::WritePicture(*pExport, o.m_strOutput, format) ? kExitOk : kExitWrite;
    return BatchOutput::WriteText(o.m_strOutput, dataText) ? kExitOk : kExitWrite;
}
