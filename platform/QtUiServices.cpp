// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtUiServices.h"

#include "FileFilter.h"
#include "WaveParameterDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Shows the normal arrow over a modal dialog while the wait cursor is on.
class ArrowOverDialog {
public:
    // The arrow is pushed only when a wait cursor is on and an application exists. m_bActive
    // records this so the destructor pops exactly what was pushed, leaving the wait cursor beneath
    // it on the stack.
    explicit ArrowOverDialog(bool waiting) : m_bActive(waiting && QApplication::instance() != nullptr)
    {
        if (m_bActive)
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowOverDialog()
    {
        if (m_bActive)
            QApplication::restoreOverrideCursor();
    }
    // A copy would pop the override cursor a second time.
    ArrowOverDialog(const ArrowOverDialog&) = delete;
    ArrowOverDialog& operator=(const ArrowOverDialog&) = delete;

private:
    bool m_bActive;
};

// MsgIcon::None, and any value the switch does not list, give no icon.
QMessageBox::Icon ToQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Buttons of a box in order, each with its text (German, translated when shown), role and answer.
struct ButtonDef {
    const char* m_pszText;
    QMessageBox::ButtonRole m_eRole;
    int m_nAnswer;
};

// Cancel and Abort both read "Abbrechen" but carry different answers (IDCANCEL, IDABORT).
// QT_TRANSLATE_NOOP only marks the texts; MessageBox translates them when it adds the buttons. A
// value not in the switch falls back to a single OK.
std::vector<ButtonDef> ButtonsOf(MsgButtons buttons)
{
    const ButtonDef ok{"OK", QMessageBox::AcceptRole, IDOK};
    const ButtonDef cancel{QT_TRANSLATE_NOOP("QtUiServices", "Abbrechen"), QMessageBox::RejectRole, IDCANCEL};
    const ButtonDef yes{QT_TRANSLATE_NOOP("QtUiServices", "Ja"), QMessageBox::YesRole, IDYES};
    const ButtonDef no{QT_TRANSLATE_NOOP("QtUiServices", "Nein"), QMessageBox::NoRole, IDNO};
    const ButtonDef retry{QT_TRANSLATE_NOOP("QtUiServices", "Wiederholen"), QMessageBox::AcceptRole, IDRETRY};
    const ButtonDef abort{QT_TRANSLATE_NOOP("QtUiServices", "Abbrechen"), QMessageBox::RejectRole, IDABORT};
    const ButtonDef ignore{QT_TRANSLATE_NOOP("QtUiServices", "Ignorieren"), QMessageBox::AcceptRole, IDIGNORE};
    switch (buttons) {
    case MsgButtons::Ok: return {ok};
    case MsgButtons::OkCancel: return {ok, cancel};
    case MsgButtons::YesNo: return {yes, no};
    case MsgButtons::YesNoCancel: return {yes, no, cancel};
    case MsgButtons::RetryCancel: return {retry, cancel};
    case MsgButtons::AbortRetryIgnore: return {abort, retry, ignore};
    }
    return {ok};
}

// Answer when the box is closed without a button (Esc, window close).
int ClosedAnswer(MsgButtons buttons)
{
    // A YesNo box has no cancel button, so closing it counts as No. AbortRetryIgnore counts as
    // Abort, and OkCancel, YesNoCancel and RetryCancel count as Cancel.
    switch (buttons) {
    case MsgButtons::Ok: return IDOK;
    case MsgButtons::YesNo: return IDNO;
    case MsgButtons::AbortRetryIgnore: return IDABORT;
    default: return IDCANCEL;
    }
}

// File dialog whose default suffix follows the chosen filter: the suffix is set
// just before the dialog checks the typed name, so its overwrite question sees
// the name that will be written.
class FilterSuffixFileDialog : public QFileDialog {
public:
    using SuffixFor = std::function<QString(const QString& nameFilter)>;
    // The filterSelected connection keeps the suffix in step while the user switches filters.
    // accept() sets it again from the filter selected at that moment, before QFileDialog::accept
    // checks the name.
    FilterSuffixFileDialog(QWidget* parent, const QString& title, SuffixFor suffixFor)
        : QFileDialog(parent, title), m_suffixFor(std::move(suffixFor))
    {
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString& nameFilter) { setDefaultSuffix(m_suffixFor(nameFilter)); });
    }

protected:
    void accept() override
    {
        setDefaultSuffix(m_suffixFor(selectedNameFilter()));
        QFileDialog::accept();
    }

private:
    // The callable receives a filter's display text, so it must recognise the same strings that
    // were passed to setNameFilters.
    SuffixFor m_suffixFor;
};

} // namespace

int QtUiServices::MessageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::NoButton, m_pParent);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    QAbstractButton* escape = nullptr;
    const int closed = ClosedAnswer(buttons);
    // The button whose answer equals the closed answer also becomes the Escape button, so Esc and
    // closing the window agree. Example: YesNo closes as IDNO, so "Nein" becomes the escape
    // button; Ok closes as IDOK, so "OK" is both the default and the escape button.
    for (const ButtonDef& def : ButtonsOf(buttons)) {
        QPushButton* b = box.addButton(QCoreApplication::translate("QtUiServices", def.m_pszText), def.m_eRole);
        answers.emplace_back(b, def.m_nAnswer);
        if (def.m_nAnswer == closed)
            escape = b;
    }
    // The first button is the default for Enter. answers is never empty, because every path of
    // ButtonsOf returns at least one button.
    box.setDefaultButton(static_cast<QPushButton*>(answers.front().first));
    if (escape)
        box.setEscapeButton(escape);
    ArrowOverDialog arrow(WaitCursorDepth() > 0);
    box.exec();
    // clickedButton() is null when the box was closed without a button. No entry then matches, and
    // the closed answer is returned.
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    return closed;
}

FileDialogResult QtUiServices::RunFileDialog(const FileDialogRequest& request, bool save)
{
    // The Qt name filters are built one per parsed filter and in the same order, so a position in
    // nameFilters indexes filters.
    const std::vector<FileFilter> filters = FileFilters::Parse(request.m_strFilter);
    const QStringList nameFilters = FileFilters::ToQtNameFilters(filters);
    // setDefaultSuffix wants a bare suffix, so ".wav" becomes "wav".
    QString defaultExt = request.m_strDefaultExt;
    if (defaultExt.startsWith(QLatin1Char('.')))
        defaultExt.remove(0, 1);

    // Maps a displayed filter text back to its filter by position. It yields that filter's
    // extension, or defaultExt when the filter names none ("*.*") or the text is unknown. It
    // captures by reference and must not outlive this call; the dialog that holds it is local.
    auto suffixFor = [&](const QString& nameFilter) {
        const auto index = nameFilters.indexOf(nameFilter);
        const QString ext = index >= 0 ? FileFilters::ExtensionOf(filters[static_cast<std::size_t>(index)]) : QString();
        return ext.isEmpty() ? defaultExt : ext;
    };
    FilterSuffixFileDialog dialog(m_pParent, request.m_strTitle, suffixFor);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // FileMustExist only applies when opening; a save dialog always accepts new names.
    const bool mustExist = !save && (request.m_nFlags & FileDialogFlag::FileMustExist) != 0;
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The overwrite question is turned off for open dialogs and for save dialogs without
    // OverwritePrompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !save || (request.m_nFlags & FileDialogFlag::OverwritePrompt) == 0);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // The filter index counts from 1, and a value outside 1..count starts on the first filter
        // (index 3 with two filters gives 1). The suffix is set directly here rather than left to
        // the filterSelected connection.
        const int start = request.m_nFilterIndex >= 1 && request.m_nFilterIndex <= nameFilters.size()
                              ? request.m_nFilterIndex
                              : 1;
        dialog.selectNameFilter(nameFilters[start - 1]);
        dialog.setDefaultSuffix(suffixFor(nameFilters[start - 1]));
    } else {
        dialog.setDefaultSuffix(defaultExt);
    }

    // A folder opens the dialog in that folder. A file path opens its folder and preselects the
    // file's name. A bare name with no slash only preselects the name.
    if (!request.m_strInitialPath.isEmpty()) {
        const QFileInfo initial(request.m_strInitialPath);
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            if (request.m_strInitialPath.contains(QLatin1Char('/')))
                dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }

    ArrowOverDialog arrow(WaitCursorDepth() > 0);
    // Cancelling, or accepting with no file, returns a default FileDialogResult.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    FileDialogResult result;
    result.m_bOk = true;
    // The result counts from 1. If the selected text is not found (indexOf gives -1), or there
    // were no filters, the result is 1.
    result.m_nFilterIndex = std::max(1, static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())) + 1);
    // Adds the chosen filter's extension, or the default one, to a name typed without an
    // extension.
    result.m_strPath =
        FileFilters::WithDefaultExtension(dialog.selectedFiles().first(), filters, result.m_nFilterIndex, defaultExt);
    return result;
}

FileDialogResult QtUiServices::OpenFileDialog(const FileDialogRequest& request)
{
    return RunFileDialog(request, false);
}

FileDialogResult QtUiServices::SaveFileDialog(const FileDialogRequest& request)
{
    return RunFileDialog(request, true);
}

// An invalid colour means the user cancelled, which gives no value.
std::optional<ColourRef> QtUiServices::ChooseColour(ColourRef initial)
{
    ArrowOverDialog arrow(WaitCursorDepth() > 0);
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), m_pParent);
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

// Invalid arguments are refused before anything sounds, and a zero duration succeeds silently. If
// the sine beeper cannot play, the desktop beep sounds and the thread sleeps for durationMs, so
// the call still takes that long.
bool QtUiServices::Beep(int frequencyHz, int durationMs)
{
    if (!BeepArgumentsValid(frequencyHz, durationMs))
        return false;
    if (durationMs == 0)
        return true;
    if (!m_beeper.Play(frequencyHz, durationMs)) {
        QApplication::beep();
        QThread::msleep(static_cast<unsigned long>(durationMs));
    }
    return true;
}

int QtUiServices::FftSettingsDialog(int nCurrentIndex, int& nWindowFunction, bool& bAverage)
{
    ArrowOverDialog arrow(WaitCursorDepth() > 0);
    QDialog dialog(m_pParent);
    dialog.setWindowTitle(QStringLiteral("FFT Einstellungen"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QCoreApplication::translate("QtUiServices", "Anzahl der Punkte für Transformation"), &dialog));
    auto* list = new QComboBox(&dialog);
    // Twelve sizes, 256 to 524288 in powers of two. The return value is an index into this list,
    // not a size. An out-of-range index preselects index 2, which is 1024.
    for (int size = 256; size <= 524288; size *= 2)
        list->addItem(QString::number(size));
    list->setCurrentIndex(nCurrentIndex >= 0 && nCurrentIndex < list->count() ? nCurrentIndex : 2);
    layout->addWidget(list);
    layout->addWidget(new QLabel(QCoreApplication::translate("QtUiServices", "Fensterfunktion"), &dialog));
    auto* windows = new QComboBox(&dialog);
    windows->addItems({QCoreApplication::translate("QtUiServices", "Rechteck"), QCoreApplication::translate("QtUiServices", "Hann"), QCoreApplication::translate("QtUiServices", "Hamming"),
                       QStringLiteral("Blackman-Harris")});
    // The window-function index runs 0 Rechteck, 1 Hann, 2 Hamming, 3 Blackman-Harris; an unknown
    // value preselects 0.
    windows->setCurrentIndex(nWindowFunction >= 0 && nWindowFunction < windows->count() ? nWindowFunction : 0);
    layout->addWidget(windows);
    auto* average = new QCheckBox(QCoreApplication::translate("QtUiServices", "Mittelung über die Auswahl"), &dialog);
    average->setChecked(bAverage);
    layout->addWidget(average);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("QtUiServices", "Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // nWindowFunction and bAverage are written only on OK; on cancel they keep the caller's
    // values.
    if (dialog.exec() != QDialog::Accepted)
        return kDialogCancelled;
    nWindowFunction = windows->currentIndex();
    bAverage = average->isChecked();
    return list->currentIndex();
}

// Each show pushes one override cursor and each hide pops one, so calls must come in pairs.
void QtUiServices::ShowWaitCursor(bool show)
{
    if (!QApplication::instance())
        return;
    if (show)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

// m_bOk needs both the OK button and info.OkEnabled(). The channel fields are read from the dialog
// even when it was cancelled.
WaveParameterAnswer QtUiServices::WaveParameterDialog(const WaveParameterInfo& info)
{
    ArrowOverDialog arrow(WaitCursorDepth() > 0);
    // QPointer reads null once its widget is destroyed, and the active window is then used
    // instead.
    CWaveParameterDialog dialog(info, m_pParent ? m_pParent.data() : QApplication::activeWindow());
    WaveParameterAnswer answer;
    answer.m_bOk = dialog.exec() == QDialog::Accepted && info.OkEnabled();
    answer.m_nChannelChoice = dialog.ChannelChoice();
    answer.m_nChannel = dialog.Channel();
    return answer;
}

void QtUiServices::ShowProgressWindow(bool bVisible)
{
    // Closing first keeps at most one progress window per object. With WA_DeleteOnClose, Qt
    // deletes the window when the user closes it; m_pProgress then reads null, so SetProgressText
    // and CloseProgressWindow do nothing.
    CloseProgressWindow();
    m_pProgress = new CProgressWindow(m_pParent ? m_pParent.data() : QApplication::activeWindow());
    m_pProgress->setAttribute(Qt::WA_DeleteOnClose);
    if (bVisible) {
        // With bVisible false the window is created but not shown, and SetProgressText still
        // updates its label.
        m_pProgress->show();
        m_pProgress->repaint();
    }
}

void QtUiServices::SetProgressText(const QString& text)
{
    if (m_pProgress)
        m_pProgress->SetText(text);
}

void QtUiServices::CloseProgressWindow()
{
    // The window is destroyed at once and the QPointer turns null, so a second call does nothing.
    if (m_pProgress)
        delete m_pProgress.data();
}
