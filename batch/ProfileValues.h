// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Profile values set on the command line ("--set IniZeitreihePartitions=32"):
// every setting of the profile can be overridden, not only those with an option
// of their own.
#pragma once

#include <QString>
#include <QStringList>

class CProfileSettings;

namespace ProfileValues {

// Writes the settings into a scratch copy of the profile in strScratchFolder,
// replaces the named keys there and reads the copy back, so each value goes
// through the same reading (and the same limits) as in a profile file.  False
// with a German message in strError for a malformed assignment, a key the
// profile does not have, or a scratch file that cannot be written.
bool Apply(CProfileSettings& settings, const QStringList& aAssignments, const QString& strScratchFolder,
           QString& strError);

} // namespace ProfileValues
