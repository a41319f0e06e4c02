// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes read as an enhanced metafile.  The reader
// either rejects them with a message or accepts them; every accepted record
// lies inside the file, and decoding any record (font, text, picture, points,
// fields at any offset) stays inside it too.
#include "EmfReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    EmfReader reader;
    if (!reader.Read(bytes)) {
        if (reader.Error().isEmpty())
            std::abort();
        return 0;
    }
    for (const EmfRecordRef& r : reader.Records()) {
        if (r.m_nSize < 8 || r.m_nSize % 4 != 0 || static_cast<std::uint64_t>(r.m_nOffset) + r.m_nSize > size)
            std::abort();
        (void)reader.Font(r);
        (void)reader.Text(r);
        if (const auto dib = reader.Dib(r); dib && dib->m_bits.size() > static_cast<qsizetype>(size))
            std::abort();
        (void)reader.Points(r);
        for (std::uint32_t offset : {0u, 4u, 8u, r.m_nSize - 4, r.m_nSize, r.m_nSize + 4, 0xFFFFFFFCu})
            (void)(reader.U32(r, offset) + static_cast<std::uint32_t>(reader.I32(r, offset)));
    }
    return 0;
}
