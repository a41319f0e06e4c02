// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and mouse of the 3D windows: held keys for the camera, wheel steps and
// drags as simulated key presses.
#include "D3DHost.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

void D3DHost::keyPressEvent(QKeyEvent* event)
{
    const int vk = HostKeys::VirtualKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    if (vk > 0)
        m_abKeyDown[static_cast<std::size_t>(vk)] = 1;
    // Every key-down draws a frame, so a held key moves once per repeat.
    RenderFrame();
}

void D3DHost::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const int vk = HostKeys::VirtualKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    if (vk > 0)
        m_abKeyDown[static_cast<std::size_t>(vk)] = 0;
}

void D3DHost::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        m_ptLastMouse = event->position().toPoint();
}

void D3DHost::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const Qt::MouseButtons held = event->buttons();
    const bool bLeft = held == Qt::LeftButton;
    const bool bRight = held == Qt::RightButton;
    if (!bLeft && !bRight)
        return;
    const auto keys = HostKeys::DragKeys(p.x() - m_ptLastMouse.x(), p.y() - m_ptLastMouse.y(), bLeft, bRight, DragKind());
    m_ptLastMouse = p;
    for (int k : keys)
        PressKey(k);
}

void D3DHost::wheelEvent(QWheelEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool bCtrl = mods & Qt::ControlModifier;
    const bool bShift = mods & Qt::ShiftModifier;
    const bool bOther = mods & ~(Qt::ControlModifier | Qt::ShiftModifier);
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    PressKey(HostKeys::WheelKey(delta, bCtrl, bShift, bOther));
    event->accept();
}
