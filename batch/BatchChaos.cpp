// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchChaos.h"

#include "BatchOutput.h"
#include "BatchSession.h"
#include "BatchUiServices.h"
#include "ChaosPlot.h"
#include "ProgramFlags.h"
#include "TonaroDoc.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Any command other than SurrogateTest or Recurrence gets the false-nearest-neighbours test, so
// that is the test this function falls back to.
int KindOf(BatchCommand eCommand)
{
    switch (eCommand) {
    case BatchCommand::SurrogateTest: return kChaosSurrogates;
    case BatchCommand::Recurrence: return kChaosRecurrence;
    default: return kChaosFalseNeighbours;
    }
}

// The picture of a finished test at the size of --width and --height, for the window's save routine.
class CChaosPicture : public CExportableView {
public:
    // Only a reference to the plot is kept, so the plot must outlive the picture; in RunChaosBatch
    // both are locals and the plot is declared first.
    CChaosPicture(const CChaosPlot& plot, int nKind, CanvasSize size) : m_plot(plot), m_nKind(nKind), m_size(size) {}
    ViewExportInfo ExportInfo() const override
    {
        ViewExportInfo info;
        info.m_strSaveImageTitle = QCoreApplication::translate("BatchChaos", "Analyse Abbild");
        return info;
    }
    CanvasSize PictureSize() const override { return m_size; }
    void DrawPicture(Canvas& dc, bool) override { m_plot.Draw(dc, m_nKind); }
    QString DataText() override { return m_plot.DataText(m_nKind); }

private:
    const CChaosPlot& m_plot;
    int m_nKind;
    CanvasSize m_size;
};

// Each option replaces the plot's default only when it was given. Most count as given when above
// zero, but window, statistic and seed count when zero or above. The dimension sets both the
// embedding dimension and the false-neighbour search limit. The window goes to both the
// false-neighbour and the surrogate settings.
void ApplyOptions(const BatchChaosOptions& c, CChaosParams& p)
{
    if (c.m_nDelay > 0)
        p.SetDelay(static_cast<std::uint32_t>(c.m_nDelay));
    if (c.m_nDimension > 0) {
        p.SetEmbedDim(static_cast<std::uint32_t>(c.m_nDimension));
        p.m_fnn.m_nMaxDim = static_cast<std::uint32_t>(c.m_nDimension);
    }
    if (c.m_nPoints > 0)
        p.m_nPoints = c.m_nPoints;
    if (c.m_dRatio > 0.0)
        p.m_fnn.m_dRatio = c.m_dRatio;
    if (c.m_nWindow >= 0) {
        p.m_fnn.m_nWindow = static_cast<std::uint32_t>(c.m_nWindow);
        p.m_surrogate.m_nWindow = static_cast<std::uint32_t>(c.m_nWindow);
    }
    if (c.m_nSurrogates > 0)
        p.m_surrogate.m_nSurrogates = static_cast<std::uint32_t>(c.m_nSurrogates);
    if (c.m_nStatistic >= 0)
        p.m_surrogate.m_eStatistic = static_cast<SurrogateStatistic>(c.m_nStatistic);
    if (c.m_nSeed >= 0)
        p.m_surrogate.m_nSeed = static_cast<std::uint64_t>(c.m_nSeed);
    if (c.m_dRadius > 0.0)
        p.m_surrogate.m_dRadius = c.m_dRadius;
    if (c.m_dRate > 0.0)
        p.m_recurrence.m_dRate = c.m_dRate;
}

} // namespace

int RunChaosBatch(const BatchOptions& o, CBatchSession& session, long long nStart, long long nLength,
                  CBatchUiServices& ui)
{
    const QString strTitle = BatchArguments::CommandTitle(o.m_eCommand);
    ViewExport::PictureFormat format = ViewExport::PictureFormat::Png;
    const bool bPicture = BatchOutput::PictureRequested(o.m_strOutput, o.m_strPictureFormat, format);
    session.Select(nStart, nLength);
    const std::vector<double>& signal = session.Document().m_aSignal;
    const int nKind = KindOf(o.m_eCommand);
    CChaosPlot plot;
    ApplyOptions(o.m_chaos, plot.Params());
    QElapsedTimer clock;
    clock.start();
    // The callback reports progress at most once every 2000 ms, as a whole percent (dDone 0.374
    // shows "37 %"). On every call it hands the global abort flag back to Run.
    const bool bDone = plot.Run(nKind, signal, [&](double dDone) {
        if (clock.elapsed() >= 2000) {
            ui.Progress(QStringLiteral("%1: %2 %").arg(strTitle).arg(static_cast<int>(100.0 * dDone)));
            clock.restart();
        }
        return g_bAbort.load();
    });
    // When the run gave no result and no error text, a general "no result for this stretch"
    // message is shown; either way the exit code is kExitAnalysis.
    if (!bDone) {
        const QString why = plot.Error().isEmpty() ? QCoreApplication::translate("BatchChaos", "Für diesen Abschnitt gibt es kein Ergebnis.")
                                                   : plot.Error();
        Ui().Message(QStringLiteral("%1: %2").arg(strTitle, why), MsgIcon::Error);
        return kExitAnalysis;
    }
    // The picture is built for both outputs, because the text output also takes its data copy from
    // the picture's DataText.
    CChaosPicture picture(plot, nKind, {o.m_nWidth, o.m_nHeight});
    // PictureRequested decides from the output name and format; a failed write in either branch
    // returns kExitWrite.
    if (bPicture)
        return BatchOutput::WritePicture(picture, o.m_strOutput, format) ? kExitOk : kExitWrite;
    return BatchOutput::WriteText(o.m_strOutput, picture.DataText()) ? kExitOk : kExitWrite;
}
