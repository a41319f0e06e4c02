// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmfReader.h"

#include "EmfRecords.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Fixed sizes of the simple records; 0 = checked elsewhere or free.
std::uint32_t FixedSize(std::uint32_t type)
{
    // Each listed record type must have exactly this size in bytes, checked in CheckSize. The
    // smallest, 8, is just the type and size fields; 12 adds one 32-bit value, which CheckObjects
    // reads at offset 8 for the selection, deletion and restore records.
    switch (type) {
    case Emf::SaveDc: return 8;
    case Emf::SetMapMode:
    case Emf::SetBkMode:
    case Emf::SetPolyFillMode:
    case Emf::SetRop2:
    case Emf::SetStretchBltMode:
    case Emf::SetTextAlign:
    case Emf::SetTextColor:
    case Emf::SetBkColor:
    case Emf::RestoreDc:
    case Emf::SelectObject:
    case Emf::DeleteObject: return 12;
    case Emf::MoveToEx:
    case Emf::LineTo: return 16;
    case Emf::SetPixelV: return 20;
    case Emf::IntersectClipRect:
    case Emf::Rectangle:
    case Emf::Ellipse:
    case Emf::CreateBrushIndirect: return 24;
    case Emf::CreatePen: return 28;
    case Emf::ArcTo: return 40;
    default: return 0;
    }
}

bool IsPoly16(std::uint32_t type)
{
    // This depends on the Emf constants keeping every 16-bit poly record type in one contiguous
    // range from PolyBezier16 to PolylineTo16; IsPoly32 depends on the same for the 32-bit range.
    return type >= Emf::PolyBezier16 && type <= Emf::PolylineTo16;
}

bool IsPoly32(std::uint32_t type)
{
    return type >= Emf::PolyBezier && type <= Emf::PolylineTo;
}

} // namespace

// Stores the message for later reporting and returns false, so every check can end with `return
// Fail(...)`.
bool EmfReader::Fail(const QString& message)
{
    m_strError = message;
    return false;
}

std::uint16_t EmfReader::U16At(std::uint64_t offset) const
{
    // A read that would cross the end of the buffer gives 0 instead of failing. The offset is
    // 64-bit, so adding 2 cannot wrap for any 32-bit offset.
    if (offset + 2 > static_cast<std::uint64_t>(m_bytes.size()))
        return 0;
    return qFromLittleEndian<std::uint16_t>(m_bytes.constData() + offset);
}

std::uint32_t EmfReader::U32At(std::uint64_t offset) const
{
    if (offset + 4 > static_cast<std::uint64_t>(m_bytes.size()))
        return 0;
    return qFromLittleEndian<std::uint32_t>(m_bytes.constData() + offset);
}

QString EmfReader::Utf16At(std::uint64_t offset, std::uint64_t units, bool stopAtZero) const
{
    QString s;
    // The loop stops early when the next unit would cross the end of the buffer, so a string that
    // reaches past the data comes back shortened rather than failing. stopAtZero lets a
    // fixed-width field end at its first zero.
    for (std::uint64_t i = 0; i < units && offset + 2 * i + 2 <= static_cast<std::uint64_t>(m_bytes.size()); ++i) {
        const char16_t c = U16At(offset + 2 * i);
        if (stopAtZero && c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

std::uint32_t EmfReader::U32(const EmfRecordRef& record, std::uint32_t offset) const
{
    // Reads are bounded by the record's own size, not just the file. For a 12-byte record, offset
    // 8 reads bytes 8 to 11, but offset 12 gives 0 even when a following record holds bytes there.
    if (static_cast<std::uint64_t>(offset) + 4 > record.m_nSize)
        return 0;
    return U32At(static_cast<std::uint64_t>(record.m_nOffset) + offset);
}

std::int32_t EmfReader::I32(const EmfRecordRef& record, std::uint32_t offset) const
{
    return static_cast<std::int32_t>(U32(record, offset));
}

bool EmfReader::Read(const QByteArray& bytes)
{
    *this = EmfReader();
    m_bytes = bytes;
    if (!ReadHeader())
        return false;

    const auto total = static_cast<std::uint64_t>(m_bytes.size());
    std::uint64_t offset = m_nHeaderSize;
    bool ended = false;
    // Records are walked by their declared sizes, starting right after the header. Each one is
    // checked before it is stored, and the first failure ends the read.
    while (offset < total) {
        if (ended)
            return Fail(QStringLiteral("records after the end record at byte %1").arg(offset));
        if (offset + 8 > total)
            return Fail(QStringLiteral("truncated record at byte %1").arg(offset));
        // The fields are type, then the record's offset in the file, then its size. The type and
        // size are read from the first eight bytes of the record.
        EmfRecordRef r{U32At(offset), static_cast<std::uint32_t>(offset), U32At(offset + 4)};
        // A size of at least 8 that is a multiple of 4 keeps the next record's offset aligned and
        // guarantees that its type and size fields exist.
        if (r.m_nSize < 8 || r.m_nSize % 4 != 0)
            return Fail(QStringLiteral("record %1 at byte %2 has size %3").arg(r.m_nType).arg(offset).arg(r.m_nSize));
        if (offset + r.m_nSize > total)
            return Fail(QStringLiteral("record %1 at byte %2 runs past the end").arg(r.m_nType).arg(offset));
        // Only the first record may be a header. Type 0 and any type above LastKnownType are
        // rejected.
        if (r.m_nType == Emf::Header || r.m_nType == 0 || r.m_nType > Emf::LastKnownType)
            return Fail(QStringLiteral("unexpected record type %1 at byte %2").arg(r.m_nType).arg(offset));
        // CheckSize runs first, so the object tracking only sees records whose layout has already
        // passed.
        if (!CheckSize(r) || !CheckObjects(r))
            return false;
        ended = r.m_nType == Emf::Eof;
        m_aRecords.push_back(r);
        offset += r.m_nSize;
    }
    if (!ended)
        return Fail(QStringLiteral("no end record"));
    // The header's count includes the header itself. For example, a header followed by three
    // records, the last being Eof, leaves three entries in m_aRecords and needs a count of 4.
    if (m_header.m_nRecords != m_aRecords.size() + 1)
        return Fail(QStringLiteral("header counts %1 records, the file has %2")
                        .arg(m_header.m_nRecords)
                        .arg(m_aRecords.size() + 1));
    // Objects still alive at the end must at least be selected.
    for (std::size_t h = 1; h < m_aObjects.size(); ++h)
        if (m_aObjects[h] != Kind::None && !IsSelected(static_cast<std::uint32_t>(h)))
            return Fail(QStringLiteral("object %1 is neither deleted nor selected at the end").arg(h));
    return true;
}

bool EmfReader::ReadHeader()
{
    const auto total = static_cast<std::uint64_t>(m_bytes.size());
    // At least the minimum header must be present before any header field is read.
    if (total < Emf::kHeaderMinSize)
        return Fail(QStringLiteral("too short for a header"));
    if (U32At(0) != Emf::Header)
        return Fail(QStringLiteral("first record is not a header"));
    m_nHeaderSize = U32At(4);
    // The header may be longer than the minimum, as long as it is 4-aligned and fits in the file.
    // Records start at m_nHeaderSize.
    if (m_nHeaderSize < Emf::kHeaderMinSize || m_nHeaderSize % 4 != 0 || m_nHeaderSize > total)
        return Fail(QStringLiteral("header size %1").arg(m_nHeaderSize));
    if (U32At(40) != Emf::kSignature)
        return Fail(QStringLiteral("no EMF signature"));
    auto rect = [this](std::uint64_t at) {
        return EmfRectL{static_cast<std::int32_t>(U32At(at)), static_cast<std::int32_t>(U32At(at + 4)),
                        static_cast<std::int32_t>(U32At(at + 8)), static_cast<std::int32_t>(U32At(at + 12))};
    };
    auto size = [this](std::uint64_t at) {
        return CanvasSize{static_cast<int>(U32At(at)), static_cast<int>(U32At(at + 4))};
    };
    // The header fields sit at fixed byte offsets from the start of the file. The handle count is
    // a 16-bit field at 56.
    m_header.m_rcBounds = rect(8);
    m_header.m_rcFrame = rect(24);
    m_header.m_nBytes = U32At(48);
    m_header.m_nRecords = U32At(52);
    m_header.m_nHandles = U16At(56);
    m_header.m_szDevice = size(72);
    m_header.m_szMillimetres = size(80);
    // The byte count stated in the header must match the buffer exactly, so trailing or missing
    // bytes fail here.
    if (m_header.m_nBytes != total)
        return Fail(QStringLiteral("header says %1 bytes, the file has %2").arg(m_header.m_nBytes).arg(total));
    // Handle 0 is reserved, so a table with fewer than one entry cannot exist. The valid handles
    // are 1 to m_nHandles - 1.
    if (m_header.m_nHandles < 1)
        return Fail(QStringLiteral("no object table"));

    // The description length is counted in UTF-16 units, and its offset is counted from the start
    // of the file.
    const std::uint64_t nDescription = U32At(60);
    const std::uint64_t offDescription = U32At(64);
    if (nDescription > 0) {
        // The whole description must lie after the fixed header fields and within the header. The
        // 64-bit arithmetic keeps offset plus length from wrapping.
        if (offDescription < Emf::kHeaderMinSize || offDescription + 2 * nDescription > m_nHeaderSize)
            return Fail(QStringLiteral("description outside the header"));
        m_header.m_strDescription = Utf16At(offDescription, nDescription, false);
    }
    // The micrometre sizes exist when the header reaches past them and the description starts after them.
    const bool extended = m_nHeaderSize >= Emf::kHeaderFixedSize
                          && (nDescription == 0 || offDescription >= Emf::kHeaderFixedSize);
    if (extended)
        m_header.m_szMicrometres = size(100);
    // The table index is the handle, and Kind::None marks a free slot. It starts empty, and
    // CheckObjects fills it as records arrive.
    m_aObjects.assign(m_header.m_nHandles, Kind::None);
    return true;
}

bool EmfReader::CheckSize(const EmfRecordRef& r)
{
    const std::uint64_t size = r.m_nSize;
    auto bad = [&](const char* what) {
        return Fail(QStringLiteral("record %1 at byte %2: %3").arg(r.m_nType).arg(r.m_nOffset).arg(QLatin1String(what)));
    };
    const std::uint32_t fixed = FixedSize(r.m_nType);
    // A type with a fixed size must match it exactly; being larger is also an error.
    if (fixed != 0 && size != fixed)
        return bad("wrong size");
    if (IsPoly16(r.m_nType) || IsPoly32(r.m_nType)) {
        // The point count at offset 24 must fill the record exactly. A 16-bit point takes 4 bytes
        // and a 32-bit point takes 8, so three 16-bit points need kPolyFixedSize + 12.
        if (size < Emf::kPolyFixedSize)
            return bad("too short");
        const std::uint64_t each = IsPoly16(r.m_nType) ? 4 : 8;
        if (Emf::kPolyFixedSize + each * U32(r, 24) != size)
            return bad("point count does not match the size");
    }
    switch (r.m_nType) {
    case Emf::Eof:
        if (size < Emf::kEofSize)
            return bad("too short");
        break;
    case Emf::ExtCreateFontIndirectW:
        if (size < 12 + Emf::kLogFontSize)
            return bad("too short");
        break;
    case Emf::ExtCreatePen:
        if (size < 52)
            return bad("too short");
        break;
    case Emf::ExtTextOutW: {
        if (size < Emf::kExtTextOutFixedSize)
            return bad("too short");
        // The character count is at 44, the string offset at 48, the options at 52 and the spacing
        // offset at 72, all relative to the record. A spacing offset of 0 means the record has no
        // spacing array.
        const std::uint64_t n = U32(r, 44);
        const std::uint64_t offString = U32(r, 48);
        const std::uint64_t offDx = U32(r, 72);
        const std::uint64_t dxEach = (U32(r, 52) & 0x2000) != 0 ? 8 : 4; // ETO_PDY: x and y
        if (offString < Emf::kExtTextOutFixedSize || offString + 2 * n > size)
            return bad("string outside the record");
        if (offDx != 0 && (offDx < Emf::kExtTextOutFixedSize || offDx + dxEach * n > size))
            return bad("spacing outside the record");
        break;
    }
    case Emf::BitBlt:
    case Emf::StretchDiBits: {
        const bool stretch = r.m_nType == Emf::StretchDiBits;
        if (size < (stretch ? Emf::kStretchDiBitsFixedSize : Emf::kBitBltSize))
            return bad("too short");
        // The four bitmap fields (header offset, header size, bits offset, bits size) start at 48
        // in StretchDiBits and at 84 in BitBlt. Their offsets are counted from the record start.
        const std::uint32_t at = stretch ? 48 : 84;
        const std::uint64_t offBmi = U32(r, at), cbBmi = U32(r, at + 4);
        const std::uint64_t offBits = U32(r, at + 8), cbBits = U32(r, at + 12);
        // A BitBlt that carries no bitmap info passes without any bitmap checks.
        if (cbBmi == 0 && !stretch)
            break;
        if (cbBmi < Emf::kBitmapInfoHeaderSize || offBmi + cbBmi > size || offBits + cbBits > size)
            return bad("bitmap outside the record");
        const std::uint64_t bmi = r.m_nOffset + offBmi;
        const auto width = static_cast<std::int32_t>(U32At(bmi + 4));
        const auto height = static_cast<std::int32_t>(U32At(bmi + 8));
        const std::uint16_t bitCount = U16At(bmi + 14);
        const std::uint32_t compression = U32At(bmi + 16);
        // Width must be positive. Height only has to be nonzero, because its sign sets the row
        // order; the row count below uses its absolute value.
        if (U32At(bmi) < Emf::kBitmapInfoHeaderSize || width <= 0 || height == 0)
            return bad("bitmap header");
        if (compression == 0) {
            if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
                return bad("bitmap depth");
            // Each row is rounded up to whole 32-bit words. For example, width 3 at 24 bits is 72
            // bits, which rounds to 3 words or 12 bytes; height -2 gives 2 rows, so at least 24
            // bytes of bits are needed. Compressed bitmaps skip this length check.
            const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
            const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
            if (stride * rows > cbBits)
                return bad("bitmap bits too short");
        }
        break;
    }
    default: break;
    }
    return true;
}

EmfReader::Kind EmfReader::StockKind(std::uint32_t index)
{
    // The stock flag is removed and the remaining number is mapped to a kind. For example, the
    // flag plus 7 gives Pen. Numbers outside the listed sets, such as 9, give None.
    const std::uint32_t n = index & ~Emf::kStockFlag;
    if (n <= 5 || n == 18)
        return Kind::Brush;
    if ((n >= 6 && n <= 8) || n == 19)
        return Kind::Pen;
    if ((n >= 10 && n <= 14) || n == 16 || n == 17)
        return Kind::Font;
    if (n == 15)
        return Kind::Palette;
    return Kind::None;
}

bool EmfReader::IsSelected(std::uint32_t handle) const
{
    // Saved levels count as well, because a later RestoreDc can select their objects again.
    auto in = [handle](const Selection& s) {
        return std::find(std::begin(s.m_aSlot), std::end(s.m_aSlot), handle) != std::end(s.m_aSlot);
    };
    return in(m_current) || std::any_of(m_aSaved.begin(), m_aSaved.end(), in);
}

// Follows the object table and the saved levels of the device context.
bool EmfReader::CheckObjects(const EmfRecordRef& r)
{
    auto bad = [&](const QString& what) {
        return Fail(QStringLiteral("record %1 at byte %2: %3").arg(r.m_nType).arg(r.m_nOffset).arg(what));
    };
    // A creation record puts its new handle at offset 8. The handle must be inside the table, must
    // not be 0, and must be free, so a handle can only be reused after DeleteObject frees it.
    Kind created = Kind::None;
    switch (r.m_nType) {
    case Emf::CreatePen:
    case Emf::ExtCreatePen: created = Kind::Pen; break;
    case Emf::CreateBrushIndirect:
    case Emf::CreateMonoBrush:
    case Emf::CreateDibPatternBrushPt: created = Kind::Brush; break;
    case Emf::ExtCreateFontIndirectW: created = Kind::Font; break;
    case Emf::CreatePalette: created = Kind::Palette; break;
    default: break;
    }
    const std::uint32_t index = U32(r, 8);
    if (created != Kind::None) {
        if (index == 0 || index >= m_aObjects.size())
            return bad(QStringLiteral("handle %1 outside the object table").arg(index));
        if (m_aObjects[index] != Kind::None)
            return bad(QStringLiteral("handle %1 is already in use").arg(index));
        m_aObjects[index] = created;
        ++m_nCreated;
        return true;
    }
    switch (r.m_nType) {
    case Emf::SelectObject: {
        Kind kind = Kind::None;
        // Stock indices are accepted only up to kStockLast. Any other index must name a live entry
        // in the table.
        if ((index & Emf::kStockFlag) != 0)
            kind = index <= Emf::kStockLast ? StockKind(index) : Kind::None;
        else if (index < m_aObjects.size())
            kind = m_aObjects[index];
        if (kind == Kind::None)
            return bad(QStringLiteral("selects object %1, which does not exist").arg(index, 0, 16));
        // The slot index assumes Pen, Brush and Font follow each other in Kind. A palette
        // selection is accepted but not tracked.
        if (kind == Kind::Pen || kind == Kind::Brush || kind == Kind::Font)
            m_current.m_aSlot[static_cast<int>(kind) - static_cast<int>(Kind::Pen)] = index;
        return true;
    }
    case Emf::DeleteObject:
        // Stock objects cannot be deleted. Neither can an object still selected at the current
        // level or at any saved level, since restoring that level would select a deleted handle.
        if ((index & Emf::kStockFlag) != 0 || index == 0 || index >= m_aObjects.size()
            || m_aObjects[index] == Kind::None)
            return bad(QStringLiteral("deletes object %1, which does not exist").arg(index));
        if (IsSelected(index))
            return bad(QStringLiteral("deletes object %1 while it is selected").arg(index));
        m_aObjects[index] = Kind::None;
        ++m_nDeleted;
        return true;
    // A copy of the current selection is pushed, so later selections do not change the saved
    // level.
    case Emf::SaveDc: m_aSaved.push_back(m_current); return true;
    case Emf::RestoreDc: {
        const auto level = static_cast<std::int32_t>(index);
        const std::int64_t depth = static_cast<std::int64_t>(m_aSaved.size());
        // Negative: that many levels back; positive: the level of that number.
        const std::int64_t keep = level < 0 ? depth + level : static_cast<std::int64_t>(level) - 1;
        if (level == 0 || keep < 0 || keep >= depth)
            return bad(QStringLiteral("restores level %1 of %2").arg(level).arg(depth));
        m_current = m_aSaved[static_cast<std::size_t>(keep)];
        m_aSaved.resize(static_cast<std::size_t>(keep));
        return true;
    }
    default: return true;
    }
}

// The types are returned in file order, without the header and with the final Eof.
std::vector<std::uint32_t> EmfReader::Types() const
{
    std::vector<std::uint32_t> out;
    out.reserve(m_aRecords.size());
    for (const EmfRecordRef& r : m_aRecords)
        out.push_back(r.m_nType);
    return out;
}

// Copies of the matching record references are returned in file order.
std::vector<EmfRecordRef> EmfReader::OfType(std::uint32_t type) const
{
    std::vector<EmfRecordRef> out;
    for (const EmfRecordRef& r : m_aRecords)
        if (r.m_nType == type)
            out.push_back(r);
    return out;
}

std::optional<EmfFontInfo> EmfReader::Font(const EmfRecordRef& r) const
{
    // Any other record type, or a record too short for the font structure, gives no result.
    if (r.m_nType != Emf::ExtCreateFontIndirectW || r.m_nSize < 12 + Emf::kLogFontSize)
        return std::nullopt;
    EmfFontInfo f;
    f.m_nHeight = I32(r, 12);
    f.m_nWidth = I32(r, 16);
    f.m_nEscapement = I32(r, 20);
    f.m_nOrientation = I32(r, 24);
    f.m_nWeight = I32(r, 28);
    // The 32-bit word at 32 holds byte flags: the low byte is italic and the next byte is
    // underline. The face name is up to 32 UTF-16 units at 40 and ends at its first zero.
    f.m_bItalic = (U32(r, 32) & 0xFF) != 0;
    f.m_bUnderline = ((U32(r, 32) >> 8) & 0xFF) != 0;
    f.m_strFace = Utf16At(static_cast<std::uint64_t>(r.m_nOffset) + 40, 32, true);
    return f;
}

std::optional<EmfTextInfo> EmfReader::Text(const EmfRecordRef& r) const
{
    if (r.m_nType != Emf::ExtTextOutW || r.m_nSize < Emf::kExtTextOutFixedSize)
        return std::nullopt;
    EmfTextInfo t;
    t.m_ptReference = {I32(r, 36), I32(r, 40)};
    const std::uint32_t n = U32(r, 44);
    t.m_nOptions = U32(r, 52);
    t.m_rcClip = {I32(r, 56), I32(r, 60), I32(r, 64), I32(r, 68)};
    // The string is read for its full count, with no stop at a zero. Spacing entries, 8 bytes
    // apart when option 0x2000 is set, are read through I32, so an entry past the record's end
    // reads as 0.
    t.m_strText = Utf16At(static_cast<std::uint64_t>(r.m_nOffset) + U32(r, 48), n, false);
    const std::uint32_t offDx = U32(r, 72);
    const std::uint32_t step = (t.m_nOptions & 0x2000) != 0 ? 8 : 4;
    if (offDx != 0)
        for (std::uint32_t i = 0; i < n; ++i)
            t.m_aDx.push_back(I32(r, offDx + step * i));
    return t;
}

std::optional<EmfDibInfo> EmfReader::Dib(const EmfRecordRef& r) const
{
    // Only StretchDiBits is decoded here; a BitBlt record gives no result.
    if (r.m_nType != Emf::StretchDiBits || r.m_nSize < Emf::kStretchDiBitsFixedSize)
        return std::nullopt;
    EmfDibInfo d;
    const int x = I32(r, 24), y = I32(r, 28);
    // Both rectangles are built as origin plus extent: the destination from 24/28 with its size at
    // 72/76, and the source from 32/36 with its size at 40/44.
    d.m_rcDest = {x, y, x + I32(r, 72), y + I32(r, 76)};
    const int sx = I32(r, 32), sy = I32(r, 36);
    d.m_rcSource = {sx, sy, sx + I32(r, 40), sy + I32(r, 44)};
    const std::uint64_t bmi = static_cast<std::uint64_t>(r.m_nOffset) + U32(r, 48);
    d.m_nWidth = static_cast<std::int32_t>(U32At(bmi + 4));
    d.m_nHeight = static_cast<std::int32_t>(U32At(bmi + 8));
    d.m_nBitCount = U16At(bmi + 14);
    // The bits are taken from the offset and size stored at 56 and 60, counted from the record
    // start.
    d.m_bits = m_bytes.mid(static_cast<qsizetype>(r.m_nOffset + U32(r, 56)), static_cast<qsizetype>(U32(r, 60)));
    return d;
}

std::vector<CanvasPoint> EmfReader::Points(const EmfRecordRef& r) const
{
    std::vector<CanvasPoint> out;
    const bool small = IsPoly16(r.m_nType);
    if (!small && !IsPoly32(r.m_nType))
        return out;
    const std::uint32_t n = U32(r, 24);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (small) {
            const std::uint32_t v = U32(r, 28 + 4 * i);
            // Each 32-bit word holds two signed 16-bit halves, x in the low half and y in the high
            // half. For example, 0xFFFF0005 becomes (5, -1).
            out.push_back({static_cast<std::int16_t>(v & 0xFFFF), static_cast<std::int16_t>(v >> 16)});
        } else {
            out.push_back({I32(r, 28 + 8 * i), I32(r, 32 + 8 * i)});
        }
    }
    return out;
}
