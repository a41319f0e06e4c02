// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys, wheel and drags of the 3D windows as camera motion and simulated keys.
#include "HostKeys.h"

#include <Qt>

#include <gtest/gtest.h>

namespace {

using namespace HostKeys;

// The table holds one case per key, and the last two cases hold key pairs; ReadMotion must give
// exactly the translation t and rotation r listed.
TEST(HostKeysTest, HeldKeysGiveTheMotionOfTheirTable)
{
    struct Case { std::vector<int> keys; glm::vec3 t, r; };
    const Case cases[] = {
        {{kLeft}, {-1, 0, 0}, {0, 0, 0}},
        {{kNumpad3}, {1, 0, 0}, {0, 0, 0}},
        {{kUp}, {0, 1, 0}, {0, 0, 0}},
        {{kAdd}, {0, 0, -2}, {0, 0, 0}},
        {{kOemMinus}, {0, 0, 2}, {0, 0, 0}},
        {{'A'}, {0, 0, 0}, {-1, 0, 0}},
        {{kNumpad2}, {0, 0, 0}, {1, 0, 0}},
        {{'E'}, {0, 0, 0}, {0, -1, 0}},
        {{kNumpad6}, {0, 0, 0}, {0, 1, 0}},
        {{kNumpad9}, {0, 0, 0}, {0, 0, -2}},
        {{kNumpad7}, {0, 0, 0}, {0, 0, 2}},
        {{kLeft, kNumpad1}, {-2, 0, 0}, {0, 0, 0}},       // the same way: adds up
        {{kLeft, kRight}, {0, 0, 0}, {0, 0, 0}},          // opposite: cancels
    };
    for (const Case& c : cases) {
        // KeyStates is value-initialised, so every key outside the case reads as released; on
        // failure, the first key of the case is streamed to name it.
        KeyStates keys{};
        for (int k : c.keys)
            keys[static_cast<size_t>(k)] = 1;
        const KeyMotion m = ReadMotion(keys);
        EXPECT_EQ(m.t, c.t) << c.keys.front();
        EXPECT_EQ(m.r, c.r) << c.keys.front();
    }
}

TEST(HostKeysTest, OneUpdateStepsATenthOfATenthOfTheSpeed)
{
    // The translation is scaled by the first speed and the rotation by the second, each divided by
    // 100: 1 × 5 / 100 = 0.05, -2 × 5 / 100 = -0.1, 1 × 1 / 100 = 0.01.
    const KeyMotion s = Step({{1, 0, -2}, {0, 1, 0}}, 5.0f, 1.0f);
    EXPECT_FLOAT_EQ(s.t.x, 0.05f);
    EXPECT_FLOAT_EQ(s.t.z, -0.1f);
    EXPECT_FLOAT_EQ(s.r.y, 0.01f);
}

TEST(HostKeysTest, ButtonKeysTurnAndMoveByOneStep)
{
    KeyStates keys{};
    // Three rotation keys and three translation keys are held together, and each adds one unit,
    // with the signs the expected vectors show.
    keys['P'] = keys['K'] = keys['N'] = 1;
    keys['C'] = keys['V'] = keys['H'] = 1;
    EXPECT_EQ(ButtonRotation(keys), glm::vec3(1, -1, -1));
    EXPECT_EQ(ButtonTranslation(keys), glm::vec3(1, -1, 1));
}

TEST(HostKeysTest, WheelNeedsExactlyOneOrNoModifier)
{
    struct Case { int delta; bool ctrl, shift, other; int key; };
    // Ctrl picks L or K and Shift picks P or O, both by the sign of delta; no modifier picks M or
    // N. A zero delta falls on the 'L' side, and Ctrl with Shift or any other modifier gives 0.
    for (const Case& c : {Case{-120, true, false, false, 'L'}, Case{0, true, false, false, 'L'},
                          Case{120, true, false, false, 'K'}, Case{-120, false, true, false, 'P'},
                          Case{120, false, true, false, 'O'}, Case{120, false, false, false, 'N'},
                          Case{-120, false, false, false, 'M'}, Case{120, true, true, false, 0},
                          Case{120, false, false, true, 0}})
        EXPECT_EQ(WheelKey(c.delta, c.ctrl, c.shift, c.other), c.key) << c.delta << c.ctrl << c.shift << c.other;
}

TEST(HostKeysTest, DragsPressTheKeysOfTheirWindowKind)
{
    using A = std::array<int, 2>;
    // Right button: rotation keys, the same in both windows.
    EXPECT_EQ(DragKeys(3, -2, false, true, DragKind::Landscape), (A{kNumpad6, kNumpad8}));
    // The signs of dx and dy each choose one rotation key, so -3, 2 gives the keys opposite to 3,
    // -2.
    EXPECT_EQ(DragKeys(-3, 2, false, true, DragKind::Reconstruction), (A{kNumpad4, kNumpad2}));
    // Left button: button translation in the landscape, arrows (reversed) in the reconstruction.
    EXPECT_EQ(DragKeys(3, 2, true, false, DragKind::Landscape), (A{'C', 'V'}));
    EXPECT_EQ(DragKeys(-3, -2, true, false, DragKind::Landscape), (A{'X', 'B'}));
    // In the reconstruction, a positive dx presses kLeft and a positive dy presses kUp.
    EXPECT_EQ(DragKeys(3, 2, true, false, DragKind::Reconstruction), (A{kLeft, kUp}));
    EXPECT_EQ(DragKeys(-3, -2, true, false, DragKind::Reconstruction), (A{kRight, kDown}));
    // Both buttons, or none, or no motion: nothing.
    EXPECT_EQ(DragKeys(3, 2, true, true, DragKind::Landscape), (A{0, 0}));
    // A button held without motion presses no key.
    EXPECT_EQ(DragKeys(0, 0, true, false, DragKind::Landscape), (A{0, 0}));
}

TEST(HostKeysTest, QtKeysBecomeVirtualKeys)
{
    EXPECT_EQ(VirtualKey(Qt::Key_Up, false), kUp);
    // With the second argument true, Key_Up and Key_8 both give kNumpad8, and Plus gives kAdd
    // instead of kOemPlus. Letters keep their character code, and unmapped keys such as F7 give 0.
    EXPECT_EQ(VirtualKey(Qt::Key_Up, true), kNumpad8);   // the number block without Num Lock
    EXPECT_EQ(VirtualKey(Qt::Key_8, true), kNumpad8);
    EXPECT_EQ(VirtualKey(Qt::Key_Plus, true), kAdd);
    EXPECT_EQ(VirtualKey(Qt::Key_Plus, false), kOemPlus);
    EXPECT_EQ(VirtualKey(Qt::Key_Q, false), 'Q');
    EXPECT_EQ(VirtualKey(Qt::Key_F7, false), 0);
}

} // namespace
