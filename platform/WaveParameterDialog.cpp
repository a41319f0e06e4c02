// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveParameterDialog.h"

#include "DialogTitle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The object name lets the field be found among the dialog's children by name; read-only because
// the dialog only shows the file's values.
QLineEdit* ReadOnlyField(const QString& text, const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setReadOnly(true);
    field->setObjectName(name);
    return field;
}

// A read-only field with its unit label behind it.
QWidget* FieldWithUnit(QLineEdit* field, const QString& unit, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    // Zero margins keep the field and its unit aligned with the plain fields in the other form
    // rows.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    row->addWidget(new QLabel(unit, box));
    return box;
}

} // namespace

CWaveParameterDialog::CWaveParameterDialog(const WaveParameterInfo& info, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("WaveParameterDialog", "Waveparameter kontrollieren ..."));
    auto* layout = new QVBoxLayout(this);

    auto* fileGroup = new QGroupBox(QCoreApplication::translate("WaveParameterDialog", "Datei"), this);
    auto* fileLayout = new QVBoxLayout(fileGroup);
    fileLayout->addWidget(ReadOnlyField(info.m_strFileName, QStringLiteral("fileName"), fileGroup));
    layout->addWidget(fileGroup);

    // HintText takes the first case that applies: an unreadable width, then more than two
    // channels, then stereo, else all fine; e.g. a 12-bit stereo file shows the problem text, not
    // the stereo hint.
    auto* hint = new QLabel(info.HintText(), this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* formatGroup = new QGroupBox(QCoreApplication::translate("WaveParameterDialog", "Waveformat"), this);
    auto* form = new QFormLayout(formatGroup);
    form->addRow(QCoreApplication::translate("WaveParameterDialog", "Kanäle:"), ReadOnlyField(info.m_strChannels, QStringLiteral("channels"), formatGroup));
    form->addRow(QCoreApplication::translate("WaveParameterDialog", "Samplingrate:"),
                 FieldWithUnit(ReadOnlyField(QString::number(info.m_nSampleRate), QStringLiteral("sampleRate"),
                                             formatGroup),
                               QStringLiteral("Hz"), formatGroup));
    form->addRow(QCoreApplication::translate("WaveParameterDialog", "Auflösung:"),
                 FieldWithUnit(ReadOnlyField(QString::number(info.m_nBitsPerSample), QStringLiteral("bits"),
                                             formatGroup),
                               QStringLiteral("Bit"), formatGroup));
    form->addRow(QCoreApplication::translate("WaveParameterDialog", "Format:"), ReadOnlyField(info.m_strFormatTag, QStringLiteral("formatTag"), formatGroup));
    layout->addWidget(formatGroup);

    auto* channelGroup = new QGroupBox(QCoreApplication::translate("WaveParameterDialog", "Kanal"), this);
    auto* channelLayout = new QHBoxLayout(channelGroup);
    // The Links button is always created, even when the list replaces it and it is hidden, because
    // ChannelChoice reads it without a null check.
    m_pLeft = new QRadioButton(QCoreApplication::translate("WaveParameterDialog", "Links"), channelGroup);
    if (info.IsMultiChannel()) {
        m_pChannels = new QComboBox(channelGroup);
        m_pChannels->setObjectName(QStringLiteral("channelList"));
        // Each item carries its 0-based channel as data and the mix comes last with -1, so Channel
        // reads the data, not the row; e.g. four channel names give rows 0 to 3 with data 0 to 3
        // and row 4 with -1.
        for (int i = 0; i < info.m_aChannelNames.size(); ++i)
            m_pChannels->addItem(info.m_aChannelNames[i], i);
        m_pChannels->addItem(QCoreApplication::translate("WaveParameterDialog", "Mischung aller Kanäle"), -1);
        channelLayout->addWidget(m_pChannels);
        m_pLeft->hide();
    }
    m_pLeft->setObjectName(QStringLiteral("left"));
    auto* right = new QRadioButton(QCoreApplication::translate("WaveParameterDialog", "Rechts"), channelGroup);
    right->setObjectName(QStringLiteral("right"));
    channelLayout->addWidget(m_pLeft);
    channelLayout->addWidget(right);
    // With more than two channels both radio buttons are hidden and the list is the only choice
    // left visible.
    right->setVisible(!info.IsMultiChannel());
    // A mono file gets both buttons unchecked and disabled, so ChannelChoice answers 0 for it; a
    // stereo file opens with Links selected.
    m_pLeft->setChecked(info.IsStereo());
    m_pLeft->setEnabled(info.IsStereo());
    right->setEnabled(info.IsStereo());
    layout->addWidget(channelGroup);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    // With a width the import cannot read, OK is disabled and not the default, so the dialog can
    // only end through Abbrechen or closing, both of which reject.
    ok->setEnabled(info.OkEnabled());
    ok->setDefault(info.OkEnabled());
    auto* cancel = new QPushButton(QCoreApplication::translate("WaveParameterDialog", "Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    KeepTitleWhole(*this);
}

int CWaveParameterDialog::ChannelChoice() const
{
    // 1 for Links, 0 for Rechts and for a mono file, where no button is checked.
    return m_pLeft->isChecked() ? 1 : 0;
}

int CWaveParameterDialog::Channel() const
{
    // Files with one or two channels have no list, so they answer 0.
    return m_pChannels ? m_pChannels->currentData().toInt() : 0;
}
