// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plot of the running Lyapunov exponents and the Kaplan-Yorke text.
#include "NonlinearPlots.h"
#include "SpectrumPlotter.h"

#include "Canvas.h"

#include <QCoreApplication>

// A fresh plotter per call, so the curves are drawn again from row 0; a carried scale that matches
// the new one clears only the label strip instead of the whole picture.
void DrawSpectrumPlot(Canvas& canvas, const SpectrumResult& result, bool bFinal, double* pLastScale)
{
    SpectrumPlotter plotter;
    if (pLastScale)
        plotter.SetLastScale(*pLastScale);
    plotter.Draw(canvas, result, bFinal);
    plotter.Finish(canvas);
    // The scale is stored only when Draw drew something, so a call with no rows keeps the earlier
    // scale.
    if (pLastScale && result.m_nPlanned != 0 && result.m_nRowsDone != 0)
        *pLastScale = plotter.LastScale();
}

// Two centred lines, the dimension and then the average neighbour count, each formatted by
// FourDigitText.
void DrawKaplanYorkeText(Canvas& canvas, const SpectrumResult& result)
{
    canvas.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 16));
    canvas.SetTextColour(kBlack);
    const QString text = QStringLiteral("Kaplan-Yorke-Dimension:") + QString::fromStdString(FourDigitText(result.m_dKaplanYorke))
                         + QCoreApplication::translate("SpectrumPlot", "\nAnzahl nächster Nachbarn: ~")
                         + QString::fromStdString(FourDigitText(result.m_dAverageNeighbours));
    canvas.DrawText(text, {0, 0, canvas.Width(), canvas.Height()}, DrawTextFormat::Centre);
}
