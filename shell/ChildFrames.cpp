// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildFrames.h"

#include "AnalyseView.h"
#include "FFT3DView.h"
#include "FFTView.h"
#include "NotenbildView.h"
#include "RekoView.h"
#include "SonoView.h"
#include "WaveletView.h"
#include "ZeitreiheView.h"

namespace {

// Makes the frame first, because the view is parented to the frame's content widget, which exists
// only once the CChildFrame constructor has run; SetView then puts the view at layout position 0
// with stretch 1, left of any dialog bar.
template <class Frame, class View>
CChildFrame* Make(CMainFrame* pMainFrame, CTonaroDoc* pDoc)
{
    auto* frame = new Frame(pMainFrame);
    frame->SetView(new View(pDoc, frame->widget()));
    return frame;
}

} // namespace

CChildFrame* CreateKindFrame(WindowKind eKind, CMainFrame* pMainFrame, CTonaroDoc* pDoc)
{
    // Each WindowKind maps to one frame class and one view class; a value outside these eight
    // cases returns nullptr, so callers must check the result.
    switch (eKind) {
    case WindowKind::FFT: return Make<CFFTFrame, CFFTView>(pMainFrame, pDoc);
    case WindowKind::FFT3D: return Make<CFFT3DFrame, CFFT3DView>(pMainFrame, pDoc);
    case WindowKind::Reko: return Make<CD3DRekoFrame, CRekoView>(pMainFrame, pDoc);
    case WindowKind::Sono: return Make<CSonoFrame, CSonoView>(pMainFrame, pDoc);
    case WindowKind::Notenbild: return Make<CNotenbildFrame, CNotenbildView>(pMainFrame, pDoc);
    case WindowKind::Zeitreihe: return Make<CZeitreiheFrame, CZeitreiheView>(pMainFrame, pDoc);
    case WindowKind::Analyse: return Make<CAnalyseFrame, CAnalyseView>(pMainFrame, pDoc);
    case WindowKind::Wavelet: return Make<CWaveletFrame, CWaveletView>(pMainFrame, pDoc);
    }
    return nullptr;
}
