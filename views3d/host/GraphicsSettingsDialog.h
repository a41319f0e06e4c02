// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Einstellungen der Grafikkarte": the adapter and renderer OpenGL reports and
// the multisample choices of the context.
#pragma once

#include "D3DHost.h"

class QWidget;

namespace GraphicsSettingsDialog {

// Shows the dialog for device; on "OK" its choice goes into device and the
// result is true ("OK" with nothing changed counts as "Abbrechen").
bool Run(QWidget* pParent, GraphicsDevice& device);

} // namespace GraphicsSettingsDialog
