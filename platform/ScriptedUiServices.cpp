// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedUiServices.h"

// The answer used when none is queued is the first button of each set: OK, Yes, Retry or Abort.
int ScriptedUiServices::DefaultAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return IDOK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return IDYES;
    case MsgButtons::RetryCancel: return IDRETRY;
    case MsgButtons::AbortRetryIgnore: return IDABORT;
    }
    return IDOK;
}

// Each box is recorded in m_aCalls in call order, together with its answer. Scripted answers come
// from the front of the queue, one per box. m_bDefaulted marks calls that fell back to
// DefaultAnswer.
int ScriptedUiServices::MessageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    UiCall call;
    call.m_eKind = UiCallKind::MessageBox;
    call.m_strText = text;
    call.m_strCaption = caption;
    call.m_eIcon = icon;
    call.m_eButtons = buttons;
    if (m_aMessageAnswers.empty()) {
        call.m_nAnswer = DefaultAnswer(buttons);
        call.m_bDefaulted = true;
    } else {
        call.m_nAnswer = m_aMessageAnswers.front();
        m_aMessageAnswers.pop_front();
    }
    m_aCalls.push_back(call);
    return call.m_nAnswer;
}

// Open and save dialogs share one answer queue, which is consumed in call order whichever kind is
// asked. With the queue empty, the result is a default FileDialogResult, the same value the Qt
// dialogs return on cancel.
FileDialogResult ScriptedUiServices::FileDialog(UiCallKind kind, const FileDialogRequest& request)
{
    UiCall call;
    call.m_eKind = kind;
    call.m_fileRequest = request;
    if (m_aFileAnswers.empty()) {
        call.m_bDefaulted = true;
    } else {
        call.m_fileResult = m_aFileAnswers.front();
        m_aFileAnswers.pop_front();
    }
    m_aCalls.push_back(call);
    return call.m_fileResult;
}

FileDialogResult ScriptedUiServices::OpenFileDialog(const FileDialogRequest& request)
{
    return FileDialog(UiCallKind::OpenFile, request);
}

FileDialogResult ScriptedUiServices::SaveFileDialog(const FileDialogRequest& request)
{
    return FileDialog(UiCallKind::SaveFile, request);
}

// With no scripted colour, the result stays empty, which is the value that means cancelled.
std::optional<ColourRef> ScriptedUiServices::ChooseColour(ColourRef initial)
{
    UiCall call;
    call.m_eKind = UiCallKind::ChooseColour;
    call.m_clrInitial = initial;
    if (m_aColourAnswers.empty()) {
        call.m_bDefaulted = true;
    } else {
        call.m_colourResult = m_aColourAnswers.front();
        m_aColourAnswers.pop_front();
    }
    m_aCalls.push_back(call);
    return call.m_colourResult;
}

// Beeps are only recorded, never sounded. The return value uses the same argument check as the Qt
// version, so invalid arguments still give false.
bool ScriptedUiServices::Beep(int frequencyHz, int durationMs)
{
    UiCall call;
    call.m_eKind = UiCallKind::Beep;
    call.m_nFrequencyHz = frequencyHz;
    call.m_nDurationMs = durationMs;
    m_aCalls.push_back(call);
    return BeepArgumentsValid(frequencyHz, durationMs);
}

// Recorded as a ListChoice call holding the values passed in. With no list answer queued, the
// dialog counts as cancelled and the in-out values stay as they were. Window-function and average
// answers are taken from their queues only after a list answer that is not a cancel, so a scripted
// cancel leaves them for later calls.
int ScriptedUiServices::FftSettingsDialog(int nCurrentIndex, int& nWindowFunction, bool& bAverage)
{
    UiCall call;
    call.m_eKind = UiCallKind::ListChoice;
    call.m_nIndex = nCurrentIndex;
    call.m_nWindowFunction = nWindowFunction;
    call.m_bAverage = bAverage;
    call.m_nChoice = kDialogCancelled;
    if (m_aListAnswers.empty()) {
        call.m_bDefaulted = true;
    } else {
        call.m_nChoice = m_aListAnswers.front();
        m_aListAnswers.pop_front();
        if (call.m_nChoice != kDialogCancelled && !m_aWindowAnswers.empty()) {
            nWindowFunction = m_aWindowAnswers.front();
            m_aWindowAnswers.pop_front();
        }
        if (call.m_nChoice != kDialogCancelled && !m_aAverageAnswers.empty()) {
            bAverage = m_aAverageAnswers.front();
            m_aAverageAnswers.pop_front();
        }
    }
    m_aCalls.push_back(call);
    return call.m_nChoice;
}

// m_fnOnWaitCursor lets a test act at the moment the cursor changes.
void ScriptedUiServices::ShowWaitCursor(bool show)
{
    UiCall call;
    call.m_eKind = show ? UiCallKind::WaitCursorOn : UiCallKind::WaitCursorOff;
    m_aCalls.push_back(call);
    if (m_fnOnWaitCursor)
        m_fnOnWaitCursor(show);
}

// Returns copies of the calls of one kind, in the order they were made.
std::vector<UiCall> ScriptedUiServices::CallsOf(UiCallKind kind) const
{
    std::vector<UiCall> out;
    for (const UiCall& c : m_aCalls)
        if (c.m_eKind == kind)
            out.push_back(c);
    return out;
}

QStringList ScriptedUiServices::MessageTexts() const
{
    QStringList out;
    for (const UiCall& c : m_aCalls)
        if (c.m_eKind == UiCallKind::MessageBox)
            out << c.m_strText;
    return out;
}

WaveParameterAnswer ScriptedUiServices::WaveParameterDialog(const WaveParameterInfo& info)
{
    UiCall call;
    call.m_eKind = UiCallKind::WaveParameters;
    call.m_waveInfo = info;
    if (m_aWaveAnswers.empty()) {
        call.m_bDefaulted = true;
        // With nothing queued, the answer is OK whenever info.OkEnabled() allows it. A scripted OK
        // is turned to false when info does not allow it, as the Qt dialog does.
        call.m_waveAnswer = {info.OkEnabled(), 1};
    } else {
        call.m_waveAnswer = m_aWaveAnswers.front();
        m_aWaveAnswers.pop_front();
        call.m_waveAnswer.m_bOk = call.m_waveAnswer.m_bOk && info.OkEnabled();
    }
    m_aCalls.push_back(call);
    return call.m_waveAnswer;
}

// No window exists here; the progress calls only record what was asked.
void ScriptedUiServices::ShowProgressWindow(bool bVisible)
{
    UiCall call;
    call.m_eKind = UiCallKind::ProgressShow;
    call.m_bVisible = bVisible;
    m_aCalls.push_back(call);
}

void ScriptedUiServices::SetProgressText(const QString& text)
{
    UiCall call;
    call.m_eKind = UiCallKind::ProgressText;
    call.m_strText = text;
    m_aCalls.push_back(call);
    // Lets a test see each progress text at the moment it is set.
    if (m_fnOnProgressText)
        m_fnOnProgressText(text);
}

void ScriptedUiServices::CloseProgressWindow()
{
    UiCall call;
    call.m_eKind = UiCallKind::ProgressClose;
    m_aCalls.push_back(call);
}
