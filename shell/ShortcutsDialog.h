// The list of keyboard shortcuts (dialog "Liste der Tastenkürzel").
#pragma once

class QWidget;

void ShowShortcutsDialog(QWidget* pParent);
