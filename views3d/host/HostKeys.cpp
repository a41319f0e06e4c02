// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostKeys.h"

#include <Qt>

namespace HostKeys {

// With bKeypad set, both the digit and the navigation key of a keypad position give the same code,
// so keypad 4 yields kNumpad4 either way. Keypad keys not listed here, such as 5 or 0, fall
// through to the general mapping below.
int VirtualKey(int nQtKey, bool bKeypad)
{
    if (bKeypad) {
        switch (nQtKey) {
        case Qt::Key_1: case Qt::Key_End: return kNumpad1;
        case Qt::Key_2: case Qt::Key_Down: return kNumpad2;
        case Qt::Key_3: case Qt::Key_PageDown: return kNumpad3;
        case Qt::Key_4: case Qt::Key_Left: return kNumpad4;
        case Qt::Key_6: case Qt::Key_Right: return kNumpad6;
        case Qt::Key_7: case Qt::Key_Home: return kNumpad7;
        case Qt::Key_8: case Qt::Key_Up: return kNumpad8;
        case Qt::Key_9: case Qt::Key_PageUp: return kNumpad9;
        case Qt::Key_Plus: return kAdd;
        case Qt::Key_Minus: return kSubtract;
        default: break;
        }
    }
    // These are the same Qt keys outside the number block: the arrows and the main-block "+" and
    // "-".
    switch (nQtKey) {
    case Qt::Key_Left: return kLeft;
    case Qt::Key_Up: return kUp;
    case Qt::Key_Right: return kRight;
    case Qt::Key_Down: return kDown;
    case Qt::Key_Plus: return kOemPlus;
    case Qt::Key_Minus: return kOemMinus;
    default: break;
    }
    // Qt's letter keys are contiguous, so the offset from Key_A is added to 'A'. For example,
    // Key_C gives 'A' + 2 = 'C'.
    if (nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z)
        return 'A' + (nQtKey - Qt::Key_A);
    // Every other key gives 0, for example a main-block digit or keypad 5.
    return 0;
}

namespace {

// Any nonzero byte counts as held. k must lie in 0..255 because the table has 256 entries.
float Held(const KeyStates& keys, int k)
{
    return keys[static_cast<std::size_t>(k)] ? 1.0f : 0.0f;
}

// +1 for each of the plus keys held, -1 for each of the minus keys.
float Axis(const KeyStates& keys, std::initializer_list<int> minus, std::initializer_list<int> plus)
{
    // Opposite keys cancel, while keys on the same side add up. Holding kLeft and kNumpad1
    // together gives -2.
    float v = 0.0f;
    for (int k : minus)
        v -= Held(keys, k);
    for (int k : plus)
        v += Held(keys, k);
    return v;
}

} // namespace

KeyMotion ReadMotion(const KeyStates& keys)
{
    KeyMotion m;
    m.t.x = Axis(keys, {kLeft, kNumpad1}, {kRight, kNumpad3});
    m.t.y = Axis(keys, {kDown}, {kUp});
    // The "+" keys are in the minus list, so holding numpad "+" gives t.z = -2 and holding "-"
    // gives +2.
    m.t.z = 2.0f * Axis(keys, {kAdd, kOemPlus}, {kSubtract, kOemMinus});
    m.r.x = Axis(keys, {'A', kNumpad8}, {'Z', kNumpad2});   // pitch
    m.r.y = Axis(keys, {'E', kNumpad4}, {'Q', kNumpad6});   // yaw
    m.r.z = 2.0f * Axis(keys, {kNumpad9}, {kNumpad7});      // roll
    return m;
}

// The overall factor is 0.01. An input of 1 at translation speed 5 gives 0.05 per update.
KeyMotion Step(const KeyMotion& motion, float fTransSpeed, float fRotSpeed)
{
    // The stored velocities start from zero in every update: velocity = 0.1 x input.
    KeyMotion s;
    s.t = 0.1f * motion.t * 0.1f * fTransSpeed;
    s.r = 0.1f * motion.r * 0.1f * fRotSpeed;
    return s;
}

// The first key of each pair turns negative: 'O' gives x = -1 and 'P' gives x = +1.
glm::vec3 ButtonRotation(const KeyStates& keys)
{
    return {Axis(keys, {'O'}, {'P'}), Axis(keys, {'K'}, {'L'}), Axis(keys, {'N'}, {'M'})};
}

glm::vec3 ButtonTranslation(const KeyStates& keys)
{
    return {Axis(keys, {'X'}, {'C'}), Axis(keys, {'V'}, {'B'}), Axis(keys, {'G'}, {'H'})};
}

// A zero delta counts as scrolling down in the Ctrl and Shift cases ('L', 'P') and, without
// modifiers, also picks 'M'. Ctrl and Shift together give 0.
int WheelKey(int nDelta, bool bCtrl, bool bShift, bool bOther)
{
    if (bOther)
        return 0;
    if (bCtrl && !bShift)
        return nDelta <= 0 ? 'L' : 'K';
    if (bShift && !bCtrl)
        return nDelta <= 0 ? 'P' : 'O';
    if (!bCtrl && !bShift)
        return nDelta > 0 ? 'N' : 'M';
    return 0;
}

// keys[0] is the horizontal key and keys[1] the vertical one. A left drag of (5, -3) in a
// reconstruction gives {kLeft, kDown}, because there the arrows are swapped. An axis without
// motion stays 0.
std::array<int, 2> DragKeys(int dx, int dy, bool bLeft, bool bRight, DragKind kind)
{
    std::array<int, 2> keys{0, 0};
    if (bLeft == bRight)
        return keys;   // no button, or both: nothing
    int right = kNumpad6, left = kNumpad4, down = kNumpad2, up = kNumpad8;
    if (bLeft && kind == DragKind::Landscape) {
        right = 'C';
        left = 'X';
        down = 'V';
        up = 'B';
    } else if (bLeft) {
        right = kLeft;
        left = kRight;
        down = kUp;
        up = kDown;
    }
    if (dx > 0)
        keys[0] = right;
    else if (dx < 0)
        keys[0] = left;
    if (dy > 0)
        keys[1] = down;
    else if (dy < 0)
        keys[1] = up;
    return keys;
}

} // namespace HostKeys
