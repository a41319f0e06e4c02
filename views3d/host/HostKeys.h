// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the 3D windows read, by their virtual-key codes (one byte each,
// the index into the key-state table), the mapping from Qt's keys, and the
// camera motion the held keys ask for.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace HostKeys {

inline constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
inline constexpr int kNumpad1 = 0x61, kNumpad2 = 0x62, kNumpad3 = 0x63, kNumpad4 = 0x64;
inline constexpr int kNumpad6 = 0x66, kNumpad7 = 0x67, kNumpad8 = 0x68, kNumpad9 = 0x69;
inline constexpr int kAdd = 0x6B, kSubtract = 0x6D;    // numpad + and -
inline constexpr int kOemPlus = 0xBB, kOemMinus = 0xBD; // "+" and "-" of the main block
// Letters are their capitals: 'A' = 0x41 .. 'Z' = 0x5A.

using KeyStates = std::array<std::uint8_t, 256>;

// Virtual-key code of a Qt key (bKeypad: the key came from the number block);
// 0 for keys the windows do not know.
int VirtualKey(int nQtKey, bool bKeypad);

// Translation t (x, y, z) and rotation r (pitch, yaw, roll) one update asks for.
struct KeyMotion {
    glm::vec3 t{0.0f};
    glm::vec3 r{0.0f};
};
KeyMotion ReadMotion(const KeyStates& keys);

// Step of one update in camera space: T = 0.1 t x 0.1 x translation speed and
// R = 0.1 r x 0.1 x rotation speed (radians; no inertia between updates).
KeyMotion Step(const KeyMotion& motion, float fTransSpeed, float fRotSpeed);

// Button rotation of one update about x, y, z in steps (O/P, K/L, N/M; -1, 0, +1,
// opposite keys add up) and, for the landscape, button translation (X/C, V/B, G/H).
glm::vec3 ButtonRotation(const KeyStates& keys);
glm::vec3 ButtonTranslation(const KeyStates& keys);

// The key a wheel step presses: modifiers exactly Ctrl, exactly Shift or none;
// 0 when nothing is pressed.
int WheelKey(int nDelta, bool bCtrl, bool bShift, bool bOther);

enum class DragKind { Landscape, Reconstruction };
// The keys a drag step presses (dx, dy: motion since the last position; at most
// one key per direction, 0 for none).  bLeft / bRight: exactly that button held.
std::array<int, 2> DragKeys(int dx, int dy, bool bLeft, bool bRight, DragKind kind);

} // namespace HostKeys
