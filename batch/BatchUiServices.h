// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user-interface services of tonaro-batch: message boxes become lines on
// stderr (the same German texts the program shows), questions are answered
// with their first button so a run goes on, dialogs that choose a file are
// cancelled, the channel of a stereo file comes from the command line.
#pragma once

#include "UiServices.h"

#include <QElapsedTimer>

class CBatchUiServices : public UiServices {
public:
    // nChannel: 1 left, 0 right (stereo files); bQuiet: no progress texts.
    CBatchUiServices(int nChannel, bool bQuiet) : m_nChannel(nChannel), m_bQuiet(bQuiet) { m_clock.start(); }

    int MessageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) override;
    FileDialogResult OpenFileDialog(const FileDialogRequest& request) override;
    FileDialogResult SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<ColourRef> ChooseColour(ColourRef initial) override;
    int FftSettingsDialog(int nCurrentIndex, int& nWindowFunction, bool& bAverage) override;
    WaveParameterAnswer WaveParameterDialog(const WaveParameterInfo& info) override;
    void ShowProgressWindow(bool bVisible) override;
    void SetProgressText(const QString& text) override;
    void CloseProgressWindow() override;
    bool Beep(int frequencyHz, int durationMs) override;

    // A progress line on stderr unless quiet.  The imports' own progress texts
    // appear only once the run has taken two seconds, so short runs stay silent.
    void Progress(const QString& text);

protected:
    void ShowWaitCursor(bool show) override;

private:
    int m_nChannel;
    bool m_bQuiet;
    QString m_strLastProgress;
    QElapsedTimer m_clock;      // since the run began
};
