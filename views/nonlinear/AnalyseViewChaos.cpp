// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three tests an analyst runs before believing an exponent, in the analysis
// window: their group in the dialog bar (added below the window's own controls),
// their run with the window's cancel and event draining, and the zoom of the
// recurrence plot.
#include "AnalyseView.h"

#include "LongWorkGuard.h"
#include "DialogBarControls.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "UiServices.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Longest wait between two drains of the event queue while a test runs, ms.
constexpr qint64 kChaosDrainMs = 40;

// The window's own parameter controls, hidden while a chaos test is shown.
constexpr const char* kClassicControls[] = {
    "label_2", "c1109", "c1110", "label_3", "c1111", "c1025", "c1127", "c1152", "c1113",
    "label_4", "c1114", "label_5", "c1115", "c1155", "c1117", "c1118", "c1151", "c1153",
    "c1123",   "c1124", "c1128", "label_6", "c1119", "c1120", "group_7"};

// szName is the object name that findChild looks up. szLabel is the untranslated label for the
// "AnalyseViewChaos" context.
struct ChaosField {
    const char* szName;
    const char* szLabel;
};

// Edits of the group: object name and label.
constexpr ChaosField kEdits[] = {
    {"chaosDelay", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Tau")},
    {"chaosPoints", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Punkte")},
    {"chaosDim", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Einbettungsdim.")},
    {"chaosRatio", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Abstandsverhältnis")},
    {"chaosWindow", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Zeitfenster")},
    {"chaosSeed", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Startwert")},
    {"chaosRadius", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Radius")},
    {"chaosRate", QT_TRANSLATE_NOOP("AnalyseViewChaos", "Rekurrenzrate [%]")},
};

std::optional<double> Number(const QString& text)
{
    bool ok = false;
    const double v = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Up to six significant digits, with a comma. For example, 0.01 becomes "0,01" and 1234567 becomes
// "1,23457e+06", which Number reads back.
QString Decimal(double v)
{
    return QString::number(v, 'g', 6).replace(u'.', u',');
}

} // namespace

// The group is built only when the bar's layout is a QVBoxLayout. Otherwise m_pChaosGroup stays
// null, SyncChaosControls returns at once and ReadChaosControls reports success.
void CAnalyseView::ConnectChaosBar(QWidget* pBar)
{
    auto* barLayout = pBar ? qobject_cast<QVBoxLayout*>(pBar->layout()) : nullptr;
    if (!barLayout)
        return;
    auto* group = new QGroupBox(QCoreApplication::translate("AnalyseViewChaos", "Vor dem Exponenten prüfen"), pBar);
    group->setObjectName(QStringLiteral("chaosGroup"));
    auto* form = new QFormLayout(group);
    form->setSpacing(3);
    const std::pair<const char*, int> radios[] = {{QT_TRANSLATE_NOOP("AnalyseViewChaos", "Falsche nächste Nachbarn"), kChaosFalseNeighbours},
                                                  {QT_TRANSLATE_NOOP("AnalyseViewChaos", "Surrogattest"), kChaosSurrogates},
                                                  {QT_TRANSLATE_NOOP("AnalyseViewChaos", "Rekurrenzdiagramm"), kChaosRecurrence}};
    const char* radioNames[] = {"chaosFnn", "chaosSurrogates", "chaosRecurrence"};
    // One exclusive group over the window's three radio buttons and these three.
    auto* buttons = new QButtonGroup(group);
    for (int nId : {1160, 1131, 1132})
        if (auto* r = pBar->findChild<QAbstractButton*>(ControlName(nId)))
            buttons->addButton(r);
    for (std::size_t k = 0; k < 3; ++k) {
        auto* r = new QRadioButton(QCoreApplication::translate("AnalyseViewChaos", radios[k].first), group);
        r->setObjectName(QString::fromLatin1(radioNames[k]));
        buttons->addButton(r);
        form->addRow(r);
        const int nKind = radios[k].second;
        // ShowAnalysis sends a chaos kind on to ShowChaos through IsChaosKind.
        connect(r, &QAbstractButton::toggled, this, [this, nKind](bool on) {
            if (on)
                ShowAnalysis(nKind);
        });
    }
    for (const ChaosField& f : kEdits) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(f.szName));
        form->addRow(QCoreApplication::translate("AnalyseViewChaos", f.szLabel), edit);
    }
    auto* statistic = new QComboBox(group);
    statistic->setObjectName(QStringLiteral("chaosStatistic"));
    statistic->addItems({QCoreApplication::translate("AnalyseViewChaos", "Zeitumkehr-Asymmetrie"), QCoreApplication::translate("AnalyseViewChaos", "Vorhersagefehler"),
                         QCoreApplication::translate("AnalyseViewChaos", "Korrelationssumme")});
    form->addRow(QCoreApplication::translate("AnalyseViewChaos", "Statistik"), statistic);
    auto* count = new QComboBox(group);
    count->setObjectName(QStringLiteral("chaosCount"));
    // SyncChaosControls selects the entry equal to the surrogate count. When no entry matches, it
    // falls back to index 1, "39".
    count->addItems({QStringLiteral("19"), QStringLiteral("39"), QStringLiteral("99")});
    form->addRow(QCoreApplication::translate("AnalyseViewChaos", "Surrogate"), count);
    auto* suggestion = new QLabel(group);
    suggestion->setObjectName(QStringLiteral("chaosSuggestion"));
    suggestion->setWordWrap(true);
    form->addRow(suggestion);
    auto* take = new QPushButton(QCoreApplication::translate("AnalyseViewChaos", "Dimension übernehmen"), group);
    take->setObjectName(QStringLiteral("chaosTakeDim"));
    form->addRow(take);
    connect(take, &QPushButton::clicked, this, [this] { TakeSuggestedDimension(); });
    // Below the window's own controls, above the spacer that closes the bar.
    barLayout->insertWidget(std::max(0, barLayout->count() - 1), group);
    m_pChaosGroup = group;
    // The shared values start from the correlation dimension's delay.
    m_chaos.Params().SetDelay(static_cast<std::uint32_t>(m_settings.Values(kAnalyseCorrDim).m_nDelay));
    SyncChaosControls();
}

void CAnalyseView::ShowChaos(int nKind)
{
    if (m_bRunning)
        return;
    CommitEdits();
    // The previous test's fields are read before its rows are hidden, because ReadChaosControls
    // skips hidden fields.
    if (m_nChaosKind)
        ReadChaosControls();
    m_nChaosKind = nKind;
    SyncChaosControls();
    m_bErase = true;
    m_bDirty = true;
    update();
}

void CAnalyseView::SyncChaosControls()
{
    if (!m_pBar || !m_pChaosGroup)
        return;
    // Kind 0 hides every row below the three radios and shows the classic controls.
    const bool bChaos = m_nChaosKind != 0;
    for (const char* name : kClassicControls)
        if (auto* w = m_pBar->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(!bChaos);
    auto* form = static_cast<QFormLayout*>(m_pChaosGroup->layout());
    auto row = [&](const char* name, bool bVisible) {
        if (auto* w = m_pChaosGroup->findChild<QWidget*>(QString::fromLatin1(name)))
            form->setRowVisible(w, bVisible);
    };
    const bool bFnn = m_nChaosKind == kChaosFalseNeighbours;
    const bool bSur = m_nChaosKind == kChaosSurrogates;
    const bool bRec = m_nChaosKind == kChaosRecurrence;
    // Delay, points and dimension are shown for all three tests. The ratio, suggestion and take
    // button are shown only for false neighbours, and the window for false neighbours and
    // surrogates. Seed, radius, statistic and count belong to surrogates, and the rate to
    // recurrence.
    for (const char* name : {"chaosDelay", "chaosPoints", "chaosDim"})
        row(name, bChaos);
    row("chaosRatio", bFnn);
    row("chaosWindow", bFnn || bSur);
    row("chaosSuggestion", bFnn);
    row("chaosTakeDim", bFnn);
    for (const char* name : {"chaosSeed", "chaosRadius", "chaosStatistic", "chaosCount"})
        row(name, bSur);
    row("chaosRate", bRec);
    // One edit carries two parameters: the maximal dimension of the false-neighbour test, or the
    // embedding dimension of the other tests. Its label changes to match.
    if (auto* label = form->labelForField(m_pChaosGroup->findChild<QWidget*>(QStringLiteral("chaosDim"))))
        static_cast<QLabel*>(label)->setText(bFnn ? QCoreApplication::translate("AnalyseViewChaos", "max. Dimension") : QCoreApplication::translate("AnalyseViewChaos", "Einbettungsdim."));

    const CChaosParams& p = m_chaos.Params();
    auto set = [&](const char* name, const QString& text) {
        if (auto* e = m_pChaosGroup->findChild<QLineEdit*>(QString::fromLatin1(name)))
            e->setText(text);
    };
    set("chaosDelay", QString::number(p.m_fnn.m_nDelay));
    set("chaosPoints", QString::number(p.m_nPoints));
    set("chaosDim", QString::number(bFnn ? p.m_fnn.m_nMaxDim : p.m_surrogate.m_nEmbedDim));
    set("chaosRatio", Decimal(p.m_fnn.m_dRatio));
    set("chaosWindow", QString::number(p.m_fnn.m_nWindow));
    set("chaosSeed", QString::number(p.m_surrogate.m_nSeed));
    set("chaosRadius", Decimal(p.m_surrogate.m_dRadius));
    set("chaosRate", Decimal(100.0 * p.m_recurrence.m_dRate));
    if (auto* c = m_pChaosGroup->findChild<QComboBox*>(QStringLiteral("chaosStatistic")))
        c->setCurrentIndex(static_cast<int>(p.m_surrogate.m_eStatistic));
    if (auto* c = m_pChaosGroup->findChild<QComboBox*>(QStringLiteral("chaosCount"))) {
        const int nIndex = c->findText(QString::number(p.m_surrogate.m_nSurrogates));
        c->setCurrentIndex(nIndex >= 0 ? nIndex : 1);
    }
    const FalseNeighbourResult& fnn = m_chaos.FalseNeighbours();
    // The suggestion label stays empty until the false-neighbour test has completed. After that it
    // shows either the dimension or the note that none was found. The take button needs a
    // suggestion and no run.
    const bool bSuggested = m_chaos.Complete(kChaosFalseNeighbours) && fnn.m_nSuggestedDim > 0;
    if (auto* l = m_pChaosGroup->findChild<QLabel*>(QStringLiteral("chaosSuggestion")))
        l->setText(!m_chaos.Complete(kChaosFalseNeighbours) ? QString()
                   : bSuggested ? QCoreApplication::translate("AnalyseViewChaos", "Vorgeschlagen: Dimension %1").arg(fnn.m_nSuggestedDim)
                                : QCoreApplication::translate("AnalyseViewChaos", "Keine Dimension unter 1 %"));
    if (auto* b = m_pChaosGroup->findChild<QPushButton*>(QStringLiteral("chaosTakeDim")))
        b->setEnabled(bSuggested && !m_bRunning);
    const char* radioNames[] = {"chaosFnn", "chaosSurrogates", "chaosRecurrence"};
    for (int k = 0; k < 3; ++k)
        if (auto* r = m_pChaosGroup->findChild<QAbstractButton*>(QString::fromLatin1(radioNames[k])); r && bChaos) {
            const QSignalBlocker block(r);
            r->setChecked(m_nChaosKind == kChaosFalseNeighbours + k);
        }
}

// A field that is hidden or invalid leaves its parameter unchanged, and only the first invalid
// field is described. On any invalid field, SyncChaosControls shows the kept values again, and the
// function warns and returns false. The two combo boxes are always taken.
bool CAnalyseView::ReadChaosControls()
{
    if (!m_pChaosGroup)
        return true;
    CChaosParams& p = m_chaos.Params();
    QString bad;
    auto read = [&](const char* name, double lo, double hi, bool bInteger) -> std::optional<double> {
        auto* e = m_pChaosGroup->findChild<QLineEdit*>(QString::fromLatin1(name));
        // isVisibleTo asks only about the row inside the group, so the reading does not depend on
        // whether the bar itself is on screen.
        if (!e || !e->isVisibleTo(m_pChaosGroup))
            return std::nullopt;
        const std::optional<double> v = Number(e->text());
        // "3,5" fails an integer field. "1e3" passes as 1000.
        if (!v || *v < lo || *v > hi || (bInteger && std::floor(*v) != *v)) {
            if (bad.isEmpty()) {
                auto* label = qobject_cast<QLabel*>(
                    static_cast<QFormLayout*>(m_pChaosGroup->layout())->labelForField(e));
                bad = QCoreApplication::translate("AnalyseViewChaos", "„%1“ passt nicht zu %2: erlaubt sind %3 Werte von %4 bis %5.")
                          .arg(e->text(), label ? label->text() : QString())
                          .arg(bInteger ? QCoreApplication::translate("AnalyseViewChaos", "ganze") : QCoreApplication::translate("AnalyseViewChaos", "Dezimal-"))
                          .arg(Decimal(lo), Decimal(hi));
            }
            return std::nullopt;
        }
        return v;
    };
    if (auto v = read("chaosDelay", 1, 100000, true))
        p.SetDelay(static_cast<std::uint32_t>(*v));
    if (auto v = read("chaosPoints", 50, CAnalyseSettings::kMaxPoints, true))
        p.m_nPoints = static_cast<int>(*v);
    if (auto v = read("chaosDim", m_nChaosKind == kChaosFalseNeighbours ? 1 : 2, 20, true)) {
        if (m_nChaosKind == kChaosFalseNeighbours)
            p.m_fnn.m_nMaxDim = static_cast<std::uint32_t>(*v);
        else
            p.SetEmbedDim(static_cast<std::uint32_t>(*v));
    }
    if (auto v = read("chaosRatio", 0.01, 1e6, false))
        p.m_fnn.m_dRatio = *v;
    // One window value serves both the false-neighbour test and the surrogates.
    if (auto v = read("chaosWindow", 0, 100000, true)) {
        p.m_fnn.m_nWindow = static_cast<std::uint32_t>(*v);
        p.m_surrogate.m_nWindow = static_cast<std::uint32_t>(*v);
    }
    // The seed may take any value from 0 to 4294967295.
    if (auto v = read("chaosSeed", 0, 4294967295.0, true))
        p.m_surrogate.m_nSeed = static_cast<std::uint64_t>(*v);
    if (auto v = read("chaosRadius", 1e-6, 1, false))
        p.m_surrogate.m_dRadius = *v;
    // Typed in percent and stored as a fraction, so 2,5 becomes 0.025.
    if (auto v = read("chaosRate", 0.001, 100, false))
        p.m_recurrence.m_dRate = *v / 100.0;
    if (auto* c = m_pChaosGroup->findChild<QComboBox*>(QStringLiteral("chaosStatistic")))
        p.m_surrogate.m_eStatistic = static_cast<SurrogateStatistic>(std::max(0, c->currentIndex()));
    if (auto* c = m_pChaosGroup->findChild<QComboBox*>(QStringLiteral("chaosCount")))
        p.m_surrogate.m_nSurrogates = c->currentText().toUInt();
    // The recurrence point limit follows the points value and is at least 1.
    p.m_recurrence.m_nMaxPoints = static_cast<std::uint32_t>(std::max(1, p.m_nPoints));
    if (!bad.isEmpty()) {
        SyncChaosControls();
        Ui().MessageBox(bad, kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    return true;
}

// The dimension is at least 2, so a suggested 1 becomes 2. For example, a suggested 4 against a
// spectrum MaxDim of 3 raises MaxDim to 4 and sets Dim to 4. The correlation dimension gets only
// its MaxDim raised. All three analyses take the delay, and the chaos embedding dimension follows.
void CAnalyseView::TakeSuggestedDimension()
{
    const std::uint32_t m = m_chaos.FalseNeighbours().m_nSuggestedDim;
    if (m_bRunning || !m_chaos.Complete(kChaosFalseNeighbours) || m == 0)
        return;
    const int nDim = std::max(2, static_cast<int>(m));
    const int nDelay = static_cast<int>(m_chaos.Params().m_fnn.m_nDelay);
    CAnalyseValues& spectrum = m_settings.Values(kAnalyseSpectrum);
    spectrum.m_nMaxDim = std::max(spectrum.m_nMaxDim, nDim);
    spectrum.m_nDim = nDim;
    CAnalyseValues& maxExp = m_settings.Values(kAnalyseMaxExponent);
    maxExp.m_nMaxDim = std::max(maxExp.m_nMaxDim, nDim);
    maxExp.m_nDim = nDim;
    CAnalyseValues& corr = m_settings.Values(kAnalyseCorrDim);
    corr.m_nMaxDim = std::max(corr.m_nMaxDim, nDim);
    for (CAnalyseValues* v : {&spectrum, &maxExp, &corr})
        v->m_nDelay = nDelay;
    m_chaos.Params().SetEmbedDim(static_cast<std::uint32_t>(nDim));
    Ui().MessageBox(QCoreApplication::translate("AnalyseViewChaos", "Einbettungsdimension %1 und Tau %2 gelten jetzt für Lyapunovspektrum, maximalen "
                                   "Lyapunovexponenten und Korrelationsdimension.")
                        .arg(nDim)
                        .arg(nDelay),
                    kProgramCaption, MsgIcon::Information, MsgButtons::Ok);
}

// Paints the whole image white, writes the percent line and draws a bar from w/6 to w - w/6 filled
// by the share done. Example: w = 600 gives 100 .. 500, and done = 25 fills up to 101 + 398 * 25 /
// 100 = 200.
void CAnalyseView::DrawChaosProgress(QImage& image, double dDone)
{
    QtCanvas dc(image);
    const int w = dc.Width();
    const int h = dc.Height();
    dc.FillRect({0, 0, w, h}, Brush::Solid(kWhite));
    dc.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 16));
    dc.SetTextColour(kBlack);
    dc.SetBkMode(BkMode::Transparent);
    const int done = static_cast<int>(std::clamp(dDone, 0.0, 1.0) * 100.0);
    dc.DrawText(QCoreApplication::translate("AnalyseViewChaos", "Berechnung läuft: %1 % (Abbruch mit Esc)").arg(done), {0, h / 2 - 40, w, h / 2 - 10},
                DrawTextFormat::Centre | DrawTextFormat::SingleLine);
    const int left = w / 6;
    const int right = w - w / 6;
    dc.SelectPen(Pen::Solid(1, kBlack));
    dc.SelectBrush(Brush::Null());
    dc.Rectangle(left, h / 2, right, h / 2 + 16);
    dc.FillRect({left + 1, h / 2 + 1, left + 1 + (right - left - 2) * done / 100, h / 2 + 15},
                Brush::Solid(MakeColour(0, 0, 200)));
    dc.Flush();
}

void CAnalyseView::RunChaos()
{
    // Invalid fields stop the run before anything changes.
    if (!ReadChaosControls())
        return;
    const int nKind = m_nChaosKind;
    WaitCursorScope wait;
    g_bAbort = false;
    m_bRunError = false;
    // The test runs on its own copy of the document's samples, converted to double.
    const std::vector<double> series(m_pDoc->m_aSignal.begin(), m_pDoc->m_aSignal.end());
    // Picture() brings m_image up to date. Its copy is drawn into while paints show m_pRunImage.
    Picture();
    QImage runImage = m_image;
    m_pRunImage = &runImage;
    m_bRunning = true;
    SetBarEnabled(false);
    CLongWorkGuard guard(this, m_pCancel);
    m_pGuard = &guard;
    m_nLongestGapMs = 0;
    m_drainClock.start();
    QElapsedTimer paintClock;
    paintClock.start();
    DrawChaosProgress(runImage, 0.0);
    // The callback drains events at most once per kChaosDrainMs and repaints the progress at most
    // every 100 ms. Returning true stops the test at its next check.
    const bool bDone = m_chaos.Run(nKind, series, [&](double dDone) {
        if (m_drainClock.elapsed() >= kChaosDrainMs) {
            if (paintClock.elapsed() >= 100) {
                DrawChaosProgress(runImage, dDone);
                update();
                paintClock.restart();
            }
            DrainEvents();
        }
        return g_bAbort.load() || guard.CancelRequested();
    });
    // The gap after the last drain counts toward the longest gap too.
    m_nLongestGapMs = std::max(m_nLongestGapMs, m_drainClock.elapsed());
    const bool bCancelled = g_bAbort || guard.CancelRequested();
    g_bAbort = false;
    m_pGuard = nullptr;
    m_pRunImage = nullptr;
    m_bRunning = false;
    SetBarEnabled(true);
    // An engine error is reported only when the run neither finished nor was cancelled.
    if (!bDone && !bCancelled && !m_chaos.Error().isEmpty())
        Ui().MessageBox(m_chaos.Error(), kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
    // The run image becomes the window's picture after m_pRunImage is cleared, so no paint sees
    // the local image. A run that did not finish leaves a white picture, and only a finished one
    // is marked to draw its stored result.
    m_image = std::move(runImage);
    if (!bDone)
        m_image.fill(Qt::white);
    m_bDirty = bDone;
    SyncChaosControls();
    update();
}

void CAnalyseView::ChaosMousePress(QMouseEvent* event)
{
    // Only a completed recurrence plot can be zoomed. The press records the x of the left button
    // as the first column.
    if (m_bRunning || m_nChaosKind != kChaosRecurrence || !m_chaos.Complete(kChaosRecurrence))
        return;
    if (event->button() == Qt::LeftButton)
        m_nZoomFrom = static_cast<int>(event->position().x());
}

void CAnalyseView::ChaosMouseRelease(QMouseEvent* event)
{
    if (m_bRunning || m_nChaosKind != kChaosRecurrence || !m_chaos.Complete(kChaosRecurrence))
        return;
    // A drag across the recurrence plot shows the points between its ends; the right button shows all.
    if (event->button() == Qt::RightButton) {
        // The right button resets the zoom with (0, 0). The left button zooms the columns between
        // press and release and clears the recorded start. Any other release is ignored without a
        // repaint.
        m_chaos.ZoomRecurrence(0, 0);
    } else if (event->button() == Qt::LeftButton && m_nZoomFrom >= 0) {
        m_chaos.ZoomRecurrenceColumns(m_nZoomFrom, static_cast<int>(event->position().x()), width(), height());
        m_nZoomFrom = -1;
    } else {
        return;
    }
    m_bDirty = true;
    update();
}
