// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSoundDialogs.h"

#include "DialogTitle.h"
#include "resource_ids.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "OK" (c1) and "Abbrechen" (c2) in a row, wired to accept and reject.
QPushButton* AddButtons(QDialog& dialog, QVBoxLayout& layout)
{
    // The row, buttons and layouts all end up owned by the dialog, so they are deleted with it.
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QCoreApplication::translate("QtSoundDialogs", "Abbrechen"), &dialog);
    ok->setObjectName(QStringLiteral("c1"));
    cancel->setObjectName(QStringLiteral("c2"));
    // As the default button, OK answers the Enter key.
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The OK button is returned so WaveFormatDialog can enable it only while a line is selected.
    return ok;
}

// "8,6 ms", or a dash while the figure is not known.
QString LatencyText(double dMs)
{
    // Any negative value, such as -1, shows the dash. Otherwise the German decimal comma and one
    // decimal are used, e.g. 12.25 gives "12,3 ms" or "12,2 ms" depending on rounding.
    return dMs < 0.0 ? QStringLiteral("–") : QLocale(QLocale::German).toString(dMs, 'f', 1) + QStringLiteral(" ms");
}

// The latency table: what PortAudio reports for the open streams and what the
// program measured at the latest start, for input and output.
void AddLatencies(QDialog& dialog, QVBoxLayout& layout, const SoundLatency& input, const SoundLatency& output)
{
    auto* grid = new QGridLayout;
    // Labels are parented to the dialog. Header labels keep an empty object name; the four value
    // labels get names so they can be looked up.
    auto label = [&dialog](const QString& text, const QString& name = {}) {
        auto* l = new QLabel(text, &dialog);
        l->setObjectName(name);
        return l;
    };
    grid->addWidget(label(QCoreApplication::translate("QtSoundDialogs", "Latenz")), 0, 0);
    grid->addWidget(label(QCoreApplication::translate("QtSoundDialogs", "laut PortAudio")), 0, 1);
    auto* measured = label(QStringLiteral("gemessen"));
    // The tooltip explains how the two measured figures are taken.
    measured->setToolTip(QCoreApplication::translate("QtSoundDialogs", "Eingang: Wartezeit vom Start des Abhörens bis zum ersten vollständigen Block, "
                                        "abzüglich seiner Dauer.\nAusgabe: Zeit vom Abspielen, bis der erste "
                                        "Abtastwert das Gerät erreicht."));
    grid->addWidget(measured, 0, 2);
    grid->addWidget(label(QCoreApplication::translate("QtSoundDialogs", "Eingang")), 1, 0);
    // Row 1 is input and row 2 output; column 1 holds the reported figure and column 2 the
    // measured one.
    grid->addWidget(label(LatencyText(input.m_dReportedMs), QStringLiteral("cLatencyInReported")), 1, 1);
    grid->addWidget(label(LatencyText(input.m_dMeasuredMs), QStringLiteral("cLatencyInMeasured")), 1, 2);
    grid->addWidget(label(QCoreApplication::translate("QtSoundDialogs", "Ausgabe")), 2, 0);
    grid->addWidget(label(LatencyText(output.m_dReportedMs), QStringLiteral("cLatencyOutReported")), 2, 1);
    grid->addWidget(label(LatencyText(output.m_dMeasuredMs), QStringLiteral("cLatencyOutMeasured")), 2, 2);
    layout.addLayout(grid);
}

} // namespace

SoundCardAnswer CQtSoundDialogs::SoundCardDialog(const QStringList& aCapture, const QStringList& aPlayback)
{
    // The dialog lives on the stack for the call, so the combo boxes can still be read after exec
    // returns.
    QDialog dialog(m_pParent);
    dialog.setObjectName(QStringLiteral("c%1").arg(Res::kDlgSoundCard));
    dialog.setWindowTitle(QCoreApplication::translate("QtSoundDialogs", "Soundkarteneinstellungen"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QCoreApplication::translate("QtSoundDialogs", "Bitte Aufnahmegerät auswählen:"), &dialog));
    auto* capture = new QComboBox(&dialog);
    // A combo box filled from empty selects its first item; with an empty list currentIndex gives
    // -1.
    capture->addItems(aCapture);
    layout->addWidget(capture);
    layout->addWidget(new QLabel(QCoreApplication::translate("QtSoundDialogs", "Bitte Ausgabegerät auswählen:"), &dialog));
    auto* playback = new QComboBox(&dialog);
    playback->addItems(aPlayback);
    layout->addWidget(playback);
    // The latencies come from the last SetLatencies call, so the caller sets them before opening
    // the dialog.
    AddLatencies(dialog, *layout, InputLatency(), OutputLatency());
    AddButtons(dialog, *layout);
    KeepTitleWhole(dialog);
    SoundCardAnswer answer;
    // Both indices are returned even when cancelled; the caller has to check m_bOk first.
    answer.m_bOk = dialog.exec() == QDialog::Accepted;
    answer.m_nCapture = capture->currentIndex();
    answer.m_nPlayback = playback->currentIndex();
    return answer;
}

int CQtSoundDialogs::WaveFormatDialog(const QStringList& aLines, int nSelected)
{
    QDialog dialog(m_pParent);
    dialog.setObjectName(QStringLiteral("c%1").arg(Res::kDlgWaveFormat));
    dialog.setWindowTitle(QCoreApplication::translate("QtSoundDialogs", "Waveformat"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QCoreApplication::translate("QtSoundDialogs", "Samplingrate und Auflösung:"), &dialog));
    auto* list = new QListWidget(&dialog);
    list->addItems(aLines);
    layout->addWidget(list);
    // The OK button is kept so it can be enabled only while a line is selected.
    QPushButton* ok = AddButtons(dialog, *layout);
    KeepTitleWhole(dialog);
    // OK starts disabled and the signal is connected before the initial row is set. Setting the
    // row then fires the signal and enables OK; in the other order, a preselected line would leave
    // OK disabled.
    ok->setEnabled(false);
    QObject::connect(list, &QListWidget::itemSelectionChanged, ok,
                     [list, ok] { ok->setEnabled(!list->selectedItems().isEmpty()); });
    // An out-of-range nSelected, including -1, leaves no row selected and OK disabled until the
    // user picks one.
    if (nSelected >= 0 && nSelected < list->count())
        list->setCurrentRow(nSelected);
    // Cancel, or acceptance with no current row, returns -1.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return -1;
    return list->currentRow();
}
