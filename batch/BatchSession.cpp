// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchSession.h"

#include "AnalyseView.h"
#include "DialogBars.h"
#include "FFTView.h"
#include "NotenbildView.h"
#include "ProgramFlags.h"
#include "ProfileValues.h"
#include "ProgramPaths.h"
#include "SonoView.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "WaveletView.h"
#include "ZeitreiheView.h"

#include <QFileInfo>
#include <QWidget>

namespace {

// The view of a 2D window kind; null for the 3D kinds.
QWidget* MakeView(WindowKind eKind, CTonaroDoc* pDoc, QWidget* pParent)
{
    switch (eKind) {
    case WindowKind::FFT: return new CFFTView(pDoc, pParent);
    case WindowKind::Sono: return new CSonoView(pDoc, pParent);
    case WindowKind::Notenbild: return new CNotenbildView(pDoc, pParent);
    case WindowKind::Zeitreihe: return new CZeitreiheView(pDoc, pParent);
    case WindowKind::Analyse: return new CAnalyseView(pDoc, pParent);
    case WindowKind::Wavelet: return new CWaveletView(pDoc, pParent);
    case WindowKind::FFT3D:
    case WindowKind::Reko: break;
    }
    return nullptr;
}

} // namespace

CBatchSession::CBatchSession() = default;

CBatchSession::~CBatchSession()
{
    CloseWindow();
    m_pDoc.reset();
    if (ViewHost() == &m_host)
        SetViewHost(nullptr);
}

bool CBatchSession::Begin(const QString& strProfile, const QStringList& aValues, int nFftSize, int nWindowFunction)
{
    ProgramPaths::SeedProgramFolder();
    if (!m_host.ReadProfile(strProfile))
        return false;
    QString strError;
    if (!ProfileValues::Apply(m_host.Settings(), aValues, m_tempFolder.path(), strError)) {
        Ui().Message(strError, MsgIcon::Error);
        return false;
    }
    if (nFftSize > 0)
        m_host.Settings().IniDokumentNumFFTPoints = nFftSize;
    if (nWindowFunction >= 0)
        m_host.Settings().IniDokumentFensterfunktion = nWindowFunction;
    // Files an import writes into the program folder ("converted.wav",
    // "~TempWave.wav") go into a folder of this run, so runs side by side
    // and the program itself never write over each other's copies.
    if (m_tempFolder.isValid())
        qputenv("TONARO_HOME", QFile::encodeName(m_tempFolder.path()));
    SetViewHost(&m_host);
    m_pDoc = std::make_unique<CTonaroDoc>(&m_host);
    m_pDoc->OnNewDocument();
    return true;
}

bool CBatchSession::Load(const QString& strPath, bool bSkipBadLines)
{
    CTonaroDoc& doc = *m_pDoc;
    doc.m_eSeriesBadLines = bSkipBadLines ? CTonaroDoc::SeriesBadLines::Skip : CTonaroDoc::SeriesBadLines::Stop;
    const QString strLower = QFileInfo(strPath).fileName().toLower();
    if (strLower.endsWith(QLatin1String(".txt")) || strLower.endsWith(QLatin1String(".prn")) ||
        strLower.endsWith(QLatin1String(".dat"))) {
        doc.m_strFileName = strPath;
        doc.ReadTimeSeries(strPath);
    } else {
        // WAV, MP3, FLAC, Ogg, Opus, AIFF: as the open command after its dialog.
        doc.OpenSoundFile(strPath);
    }
    return g_bWaveLoaded && doc.NumSamples() > 0;
}

QWidget* CBatchSession::OpenWindow(WindowKind eKind, QSize size)
{
    CloseWindow();
    const WindowKindInfo& info = KindInfo(eKind);
    // No layout: the view keeps exactly the size asked for, whatever events
    // a long computation lets through.
    m_pFrame = std::make_unique<QWidget>();
    CreateDialogBar(info.nDialogBar, m_pFrame.get());
    QWidget* view = MakeView(eKind, m_pDoc.get(), m_pFrame.get());
    if (!view)
        return nullptr;
    view->resize(size);
    // Shown, but not on a screen: the window lays out its parts (the scroll
    // areas their viewports) at the size asked for, as on the desktop.
    m_pFrame->setAttribute(Qt::WA_DontShowOnScreen);
    m_pFrame->resize(size.width() + 300, size.height());
    m_pFrame->show();
    m_pFramePointer = info.pFrame;
    m_pDoc.get()->*m_pFramePointer = m_pFrame.get();
    return view;
}

void CBatchSession::Select(long long nStart, long long nLength)
{
    m_pDoc->SelectRange(nStart, nStart + nLength);
}

void CBatchSession::CloseWindow()
{
    m_pFrame.reset();   // the view removes itself from the document
    if (m_pDoc && m_pFramePointer)
        m_pDoc.get()->*m_pFramePointer = nullptr;
    m_pFramePointer = nullptr;
}
