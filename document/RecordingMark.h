// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recording "Aufnahme.wav" and its mark on disk: a recording the capture
// thread wrote into and that the user neither saved nor let go.  The mark is
// a file beside the recording, so it outlives a run that ended while
// listening, crashed or was killed, and the next run still asks before the
// recording is replaced.  Recordings are personal data (voices): the file is
// readable by its owner only.
#pragma once

#include <QString>

#include <cstdint>

namespace RecordingMark {

// "Aufnahme.wav" in the program folder.
QString RecordingPath();
// The mark of strRecording (a hidden file beside it).
QString MarkPath(const QString& strRecording);

// Creates strRecording empty, or empties it, with the permissions 0600
// whatever the umask, so the writer that opens it next keeps them.  False
// when the file cannot be made.
bool PrepareRecordingFile(const QString& strRecording);

// The recording was written into (thread-safe: only touches the file system).
void Set(const QString& strRecording = RecordingPath());
// The user saved the recording or let it go.
void Clear(const QString& strRecording = RecordingPath());
// The recording exists and is marked.
bool IsUnsaved(const QString& strRecording = RecordingPath());

// A recording left by a run that ended without closing it (killed, crashed)
// has the sizes of its last header update, or none: they are written anew
// from the file's length, so all of it loads and saves.  False when the file
// is no wave file or cannot be written.
bool RepairSizes(const QString& strRecording = RecordingPath());

// Seconds of sound the recording's header states (0 when unreadable).
double LengthSeconds(const QString& strRecording);
// What title and status bar call an unsaved recording of that length:
// "Aufnahme (nicht gespeichert), 1:05 min".
QString UnsavedTitle(double dSeconds);

} // namespace RecordingMark
