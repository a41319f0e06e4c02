// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SonoView.h"

#include "CycleScale.h"
#include "GermanNumber.h"
#include "LongWorkGuard.h"
#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "SonoMapping.h"
#include "SonoScales.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "ViewPicture.h"
#include "WindowHint.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Only marked for translation here; ComputeSonogram translates it when it sets the notice.
const char* const kTooShort =
    QT_TRANSLATE_NOOP("SonoView", "Keine Darstellung aktiv, da zu wenig \nDatenpunkte markiert sind.\n\nNumPts < FFTPts");
const char* const kTooShortSchool = QT_TRANSLATE_NOOP("SonoView", "Bitte mehr Daten markieren.");
// Least time between two progress pictures while the columns of a selection are built.
constexpr int kProgressMs = 40;

// Read-out number: 5 significant digits without an exponent.
QString ReadoutNumber(double d)
{
    // An infinite or NaN frequency gives empty text, so the read-out is blank.
    if (!std::isfinite(d))
        return QString();
    // From 99999.5 on, the number is rounded to a whole, as 123456.7 to "123457". Below that,
    // GermanNumber::Short keeps 5 significant digits.
    return d >= 99999.5 ? QString::number(d, 'f', 0) : GermanNumber::Short(d, 5);
}

QString DecimalComma(double d)
{
    // Ten significant digits with a comma instead of the point, e.g. 0.25 gives "0,25". The 'g'
    // format still uses an exponent for very large or very small numbers.
    return QString::number(d, 'g', 10).replace(u'.', u',');
}

} // namespace

// Registers with the document, loads the settings from the profile when a host exists, sizes the
// bitmap to the screen and hooks up the dialog bar. SyncControls comes after Load, so it shows the
// loaded settings.
CSonoView::CSonoView(CTonaroDoc* pDoc, QWidget* pParent) : QWidget(pParent), m_pDoc(pDoc)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setMinimumSize(100, 60);
    if (m_pDoc)
        m_pDoc->AddView(this);
    // Without a host, the FFT edit shows the document's length, or 1024 when there is no document.
    int nFft = m_pDoc ? m_pDoc->m_nNumFFTPoints : 1024;
    if (ViewHost()) {
        CProfileSettings& p = ViewHost()->Settings();
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseSono, QCoreApplication::translate("SonoView", "Sonogramm"));
        m_sono.Settings().Load(p);
        m_bSchool = p.IniAllgemeinGrundschulprofil != 0;
        // The school profile sets the document to 8192 FFT points, whatever the profile held.
        if (m_bSchool && m_pDoc) {
            m_pDoc->m_nNumFFTPoints = 8192;
            m_pDoc->UpdateStatus();
        }
        // The edit starts with the profile's number; OnUpdate later replaces it with the
        // document's.
        nFft = p.IniDokumentNumFFTPoints;
    }
    // The bitmap has the size of a full-screen window, whatever this window's size.
    QSize screen(1280, 1024);
    // Without a primary screen, the bitmap is 1280 × 1024.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        screen = s->availableSize();
    m_sono.Create(screen.width(), screen.height());
    // SetZoom keeps the zoom within 1 .. 41.
    m_sono.SetZoom(32);
    // The bar is looked up by object name among the parent's children. Without it, every control
    // pointer stays null and each use checks for that.
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c169")));
    SyncControls();
    if (m_pFft)
        m_pFft->setText(QString::number(nFft));
}

// Writes the settings back to the profile, then unhooks from the window menu and the document. The
// document's frame pointer is cleared so it no longer refers to this view.
CSonoView::~CSonoView()
{
    if (ViewHost()) {
        m_sono.Settings().Store(ViewHost()->Settings());
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseSono);
    }
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        m_pDoc->m_pSonoFrame = nullptr;
    }
}

bool CSonoView::Live() const
{
    // Either program-wide flag makes the picture a live one.
    return g_bPlaying || g_bListening;
}

bool CSonoView::Series() const
{
    // Cycles per sample divide by the sample rate, so a series needs a positive rate.
    return m_pDoc && m_pDoc->m_bSeries && m_pDoc->m_nSampleRate > 0;
}

int CSonoView::Bits() const
{
    // 16 bits whenever the document gives no positive bit depth.
    return m_pDoc && m_pDoc->m_nBitsPerSample > 0 ? m_pDoc->m_nBitsPerSample : 16;
}

CSonoMapping CSonoView::Mapping() const
{
    // Built from the same settings, bit depth and zoom the columns use, so the strips and the
    // read-out line up with the bitmap's rows.
    return CSonoMapping(m_sono.Settings(), Bits(), m_sono.Zoom());
}

void CSonoView::OnUpdate(int nHint)
{
    if (!m_pDoc)
        return;
    // While columns are being built, the window is only repainted; ComputeSonogram's loop does the
    // rest, and no second build may start here.
    if (m_bComputing) {
        update();
        return;
    }
    // The FFT length every column is made with, also after the settings dialog changed it.
    if (m_pFft)
        m_pFft->setText(QString::number(m_pDoc->m_nNumFFTPoints));
    if ((nHint == kHintRefresh || nHint == kHintPlayBlock) && Live()) {
        // One column per new spectrum; the strips beside the picture stay.
        m_sono.ApplyClearFlag();
        m_sono.DrawColumn(m_pDoc->m_aSpectrum, m_pDoc->m_nSampleRate, Bits());
        m_bSelectionShown = false;
        // The notice spoke of a selection, which is gone.
        if (!m_strNotice.isEmpty())
            m_bStripsDirty = true;
        m_strNotice.clear();
        // Only the window columns that show changed bitmap columns are drawn again.
        const auto [x0, x1] = m_sono.ChangedColumns();
        // An empty changed range, or strips that need drawing, fall through to the wider update
        // below.
        if (!m_bStripsDirty && x0 < x1) {
            const auto [from, to] = PictureColumns(x0, x1, width());
            update(QRect(from, 0, to - from, height()));
        } else {
            // Updates everything from the keyboard's edge at x 27 to the scale strip, widened by
            // one column width.
            update(QRect(27, 0, std::max(width() - 45 + m_sono.Settings().m_nLiniendicke - 27, 0), height()));
        }
    } else {
        // Any other hint redraws the whole window with its strips.
        m_bStripsDirty = true;
        update();
    }
    // While a sound plays or the microphone is listened to no selection can be
    // made; a flag left from before must not wipe the running picture.
    if (g_bSelectionChanged && !g_bAbort && !Live())
        ComputeSonogram();
    // Removal empties the bitmap from column 25 rightwards and drops the records there.
    if (nHint == kHintRemoving) {
        m_sono.FillBackground(25);
        m_bSelectionShown = false;
    }
}

void CSonoView::ComputeSonogram()
{
    if (!m_pDoc)
        return;
    if (m_bComputing) {
        // A setting changed while the columns are built (the slider is still
        // being dragged): stop and start again with it.
        m_bComputeAgain = true;
        // The build loop, still running further up the call stack, reads this flag in its step
        // callback and starts over.
        return;
    }
    // m_bComputing makes OnUpdate and SettingChanged leave the work to this loop. Both flags are
    // reset at the end, also after a cancel.
    m_bComputing = true;
    g_bComputing = true;
    {
        WaitCursorScope wait;
        CLongWorkGuard guard(this);
        // The document analyses only the start of a long selection (m_aSignal);
        // the columns cover all of it, read block by block from the sound.
        const CTonaroDoc& doc = *m_pDoc;
        const long long nSignal = static_cast<long long>(doc.m_aSignal.size());
        const long long nSound = doc.NumSamples();
        // The whole selection is read only when a wave is loaded, the selection is longer than
        // m_aSignal, and its start lies inside the sound.
        const bool whole = g_bWaveLoaded && doc.m_nSelectionLength > nSignal && doc.m_nSelectionStart >= 0 &&
                           doc.m_nSelectionStart < nSound;
        // The count stops at the sound's end. For example, a sound of 100000 samples with a
        // selection of length 20000 starting at 90000 gives 10000.
        const long long count = whole ? std::min<long long>(doc.m_nSelectionLength, nSound - doc.m_nSelectionStart)
                                      : nSignal;
        // nStart counts from the selection's start. Without whole, the block comes from m_aSignal,
        // and a block past its end returns false, which ends the columns.
        const CSonogram::BlockSource source = [&doc, whole](long long nStart, int n, std::vector<double>& block) {
            const std::vector<double>& signal = doc.m_aSignal;
            block.resize(static_cast<std::size_t>(n));
            if (!whole) {
                if (nStart < 0 || nStart + n > static_cast<long long>(signal.size()))
                    return false;
                std::copy_n(signal.begin() + nStart, n, block.begin());
                return true;
            }
            for (int i = 0; i < n; ++i)
                block[static_cast<std::size_t>(i)] = doc.SampleAt(doc.m_nSelectionStart + nStart + i);
            return true;
        };
        CSonogram::Result result = CSonogram::Result::Drawn;
        // Each pass rereads the window function, FFT length and rate, so a restart uses the
        // setting that caused it.
        do {
            m_bComputeAgain = false;
            QElapsedTimer sinceProgress;
            sinceProgress.start();
            m_sono.SetWindowFunction(m_pDoc->m_eWindowFunction);
            result = m_sono.Compute(count, source, m_pDoc->m_nNumFFTPoints, m_pDoc->m_nSampleRate, Bits(),
                                    [&](bool bProgress) {
                                        // Repaints at most every 40 ms and only while visible.
                                        // processEvents lets Esc, the cancel guard and setting
                                        // changes reach the loop; a false return makes Compute
                                        // stop with Cancelled.
                                        if (bProgress && sinceProgress.elapsed() >= kProgressMs && isVisible()) {
                                            repaint();
                                            sinceProgress.restart();
                                        }
                                        QCoreApplication::processEvents();
                                        return !g_bAbort && !guard.CancelRequested() && !m_bComputeAgain;
                                    });
        } while (m_bComputeAgain && !g_bAbort && !guard.CancelRequested());
        // The notice is set only when the selection is too short; the school profile gets the
        // shorter text.
        m_strNotice = result == CSonogram::Result::TooShort ? QCoreApplication::translate("SonoView", m_bSchool ? kTooShortSchool : kTooShort) : QString();
        m_bStripsDirty = true;
        // A cancelled build still counts as shown, so a later setting change builds it again.
        m_bSelectionShown = result != CSonogram::Result::TooShort;
    }
    m_bComputeAgain = false;
    // g_bAbort is cleared so the next build is not stopped at once.
    g_bAbort = false;
    g_bComputing = false;
    m_bComputing = false;
    update();
}

void CSonoView::OnDeleteCaptures()
{
    // The clear is only flagged here; it takes effect at the next column or the next drawing.
    m_sono.SetClearFlag();
    m_bSelectionShown = false;
    if (!m_pDoc)
        return;
    m_pDoc->DeleteContents();
    update();
    m_pDoc->UpdateAllViews(kHintRefresh);
}

void CSonoView::SettingChanged(bool bClear)
{
    m_bStripsDirty = true;
    // While columns are being built, ComputeSonogram only sets m_bComputeAgain and returns, and
    // the running loop restarts with the new setting.
    if (m_bComputing) {
        ComputeSonogram();   // starts the columns again with the new setting
        update();
        return;
    }
    if (bClear)
        m_sono.SetClearFlag();
    // A live picture is not rebuilt; its next column uses the new setting.
    if (m_bSelectionShown && !Live())
        ComputeSonogram();
    update();
}

// Draws everything, or, when only bitmap columns changed since the last full drawing, just those
// columns.
const QImage& CSonoView::Picture()
{
    // At least 1 × 1, so the image and the scale factor stay defined for an empty widget.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    // A new image (of another size or pixel ratio) has no strips on it yet.
    if (!ViewPicture::Fits(m_image, size, *this)) {
        m_image = ViewPicture::Make(size, *this);
        m_bStripsDirty = true;
    }
    const int W = size.width();
    const int H = size.height();
    // Without a document rate, the scale is drawn for 44100 Hz.
    const int rate = m_pDoc && m_pDoc->m_nSampleRate > 0 ? m_pDoc->m_nSampleRate : 44100;
    m_sono.ApplyClearFlag();
    // Taking the range empties it, so each change is drawn once.
    const auto [x0, x1] = m_sono.TakeChangedColumns();
    QtCanvas dc(m_image);
    // The bitmap is stretched over x 25 .. W - 45, between the keyboard and the scale strip.
    const CanvasRect picture{25, 0, 25 + std::max(W - 70, 1), H};
    // Window columns that show the changed bitmap columns; those left of the
    // keyboard's edge share their pixels with its lines, so the whole is drawn then.
    const auto [from, to] = x0 < x1 ? PictureColumns(x0, x1, W) : std::pair<int, int>{W, W};
    // The partial path needs clean strips, no notice, the size and rate of the last full drawing,
    // and changed columns right of the keyboard's lines at x 27 and 28.
    if (!m_bStripsDirty && m_strNotice.isEmpty() && m_image.size() == m_sizeStrips && rate == m_nStripsRate &&
        from >= 29) {
        // Only new columns came: they alone are scaled into the picture again
        // (with the same scaling as the whole).
        if (x0 >= x1)
            return m_image;
        // The clip stops at the scale strip. Stretching the whole bitmap under the clip puts each
        // pixel exactly where a full drawing would.
        dc.SetClipRect({from, 0, std::min(to, W - 45), H});
        dc.StretchBlt(picture, m_sono.Image());
        dc.Flush();
        return m_image;
    }
    dc.FillRect({0, 0, W, H}, Brush::Solid(m_sono.Background()));
    dc.StretchBlt(picture, m_sono.Image());
    const CSonoMapping map = Mapping();
    SonoScales::DrawKeyboard(dc, map, H);
    SonoScales::DrawFrequencyAxis(dc, map, rate, m_sono.Background(), m_sono.TextColour(), m_strNotice, Series());
    // An empty window names the next step.
    if (!m_bSelectionShown && !m_bComputing && !Live() && m_strNotice.isEmpty() && m_sono.Columns().empty())
        DrawWindowHint(dc,
                       g_bWaveLoaded ? QCoreApplication::translate("SonoView", "Ziehen Sie im Hauptfenster über einen Teil des Klangs: hier "
                                                      "erscheint sein Sonogramm.")
                                     : QCoreApplication::translate("SonoView", "Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den "
                                                      "Audioeingang ab."),
                       m_sono.TextColour());
    dc.Flush();
    // These record what the strips were drawn for, for the partial test above.
    m_bStripsDirty = false;
    m_sizeStrips = m_image.size();
    m_nStripsRate = rate;
    return m_image;
}

// The bitmap's width is stretched over W - 70 window pixels. For example, W = 670 and a 1280-wide
// bitmap give a ratio of 0.46875. Columns 100 .. 103 then map to 46.875 .. 48.28, which becomes
// window x 70 .. 75 with one pixel of margin on each side.
std::pair<int, int> CSonoView::PictureColumns(int x0, int x1, int W) const
{
    const double dScale = static_cast<double>(std::max(W - 70, 1)) / std::max(m_sono.Image().width(), 1);
    return {25 + static_cast<int>(std::floor(x0 * dScale)) - 1, 25 + static_cast<int>(std::ceil(x1 * dScale)) + 1};
}

QString CSonoView::FftText() const
{
    // Empty without a dialog bar.
    return m_pFft ? m_pFft->text() : QString();
}

QString CSonoView::FrequencyText() const
{
    return m_pFreq ? m_pFreq->text() : QString();
}

ViewExportInfo CSonoView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strHelpPage = QStringLiteral("html/Sonogrammdarstellung.html");
    info.m_strSaveTitle = QCoreApplication::translate("SonoView", "Speichert Sonogramm...");
    info.m_strSaveImageTitle = QCoreApplication::translate("SonoView", "Sonogramm Abbild");
    info.m_strCopyImageTitle = QCoreApplication::translate("SonoView", "Sonogramm Abbild");
    info.m_strDataMessage = QCoreApplication::translate(
            "SonoView",
        "Daten des Sonogramms wurden erfolgreich in die Zwischenablage kopiert.\n"
        "Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.");
    return info;
}

CanvasSize CSonoView::PictureSize() const
{
    return {std::max(width(), 1), std::max(height(), 1)};
}

void CSonoView::DrawPicture(Canvas& dc, bool bCopy)
{
    // The window's pixels: all of them for a file, from the keyboard's edge on for the clipboard.
    const QImage& image = Picture();
    // These sizes are in the image's units, while nCut counts device pixels. At a pixel ratio of
    // 2, the keyboard's 28 units are 56 pixels.
    const int W = ViewPicture::UnitSize(image).width();
    const int H = ViewPicture::UnitSize(image).height();
    const int nCut = qRound(28 * image.devicePixelRatio());   // the keyboard, in the picture's pixels
    // The clipboard copy leaves out the 28 keyboard units, but only if the window is wider than
    // that.
    if (bCopy && W > 28)
        dc.StretchBlt({0, 0, W - 28, H}, image, {nCut, 0, image.width(), image.height()});
    else
        dc.StretchBlt({0, 0, W, H}, image);
}

QString CSonoView::DataText()
{
    // Sorted by x so the rows follow the picture from left to right, not the order of drawing. The
    // text is tab-separated, with CRLF line ends and decimal commas.
    std::vector<CSonogram::Column> columns = m_sono.Columns();
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.m_nX < b.m_nX; });
    // A text series: the column's first value and cycles per sample.
    const bool bSeries = Series();
    // With a rate of 1, Hz values pass through unchanged.
    const double rate = bSeries ? m_pDoc->m_nSampleRate : 1.0;
    QString text = bSeries ? QStringLiteral("Wert Nr.\tFrequenz[1/Wert]\tAmplitude[dB]\r\n")
                           : QStringLiteral("Zeit[ms]\tFrequenz[Hz]\tAmplitude[dB]\r\n");
    for (const CSonogram::Column& c : columns) {
        // For a series, the time becomes a sample number and the frequency becomes cycles per
        // sample. At 8000 Hz, 125 ms gives 1000 and a 2000 Hz peak gives 0,25.
        const double start = bSeries ? std::round(c.m_dTimeMs * rate / 1000.0) : c.m_dTimeMs;
        text += DecimalComma(start) + u'\t' + DecimalComma(c.m_dPeakHz / rate) + u'\t' + DecimalComma(c.m_dPeakDb) +
                QStringLiteral("\r\n");
    }
    return text;
}

void CSonoView::paintEvent(QPaintEvent*)
{
    // Picture may have redrawn only some columns, but the whole cached image is painted each time.
    const QImage& image = Picture();
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void CSonoView::Readout(QPoint p, int nBeepMs)
{
    // The frequency at the mouse row, measured against the window's height.
    const double f = Mapping().FrequencyAt(p.y(), std::max(height(), 1));
    // Series show 4 significant digits of cycles per sample; otherwise ReadoutNumber formats the
    // Hz value.
    if (m_pFreq)
        m_pFreq->setText(Series() && std::isfinite(f)
                             ? GermanNumber::Short(CycleScale::CyclesPerSample(f, m_pDoc->m_nSampleRate), 4)
                             : ReadoutNumber(f));
    if (m_pFreqUnit)
        m_pFreqUnit->setText(Series() ? CycleScale::kShortUnit : QStringLiteral("Hz"));
    // The frequency sounds only over the keyboard (x up to 25), capped at 1 MHz before the
    // conversion to int.
    if (nBeepMs > 0 && p.x() <= 25 && std::isfinite(f))
        Ui().Beep(static_cast<int>(std::min(f, 1.0e6)), nBeepMs);
}

void CSonoView::mousePressEvent(QMouseEvent* event)
{
    // A left click sounds for 400 ms and moving with only the left button held sounds for 50 ms;
    // plain movement only updates the read-out.
    if (event->button() == Qt::LeftButton)
        Readout(event->position().toPoint(), 400);
}

void CSonoView::mouseMoveEvent(QMouseEvent* event)
{
    Readout(event->position().toPoint(), event->buttons() == Qt::LeftButton ? 50 : 0);
}
