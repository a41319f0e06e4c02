// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "Waveparameter kontrollieren ...": shows the format of a wave
// file being read, explains whether it can be used, and for a stereo file lets
// the user keep the left or the right channel, and for more channels one of
// them by number or the mix of all.
#pragma once

#include "UiServices.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

class CWaveParameterDialog : public QDialog {
public:
    CWaveParameterDialog(const WaveParameterInfo& info, QWidget* parent);

    // 1 when "Links" is selected, 0 otherwise.
    int ChannelChoice() const;
    // More than two channels: the 0-based channel chosen, -1 for the mix of all.
    int Channel() const;

private:
    QRadioButton* m_pLeft = nullptr;
    QComboBox* m_pChannels = nullptr;   // only for more than two channels
};
