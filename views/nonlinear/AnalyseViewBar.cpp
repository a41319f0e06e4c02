// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window's dialog bar (174): finds its controls by their numbers,
// shows the values, labels and controls of the analysis chosen, and takes typed
// values and slider moves into the settings, corrected into their ranges.
#include "AnalyseView.h"
#include "GermanNumber.h"

#include "DialogBarControls.h"
#include "UiServices.h"
#include "ViewExport.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <optional>

namespace {

// Pairs one settings field with the numbers of its edit and slider. ConnectDialogBar looks both up
// through ControlName, and a slider number of 0 skips the slider lookup.
struct FieldControls {
    AnalyseField eField;
    int nEdit;
    int nSlider; // 0: none
};

// A control missing from the bar is skipped without notice, so the three maps hold only controls
// that exist. MaxDim and the two radii have an edit but no slider.
constexpr FieldControls kFields[] = {
    {AnalyseField::Delay, 1110, 1109},      {AnalyseField::Points, 1025, 1111}, {AnalyseField::MaxDim, 1115, 0},
    {AnalyseField::Dim, 1114, 1113},        {AnalyseField::Count, 1118, 1117},  {AnalyseField::Steps, 1124, 1123},
    {AnalyseField::Iterations, 1120, 1119}, {AnalyseField::MinRadius, 1116, 0}, {AnalyseField::MaxRadius, 1126, 0},
};

// Labels of the dimension, steps and count controls per analysis (1152, 1153, 1155).
struct KindLabels {
    // Untranslated source texts. They are translated where they are used, under the
    // "AnalyseViewBar" context, which must match the context of the QT_TRANSLATE_NOOP entries.
    const char* dim;
    const char* steps;
    const char* count;
    int nCountMax; // count slider range 1 .. this, also its right label (1151)
};

// Indexed directly by the analysis kind, so the rows follow the kind values and the kind must lie
// in 0 .. 2. The same index k is given to the three radio buttons, and ShowAnalysis(k) turns it
// into the kind. Example: the correlation dimension row lets the count slider run 1 .. 1000.
constexpr KindLabels kLabels[] = {
    {QT_TRANSLATE_NOOP("AnalyseViewBar", "Einbettungsdimension"), QT_TRANSLATE_NOOP("AnalyseViewBar", "Iterationen"), QT_TRANSLATE_NOOP("AnalyseViewBar", "Anzahl der Nachbarn"), 500},
    {QT_TRANSLATE_NOOP("AnalyseViewBar", "Einbettungsdimension"), QT_TRANSLATE_NOOP("AnalyseViewBar", "Referenzvektoren"), QT_TRANSLATE_NOOP("AnalyseViewBar", "Anzahl der Radien"), 100},
    {QT_TRANSLATE_NOOP("AnalyseViewBar", "max. Einbettungsdim."), QT_TRANSLATE_NOOP("AnalyseViewBar", "Anzahl Paare"), QT_TRANSLATE_NOOP("AnalyseViewBar", "Anzahl der Radien"), 1000},
};

// The number typed into a field: whole numbers for the integer fields, decimal
// numbers (point or comma) for the radii; nothing for anything else.
std::optional<double> ParseField(const QString& text, bool bInteger)
{
    // Accepts only an optional sign and digits, with surrounding blanks. " -3 " passes; "1.0" and
    // "1e3" fail. Both patterns are static, so each is compiled once.
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    // Accepts "0,01", ".5", "5." and "1e-3", with either point or comma. Grouped numbers such as
    // "1.000,5" fail, because only one separator may follow the first run of digits.
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!(bInteger ? integer : decimal).match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    const double value = plain.toDouble(&ok);
    if (!ok || std::isnan(value))
        return std::nullopt;
    return value;
}

// Gives the field's name as it is used inside the warning sentences ("für %2"), so each name reads
// as an object. For the maximal exponent the Dim field is called the smallest embedding dimension.
QString FieldName(AnalyseField eField, AnalyseKind eKind)
{
    const KindLabels& l = kLabels[eKind];
    switch (eField) {
    case AnalyseField::Delay: return QCoreApplication::translate("AnalyseViewBar", "Tau");
    case AnalyseField::Points: return QCoreApplication::translate("AnalyseViewBar", "Punkte");
    case AnalyseField::MaxDim: return QCoreApplication::translate("AnalyseViewBar", "die größte Einbettungsdimension");
    case AnalyseField::Dim: return eKind == kAnalyseMaxExponent ? QCoreApplication::translate("AnalyseViewBar", "die kleinste Einbettungsdimension")
                                                                : QCoreApplication::translate("AnalyseViewBar", l.dim);
    case AnalyseField::Count: return QCoreApplication::translate("AnalyseViewBar", l.count);
    case AnalyseField::Steps: return QCoreApplication::translate("AnalyseViewBar", l.steps);
    case AnalyseField::Iterations: return QCoreApplication::translate("AnalyseViewBar", "Iterationen");
    case AnalyseField::MinRadius: return QCoreApplication::translate("AnalyseViewBar", "den kleinsten Radius");
    case AnalyseField::MaxRadius: return QCoreApplication::translate("AnalyseViewBar", "den größten Radius");
    }
    // Reached only by an AnalyseField value outside the cases above. The warning then has an empty
    // name.
    return {};
}

// Integer fields are cut to whole numbers through long long, so 12.0 shows as "12". The radii go
// through GermanNumber::Short with 6.
QString FieldText(AnalyseField eField, double value)
{
    if (CAnalyseSettings::IsInteger(eField))
        return QString::number(static_cast<long long>(value));
    return GermanNumber::Short(value, 6);
}

} // namespace

// m_pBar is stored even when it is null, so the later Sync and SetBarEnabled calls return early.
// m_nInitialPoints must already be set, because the slider ranges and two labels take their values
// from it. The chaos group is connected last, after the three classic radio buttons exist, because
// its button group takes them in.
void CAnalyseView::ConnectDialogBar(QWidget* pBar)
{
    m_pBar = pBar;
    if (!pBar)
        return;
    for (const FieldControls& f : kFields) {
        auto* edit = pBar->findChild<QLineEdit*>(ControlName(f.nEdit));
        if (edit) {
            m_aEditField[edit] = f.eField;
            m_aFieldEdit[f.eField] = edit;
            // A value set by the program (the document's new selection) counts at
            // once; a typed one when the typing is finished.
            connect(edit, &QLineEdit::textChanged, this, [this, edit] {
                // isModified is true only while the user is typing. Text the program sets with
                // signals blocked (SyncControls) never arrives here.
                if (!edit->isModified())
                    ApplyEdit(edit);
            });
            // Fires on Enter or when the field loses focus. This is where typed text is checked
            // and warned about.
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ApplyEdit(edit); });
        }
        if (f.nSlider == 0)
            continue;
        if (auto* slider = pBar->findChild<QSlider*>(ControlName(f.nSlider))) {
            m_aFieldSlider[f.eField] = slider;
            const AnalyseField eField = f.eField;
            connect(slider, &QSlider::valueChanged, this, [this, eField](int v) {
                // The value given by Set is ignored here. SyncControls then writes the kept value
                // back into the edit and the slider, with signals blocked.
                m_settings.Set(eField, v);
                SyncControls();
            });
        }
    }
    // The points and steps sliders run up to the points the window was opened with.
    for (AnalyseField eField : {AnalyseField::Points, AnalyseField::Steps})
        if (QSlider* slider = m_aFieldSlider[eField]) {
            // Without the blocker, a narrower range would clamp the slider's value, emit
            // valueChanged and write the clamped number into the settings.
            const QSignalBlocker block(slider);
            slider->setRange(1, m_nInitialPoints);
        }
    // These two labels show the right end of the points and steps sliders.
    for (int nId : {1127, 1128})
        if (auto* label = pBar->findChild<QLabel*>(ControlName(nId)))
            label->setText(QString::number(m_nInitialPoints));

    // OnClicked finds button nId in the bar and connects the action. The button it returns becomes
    // m_pCancel, which SetBarEnabled keeps usable during a run.
    auto button = [&](int nId, auto action) { return OnClicked(pBar, nId, this, action); };
    button(1133, [this] { OnCompute(); });
    m_pCancel = button(32825, [this] { OnCancel(); });
    button(1130, [this] { OnResetView(); });
    button(32808, [this] { ViewExport::SavePicture(*this); });
    // The background colour has no meaning in this window.
    if (auto* b = pBar->findChild<QAbstractButton*>(ControlName(1043)))
        b->setEnabled(false);
    const int radios[] = {1160, 1131, 1132};
    for (int k = 0; k < 3; ++k)
        if (auto* r = pBar->findChild<QAbstractButton*>(ControlName(radios[k])))
            connect(r, &QAbstractButton::toggled, this, [this, k](bool on) {
                // toggled fires for the button that loses the check and for the one that gains it.
                // Acting only on "on" calls ShowAnalysis once per switch.
                if (on)
                    ShowAnalysis(k);
            });
    ConnectChaosBar(pBar);
}

void CAnalyseView::ShowAnalysis(int nKind)
{
    // While a run is on, the kind and the values it reads must not change.
    if (m_bRunning)
        return;
    if (IsChaosKind(nKind)) {
        ShowChaos(nKind);
        return;
    }
    // The chaos fields are read back before the chaos test is left, so their typed values are
    // kept. SyncChaosControls then shows the classic controls again.
    if (m_nChaosKind) {
        ReadChaosControls();
        m_nChaosKind = 0;
        SyncChaosControls();
    }
    // Pending typing is applied before the kind changes, so it reaches the analysis it was typed
    // for.
    CommitEdits();
    m_settings.SetKind(nKind);
    SyncControls();
    // The next paint whites the picture and draws the stored result of the newly shown analysis.
    m_bErase = true;
    m_bDirty = true;
    update();
}

void CAnalyseView::TakeProfileKeys(const CProfileSettings& profile, const QStringList& aKeys)
{
    if (m_bRunning)
        return;
    // Committing first keeps a field that is still being edited from later overwriting the
    // profile's value when its editing finishes. SyncControls then clears the modified flags.
    CommitEdits();
    m_settings.TakeKeys(profile, aKeys);
    SyncControls();
}

void CAnalyseView::ApplyEdit(QLineEdit* pEdit)
{
    const auto it = m_aEditField.find(pEdit);
    // Edits of unknown fields, and any edit during a run, are ignored.
    if (it == m_aEditField.end() || m_bRunning)
        return;
    const AnalyseField eField = it->second;
    pEdit->setModified(false);
    const bool bInteger = CAnalyseSettings::IsInteger(eField);
    const std::optional<double> value = ParseField(pEdit->text(), bInteger);
    // lo and hi are used only in the integer warning text.
    double lo = 0;
    double hi = 0;
    m_settings.Limits(eField, lo, hi);
    const QString name = FieldName(eField, m_settings.Kind());
    if (!value) {
        // The field shows the kept value again before the warning box opens. A finish of editing
        // caused by the box's focus change then finds valid text.
        SyncControls();
        Ui().MessageBox(bInteger ? QCoreApplication::translate("AnalyseViewBar", "„%1“ ist keine ganze Zahl. Bitte geben Sie für %2 eine ganze Zahl "
                                                  "von %3 bis %4 ein.")
                                       .arg(pEdit->text(), name)
                                       .arg(static_cast<long long>(lo))
                                       .arg(static_cast<long long>(hi))
                                 : QCoreApplication::translate("AnalyseViewBar", "„%1“ ist keine Zahl. Bitte geben Sie für %2 eine Dezimalzahl größer "
                                                  "als 0 und höchstens 1 ein (ein Anteil des Wertebereichs der Daten), "
                                                  "zum Beispiel 0,01.")
                                       .arg(pEdit->text(), name),
                        kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    // Recorded before Set, because lowering MaxDim can pull Dim down with it. NoteDimensionBound
    // compares against this value.
    const int nDimBefore = static_cast<int>(m_settings.Get(AnalyseField::Dim));
    // A false from Set is answered with the radius message only. Values that Set accepts are
    // corrected into range and simply shown by SyncControls.
    if (!m_settings.Set(eField, *value)) {
        SyncControls();
        Ui().MessageBox(QCoreApplication::translate("AnalyseViewBar", "Der Radius muss größer als 0 sein. Bitte geben Sie für %1 einen Anteil des "
                                       "Wertebereichs der Daten größer als 0 und höchstens 1 ein, zum Beispiel 0,01.")
                            .arg(name),
                        kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    SyncControls();
    NoteDimensionBound(pEdit, eField, *value, nDimBefore);
}

// Example: MaxDim is 8 and the user types Dim 12. Dim stays at 8, and the note names 8 twice.
// Example: Dim is 6 and the user types MaxDim 4. Dim follows to 4, so nDim 4 < nDimBefore 6, and
// the note names 6 and 4. Without a visible 1115 field the notes are not shown.
void CAnalyseView::NoteDimensionBound(QLineEdit* pEdit, AnalyseField eField, double dTyped, int nDimBefore)
{
    // The smallest embedding dimension never exceeds the largest; when one
    // field moved the other, the user is told so beside the field typed in.
    auto* maxDim = m_pBar ? m_pBar->findChild<QLineEdit*>(ControlName(1115)) : nullptr;
    if (!maxDim || !maxDim->isVisible())
        return;
    const int nDim = static_cast<int>(m_settings.Get(AnalyseField::Dim));
    const int nMaxDim = static_cast<int>(m_settings.Get(AnalyseField::MaxDim));
    QString note;
    if (eField == AnalyseField::Dim && dTyped > nMaxDim)
        note = QCoreApplication::translate("AnalyseViewBar", "Die kleinste Einbettungsdimension kann nicht größer sein als die größte (%1); sie steht "
                              "jetzt auf %2.")
                   .arg(nMaxDim)
                   .arg(nDim);
    else if (eField == AnalyseField::MaxDim && nDim < nDimBefore)
        note = QCoreApplication::translate("AnalyseViewBar", "Die größte Einbettungsdimension ist kleiner als die kleinste (%1); die kleinste steht "
                              "jetzt auch auf %2.")
                   .arg(nDimBefore)
                   .arg(nDim);
    if (note.isEmpty())
        return;
    // The note is placed under the left edge of the field in screen coordinates and stays for 8000
    // ms.
    QToolTip::showText(pEdit->mapToGlobal(QPoint(0, pEdit->height())), note, pEdit, {}, 8000);
}

// Applies only the fields whose typing is not yet finished. Each one may raise its own warning.
void CAnalyseView::CommitEdits()
{
    for (const auto& [edit, field] : m_aEditField)
        if (edit->isModified())
            ApplyEdit(edit);
}

// Writes the current kind's values, labels, ranges and radio state into the bar. Every control is
// written under a QSignalBlocker, so nothing calls ApplyEdit, the slider handler or ShowAnalysis
// again.
void CAnalyseView::SyncControls()
{
    if (!m_pBar)
        return;
    const AnalyseKind eKind = m_settings.Kind();
    const KindLabels& labels = kLabels[eKind];
    const CAnalyseValues& v = m_settings.Current();
    auto show = [this](const QString& name, bool bVisible) {
        if (auto* w = m_pBar->findChild<QWidget*>(name))
            w->setVisible(bVisible);
    };
    auto label = [this](int nId, const QString& text) {
        if (auto* l = m_pBar->findChild<QLabel*>(ControlName(nId)))
            l->setText(text);
    };
    label(1152, QCoreApplication::translate("AnalyseViewBar", labels.dim));
    label(1153, QCoreApplication::translate("AnalyseViewBar", labels.steps));
    label(1155, QCoreApplication::translate("AnalyseViewBar", labels.count));
    label(1151, QString::number(labels.nCountMax));
    const bool bSpectrum = eKind == kAnalyseSpectrum;
    const bool bCorr = eKind == kAnalyseCorrDim;
    // The 1113 slider is shown only for the spectrum. 1114 and label_4 are hidden for the
    // correlation dimension. The iteration controls are shown only for the maximal exponent, and
    // group_7 is hidden for the spectrum.
    show(ControlName(1113), bSpectrum);
    show(ControlName(1114), !bCorr);
    show(QStringLiteral("label_4"), !bCorr);
    for (const char* name : {"c1119", "c1120", "label_6"})
        show(QString::fromLatin1(name), eKind == kAnalyseMaxExponent);
    show(QStringLiteral("group_7"), !bSpectrum);

    for (const auto& [field, edit] : m_aFieldEdit) {
        const QSignalBlocker block(edit);
        edit->setText(FieldText(field, m_settings.Get(field)));
        edit->setModified(false);
    }
    for (const auto& [field, slider] : m_aFieldSlider) {
        const QSignalBlocker block(slider);
        // Each range is set before the value, so the value is not clamped to the previous kind's
        // range. The Dim slider runs from 2 to the current MaxDim.
        if (field == AnalyseField::Count)
            slider->setRange(1, labels.nCountMax);
        else if (field == AnalyseField::Dim)
            slider->setRange(2, v.m_nMaxDim);
        slider->setValue(static_cast<int>(m_settings.Get(field)));
    }
    const int radios[] = {1160, 1131, 1132};
    for (int k = 0; k < 3; ++k)
        if (auto* r = m_pBar->findChild<QAbstractButton*>(ControlName(radios[k]))) {
            const QSignalBlocker block(r);
            r->setChecked(k == eKind);
        }
    // The show() calls above may make classic controls visible again. While a chaos test is shown,
    // SyncChaosControls hides them once more.
    if (m_nChaosKind)
        SyncChaosControls();
}

// The cancel button and each of its ancestors stay enabled, because a disabled parent also
// disables its children. Control 1043 stays disabled even when the bar is enabled.
void CAnalyseView::SetBarEnabled(bool bEnabled)
{
    if (!m_pBar)
        return;
    for (QWidget* w : m_pBar->findChildren<QWidget*>()) {
        if (w == m_pCancel || (m_pCancel && w->isAncestorOf(m_pCancel)))
            continue;
        w->setEnabled(bEnabled && w->objectName() != ControlName(1043));
    }
}
