#include "PylChart/TWmfWriter.h"

#include <algorithm>

#include "PylChart/MetafileBytes.h"

namespace {

enum : unsigned {
    MetaEof = 0x0000,
    MetaSetBkMode = 0x0102,
    MetaSetPolyFillMode = 0x0106,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaDeleteObject = 0x01F0,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaEllipse = 0x0418,
    MetaRectangle = 0x041B,
    MetaTextOut = 0x0521,
    MetaPolyPolygon = 0x0538,
};

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableSize = 22;

}  // namespace

qsizetype TWmfWriter::StartRecord(unsigned function)
{
    const qsizetype start = records_.size();
    PutU32(records_, 0);
    PutU16(records_, function);
    return start;
}

void TWmfWriter::EndRecord(qsizetype start)
{
    if ((records_.size() - start) % 2 != 0)
        PutU8(records_, 0);
    const auto words = static_cast<std::uint32_t>((records_.size() - start) / 2);
    PatchU32(records_, start, words);
    maxRecordWords_ = std::max(maxRecordWords_, words);
}

void TWmfWriter::Begin(QSize pixels, int dpi)
{
    pixels_ = pixels;
    dpi_ = dpi > 0 ? dpi : 96;
    const int largest = std::max({pixels.width(), pixels.height(), 1});
    scale_ = std::clamp(32767 / largest, 1, 4);
    // Units per inch is a 16-bit field.
    while (scale_ > 1 && dpi_ * scale_ > 65535)
        --scale_;
    records_.clear();
    maxRecordWords_ = 0;
    qsizetype r = StartRecord(MetaSetWindowOrg);
    PutI16(records_, 0);
    PutI16(records_, 0);
    EndRecord(r);
    r = StartRecord(MetaSetWindowExt);
    PutI16(records_, pixels.height() * scale_);
    PutI16(records_, pixels.width() * scale_);
    EndRecord(r);
}

QByteArray TWmfWriter::Finish()
{
    const qsizetype eof = StartRecord(MetaEof);
    EndRecord(eof);

    QByteArray file;
    PutU32(file, PlaceableKey);
    PutU16(file, 0);  // handle
    PutI16(file, 0);
    PutI16(file, 0);
    PutI16(file, pixels_.width() * scale_);
    PutI16(file, pixels_.height() * scale_);
    PutU16(file, static_cast<unsigned>(dpi_ * scale_));
    PutU32(file, 0);
    unsigned checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= static_cast<unsigned char>(file[i]) |
                    (static_cast<unsigned>(static_cast<unsigned char>(file[i + 1])) << 8);
    PutU16(file, checksum);

    PutU16(file, 1);  // memory metafile
    PutU16(file, 9);  // header words
    PutU16(file, 0x0300);
    PutU32(file, static_cast<std::uint32_t>(9 + records_.size() / 2));
    PutU16(file, static_cast<unsigned>(HandleTableSize()));
    PutU32(file, maxRecordWords_);
    PutU16(file, 0);
    file += records_;
    records_.clear();
    Q_ASSERT(file.size() > PlaceableSize);
    return file;
}

int TWmfWriter::CreatePen(const TMetaPen& pen)
{
    const qsizetype r = StartRecord(MetaCreatePenIndirect);
    // Only the style, end cap and join bits exist in a 16-bit pen.
    PutU16(records_, pen.style & 0xffff);
    PutI16(records_, std::clamp(pen.width, 0, 32767));
    PutI16(records_, 0);
    PutU32(records_, MetaGdi::ColorRef(pen.color));
    EndRecord(r);
    return AllocateHandle(0);
}

int TWmfWriter::CreateBrush(const TMetaBrush& brush)
{
    const qsizetype r = StartRecord(MetaCreateBrushIndirect);
    PutU16(records_, brush.style);
    PutU32(records_, MetaGdi::ColorRef(brush.color));
    PutU16(records_, brush.hatch);
    EndRecord(r);
    return AllocateHandle(0);
}

int TWmfWriter::CreateFont(const TMetaFont& font)
{
    const qsizetype r = StartRecord(MetaCreateFontIndirect);
    PutI16(records_, std::clamp(font.height, -32767, 32767));
    PutI16(records_, 0);
    PutI16(records_, font.escapement);
    PutI16(records_, font.escapement);
    PutI16(records_, font.weight);
    PutU8(records_, font.italic);
    PutU8(records_, font.underline);
    PutU8(records_, font.strikeOut);
    PutU8(records_, 1);  // DEFAULT_CHARSET
    PutU8(records_, 0);
    PutU8(records_, 0);
    PutU8(records_, 0);
    PutU8(records_, 0);
    const QByteArray face = font.face.toLatin1().left(31);
    records_.append(face);
    PutU8(records_, 0);
    EndRecord(r);
    return AllocateHandle(0);
}

void TWmfWriter::SelectObject(int handle)
{
    const qsizetype r = StartRecord(MetaSelectObject);
    PutU16(records_, static_cast<unsigned>(handle));
    EndRecord(r);
}

void TWmfWriter::DeleteObject(int handle)
{
    const qsizetype r = StartRecord(MetaDeleteObject);
    PutU16(records_, static_cast<unsigned>(handle));
    EndRecord(r);
    FreeHandle(handle);
}

void TWmfWriter::SetTextColor(QRgb color)
{
    const qsizetype r = StartRecord(MetaSetTextColor);
    PutU32(records_, MetaGdi::ColorRef(color));
    EndRecord(r);
}

void TWmfWriter::SetBkMode(int mode)
{
    const qsizetype r = StartRecord(MetaSetBkMode);
    PutU16(records_, static_cast<unsigned>(mode));
    EndRecord(r);
}

void TWmfWriter::SetTextAlign(int align)
{
    const qsizetype r = StartRecord(MetaSetTextAlign);
    PutU16(records_, static_cast<unsigned>(align));
    EndRecord(r);
}

void TWmfWriter::SetPolyFillMode(int mode)
{
    const qsizetype r = StartRecord(MetaSetPolyFillMode);
    PutU16(records_, static_cast<unsigned>(mode));
    EndRecord(r);
}

void TWmfWriter::PolyRecord(unsigned function, const QPolygon& points)
{
    const qsizetype r = StartRecord(function);
    PutI16(records_, static_cast<int>(points.size()));
    for (const QPoint& p : points) {
        PutI16(records_, p.x());
        PutI16(records_, p.y());
    }
    EndRecord(r);
}

void TWmfWriter::Polyline(const QPolygon& points)
{
    PolyRecord(MetaPolyline, points);
}

void TWmfWriter::Polygon(const QPolygon& points)
{
    PolyRecord(MetaPolygon, points);
}

void TWmfWriter::PolyPolygon(const QList<QPolygon>& polygons)
{
    const qsizetype r = StartRecord(MetaPolyPolygon);
    PutU16(records_, static_cast<unsigned>(polygons.size()));
    for (const QPolygon& p : polygons)
        PutU16(records_, static_cast<unsigned>(p.size()));
    for (const QPolygon& p : polygons) {
        for (const QPoint& q : p) {
            PutI16(records_, q.x());
            PutI16(records_, q.y());
        }
    }
    EndRecord(r);
}

void TWmfWriter::BoxRecord(unsigned function, const QRect& box)
{
    const qsizetype r = StartRecord(function);
    PutI16(records_, box.top() + box.height());
    PutI16(records_, box.left() + box.width());
    PutI16(records_, box.top());
    PutI16(records_, box.left());
    EndRecord(r);
}

void TWmfWriter::Rectangle(const QRect& box)
{
    BoxRecord(MetaRectangle, box);
}

void TWmfWriter::Ellipse(const QRect& box)
{
    BoxRecord(MetaEllipse, box);
}

void TWmfWriter::TextOut(QPoint at, const QString& text, const QVector<int>& /*advances*/)
{
    // A 16-bit metafile holds 8-bit text; characters outside Latin-1 become "?".
    QByteArray bytes = text.toLatin1();
    const qsizetype r = StartRecord(MetaTextOut);
    PutU16(records_, static_cast<unsigned>(bytes.size()));
    records_.append(bytes);
    if (bytes.size() % 2 != 0)
        PutU8(records_, 0);
    PutI16(records_, at.y());
    PutI16(records_, at.x());
    EndRecord(r);
}
