/*
 * Builds an Enhanced Metafile in memory. Begin writes the header with zero placeholders for the
 * totals, and each later call appends one record framed by StartRecord and EndRecord. Finish
 * appends the end-of-file record and patches the file size, record count and handle count into the
 * header. Handles come from the base writer's AllocateHandle and FreeHandle.
 */
#include "PylChart/TEmfWriter.h"

#include <cmath>

#include "PylChart/MetafileBytes.h"

namespace {

enum : std::uint32_t {
    EmrHeader = 1,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrPolyPolygon = 8,
    EmrEof = 14,
    EmrSetBkMode = 18,
    EmrSetPolyFillMode = 19,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSelectObject = 37,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
    EmrExtCreatePen = 95,
};

// The header ends at this offset, so the description string is written here and offDescription
// holds this value.
constexpr int HeaderSize = 108;                        // with both header extensions
const char16_t Description[] = u"Azimara\0Azimara\0";  // creator, title, closing NUL

// Writes exactly units code units: longer text is cut off and shorter text is padded with zero
// units.
void putUtf16(QByteArray& out, const QString& text, int units)
{
    for (int i = 0; i < units; ++i)
        PutU16(out, i < text.size() ? text[i].unicode() : 0);
}

}  // namespace

// Returns the record's offset for EndRecord. Every record, the header and end-of-file record
// included, counts toward records_.
qsizetype TEmfWriter::StartRecord(std::uint32_t type)
{
    const qsizetype start = out_.size();
    PutU32(out_, type);
    PutU32(out_, 0);
    ++records_;
    return start;
}

// Pads the record to a multiple of 4 bytes and stores the padded length at offset 4. A 26-byte
// record gets 2 zero bytes and a size of 28.
void TEmfWriter::EndRecord(qsizetype start)
{
    while ((out_.size() - start) % 4 != 0)
        PutU8(out_, 0);
    PatchU32(out_, start + 4, static_cast<std::uint32_t>(out_.size() - start));
}

void TEmfWriter::SimpleRecord(std::uint32_t type, std::uint32_t value)
{
    const qsizetype r = StartRecord(type);
    PutU32(out_, value);
    EndRecord(r);
}

// The edges are inclusive: QRect's right() is left + width - 1, so a 10-wide rectangle at 0 gives
// 0 and 9.
void TEmfWriter::PutBounds(const QRect& r)
{
    PutI32(out_, r.left());
    PutI32(out_, r.top());
    PutI32(out_, r.right());
    PutI32(out_, r.bottom());
}

void TEmfWriter::Begin(QSize pixels, int dpi)
{
    pixels_ = pixels;
    dpi_ = dpi > 0 ? dpi : 96;
    out_.clear();
    records_ = 0;
    const qsizetype r = StartRecord(EmrHeader);
    // Bounds are in logical units: an 800-pixel width gives 0 .. 12799.
    PutBounds(QRect(0, 0, pixels.width() * Scale, pixels.height() * Scale));
    // Frame in 0.01 mm, inclusive.
    const auto hundredths = [this](int px) {
        // At 96 dpi, 800 pixels give lround(21166.67) = 21167, so the frame ends at 21166.
        return static_cast<int>(std::lround(px * 2540.0 / dpi_));
    };
    PutI32(out_, 0);
    PutI32(out_, 0);
    PutI32(out_, hundredths(pixels.width()) - 1);
    PutI32(out_, hundredths(pixels.height()) - 1);
    PutU32(out_, 0x464D4520);  // " EMF"
    // After the version come the placeholders at header offsets 48, 52 and 56.
    PutU32(out_, 0x10000);
    PutU32(out_, 0);  // bytes, patched by Finish
    PutU32(out_, 0);  // records, patched
    PutU16(out_, 0);  // handles, patched
    PutU16(out_, 0);
    const int descriptionUnits = static_cast<int>(std::size(Description));
    PutU32(out_, static_cast<std::uint32_t>(descriptionUnits));
    PutU32(out_, HeaderSize);
    PutU32(out_, 0);  // palette entries
    // Reference device: 16 logical units per picture pixel.
    PutI32(out_, pixels.width() * Scale);
    PutI32(out_, pixels.height() * Scale);
    // The device is 16 times the pixel count across the picture's own size in millimetres (800
    // pixels at 96 dpi give 212 mm), which makes one logical unit 1/16 pixel.
    PutI32(out_, static_cast<int>(std::lround(pixels.width() * 25.4 / dpi_)));
    PutI32(out_, static_cast<int>(std::lround(pixels.height() * 25.4 / dpi_)));
    PutU32(out_, 0);  // no pixel format
    PutU32(out_, 0);
    PutU32(out_, 0);  // no OpenGL
    // The same size in micrometres: 211667 for 800 pixels at 96 dpi.
    PutI32(out_, static_cast<int>(std::lround(pixels.width() * 25400.0 / dpi_)));
    PutI32(out_, static_cast<int>(std::lround(pixels.height() * 25400.0 / dpi_)));
    for (int i = 0; i < descriptionUnits; ++i)
        PutU16(out_, Description[i]);
    EndRecord(r);
}

QByteArray TEmfWriter::Finish()
{
    const qsizetype r = StartRecord(EmrEof);
    PutU32(out_, 0);   // palette entries
    PutU32(out_, 16);  // offset of the (empty) palette
    PutU32(out_, 20);  // size of this record, repeated at its end
    EndRecord(r);
    PatchU32(out_, 48, static_cast<std::uint32_t>(out_.size()));
    PatchU32(out_, 52, records_);
    // The handle count is at least 1, even when no object was made.
    PatchU16(out_, 56, static_cast<unsigned>(std::max(HandleTableSize(), 1)));
    QByteArray file = out_;
    out_.clear();
    return file;
}

// The pen is always geometric with a solid brush and is at least one unit wide; GDI applies end
// caps and joins only to geometric pens.
int TEmfWriter::CreatePen(const TMetaPen& pen)
{
    const int h = AllocateHandle(1);
    const qsizetype r = StartRecord(EmrExtCreatePen);
    PutU32(out_, static_cast<std::uint32_t>(h));
    PutU32(out_, 0);  // no bitmap
    PutU32(out_, 0);
    PutU32(out_, 0);
    PutU32(out_, 0);
    PutU32(out_, pen.style | MetaGdi::PsGeometric);
    PutU32(out_, static_cast<std::uint32_t>(std::max(pen.width, 1)));
    PutU32(out_, MetaGdi::BsSolid);
    PutU32(out_, MetaGdi::ColorRef(pen.color));
    PutU32(out_, 0);  // hatch
    PutU32(out_, 0);  // no style entries
    EndRecord(r);
    return h;
}

int TEmfWriter::CreateBrush(const TMetaBrush& brush)
{
    const int h = AllocateHandle(1);
    const qsizetype r = StartRecord(EmrCreateBrushIndirect);
    PutU32(out_, static_cast<std::uint32_t>(h));
    PutU32(out_, brush.style);
    PutU32(out_, MetaGdi::ColorRef(brush.color));
    PutU32(out_, brush.hatch);
    EndRecord(r);
    return h;
}

// A width of 0 leaves the width to the font mapper. The face is cut to 31 characters and padded to
// 32, so a NUL always ends it.
int TEmfWriter::CreateFont(const TMetaFont& font)
{
    const int h = AllocateHandle(1);
    const qsizetype r = StartRecord(EmrExtCreateFontIndirectW);
    PutU32(out_, static_cast<std::uint32_t>(h));
    PutI32(out_, font.height);
    PutI32(out_, 0);  // width: by aspect
    PutI32(out_, font.escapement);
    PutI32(out_, font.escapement);  // orientation
    PutI32(out_, font.weight);
    PutU8(out_, font.italic);
    PutU8(out_, font.underline);
    PutU8(out_, font.strikeOut);
    PutU8(out_, 1);  // DEFAULT_CHARSET
    PutU8(out_, 0);
    PutU8(out_, 0);
    PutU8(out_, 0);
    PutU8(out_, 0);
    putUtf16(out_, font.face.left(31), 32);
    EndRecord(r);
    return h;
}

void TEmfWriter::SelectObject(int handle)
{
    SimpleRecord(EmrSelectObject, static_cast<std::uint32_t>(handle));
}

void TEmfWriter::DeleteObject(int handle)
{
    SimpleRecord(EmrDeleteObject, static_cast<std::uint32_t>(handle));
    FreeHandle(handle);
}

void TEmfWriter::SetTextColor(QRgb color)
{
    SimpleRecord(EmrSetTextColor, MetaGdi::ColorRef(color));
}

void TEmfWriter::SetBkMode(int mode)
{
    SimpleRecord(EmrSetBkMode, static_cast<std::uint32_t>(mode));
}

void TEmfWriter::SetTextAlign(int align)
{
    SimpleRecord(EmrSetTextAlign, static_cast<std::uint32_t>(align));
}

void TEmfWriter::SetPolyFillMode(int mode)
{
    SimpleRecord(EmrSetPolyFillMode, static_cast<std::uint32_t>(mode));
}

// Writes the bounds of the points, their count, then each point as two 32-bit integers; an empty
// polygon gives a count of 0.
void TEmfWriter::PolyRecord(std::uint32_t type, const QPolygon& points)
{
    const qsizetype r = StartRecord(type);
    PutBounds(points.boundingRect());
    PutU32(out_, static_cast<std::uint32_t>(points.size()));
    for (const QPoint& p : points) {
        PutI32(out_, p.x());
        PutI32(out_, p.y());
    }
    EndRecord(r);
}

void TEmfWriter::Polyline(const QPolygon& points)
{
    PolyRecord(EmrPolyline, points);
}

void TEmfWriter::Polygon(const QPolygon& points)
{
    PolyRecord(EmrPolygon, points);
}

// The bounds are the union of all outlines, since uniting with the null QRect gives the other
// rectangle. Then come the polygon count, the total point count, one count per polygon and all
// points in order.
void TEmfWriter::PolyPolygon(const QList<QPolygon>& polygons)
{
    QRect bounds;
    std::uint32_t total = 0;
    for (const QPolygon& p : polygons) {
        bounds |= p.boundingRect();
        total += static_cast<std::uint32_t>(p.size());
    }
    const qsizetype r = StartRecord(EmrPolyPolygon);
    PutBounds(bounds);
    PutU32(out_, static_cast<std::uint32_t>(polygons.size()));
    PutU32(out_, total);
    for (const QPolygon& p : polygons)
        PutU32(out_, static_cast<std::uint32_t>(p.size()));
    for (const QPolygon& p : polygons) {
        for (const QPoint& q : p) {
            PutI32(out_, q.x());
            PutI32(out_, q.y());
        }
    }
    EndRecord(r);
}

// Unlike PutBounds, right and bottom are exclusive: QRect(16, 16, 32, 32) gives 16, 16, 48, 48.
void TEmfWriter::Rectangle(const QRect& box)
{
    const qsizetype r = StartRecord(EmrRectangle);
    PutI32(out_, box.left());
    PutI32(out_, box.top());
    PutI32(out_, box.left() + box.width());
    PutI32(out_, box.top() + box.height());
    EndRecord(r);
}

void TEmfWriter::Ellipse(const QRect& box)
{
    const qsizetype r = StartRecord(EmrEllipse);
    PutI32(out_, box.left());
    PutI32(out_, box.top());
    PutI32(out_, box.left() + box.width());
    PutI32(out_, box.top() + box.height());
    EndRecord(r);
}

// The record head, bounds, graphics mode and two scales take 36 bytes. The reference point, count,
// string offset, options, rectangle and advance offset bring it to 76, where the string starts.
void TEmfWriter::TextOut(QPoint at, const QString& text, const QVector<int>& advances)
{
    const qsizetype r = StartRecord(EmrExtTextOutW);
    // Bounds not computed.
    PutBounds(QRect(QPoint(0, 0), QPoint(-1, -1)));
    PutU32(out_, 1);  // GM_COMPATIBLE
    PutU32(out_, 0);  // exScale, eyScale (unused in GM_COMPATIBLE)
    PutU32(out_, 0);
    PutI32(out_, at.x());
    PutI32(out_, at.y());
    const auto chars = static_cast<std::uint32_t>(text.size());
    PutU32(out_, chars);
    const std::uint32_t offString = 76;
    // The advances follow the string on a 4-byte boundary: 5 characters take 10 bytes, rounded up
    // to 12, so offDx is 88.
    const std::uint32_t offDx = offString + ((chars * 2 + 3) / 4) * 4;
    PutU32(out_, offString);
    PutU32(out_, 0);  // options
    PutBounds(QRect(QPoint(0, 0), QPoint(-1, -1)));
    PutU32(out_, offDx);
    putUtf16(out_, text, static_cast<int>(chars));
    // r is the record start, so this padding ends exactly at offDx.
    while ((out_.size() - r) % 4 != 0)
        PutU8(out_, 0);
    for (std::uint32_t i = 0; i < chars; ++i)
        PutI32(out_, i < static_cast<std::uint32_t>(advances.size()) ? advances[i] : 0);
    EndRecord(r);
}
