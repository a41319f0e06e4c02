// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sample bytes of the loaded mono sound, held once: the document, the
// playback buffer and the views read the same immutable block, which lives
// as long as any of them holds it.  Read like a byte vector; replaced whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CSharedSamples {
public:
    using Bytes = std::vector<std::uint8_t>;

    CSharedSamples() = default;
    // Takes the bytes over without copying them.
    CSharedSamples& operator=(Bytes&& bytes)
    {
        m_pBytes = bytes.empty() ? nullptr : std::make_shared<const Bytes>(std::move(bytes));
        return *this;
    }

    const std::uint8_t* data() const { return m_pBytes ? m_pBytes->data() : nullptr; }
    std::size_t size() const { return m_pBytes ? m_pBytes->size() : 0; }
    bool empty() const { return size() == 0; }
    std::uint8_t operator[](std::size_t nIndex) const { return (*m_pBytes)[nIndex]; }

    // Lets go of this holder's share; the bytes go when no one else holds them.
    void clear() { m_pBytes.reset(); }
    // The block to hand on (to the playback buffer); null when empty.
    const std::shared_ptr<const Bytes>& Share() const { return m_pBytes; }

private:
    std::shared_ptr<const Bytes> m_pBytes;
};
