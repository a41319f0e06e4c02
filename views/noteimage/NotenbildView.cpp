// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotenbildView.h"

#include "NoteMath.h"
#include "PainterCanvas.h"
#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "ViewPicture.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

CNotenbildView::CNotenbildView(CTonaroDoc* pDoc, QWidget* pParent) : QAbstractScrollArea(pParent), m_pDoc(pDoc)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent covers the whole viewport with a picture of the viewport's size, so Qt need not
    // clear the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setMinimumSize(60, 60);
    horizontalScrollBar()->setSingleStep(20);
    if (m_pDoc)
        m_pDoc->AddView(this);
    if (ViewHost()) {
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseNotenbild, QCoreApplication::translate("NotenbildView", "Notenbild"));
        m_settings.Load(ViewHost()->Settings());
    }
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c179")));
    // Runs after the settings are loaded and the bar is connected, so the bar's controls show the
    // stored mode, scale and count.
    SyncControls();
    // The school profile analyses long blocks so that low notes are told apart.
    if (SchoolProfile() && m_pDoc) {
        m_pDoc->m_nNumFFTPoints = 32768;
        m_pDoc->UpdateStatus();
    }
}

CNotenbildView::~CNotenbildView()
{
    if (ViewHost()) {
        m_settings.Store(ViewHost()->Settings());
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseNotenbild);
    }
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        // Clears the document's pointer to this window, so the document no longer refers to it.
        m_pDoc->m_pNotenbildFrame = nullptr;
    }
}

// A block counts as new only when the document's block counter differs from the one stored at the
// last live detection; for example, counter 12 against a stored 11 records once, and a later
// refresh that still sees 12 records nothing.
void CNotenbildView::OnUpdate(int nHint)
{
    if (!m_pDoc)
        return;
    if (nHint == kHintRemoving)
        ClearRecording();
    // Resetting here makes the next microphone block start a new row and restart the clock in
    // BlockTime.
    if (!g_bListening)
        m_bWasListening = false;
    // Each live block and each new selection is one detection of the row;
    // repaints and general refreshes in between (exposure, scrolling, a
    // changed setting) write nothing, so a block is never counted twice.
    const bool bSelection = nHint == kHintSelection && g_bSelectionChanged;
    const bool bNewBlock = m_pDoc->m_nLiveBlocks != m_nLastLiveBlock;
    const bool bPlayBlock = nHint == kHintPlayBlock && g_bPlaying && bNewBlock;
    const bool bCaptureBlock = nHint == kHintRefresh && g_bListening && bNewBlock;
    // Listening starts a new row: notes of an earlier run or sound are not part of it.
    if (bCaptureBlock && !m_bWasListening)
        ClearRecording();
    // The counter advances in every mode, so switching to the row later does not record a block
    // that was already seen.
    if (bPlayBlock || bCaptureBlock)
        m_nLastLiveBlock = m_pDoc->m_nLiveBlocks;
    if (m_settings.m_nWhatIs == CNotenbildSettings::kRow && (bSelection || bPlayBlock || bCaptureBlock)) {
        DetectPeaks();
        // Captured blocks follow each other without overlap: a run of long ones needs fewer.
        const int nRun = bCaptureBlock ? CNoteDetector::ListeningRun(static_cast<int>(m_pDoc->m_aSignal.size()),
                                                                      m_pDoc->m_nSampleRate)
                                       : CNoteDetector::kPlaybackRun;
        if (m_detector.RecordNote(bSelection, BlockTime(nHint), nRun))
            OnNoteRecorded();
    }
    // Set here as well because BlockTime, which also sets it, only runs in the row mode.
    if (bCaptureBlock)
        m_bWasListening = true;
    Redraw();
}

void CNotenbildView::SetDisplayMode(int nMode)
{
    m_settings.m_nWhatIs = nMode;
    m_settings.Clamp();
    // The row keeps its width so that every recorded note stays reachable.
    const int nNotes = m_detector.RecordedCount();
    // A row of 30 notes needs 20 * 30 + 90 = 690 pixels; a window wider than that keeps its own
    // width.
    SetScrollWidth(m_settings.m_nWhatIs == CNotenbildSettings::kRow ? std::max(20 * nNotes + 90, ClientWidth())
                                                                     : ClientWidth());
    SyncControls();
    Redraw();
}

void CNotenbildView::SetLinear(bool bLinear)
{
    m_settings.m_bIsLinear = bLinear;
    SyncControls();
    Redraw();
}

void CNotenbildView::SetObertonanzahl(int nCount)
{
    m_settings.m_nObertonanzahl = nCount;
    // Clamp keeps the count in 3 .. 40, so 50 becomes 40.
    m_settings.Clamp();
    SyncControls();
    Redraw();
}

void CNotenbildView::PlayOvertones()
{
    DetectPeaks();
    const std::vector<NotePeak>& peaks = m_detector.Peaks();
    const int N = m_settings.m_nObertonanzahl;
    // Plays at most N peaks, with each frequency cut to whole hertz; for example, N = 8 with 12
    // peaks plays peaks 0 .. 7.
    if (peaks.size() <= 2 || N <= 0)
        return;
    // The fundamental first, then the overtones, 300 ms each, one after the other.
    for (int k = 0; k < static_cast<int>(peaks.size()) && k < N; ++k)
        Ui().Beep(static_cast<int>(peaks[static_cast<std::size_t>(k)].m_dFrequency), 300);
}

void CNotenbildView::ClearRecording()
{
    m_detector.ClearRecording();
    // Shrinks the area back to one window width.
    SetScrollWidth(ClientWidth());
    Redraw();
}

int CNotenbildView::ScrollX() const
{
    return horizontalScrollBar()->value();
}

const QImage& CNotenbildView::Picture()
{
    const QSize size = viewport()->size();
    if (!ViewPicture::Fits(m_image, size, *this)) {
        m_image = ViewPicture::Make(size, *this);
        m_bDirty = true;
    }
    // A null image, such as one for an empty viewport, is not drawn and stays dirty.
    if (m_bDirty && !m_image.isNull()) {
        m_image.fill(Qt::white);
        DetectPeaks();
        const int B = ClientHeight();
        const int R = ClientWidth();
        const int x0 = ScrollX();
        QPainter painter(&m_image);
        // The shift puts the plot in scroll-area coordinates; scrolled by 300, a note at x = 341
        // lands in image column 41.
        painter.translate(-x0, 0);
        PainterCanvas dc(painter, {std::max(m_nScrollWidth, R), B});
        m_plot.Draw(dc, m_settings, m_detector, B, R, std::max(m_nScrollWidth, R));
        if (m_settings.m_nWhatIs == CNotenbildSettings::kRow)
            CNotenbildPlot::DrawWarning(dc, x0, 0, R, B, SchoolProfile());
        painter.end();
        m_bDirty = false;
    }
    return m_image;
}

ViewExportInfo CNotenbildView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strHelpPage = QStringLiteral("html/NotenbildundObertonspektrum.html");
    info.m_strSaveTitle = QCoreApplication::translate("NotenbildView", "Speichert Notenbild...");
    info.m_strSaveImageTitle = QCoreApplication::translate("NotenbildView", "Notenbild");
    info.m_strCopyImageTitle = QCoreApplication::translate("NotenbildView", "Notenbild");
    info.m_strDataMessage = QCoreApplication::translate(
            "NotenbildView",
        "Daten des Notenbildes wurden erfolgreich in die Zwischenablage kopiert.\n"
        "Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.");
    return info;
}

CanvasSize CNotenbildView::PictureSize() const
{
    const int R = ClientWidth();
    // Only the row exports the whole scrolled width; the other modes export what the window shows.
    const int W = m_settings.m_nWhatIs == CNotenbildSettings::kRow ? std::max(m_nScrollWidth, R) : R;
    return {W, ClientHeight()};
}

void CNotenbildView::DrawPicture(Canvas& dc, bool)
{
    // The whole row in mode 2, without recording a note and without the warning.
    WaitCursorScope wait;
    DetectPeaks();
    const CanvasSize size = PictureSize();
    // No shift here: the export canvas receives the area from x = 0.
    m_plot.Draw(dc, m_settings, m_detector, size.cy, ClientWidth(), size.cx);
}

QString CNotenbildView::DataText()
{
    // Uses a decimal comma, so 438.694 with 2 decimals becomes "438,69".
    auto number = [](double v, int nDecimals) {
        return QString::number(v, 'f', nDecimals).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    QString text;
    // The row lists the notes already recorded and runs no detection of its own.
    if (m_settings.m_nWhatIs == CNotenbildSettings::kRow) {
        text = QStringLiteral("Nr.\tZeit[s]\tFrequenz[Hz]\tNotennummer\r\n");
        int i = 0;
        for (const RecordedNote& note : m_detector.RecordedNotes())
            text += QStringLiteral("%1\t%2\t%3\t%4\r\n")
                        .arg(++i)
                        .arg(number(note.m_dTime, 3), number(note.m_peak.m_dFrequency, 2))
                        .arg(NoteMath::NoteFromFrequency(note.m_peak.m_dFrequency));
        return text;
    }
    DetectPeaks();
    text = QStringLiteral("Oberton\tFrequenz[Hz]\tPegel[dB]\tNotennummer\r\n");
    const std::vector<NotePeak>& peaks = m_detector.Peaks();
    // Lists N + 1 rows, the fundamental as overtone 0 followed by N overtones, as far as there are
    // peaks.
    for (int k = 0; k <= m_settings.m_nObertonanzahl && k < static_cast<int>(peaks.size()); ++k) {
        const NotePeak& p = peaks[static_cast<std::size_t>(k)];
        text += QStringLiteral("%1\t%2\t%3\t%4\r\n")
                    .arg(k)
                    .arg(number(p.m_dFrequency, 2), number(p.m_dLevel, 1))
                    .arg(NoteMath::NoteFromFrequency(p.m_dFrequency));
    }
    return text;
}

void CNotenbildView::paintEvent(QPaintEvent*)
{
    const QImage& image = Picture();
    QPainter painter(viewport());
    painter.drawImage(0, 0, image);
}

void CNotenbildView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int nNotes = m_detector.RecordedCount();
    SetScrollWidth(m_settings.m_nWhatIs == CNotenbildSettings::kRow ? std::max(20 * nNotes + 90, ClientWidth())
                                                                     : ClientWidth());
    // Picture also remakes the image when its size no longer fits; marking it dirty forces a
    // redraw either way.
    m_bDirty = true;
}

void CNotenbildView::scrollContentsBy(int, int)
{
    // Nothing is shifted in place: the whole picture is drawn again at the new ScrollX.
    Redraw();
}

void CNotenbildView::DetectPeaks()
{
    if (!m_pDoc)
        return;
    // A captured block (or the last one of a sound) may be shorter than the spectrum's FFT length.
    const int nPoints = 2 * (static_cast<int>(m_pDoc->m_aSpectrum.size()) - 1);
    m_detector.DetectPeaks(m_pDoc->m_aSpectrum, m_pDoc->m_nSampleRate, m_pDoc->m_nBitsPerSample, NeighbourDistance(),
                           CNoteDetector::PaddingOf(nPoints, m_pDoc->m_aSignal.size()));
}

int CNotenbildView::NeighbourDistance() const
{
    // The FFT window keeps its setting in 1 .. 50; a profile without the key
    // would otherwise switch the detection off.
    return std::clamp(ViewHost() ? ViewHost()->Settings().IniFFTMinAbstandNachbarMin : 5, 1, 50);
}

double CNotenbildView::BlockTime(int nHint)
{
    if (nHint == kHintSelection)
        return m_pDoc->m_nSampleRate > 0 ? static_cast<double>(m_pDoc->m_nSelectionStart) / m_pDoc->m_nSampleRate
                                         : 0.0;
    if (nHint == kHintPlayBlock) {
        // The playback rate is used when it is set, otherwise the document's rate.
        const int nRate = m_pDoc->m_nPlaySampleRate > 0 ? m_pDoc->m_nPlaySampleRate : m_pDoc->m_nSampleRate;
        return nRate > 0 ? static_cast<double>(m_pDoc->m_nPlayPos) / nRate : 0.0;
    }
    // Microphone blocks are timed by the wall clock from the first block of a listening run.
    if (!m_bWasListening || !m_listenClock.isValid())
        m_listenClock.start();
    m_bWasListening = true;
    return m_listenClock.elapsed() / 1000.0;
}

void CNotenbildView::OnNoteRecorded()
{
    // The row reached the right end: the area grows by one window width and
    // shows the newest notes.
    const int W = m_nScrollWidth;
    // With W = 800 the area grows once count * 20 + 110 reaches 800, that is at 35 notes.
    if (m_detector.RecordedCount() * 20 + 110 < W)
        return;
    const int R = ClientWidth();
    SetScrollWidth(W + R);
    // With R = 600 this sets W to 1400 and scrolls to 700 = W - 100, so the last 100 pixels of the
    // old area stay in view.
    horizontalScrollBar()->setValue(W + R - R - 100);
}

void CNotenbildView::SetScrollWidth(int nWidth)
{
    m_nScrollWidth = std::max(nWidth, 1);
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(std::max(ClientWidth(), 1));
    // For example, W = 1400 with a 600-pixel client gives the range 0 .. 800.
    bar->setRange(0, std::max(m_nScrollWidth - ClientWidth(), 0));
}

int CNotenbildView::ClientWidth() const
{
    return viewport()->width();
}

int CNotenbildView::ClientHeight() const
{
    return viewport()->height();
}

bool CNotenbildView::SchoolProfile() const
{
    return ViewHost() && ViewHost()->Settings().IniAllgemeinGrundschulprofil != 0;
}

void CNotenbildView::Redraw()
{
    m_bDirty = true;
    // Only marks the picture; Picture draws it again at the next paint.
    viewport()->update();
}
