// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicsSettingsDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace GraphicsSettingsDialog {

// Shows a modal dialog built on the stack. It returns true and writes device.m_nSamples only when
// OK is pressed with a multisample count different from the current one; otherwise device stays as
// it was. The adapter and mode boxes hold one item each and are only shown, never read back.
bool Run(QWidget* pParent, GraphicsDevice& device)
{
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("c164"));
    dialog.setWindowTitle(QCoreApplication::translate("GraphicsSettingsDialog", "Einstellungen der Grafikkarte"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* renderGroup = new QGroupBox(QCoreApplication::translate("GraphicsSettingsDialog", "Rendergerät"));
    auto* renderForm = new QFormLayout(renderGroup);
    auto* adapter = new QComboBox;
    adapter->setObjectName(QStringLiteral("c1050"));
    adapter->addItem(device.m_strAdapter);
    auto* mode = new QComboBox;
    mode->setObjectName(QStringLiteral("c1051"));
    mode->addItem(device.m_strDescription + QStringLiteral(" – ") + device.m_strVersion);
    renderForm->addRow(QCoreApplication::translate("GraphicsSettingsDialog", "Grafikadapter:"), adapter);
    renderForm->addRow(QCoreApplication::translate("GraphicsSettingsDialog", "Modus:"), mode);
    layout->addWidget(renderGroup);

    auto* sampleGroup = new QGroupBox(QCoreApplication::translate("GraphicsSettingsDialog", "Multisampleeinstellung"));
    auto* sampleForm = new QFormLayout(sampleGroup);
    auto* samples = new QComboBox;
    samples->setObjectName(QStringLiteral("c1052"));
    // The item data 0 matches m_nSamples 0, which means no multisampling.
    samples->addItem(QStringLiteral("none"), 0);
    for (int n : device.m_anSamples)
        samples->addItem(QStringLiteral("%1 samples").arg(n), n);
    // findData gives -1 for a count that is not in the list. Example: m_nSamples 8 with offered
    // counts {2, 4} gives -1, and max turns that into index 0, "none".
    samples->setCurrentIndex(std::max(0, samples->findData(device.m_nSamples)));
    // With only "none" in the list there is nothing to choose, so the box is disabled.
    samples->setEnabled(samples->count() >= 2);
    sampleForm->addRow(QCoreApplication::translate("GraphicsSettingsDialog", "Multisample:"), samples);
    layout->addWidget(sampleGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("GraphicsSettingsDialog", "Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Choosing "none" yields 0; if that equals the current count the dialog reports no change.
    const int chosen = samples->currentData().toInt();
    if (chosen == device.m_nSamples)
        return false;
    device.m_nSamples = chosen;
    return true;
}

} // namespace GraphicsSettingsDialog
