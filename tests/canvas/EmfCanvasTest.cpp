// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The metafile canvas read back with our own record reader: header, frame and
// description, the records each primitive writes, state and object records
// written only on change, handles balanced across clip levels, text with its
// font and advances, pixel pictures, and the faults the reader must catch.
#include "QtPrinters.h"
#include "EmfCanvas.h"
#include "EmfReader.h"
#include "EmfRecords.h"
#include "FontFactory.h"
#include "TempDir.h"
#include "TextLayout.h"

#include <cmath>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace {

// These are the packed colours the records are checked against.
constexpr ColourRef kRed = MakeColour(255, 0, 0);
constexpr ColourRef kGreen = MakeColour(0, 255, 0);
constexpr ColourRef kBlue = MakeColour(0, 0, 255);

using Types = std::vector<std::uint32_t>;

// Reads the finished picture and fails the test when the reader rejects it.
::testing::AssertionResult ReadBack(EmfCanvas& canvas, EmfReader& reader)
{
    // Finish() gives the file bytes. On failure, the assertion carries the reader's error text.
    if (reader.Read(canvas.Finish()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << reader.Error().toStdString();
}

// Colour of the pen selected when record `index` is played, following saved
// levels as playback does (stock pens count as black).
ColourRef PenColourAt(const EmfReader& reader, std::size_t index)
{
    // Each pen is found by its handle, read from the CreatePen record: the handle at byte 8 and
    // the colour at byte 24.
    std::map<std::uint32_t, ColourRef> pens;
    ColourRef selected = kBlack;
    std::vector<ColourRef> saved;
    const auto& records = reader.Records();
    // Only the records before index are played, so the result is the pen in effect when that
    // record runs.
    for (std::size_t i = 0; i < index && i < records.size(); ++i) {
        const EmfRecordRef& r = records[i];
        if (r.m_nType == Emf::CreatePen) {
            pens[reader.U32(r, 8)] = reader.U32(r, 24);
        } else if (r.m_nType == Emf::SelectObject && pens.count(reader.U32(r, 8)) != 0) {
            // Only handles of created pens change the result. Brushes and stock objects leave it
            // as it was.
            selected = pens[reader.U32(r, 8)];
        } else if (r.m_nType == Emf::SaveDc) {
            saved.push_back(selected);
        } else if (r.m_nType == Emf::RestoreDc && !saved.empty()) {
            selected = saved.back();
            saved.pop_back();
        }
    }
    return selected;
}

// The search runs backwards and returns types.size() when no record has the type.
std::size_t LastIndexOf(const EmfReader& reader, std::uint32_t type)
{
    const Types types = reader.Types();
    for (std::size_t i = types.size(); i-- > 0;)
        if (types[i] == type)
            return i;
    return types.size();
}

// The header must carry the description, the reference device and the counts.
TEST(EmfCanvas, HeaderCarriesDescriptionDeviceAndCounts)
{
    EmfCanvas canvas({400, 300}, QStringLiteral("Wave Abbild"));
    canvas.Rectangle(10, 20, 110, 70);
    const QByteArray bytes = canvas.Finish();
    EmfReader reader;
    ASSERT_TRUE(reader.Read(bytes)) << reader.Error().toStdString();
    const EmfHeaderInfo& h = reader.Header();

    // The description is two strings, each ending in NUL, followed by one more NUL.
    const QString expected = QStringLiteral("TONARO Soundanalyse") + QChar(0) + QStringLiteral("Wave Abbild")
                             + QChar(0) + QChar(0);
    EXPECT_EQ(h.m_strDescription, expected);
    // Stored as UTF-16LE right after the fixed header.
    const QByteArray utf16(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2);
    EXPECT_EQ(bytes.mid(Emf::kHeaderFixedSize, utf16.size()), utf16);
    // Byte 60 holds the length of the description in UTF-16 characters, not in bytes.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(bytes.constData() + 60), static_cast<std::uint32_t>(expected.size()));

    EXPECT_EQ(h.m_nBytes, static_cast<std::uint32_t>(bytes.size()));
    // The +1 accounts for the header, which Records() does not list.
    EXPECT_EQ(h.m_nRecords, reader.Records().size() + 1);
    // A reference device of whole 480-pixel steps: its millimetres are exact at 96 dpi.
    EXPECT_EQ(h.m_szDevice, (CanvasSize{480, 480}));
    EXPECT_EQ(h.m_szMillimetres, (CanvasSize{127, 127}));
    EXPECT_EQ(h.m_szMicrometres, (CanvasSize{127000, 127000}));
    EmfCanvas wide({1000, 481}, QStringLiteral("T"));
    EmfReader wideReader;
    ASSERT_TRUE(ReadBack(wide, wideReader));
    // 1000 pixels rounds up to 3 × 480 = 1440, and 481 rounds up to 2 × 480 = 960. That gives 381
    // and 254 mm.
    EXPECT_EQ(wideReader.Header().m_szDevice, (CanvasSize{1440, 960}));
    EXPECT_EQ(wideReader.Header().m_szMillimetres, (CanvasSize{381, 254}));
    EXPECT_EQ(h.m_nHandles, 3); // table entry 0, the default pen and brush of the canvas
    EXPECT_EQ(reader.ObjectsCreated(), 2);
    EXPECT_EQ(reader.ObjectsDeleted(), 2);
    // The file size is a multiple of 4 bytes.
    EXPECT_EQ(bytes.size() % 4, 0);
}

// The bounds are inclusive pixels. The frame is in 0.01 mm at 96 dpi, either for the whole canvas
// or for what was drawn.
TEST(EmfCanvas, BoundsAndFrame)
{
    struct Case {
        const char* name;
        EmfCanvas::FrameMode mode;
        int penWidth;
        bool clip;
        EmfRectL bounds;
        EmfRectL frame;
    };
    // Each frame value is the pixel count × 2540 / 96, truncated. For 400 pixels that is 10583.3,
    // written as 10583. For a left edge of 10 it is 264.6, written as 264.
    const Case cases[] = {
        // The frame of a saved window is the whole canvas: 400 x 300 pixels in 0.01 mm.
        {"canvas frame", EmfCanvas::FrameMode::Canvas, 1, false, {10, 20, 109, 69}, {0, 0, 10583, 7937}},
        // A copy's frame is what was drawn (pixels 10 .. 109 cover 10 .. 110 in 0.01 mm).
        {"bounds frame", EmfCanvas::FrameMode::Bounds, 1, false, {10, 20, 109, 69}, {264, 529, 2910, 1852}},
        {"wide pen", EmfCanvas::FrameMode::Canvas, 5, false, {7, 17, 112, 72}, {0, 0, 10583, 7937}},
        {"clipped", EmfCanvas::FrameMode::Canvas, 1, true, {10, 20, 49, 49}, {0, 0, 10583, 7937}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmfCanvas canvas({400, 300}, QStringLiteral("T"), c.mode);
        canvas.SelectPen(Pen::Solid(c.penWidth, kRed));
        if (c.clip)
            canvas.SetClipRect({0, 0, 50, 50});
        canvas.Rectangle(10, 20, 110, 70);
        EmfReader reader;
        ASSERT_TRUE(ReadBack(canvas, reader));
        EXPECT_EQ(reader.Header().m_rcBounds, c.bounds);
        EXPECT_EQ(reader.Header().m_rcFrame, c.frame);
    }

    // Nothing drawn: the empty bounds, and a copy falls back to the canvas frame.
    EmfCanvas empty({96, 48}, QStringLiteral("T"), EmfCanvas::FrameMode::Bounds);
    EmfReader reader;
    ASSERT_TRUE(ReadBack(empty, reader));
    EXPECT_EQ(reader.Header().m_rcBounds, (EmfRectL{0, 0, -1, -1}));
    EXPECT_EQ(reader.Header().m_rcFrame, (EmfRectL{0, 0, 2540, 1270}));
    // With nothing drawn, no pen or brush is created at all.
    EXPECT_EQ(reader.Types(), (Types{Emf::SetMapMode, Emf::Eof}));
}

// Pen, brush, raster, position and background records are written only when the value changes.
// Replaced objects are deleted, and freed handles are reused.
TEST(EmfCanvas, StateAndObjectRecordsOnlyWhenChanged)
{
    EmfCanvas canvas({200, 200}, QStringLiteral("T"));
    canvas.SelectPen(Pen::Solid(1, kRed));
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    canvas.LineTo(10, 10); // same pen, position already there
    canvas.SelectBrush(Brush::Solid(kGreen));
    canvas.Rectangle(20, 20, 40, 40);
    canvas.SelectPen(Pen::Solid(2, kBlue));
    canvas.Rectangle(50, 50, 60, 60);
    canvas.SelectPen(Pen::Null());
    canvas.SelectBrush(Brush::Null());
    canvas.Ellipse(0, 0, 30, 20);
    canvas.SelectPen(Pen::Styled(PenStyle::Dash, 1, kRed)); // gaps take the background
    canvas.MoveTo(0, 100);
    canvas.LineTo(100, 100);
    canvas.SetBkMode(BkMode::Transparent);
    canvas.LineTo(100, 150);

    EmfReader reader;
    ASSERT_TRUE(ReadBack(canvas, reader));
    // Records follow a fixed layout: type at byte 0, size at byte 4, and the first field at byte
    // 8.
    const Types expected = {
        Emf::SetMapMode,
        Emf::CreatePen, Emf::SelectObject, Emf::SelectObject, Emf::SetRop2, Emf::MoveToEx, Emf::LineTo,
        Emf::LineTo,
        Emf::CreateBrushIndirect, Emf::SelectObject, Emf::Rectangle,
        Emf::CreatePen, Emf::SelectObject, Emf::DeleteObject, Emf::Rectangle,
        Emf::SelectObject, Emf::DeleteObject, Emf::SelectObject, Emf::DeleteObject, Emf::Ellipse,
        Emf::CreatePen, Emf::SelectObject, Emf::SetBkMode, Emf::SetBkColor, Emf::MoveToEx, Emf::LineTo,
        Emf::SetBkMode, Emf::LineTo,
        Emf::SelectObject, Emf::DeleteObject, // closing: stock pen in, last pen deleted
        Emf::Eof};
    // Reading the list in order: 0 is SetMapMode; 1 to 7 are the red lines; 8 to 10 the green
    // rectangle; 11 to 14 the blue pen; 15 to 19 the null objects; 20 to 27 the dashed lines; 28
    // to 29 the closing pair; and 30 is Eof.
    EXPECT_EQ(reader.Types(), expected);

    const auto& r = reader.Records();
    // The pen fields are the handle at byte 8, the style at byte 12, the width at byte 16 and the
    // colour at byte 24.
    EXPECT_EQ(reader.U32(r[1], 8), 1u);              // first pen: handle 1
    EXPECT_EQ(reader.U32(r[1], 12), 0u);             // solid
    EXPECT_EQ(reader.U32(r[1], 24), kRed);
    EXPECT_EQ(reader.U32(r[3], 8), Emf::kStockNullBrush); // lines go with a hollow brush
    EXPECT_EQ(reader.U32(r[4], 8), 13u);             // copy pen
    EXPECT_EQ(reader.I32(r[6], 8), 10);              // line to (10, 0)
    EXPECT_EQ(reader.U32(r[11], 8), 3u);             // second pen gets the next free handle
    EXPECT_EQ(reader.I32(r[11], 16), 2);             // width 2
    // Handle 1 is deleted only after the blue pen has been selected in its place.
    EXPECT_EQ(reader.U32(r[13], 8), 1u);             // the first pen is deleted once replaced
    EXPECT_EQ(reader.U32(r[15], 8), Emf::kStockNullPen);
    EXPECT_EQ(reader.U32(r[17], 8), Emf::kStockNullBrush);
    EXPECT_EQ(reader.U32(r[20], 8), 1u);             // a freed handle is used again
    EXPECT_EQ(reader.U32(r[20], 12), 1u);            // dashed
    EXPECT_EQ(reader.U32(r[22], 8), 2u);             // opaque
    EXPECT_EQ(reader.U32(r[23], 8), kWhite);
    EXPECT_EQ(reader.U32(r[26], 8), 1u);             // transparent
    // Every object created is also deleted by the end.
    EXPECT_EQ(reader.ObjectsCreated(), reader.ObjectsDeleted());
}

// Save and restore levels and clip changes must keep object handles balanced. After each restore,
// the canvas's pen and position are written again.
TEST(EmfCanvas, ClipLevelsKeepHandlesBalanced)
{
    EmfCanvas canvas({200, 200}, QStringLiteral("T"));
    canvas.SelectPen(Pen::Solid(1, kRed));
    canvas.MoveTo(0, 0);
    canvas.LineTo(50, 0);
    canvas.Save();
    canvas.SetClipRect({10, 10, 100, 100});
    canvas.SelectPen(Pen::Solid(1, kBlue));
    canvas.LineTo(50, 50);
    canvas.SetClipRect({20, 20, 80, 80}); // replaces the first clip
    canvas.LineTo(60, 60);
    canvas.Restore(); // red pen, no clip, position back at (50, 0)
    canvas.LineTo(100, 0);
    canvas.SetClipRect({0, 0, 10, 10});
    canvas.SelectPen(Pen::Solid(1, kGreen));
    canvas.LineTo(0, 10);
    canvas.ResetClip(); // the green pen stays the canvas's pen
    canvas.LineTo(5, 5);

    EmfReader reader; // rejects deleting an object that a saved level still holds
    ASSERT_TRUE(ReadBack(canvas, reader));
    EXPECT_EQ(reader.ObjectsCreated(), reader.ObjectsDeleted());

    const Types types = reader.Types();
    // Three SetClipRect calls give three IntersectClipRect records.
    const auto clips = reader.OfType(Emf::IntersectClipRect);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ((EmfRectL{reader.I32(clips[1], 8), reader.I32(clips[1], 12), reader.I32(clips[1], 16),
                        reader.I32(clips[1], 20)}),
              (EmfRectL{20, 20, 80, 80}));
    // Saves and restores must pair up.
    EXPECT_EQ(reader.OfType(Emf::SaveDc).size(), 3u);
    EXPECT_EQ(reader.OfType(Emf::RestoreDc).size(), 3u);
    for (const EmfRecordRef& r : reader.OfType(Emf::RestoreDc))
        EXPECT_EQ(reader.I32(r, 8), -1);

    // Each line is drawn with the canvas's pen of its moment, starting where the canvas says.
    const auto lines = reader.OfType(Emf::LineTo);
    ASSERT_EQ(lines.size(), 6u);
    // The lines use red, then blue twice inside the saved level, red after Restore(), and green on
    // both sides of ResetClip().
    const ColourRef colours[] = {kRed, kBlue, kBlue, kRed, kGreen, kGreen};
    std::size_t line = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i] != Emf::LineTo)
            continue;
        EXPECT_EQ(PenColourAt(reader, i), colours[line]) << "line " << line;
        ++line;
    }
    // After each restore the start is written again: (50, 0) after Restore(), (0, 10) after ResetClip().
    const auto moves = reader.OfType(Emf::MoveToEx);
    ASSERT_GE(moves.size(), 3u);
    // The second-to-last move is the start written again after Restore(), and the last one is the
    // start after ResetClip().
    const EmfRecordRef& afterRestore = moves[moves.size() - 2];
    EXPECT_EQ((CanvasPoint{reader.I32(afterRestore, 8), reader.I32(afterRestore, 12)}), (CanvasPoint{50, 0}));
    EXPECT_EQ((CanvasPoint{reader.I32(moves.back(), 8), reader.I32(moves.back(), 12)}), (CanvasPoint{0, 10}));
}

// Text records must carry the font asked for, its alignment and colour, and per-character advances
// that add up to the measured width. Lines laid out in a rectangle must be clipped to it.
TEST(EmfCanvas, TextRecordsCarryFontPlaceAndAdvances)
{
    EmfCanvas canvas({300, 200}, QStringLiteral("T"));
    // An escapement of 900 is in tenths of a degree, so the font is turned by 90°.
    const FontDesc turned = MakeFontDesc(QStringLiteral("Century Gothic"), 14, 700, 900);
    canvas.SelectFont(turned);
    canvas.SetTextAlign(TextAlign::Centre | TextAlign::Baseline);
    canvas.SetTextColour(kRed);
    canvas.SetBkMode(BkMode::Transparent);
    canvas.TextOut(40, 150, QStringLiteral("Amplitude"));
    canvas.TextOut(60, 150, QStringLiteral("Amplitude")); // nothing but the text again
    const CanvasRect box{100, 10, 250, 100};
    canvas.DrawText(QStringLiteral("Zeile eins\nZeile zwei"), box, DrawTextFormat::Centre);
    canvas.DrawText(QStringLiteral("frei"), box, DrawTextFormat::NoClip);

    EmfReader reader;
    ASSERT_TRUE(ReadBack(canvas, reader));
    const auto fonts = reader.OfType(Emf::ExtCreateFontIndirectW);
    // There are two fonts: the turned one for TextOut and its upright copy for DrawText.
    ASSERT_EQ(fonts.size(), 2u);
    const EmfFontInfo first = *reader.Font(fonts[0]);
    EXPECT_EQ(first.m_strFace, QStringLiteral("Century Gothic")); // the face asked for, not the stand-in
    EXPECT_EQ(first.m_nHeight, 14);
    EXPECT_EQ(first.m_nWeight, 700);
    EXPECT_EQ(first.m_nEscapement, 900);
    EXPECT_EQ(first.m_nOrientation, 900);
    // Text laid out in a rectangle is never turned: the same face upright.
    const EmfFontInfo upright = *reader.Font(fonts[1]);
    EXPECT_EQ(upright.m_strFace, QStringLiteral("Century Gothic"));
    EXPECT_EQ(upright.m_nEscapement, 0);
    EXPECT_EQ(upright.m_nOrientation, 0);

    const auto aligns = reader.OfType(Emf::SetTextAlign);
    ASSERT_EQ(aligns.size(), 2u);
    EXPECT_EQ(reader.U32(aligns[0], 8), TextAlign::Centre | TextAlign::Baseline);
    EXPECT_EQ(reader.U32(aligns[1], 8), 0u); // lines are placed by their top-left corner
    EXPECT_EQ(reader.OfType(Emf::SetTextColor).size(), 1u);

    const auto texts = reader.OfType(Emf::ExtTextOutW);
    // There are five texts: two from TextOut, two lines from the first DrawText and one from the
    // NoClip call.
    ASSERT_EQ(texts.size(), 5u);
    const Types types = reader.Types();
    const auto firstText = std::find(types.begin(), types.end(), Emf::ExtTextOutW) - types.begin();
    // The repeated TextOut writes no state record between the two texts.
    EXPECT_EQ(types[static_cast<std::size_t>(firstText) + 1], Emf::ExtTextOutW);

    const EmfTextInfo t0 = *reader.Text(texts[0]);
    EXPECT_EQ(t0.m_strText, QStringLiteral("Amplitude"));
    EXPECT_EQ(t0.m_ptReference, (CanvasPoint{40, 150}));
    EXPECT_EQ(t0.m_nOptions, 0u);
    ASSERT_EQ(t0.m_aDx.size(), 9u);
    // There is one advance for each of the 9 characters, and together they make the font's
    // measured width.
    EXPECT_EQ(std::accumulate(t0.m_aDx.begin(), t0.m_aDx.end(), 0), FontFactory::TextWidth(turned, "Amplitude"));

    // The same layout routine gives the expected lines and their top-left corners.
    const auto lines = TextLayout::Lay(turned, QStringLiteral("Zeile eins\nZeile zwei"), box, DrawTextFormat::Centre);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const EmfTextInfo t = *reader.Text(texts[2 + i]);
        EXPECT_EQ(t.m_strText, lines[i].m_strText);
        EXPECT_EQ(t.m_ptReference, lines[i].m_ptTopLeft);
        EXPECT_EQ(t.m_nOptions, Emf::kTextOptionClipped);
        EXPECT_EQ(t.m_rcClip, (EmfRectL{100, 10, 250, 100}));
    }
    // The NoClip text is written without the clip option.
    EXPECT_EQ(reader.Text(texts[4])->m_nOptions, 0u);

    // A long text keeps its measured width too.
    EmfCanvas longCanvas({300, 200}, QStringLiteral("T"));
    // The text is 480 characters long. Its advances must add up to the measured width without
    // rounding drift.
    const QString longText = QStringLiteral("Frequenz AV ").repeated(40);
    longCanvas.TextOut(0, 0, longText);
    EmfReader longReader;
    ASSERT_TRUE(ReadBack(longCanvas, longReader));
    const EmfTextInfo t = *longReader.Text(longReader.OfType(Emf::ExtTextOutW).at(0));
    EXPECT_EQ(t.m_strText, longText);
    // A canvas with no font selected measures with the default FontDesc.
    EXPECT_EQ(std::accumulate(t.m_aDx.begin(), t.m_aDx.end(), 0), FontFactory::TextWidth(FontDesc(), longText));
}

// Bitmaps are written as 24-bit, bottom-up rows in blue-green-red order. Each row is padded with
// zeros to 4 bytes, and a part of the source is taken when asked.
TEST(EmfCanvas, PixelPicturesAreBottomUpRowsOfTheSource)
{
    QImage image(5, 3, QImage::Format_RGB32); // 15 bytes a row, padded to 16
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(40 * x + 1, 70 * y + 2, 10 * x + 20 * y + 3));

    struct Case {
        const char* name;
        CanvasRect src;
    };
    const Case cases[] = {{"whole", {0, 0, 5, 3}}, {"part", {1, 1, 4, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmfCanvas canvas({100, 100}, QStringLiteral("Sonogramm Abbild"));
        // The destination is the source scaled by 4. The whole image gives {10, 20, 30, 32}, and
        // the part {1, 1, 4, 3} gives {10, 20, 22, 28}.
        const CanvasRect dest{10, 20, 10 + 4 * c.src.Width(), 20 + 4 * c.src.Height()};
        canvas.StretchBlt(dest, image, c.src);
        EmfReader reader;
        ASSERT_TRUE(ReadBack(canvas, reader));
        const auto dibs = reader.OfType(Emf::StretchDiBits);
        ASSERT_EQ(dibs.size(), 1u);
        const EmfDibInfo dib = *reader.Dib(dibs[0]);
        EXPECT_EQ(dib.m_rcDest, dest);
        EXPECT_EQ(dib.m_nWidth, c.src.Width());
        EXPECT_EQ(dib.m_nHeight, c.src.Height());
        EXPECT_EQ(dib.m_nBitCount, 24);
        // Byte 68 of the record holds the raster operation.
        EXPECT_EQ(reader.U32(dibs[0], 68), Emf::kRopSrcCopy);
        // The row size is 3 bytes × width, rounded up to a multiple of 4. A width of 5 gives 16
        // bytes and a width of 3 gives 12.
        const int stride = (3 * dib.m_nWidth + 3) / 4 * 4;
        ASSERT_EQ(dib.m_bits.size(), stride * dib.m_nHeight);
        for (int y = 0; y < dib.m_nHeight; ++y) {
            // Row y of the image is stored at row (height − 1 − y) of the data, because the data
            // runs bottom-up.
            const char* row = dib.m_bits.constData() + (dib.m_nHeight - 1 - y) * stride;
            for (int x = 0; x < dib.m_nWidth; ++x) {
                const QRgb want = image.pixel(c.src.left + x, c.src.top + y);
                EXPECT_EQ(static_cast<std::uint8_t>(row[3 * x]), qBlue(want)) << x << "," << y;
                EXPECT_EQ(static_cast<std::uint8_t>(row[3 * x + 1]), qGreen(want)) << x << "," << y;
                EXPECT_EQ(static_cast<std::uint8_t>(row[3 * x + 2]), qRed(want)) << x << "," << y;
            }
            // The padding bytes after the pixels must be zero.
            for (int pad = 3 * dib.m_nWidth; pad < stride; ++pad)
                EXPECT_EQ(row[pad], 0);
        }
    }
}

// Point lists that fit in 16-bit integers use the 16-bit record types. An offset of 40000 exceeds
// 32767 and forces the 32-bit forms.
TEST(EmfCanvas, PolyRecordsUseShortPointsWhenTheyFit)
{
    struct Case {
        const char* name;
        int offset;
        std::uint32_t line, bezier, polygon;
    };
    const Case cases[] = {{"short", 0, Emf::Polyline16, Emf::PolyBezierTo16, Emf::Polygon16},
                          {"long", 40000, Emf::Polyline, Emf::PolyBezierTo, Emf::Polygon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The y of −2 shows that negative values still fit in the short form.
        const std::vector<CanvasPoint> pts = {{c.offset + 1, -2}, {c.offset + 30, 40}, {c.offset + 5, 60}};
        EmfCanvas canvas({100, 100}, QStringLiteral("T"));
        canvas.Polyline(pts);
        canvas.MoveTo(c.offset, 0);
        canvas.PolyBezierTo(pts);
        canvas.Polygon(pts);
        EmfReader reader;
        ASSERT_TRUE(ReadBack(canvas, reader));
        for (std::uint32_t type : {c.line, c.bezier, c.polygon}) {
            const auto records = reader.OfType(type);
            ASSERT_EQ(records.size(), 1u) << type;
            EXPECT_EQ(reader.Points(records[0]), pts) << type;
            // The bounds' left edge is the smallest x, which is offset + 1.
            EXPECT_EQ(reader.I32(records[0], 8), c.offset + 1) << type; // bounds left
        }
        // The curve starts at the position moved to.
        const auto move = reader.OfType(Emf::MoveToEx);
        ASSERT_EQ(move.size(), 1u);
        EXPECT_EQ(reader.I32(move[0], 8), c.offset);
    }
}

// A full scene uses every primitive a window draws. Fills and inversions become BitBlt, the arc
// becomes Bézier curves, and the raster mode changes only around the inverted line.
TEST(EmfCanvas, EveryPrimitiveOfAWindowScene)
{
    EmfCanvas canvas({320, 240}, QStringLiteral("Wave Abbild"));
    canvas.FillRect({0, 0, 320, 240}, Brush::Solid(kBlack));
    canvas.SelectPen(Pen::Solid(3, kGreen));
    canvas.SelectBrush(Brush::Hatched(HatchStyle::DiagCross, kBlue));
    canvas.Rectangle(10, 10, 100, 80);
    canvas.Ellipse(110, 10, 200, 80);
    canvas.MoveTo(210, 50);
    canvas.ArcTo({210, 10, 300, 80}, {300, 45}, {210, 45});
    canvas.SetRasterMode(RasterMode::Invert);
    canvas.MoveTo(10, 120);
    canvas.LineTo(300, 120);
    canvas.SetRasterMode(RasterMode::Copy);
    canvas.SetPixel(5, 5, kRed);
    canvas.InvertRect({20, 200, 60, 230});
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    canvas.StretchBlt({250, 150, 310, 230}, image);

    EmfReader reader;
    ASSERT_TRUE(ReadBack(canvas, reader));
    const auto blts = reader.OfType(Emf::BitBlt);
    ASSERT_EQ(blts.size(), 2u);
    // The FillRect becomes a pattern copy over the canvas's full width of 320.
    EXPECT_EQ(reader.U32(blts[0], 40), Emf::kRopPatCopy);
    EXPECT_EQ(reader.I32(blts[0], 32), 320); // width
    EXPECT_EQ(reader.U32(blts[1], 40), Emf::kRopDstInvert);
    // The BitBlt destination is stored as x, y, width and height at bytes 24 to 36. The inverted
    // rectangle 20..60, 200..230 becomes 20, 200, 40, 30.
    EXPECT_EQ((EmfRectL{reader.I32(blts[1], 24), reader.I32(blts[1], 28), reader.I32(blts[1], 32),
                        reader.I32(blts[1], 36)}),
              (EmfRectL{20, 200, 40, 30}));

    const auto brushes = reader.OfType(Emf::CreateBrushIndirect);
    // The two brushes are the solid black fill and the hatched brush. The style sits at byte 12
    // and the hatch at byte 20.
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(reader.U32(brushes[1], 12), static_cast<std::uint32_t>(BrushStyle::Hatched));
    EXPECT_EQ(reader.U32(brushes[1], 20), static_cast<std::uint32_t>(HatchStyle::DiagCross));

    // The arc is written as Béziers (every reader draws them; some fill an
    // ARCTO): from the start ray's point over the top to the end ray's point.
    EXPECT_TRUE(reader.OfType(Emf::ArcTo).empty());
    const auto curves = reader.OfType(Emf::PolyBezierTo16);
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<CanvasPoint> arc = reader.Points(curves[0]);
    // The bounding box {210, 10, 300, 80} gives a centre of (255, 45) and radii of 45 and 35. The
    // arc runs from (300, 45) over the top to (210, 45), two quarter turns of three points each.
    ASSERT_EQ(arc.size(), 6u);   // two quarter turns
    EXPECT_EQ(arc[2], (CanvasPoint{255, 10}));   // the top of the ellipse (centre 255, 45; radii 45, 35)
    EXPECT_EQ(arc[5], (CanvasPoint{210, 45}));
    // Control points of a quarter of a circle-like curve: 0.5523 of the radius along the tangent.
    EXPECT_EQ(arc[0], (CanvasPoint{300, static_cast<int>(std::lround(45 - 0.5523 * 35))}));
    // The curve goes with a hollow brush, though a hatched one was selected for the
    // shapes before it: Inkscape fills open curves with the brush in use.
    std::set<std::uint32_t> brushHandles = {Emf::kStockNullBrush};
    for (const auto& b : brushes)
        brushHandles.insert(reader.U32(b, 8));
    std::uint32_t brushInUse = 0;
    // The brush in use is the last selection of a known brush handle before the curve.
    for (std::size_t i = 0; i < reader.Types().size() && reader.Types()[i] != Emf::PolyBezierTo16; ++i)
        if (reader.Types()[i] == Emf::SelectObject && brushHandles.count(reader.U32(reader.Records()[i], 8)))
            brushInUse = reader.U32(reader.Records()[i], 8);
    EXPECT_EQ(brushInUse, Emf::kStockNullBrush);
    const auto lines = reader.OfType(Emf::LineTo);
    ASSERT_FALSE(lines.empty());
    // The arc starts with a line from the current position (210, 50) to the arc's start point.
    EXPECT_EQ((CanvasPoint{reader.I32(lines[0], 8), reader.I32(lines[0], 12)}), (CanvasPoint{300, 45}));   // to the arc's start

    // The inverting line is bracketed by raster-mode records; the pixel and the picture copy.
    const auto rops = reader.OfType(Emf::SetRop2);
    // There are three raster-mode records: the initial copy mode, the invert mode and the return
    // to copy mode.
    ASSERT_EQ(rops.size(), 3u);
    EXPECT_EQ(reader.U32(rops[1], 8), static_cast<std::uint32_t>(RasterMode::Invert));
    EXPECT_EQ(reader.U32(rops[2], 8), static_cast<std::uint32_t>(RasterMode::Copy));
    const auto pixel = reader.OfType(Emf::SetPixelV);
    ASSERT_EQ(pixel.size(), 1u);
    EXPECT_EQ(reader.U32(pixel[0], 16), kRed);
    // The pixel is written after the raster mode has returned to copy.
    EXPECT_LT(LastIndexOf(reader, Emf::SetRop2), LastIndexOf(reader, Emf::SetPixelV));
    // The bounds cover the whole canvas, because of the first FillRect.
    EXPECT_EQ(reader.Header().m_rcBounds, (EmfRectL{0, 0, 319, 239}));
}

TEST(EmfCanvas, FinishIsFinalAndSaveFileWritesIt)
{
    EmfCanvas canvas({50, 50}, QStringLiteral("T"));
    canvas.Rectangle(1, 1, 20, 20);
    const QByteArray bytes = canvas.Finish();
    canvas.Rectangle(5, 5, 30, 30); // ignored once finished
    // After Finish(), later drawing is dropped and the same bytes come back.
    EXPECT_EQ(canvas.Finish(), bytes);
}

// The file test gets its own temporary folder.
class EmfCanvasFile : public TempDirTest {};

TEST_F(EmfCanvasFile, SaveFileWritesTheFinishedBytes)
{
    EmfCanvas canvas({50, 50}, QStringLiteral("T"));
    canvas.Ellipse(1, 1, 20, 20);
    const QString path = QPathOf(QStringLiteral("bild.wmf"));
    ASSERT_TRUE(canvas.SaveFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), canvas.Finish());
    // A path in a folder that does not exist makes SaveFile return false.
    EXPECT_FALSE(canvas.SaveFile(QPathOf(QStringLiteral("fehlt/bild.wmf"))));
}

// --- the reader's checks ---------------------------------------------------

QByteArray SampleFile()
{
    // Pen 1 is red, and replacing it creates pen 2 and deletes pen 1. This gives the reader's
    // checks a create, select and delete to damage.
    EmfCanvas canvas({200, 200}, QStringLiteral("T"));
    canvas.SelectPen(Pen::Solid(1, kRed));
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    canvas.SelectPen(Pen::Solid(2, kBlue)); // create 2, select 2, delete 1
    canvas.LineTo(10, 10);
    return canvas.Finish();
}

void PutU32(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    // The value is written little-endian in place, as the header and record fields are stored.
    qToLittleEndian(value, bytes.data() + at);
}

TEST(EmfReader, RejectsDamagedFiles)
{
    const QByteArray good = SampleFile();
    EmfReader reader;
    ASSERT_TRUE(reader.Read(good)) << reader.Error().toStdString();
    // This finds the offset of the nth record of a type, or −1 when there is none.
    auto offsetOf = [&](std::uint32_t type, int nth) {
        int seen = 0;
        for (const EmfRecordRef& r : reader.Records())
            if (r.m_nType == type && seen++ == nth)
                return static_cast<qsizetype>(r.m_nOffset);
        return qsizetype(-1);
    };
    // This is the offset of the first record after the header.
    const qsizetype firstRecord = reader.Records().front().m_nOffset;
    const qsizetype secondPen = offsetOf(Emf::CreatePen, 1);
    const qsizetype deletion = offsetOf(Emf::DeleteObject, 0);
    const qsizetype firstSelect = offsetOf(Emf::SelectObject, 0);
    ASSERT_GT(secondPen, 0);
    ASSERT_GT(deletion, 0);

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
    };
    // The header fields damaged are the signature at byte 40, the byte count at 48, the record
    // count at 52 and the description length at 60. Record damage hits the type at offset 0 or the
    // size at offset 4.
    const Case cases[] = {
        {"truncated", [](QByteArray& b) { b.chop(4); }},
        {"byte count", [](QByteArray& b) { PutU32(b, 48, static_cast<std::uint32_t>(b.size() + 4)); }},
        {"record count", [](QByteArray& b) { PutU32(b, 52, qFromLittleEndian<std::uint32_t>(b.constData() + 52) + 1); }},
        {"signature", [](QByteArray& b) { PutU32(b, 40, 0x12345678); }},
        {"description outside", [](QByteArray& b) { PutU32(b, 60, 5000); }},
        {"size not a multiple of 4", [&](QByteArray& b) { PutU32(b, firstRecord + 4, 10); }},
        {"size past the end", [&](QByteArray& b) { PutU32(b, firstRecord + 4, 0x10000); }},
        {"unknown type", [&](QByteArray& b) { PutU32(b, firstRecord, 500); }},
        {"no end record",
         [](QByteArray& b) {
             // The byte count and the record count are corrected too, so the only fault left is
             // the missing end record.
             b.chop(Emf::kEofSize);
             PutU32(b, 48, static_cast<std::uint32_t>(b.size()));
             PutU32(b, 52, qFromLittleEndian<std::uint32_t>(b.constData() + 52) - 1);
         }},
        {"handle outside the table", [&](QByteArray& b) { PutU32(b, secondPen + 8, 40); }},
        {"handle created twice", [&](QByteArray& b) { PutU32(b, secondPen + 8, 1); }},
        {"selecting what does not exist", [&](QByteArray& b) { PutU32(b, firstSelect + 8, 2); }},
        {"deleting the selected pen", [&](QByteArray& b) { PutU32(b, deletion + 8, 2); }},
        {"object left over", [&](QByteArray& b) { PutU32(b, deletion, Emf::SetBkMode); }},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy of the good file.
        QByteArray bad = good;
        c.damage(bad);
        EXPECT_FALSE(reader.Read(bad)) << c.name;
        EXPECT_FALSE(reader.Error().isEmpty()) << c.name;
    }
    EXPECT_FALSE(reader.Read(QByteArray()));
    // An empty buffer and 200 bytes of 0xff must both be refused.
    EXPECT_FALSE(reader.Read(QByteArray(200, '\xff')));
}

} // namespace
