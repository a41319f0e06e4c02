// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Note numbers from A0 = 27.5 Hz, staff steps, sharps and ladder labels.
#include "NoteMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NoteMath;

TEST(NoteMath, NoteNumbersOfFrequencies)
{
    struct Case { double f; int n; };
    const Case cases[] = {
        {27.5, 0},                // A0
        {163 * 44100.0 / 16384, 48}, // the bin of 440 Hz at N = 16384: 438.74 Hz, x = 47.95
        {440.0, 48},
        {261.63, 39},             // middle C
        {3520.0, 84},             // A7
        {3322.44, 83},            // G sharp 7
        {32.70, 3},               // C1
        {27.0, 0},                // x = -0.32
        {26.0, -1},               // between 25 and 27.5 Hz: below A0
        {25.1, -2},
        {0.0, -1},
        {-5.0, -1},
        {NAN, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteFromFrequency(c.f), c.n) << c.f;
}

TEST(NoteMath, ExactHalfGoesDown)
{
    // x = 12 log2(f / 27.5) = 12.5 lies halfway between A1 and A sharp 1: the
    // frequency whose computed x is exactly 12.5 gives the lower note.
    double fHalf = 27.5 * std::exp2(12.5 / 12.0);
    for (int step = 0; step < 64 && 12.0 * std::log2(fHalf / 27.5) != 12.5; ++step)
        fHalf = std::nextafter(fHalf, 12.0 * std::log2(fHalf / 27.5) < 12.5 ? 1e9 : 0.0);
    ASSERT_EQ(12.0 * std::log2(fHalf / 27.5), 12.5);
    EXPECT_EQ(NoteFromFrequency(fHalf), 12);
    EXPECT_EQ(NoteFromFrequency(27.5 * std::exp2(12.51 / 12.0)), 13);
    EXPECT_EQ(NoteFromFrequency(27.5 * std::exp2(12.49 / 12.0)), 12);
}

TEST(NoteMath, StaffLinesFallOnTheNaturalNotes)
{
    // Height of the head above the bottom of the view: staff lines every 10 pixels.
    struct Case { int n; int height; const char* name; };
    const Case cases[] = {
        {22, 80, "G2"}, {26, 90, "B2"}, {29, 100, "D3"}, {32, 110, "F3"}, {36, 120, "A3"},
        {39, 130, "C4 on the middle ledger line"},
        {43, 140, "E4"}, {46, 150, "G4"}, {50, 160, "B4"}, {53, 170, "D5"}, {56, 180, "F5"},
        {48, 155, "A4 in the second space"},
        {49, 155, "A sharp 4 shares the step of A4"},
        {0, 15, "A0"}, {-2, 15, "below A0"}, {84, 15 + 5 * 49, "A7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadHeight(c.n), c.height) << c.name;
    EXPECT_EQ(DiatonicSteps(48), 28);
}

TEST(NoteMath, SharpsAreTheBlackKeys)
{
    for (int n = -24; n < 96; ++n) {
        const int pc = ((n % 12) + 12) % 12;
        const bool black = pc == 1 || pc == 4 || pc == 6 || pc == 9 || pc == 11;
        EXPECT_EQ(IsSharp(n), black && n >= 0) << n;
    }
}

TEST(NoteMath, LadderLabels)
{
    EXPECT_EQ(IntervalLabel(0), QStringLiteral("0: Grundton"));
    EXPECT_EQ(IntervalLabel(1), QStringLiteral("1: Oktave"));
    EXPECT_EQ(IntervalLabel(2), QStringLiteral("2: Quinte"));
    EXPECT_EQ(IntervalLabel(3), QStringLiteral("3: Quarte"));
    EXPECT_EQ(IntervalLabel(4), QStringLiteral("4: gr.Terz"));
    EXPECT_EQ(IntervalLabel(5), QStringLiteral("5: kl.Terz"));
    EXPECT_EQ(IntervalLabel(6), QStringLiteral("6"));
    EXPECT_EQ(IntervalLabel(17), QStringLiteral("17"));
}
