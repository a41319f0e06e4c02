// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Equal-tempered note arithmetic of the note image: note numbers counted in
// semitones from A0 = 27.5 Hz (A4 = 440 Hz is note 48), the place of a note on
// the staff in natural-note steps, sharps, and the labels of the overtone ladder.
#pragma once

#include <QString>

namespace NoteMath {

inline constexpr double kA0Hz = 27.5;

// Note number of frequency f (Hz): the nearest semitone above A0, an exact
// half going down.  Frequencies below A0 give negative numbers; f <= 0 or a
// value that is not finite gives -1 (drawn at the place of A0).
int NoteFromFrequency(double f);

// Natural notes passed on the way up from A0 to note n (0 for n <= 0); a
// sharp note shares the step of the natural note below it.
int DiatonicSteps(int n);

// True for the pitch classes A#, C#, D#, F#, G#; a negative n is never sharp.
bool IsSharp(int n);

// Label of ladder rung k: the number k, for k = 0 .. 5 followed by the
// interval that harmonic k+1 forms with harmonic k ("2: Quinte").
QString IntervalLabel(int k);

// Height above the bottom of the view (pixels) of the centre of note n's head:
// 15 + 5 x DiatonicSteps(n).
inline int HeadHeight(int n)
{
    return 15 + 5 * DiatonicSteps(n);
}

} // namespace NoteMath
