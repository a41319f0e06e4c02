// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchUiServices.h"

#include <QTextStream>

namespace {

// One stderr stream, made on first use, serves every message and progress line; Qt::endl flushes
// each line so it shows at once.
QTextStream& Err()
{
    static QTextStream stream(stderr);
    return stream;
}

} // namespace

int CBatchUiServices::MessageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    (void)caption;
    // The caption is dropped, and newlines become spaces so each message is a single stderr line;
    // simplified() then folds runs of blanks.
    QString line = text;
    line.replace(QStringLiteral("\n"), QStringLiteral(" "));
    Err() << (icon == MsgIcon::Error ? "Fehler: " : "") << line.simplified() << Qt::endl;
    // The first button lets the work go on (a question about a long run is answered yes).
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return IDOK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return IDYES;
    // A retry question is answered cancel and an abort/retry/ignore question abort, so no failing
    // step is repeated.
    case MsgButtons::RetryCancel: return IDCANCEL;
    case MsgButtons::AbortRetryIgnore: return IDABORT;
    }
    return IDOK;
}

FileDialogResult CBatchUiServices::OpenFileDialog(const FileDialogRequest&)
{
    // An empty result stands for a cancelled dialog.
    return {};
}

FileDialogResult CBatchUiServices::SaveFileDialog(const FileDialogRequest&)
{
    return {};
}

std::optional<ColourRef> CBatchUiServices::ChooseColour(ColourRef)
{
    return std::nullopt;
}

int CBatchUiServices::FftSettingsDialog(int, int&, bool&)
{
    // Cancelling leaves nWindowFunction and bAverage as the caller passed them.
    return kDialogCancelled;
}

WaveParameterAnswer CBatchUiServices::WaveParameterDialog(const WaveParameterInfo& info)
{
    WaveParameterAnswer answer;
    // OK only when the dialog itself would allow it; otherwise its hint text goes out as an error.
    answer.m_bOk = info.OkEnabled();
    answer.m_nChannelChoice = m_nChannel;
    // Files with more than two channels: the left or right front channel.
    answer.m_nChannel = info.IsMultiChannel() ? (m_nChannel == 1 ? 0 : 1) : 0;
    if (!answer.m_bOk)
        Err() << "Fehler: " << info.HintText() << Qt::endl;
    return answer;
}

void CBatchUiServices::ShowProgressWindow(bool) {}

void CBatchUiServices::SetProgressText(const QString& text)
{
    // A text at 1.5 s is dropped, one at 2.5 s is printed.
    if (m_clock.elapsed() >= 2000)
        Progress(text);
}

void CBatchUiServices::CloseProgressWindow() {}

bool CBatchUiServices::Beep(int, int)
{
    return false;
}

void CBatchUiServices::Progress(const QString& text)
{
    // A text equal to the last one printed is skipped, so repeated updates give one line.
    if (m_bQuiet || text.isEmpty() || text == m_strLastProgress)
        return;
    m_strLastProgress = text;
    Err() << text << Qt::endl;
}

void CBatchUiServices::ShowWaitCursor(bool) {}
