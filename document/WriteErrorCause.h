// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The cause of a failed file write in words for the user, from the system's
// error number.
#pragma once

#include <QString>

// One German sentence: full disk, file too large, no permission, missing
// folder, device error, or else the error number.
QString WriteErrorCause(int nErrno);
