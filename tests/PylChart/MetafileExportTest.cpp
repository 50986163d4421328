/*
 * Tests the EMF and WMF writers by painting through TMetafilePaintDevice and parsing the resulting
 * bytes with a small reader of its own. emfRecords and wmfRecords split a file into records. The
 * check functions compare the header fields with the picture size and resolution and replay the
 * object table. The tests then pick single records by type with findRecord and read their fields
 * at fixed offsets. EMF coordinates are expected in sixteenths of a pixel; WMF ones use a scale
 * per pixel that keeps them within 16 bits. The last tests export a TFrameChart to files and check
 * the WMF file name rule.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <set>

#include "PylChart/ChartTestSupport.h"
#include "PylChart/MetafileExport.h"
#include "PylChart/TEmfWriter.h"
#include "PylChart/TMetafilePaintDevice.h"
#include "PylChart/TWmfWriter.h"

namespace {

// ---- An independent reader of the two formats (little-endian fields) ----

std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    // Assembles from the highest byte down, so bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
unsigned u16(const QByteArray& b, qsizetype at)
{
    // Low byte first: bytes 34 12 give 0x1234.
    return static_cast<unsigned char>(b[at]) |
           (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8);
}
int i32(const QByteArray& b, qsizetype at)
{
    // Reinterpreted as signed so negative coordinates come back negative; bytes FF FF FF FF give
    // -1.
    return static_cast<std::int32_t>(u32(b, at));
}
int i16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::int16_t>(u16(b, at));
}

struct Record {
    unsigned type;
    QByteArray body;  // the whole record, header included
};

// EMF: records of u32 type, u32 size; stops at a size that leaves the file.
std::vector<Record> emfRecords(const QByteArray& file)
{
    std::vector<Record> out;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = u32(file, at + 4);
        // Besides overrunning the file, a size under 8 or not a multiple of 4 ends the scan; a
        // size of 0 would otherwise never advance.
        if (size < 8 || size % 4 != 0 || at + size > file.size())
            break;
        out.push_back({u32(file, at), file.mid(at, size)});
        at += size;
    }
    return out;
}

// WMF after the 22-byte placeable header and the 18-byte standard header:
// records of u32 size in 16-bit words, u16 function.
std::vector<Record> wmfRecords(const QByteArray& file)
{
    std::vector<Record> out;
    qsizetype at = 22 + 18;
    while (at + 6 <= file.size()) {
        // The size field counts 16-bit words, so 3 words are the 6-byte minimum of size plus
        // function.
        const qsizetype size = static_cast<qsizetype>(u32(file, at)) * 2;
        if (size < 6 || at + size > file.size())
            break;
        out.push_back({u16(file, at + 4), file.mid(at, size)});
        at += size;
    }
    return out;
}

QString utf16At(const QByteArray& b, qsizetype at, int units)
{
    QString s;
    // One QChar per UTF-16 unit and no search for a terminator; the caller supplies the count.
    for (int i = 0; i < units; ++i)
        s.append(QChar(static_cast<char16_t>(u16(b, at + 2 * i))));
    return s;
}

// Points of an EMF POLYLINE (type 4) or a WMF POLYLINE (0x0325).
QPolygon emfPoints(const Record& r)
{
    QPolygon p;
    // After type, size and the 16-byte bounds comes the count at 24, then 32-bit x, y pairs from
    // 28.
    const int n = static_cast<int>(u32(r.body, 24));
    for (int i = 0; i < n; ++i)
        p.append(QPoint(i32(r.body, 28 + 8 * i), i32(r.body, 32 + 8 * i)));
    return p;
}
QPolygon wmfPoints(const Record& r)
{
    QPolygon p;
    // After the 4-byte size and 2-byte function comes the 16-bit count at 6, then 16-bit x, y
    // pairs from 8.
    const int n = i16(r.body, 6);
    for (int i = 0; i < n; ++i)
        p.append(QPoint(i16(r.body, 8 + 4 * i), i16(r.body, 10 + 4 * i)));
    return p;
}

// Follows the object table: every selected or deleted handle must have been
// created and not yet deleted; created objects take the lowest free slot in
// WMF, and EMF handles stay below the header's handle count.
struct ObjectCheck {
    bool ok = true;
    std::string problem;
    int highest = -1;
};

ObjectCheck checkEmfObjects(const std::vector<Record>& records, unsigned handleCount)
{
    ObjectCheck c;
    std::set<unsigned> live;
    for (const Record& r : records) {
        // Types 95 (extended pen), 39 (brush), 82 (font) and 38 (pen) create objects, 37 selects
        // and 40 deletes; all carry the handle at offset 8.
        const bool creates = r.type == 95 || r.type == 39 || r.type == 82 || r.type == 38;
        if (!creates && r.type != 37 && r.type != 40)
            continue;
        const unsigned h = u32(r.body, 8);
        if (creates) {
            // Handle 0, handles at or above the header's count, and a second creation of a live
            // handle are all refused.
            if (live.count(h) || h == 0 || h >= handleCount) {
                c.ok = false;
                c.problem = "bad created handle " + std::to_string(h);
            }
            live.insert(h);
            c.highest = std::max(c.highest, static_cast<int>(h));
        } else if (!(h & 0x80000000u) && !live.count(h)) {
            c.ok = false;
            c.problem = "unknown handle " + std::to_string(h);
        } else if (r.type == 40) {
            // Only a delete frees a handle; a select leaves it live.
            live.erase(h);
        }
    }
    return c;
}

ObjectCheck checkWmfObjects(const std::vector<Record>& records, unsigned objectCount)
{
    ObjectCheck c;
    // One slot per object the header announces; true marks a slot in use.
    std::vector<bool> table(objectCount, false);
    for (const Record& r : records) {
        if (r.type == 0x02FA || r.type == 0x02FC || r.type == 0x02FB) {
            // A new object takes the lowest free slot, because WMF records carry no handle on
            // creation and later records name objects by slot index.
            auto free = std::find(table.begin(), table.end(), false);
            if (free == table.end()) {
                c.ok = false;
                c.problem = "object table full";
                continue;
            }
            *free = true;
        } else if (r.type == 0x012D || r.type == 0x01F0) {
            // Select (0x012D) and delete (0x01F0) carry the slot index at offset 6.
            const unsigned h = u16(r.body, 6);
            if (h >= table.size() || !table[h]) {
                c.ok = false;
                c.problem = "unknown object " + std::to_string(h);
            } else if (r.type == 0x01F0) {
                table[h] = false;
            }
        }
    }
    return c;
}

// ---- Structure of the two files ----

void checkEmfStructure(const QByteArray& file, QSize pixels, int dpi)
{
    // At least the 108-byte header and the 20-byte end-of-file record.
    ASSERT_GE(file.size(), 108 + 20);
    const auto records = emfRecords(file);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().type, 1u);
    // Header fields after the 8-byte record head: bounds at 8, frame at 24, then signature,
    // version, total bytes, record count and the 16-bit handle count at 40 to 56.
    EXPECT_EQ(u32(file, 40), 0x464D4520u) << "signature";
    EXPECT_EQ(u32(file, 44), 0x10000u) << "version";
    EXPECT_EQ(u32(file, 48), static_cast<std::uint32_t>(file.size())) << "bytes";
    EXPECT_EQ(u32(file, 52), records.size()) << "record count";
    qsizetype sum = 0;
    for (const Record& r : records)
        sum += r.body.size();
    EXPECT_EQ(sum, file.size()) << "record sizes";
    // Inclusive bounds in logical units (16 per pixel), frame in 0.01 mm.
    EXPECT_EQ(i32(file, 16), pixels.width() * 16 - 1);
    EXPECT_EQ(i32(file, 20), pixels.height() * 16 - 1);
    // 200 px at 96 dpi give 200 * 2540 / 96 ≈ 5291.7 hundredths of a millimetre, so the tolerance
    // allows for rounding.
    EXPECT_NEAR(i32(file, 32), pixels.width() * 2540.0 / dpi, 1.5);
    EXPECT_NEAR(i32(file, 36), pixels.height() * 2540.0 / dpi, 1.5);
    // Reference device at 16 times the resolution: 16 units per pixel.
    EXPECT_EQ(i32(file, 72), pixels.width() * 16);
    EXPECT_EQ(i32(file, 76), pixels.height() * 16);
    // Device size in millimetres at 80 and in micrometres at 100, both derived from width and dpi.
    EXPECT_NEAR(i32(file, 80), pixels.width() * 25.4 / dpi, 0.5);
    EXPECT_NEAR(i32(file, 100), pixels.width() * 25400.0 / dpi, 0.5);
    // Description length in UTF-16 units at 60, its offset from the file start at 64.
    const unsigned descriptionUnits = u32(file, 60);
    EXPECT_EQ(utf16At(file, u32(file, 64), static_cast<int>(descriptionUnits)),
              QString::fromUtf16(u"Azimara\0Azimara\0\0", 17));
    const Record& eof = records.back();
    // The last record must be EOF (14) of 20 bytes, whose final field repeats its own size.
    EXPECT_EQ(eof.type, 14u);
    EXPECT_EQ(eof.body.size(), 20);
    EXPECT_EQ(u32(eof.body, 16), 20u);
    const ObjectCheck objects = checkEmfObjects(records, u16(file, 56));
    EXPECT_TRUE(objects.ok) << objects.problem;
}

void checkWmfStructure(const QByteArray& file, QSize pixels, int dpi, int scale)
{
    ASSERT_GE(file.size(), 22 + 18 + 6);
    EXPECT_EQ(u32(file, 0), 0x9AC6CDD7u) << "placeable key";
    unsigned checksum = 0;
    // The checksum is the XOR of the first ten 16-bit words, from the key to the reserved field.
    for (int i = 0; i < 10; ++i)
        checksum ^= u16(file, 2 * i);
    EXPECT_EQ(u16(file, 20), checksum) << "checksum";
    // Bounding box: left and top 0, right and bottom the picture size times the scale, e.g. 200 *
    // 4 = 800.
    EXPECT_EQ(i16(file, 6), 0);
    EXPECT_EQ(i16(file, 8), 0);
    EXPECT_EQ(i16(file, 10), pixels.width() * scale);
    EXPECT_EQ(i16(file, 12), pixels.height() * scale);
    // 96 dpi at scale 4 gives 384 units per inch.
    EXPECT_EQ(u16(file, 14), static_cast<unsigned>(dpi * scale)) << "units per inch";
    // Standard header.
    EXPECT_EQ(u16(file, 22), 1u);
    EXPECT_EQ(u16(file, 24), 9u);
    EXPECT_EQ(u16(file, 26), 0x0300u);
    // The size at 28 counts words from the standard header on, so adding the 22 placeable bytes
    // must give the file length.
    EXPECT_EQ(u32(file, 28) * 2 + 22, static_cast<std::uint32_t>(file.size())) << "size";
    const auto records = wmfRecords(file);
    ASSERT_FALSE(records.empty());
    qsizetype sum = 22 + 18;
    std::uint32_t largest = 0;
    for (const Record& r : records) {
        sum += r.body.size();
        largest = std::max(largest, static_cast<std::uint32_t>(r.body.size() / 2));
    }
    EXPECT_EQ(sum, file.size()) << "record sizes";
    // The largest record size in words, as the reader measured it, must match offset 34.
    EXPECT_EQ(u32(file, 34), largest) << "largest record";
    // A closing record of function 0 and 6 bytes ends the file.
    EXPECT_EQ(records.back().type, 0u);
    EXPECT_EQ(records.back().body.size(), 6);
    const ObjectCheck objects = checkWmfObjects(records, u16(file, 32));
    EXPECT_TRUE(objects.ok) << objects.problem;
}

// Draws through the metafile device and returns the file.
template <class Draw>
QByteArray paintMetafile(TMetafileWriter& writer, QSize size, int dpi, Draw draw)
{
    TMetafilePaintDevice device(writer, size, dpi);
    {
        QPainter p(&device);
        draw(p);
    }
    return device.Data();
}

// A red line from (10, 20) to (110, 70), a blue filled rectangle, a circle,
// a pie (a path with curves) and the text "Wind rose" at (30, 90), then
// "Axis" turned a quarter anticlockwise.
void drawScene(QPainter& p)
{
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(10, 20, 110, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(QRect(5, 5, 20, 10));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(50, 50, 40, 40));
    p.setBrush(QColor(0, 128, 0));
    // Qt angles are in sixteenths of a degree: this is a quarter pie from 0 to 90 degrees.
    p.drawPie(QRectF(100, 10, 60, 60), 0, 90 * 16);
    p.setFont(QFont("DejaVu Sans", 12));
    p.drawText(QPointF(30, 90), "Wind rose");
    p.save();
    p.translate(20, 100);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), "Axis");
    p.restore();
}

const Record* findRecord(const std::vector<Record>& records, unsigned type, int nth = 0)
{
    for (const Record& r : records)
        if (r.type == type && nth-- == 0)
            return &r;
    return nullptr;
}

TEST(EmfWriting, SceneRecordsHoldTheDrawingIn16thsOfAPixel)
{
    TEmfWriter writer;
    const QByteArray file = paintMetafile(writer, QSize(200, 120), 96, drawScene);
    checkEmfStructure(file, QSize(200, 120), 96);
    const auto records = emfRecords(file);

    // The line: polyline (10, 20)-(110, 70) times 16, drawn with a red pen
    // of 2 px = 32 units created as an extended geometric pen.
    const Record* line = findRecord(records, 4);
    ASSERT_NE(line, nullptr);
    // (10, 20) and (110, 70) times 16 give (160, 320) and (1760, 1120).
    EXPECT_EQ(emfPoints(*line), QPolygon({QPoint(160, 320), QPoint(1760, 1120)}));
    const Record* pen = findRecord(records, 95);
    ASSERT_NE(pen, nullptr);
    // The pen record holds style at 28, width at 32 and colour at 40; COLORREF keeps red in the
    // low byte.
    EXPECT_EQ(u32(pen->body, 32), 32u) << "pen width";
    EXPECT_EQ(u32(pen->body, 40), 0x0000FFu) << "red as COLORREF";

    // Rectangle 5,5 .. 25,15 and the circle's box 50,50 .. 90,90 (times 16).
    const Record* rect = findRecord(records, 43);
    ASSERT_NE(rect, nullptr);
    // Bounds at 8 to 20: (5, 5) and (25, 15) times 16.
    EXPECT_EQ(QRect(QPoint(i32(rect->body, 8), i32(rect->body, 12)),
                    QPoint(i32(rect->body, 16), i32(rect->body, 20))),
              QRect(QPoint(80, 80), QPoint(400, 240)));
    const Record* ellipse = findRecord(records, 42);
    ASSERT_NE(ellipse, nullptr);
    // Left 50 * 16 = 800 and bottom 90 * 16 = 1440.
    EXPECT_EQ(i32(ellipse->body, 8), 800);
    EXPECT_EQ(i32(ellipse->body, 20), 1440);

    // The pie is flattened to a polygon that stays inside its box and
    // starts and ends at the centre (130, 40).
    const Record* pie = findRecord(records, 3);
    ASSERT_NE(pie, nullptr);
    const QPolygon piePoints = emfPoints(*pie);
    EXPECT_GT(piePoints.size(), 5);
    // The centre (130, 40) times 16 is (2080, 640).
    EXPECT_EQ(piePoints.first(), QPoint(2080, 640));
    // The box (100, 10) of size 60 is 1600, 160 and 960 units; 961 lets the far edge count as
    // inside.
    EXPECT_TRUE(QRect(1600, 160, 961, 961).contains(piePoints.boundingRect()));

    // Text: the string, its reference point on the baseline, advances that
    // add up to the width of the text at 12 pt on 96 dpi (16 px em).
    const Record* text = findRecord(records, 84);
    ASSERT_NE(text, nullptr);
    // Text record: reference point at 36 and 40, character count at 44, string offset at 48,
    // offset of the advances at 72.
    const int chars = static_cast<int>(u32(text->body, 44));
    EXPECT_EQ(utf16At(text->body, u32(text->body, 48), chars), "Wind rose");
    // 30 * 16 = 480 and 90 * 16 = 1440.
    EXPECT_EQ(i32(text->body, 36), 480);
    EXPECT_EQ(i32(text->body, 40), 1440);
    int advance = 0;
    for (int i = 0; i < chars; ++i)
        advance += i32(text->body, u32(text->body, 72) + 4 * i);
    // 12 pt at 96 dpi is 16 px; advances are compared in units with one pixel of tolerance.
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    EXPECT_NEAR(advance, QFontMetricsF(font).horizontalAdvance("Wind rose") * 16, 16);
    const Record* font1 = findRecord(records, 82);
    ASSERT_NE(font1, nullptr);
    // LOGFONT after the handle: height at 12, negative for an em height; escapement at 20 in
    // tenths of a degree; face name at 40.
    EXPECT_EQ(i32(font1->body, 12), -16 * 16) << "em height";
    EXPECT_EQ(i32(font1->body, 20), 0) << "escapement";
    EXPECT_EQ(utf16At(font1->body, 40, 11), "DejaVu Sans");

    // The turned text gets a second font with an escapement of 90 degrees
    // and its reference point at (20, 100).
    const Record* font2 = findRecord(records, 82, 1);
    ASSERT_NE(font2, nullptr);
    // 900 tenths of a degree is the quarter turn.
    EXPECT_EQ(i32(font2->body, 20), 900);
    const Record* turned = findRecord(records, 84, 1);
    ASSERT_NE(turned, nullptr);
    // (20, 100) times 16 is (320, 1600).
    EXPECT_EQ(i32(turned->body, 36), 320);
    EXPECT_EQ(i32(turned->body, 40), 1600);

    // Text colour black, transparent background, baseline alignment.
    const Record* color = findRecord(records, 24);
    ASSERT_NE(color, nullptr);
    // Type 24 sets the text colour, 18 the background mode (1, transparent), 22 the text alignment
    // (24, baseline).
    EXPECT_EQ(u32(color->body, 8), 0u);
    ASSERT_NE(findRecord(records, 18), nullptr);
    EXPECT_EQ(u32(findRecord(records, 18)->body, 8), 1u);
    EXPECT_EQ(u32(findRecord(records, 22)->body, 8), 24u);
}

TEST(WmfWriting, SceneRecordsHoldTheDrawingInQuartersOfAPixel)
{
    TWmfWriter writer;
    const QByteArray file = paintMetafile(writer, QSize(200, 120), 96, drawScene);
    checkWmfStructure(file, QSize(200, 120), 96, 4);
    const auto records = wmfRecords(file);

    // Window origin 0,0 and extent 800 x 480 (y first).
    const Record* ext = findRecord(records, 0x020C);
    ASSERT_NE(ext, nullptr);
    // SetWindowExt stores y first: 120 * 4 = 480, then 200 * 4 = 800.
    EXPECT_EQ(i16(ext->body, 6), 480);
    EXPECT_EQ(i16(ext->body, 8), 800);

    const Record* line = findRecord(records, 0x0325);
    ASSERT_NE(line, nullptr);
    // (10, 20) and (110, 70) times 4.
    EXPECT_EQ(wmfPoints(*line), QPolygon({QPoint(40, 80), QPoint(440, 280)}));
    const Record* pen = findRecord(records, 0x02FA);
    ASSERT_NE(pen, nullptr);
    // The pen holds style at 6, width at 8 and colour at 12; 2 px times 4 is 8.
    EXPECT_EQ(i16(pen->body, 8), 8) << "pen width";
    EXPECT_EQ(u32(pen->body, 12), 0x0000FFu);

    // Rectangle and ellipse: bottom, right, top, left.
    const Record* rect = findRecord(records, 0x041B);
    ASSERT_NE(rect, nullptr);
    // 15 * 4 = 60, 25 * 4 = 100, 5 * 4 = 20, 5 * 4 = 20.
    EXPECT_EQ(i16(rect->body, 6), 60);
    EXPECT_EQ(i16(rect->body, 8), 100);
    EXPECT_EQ(i16(rect->body, 10), 20);
    EXPECT_EQ(i16(rect->body, 12), 20);
    // Ellipse (0x0418) and polygon (0x0324), the latter for the flattened pie.
    ASSERT_NE(findRecord(records, 0x0418), nullptr);
    ASSERT_NE(findRecord(records, 0x0324), nullptr);

    // TextOut: length, 8-bit string, y, x.
    const Record* text = findRecord(records, 0x0521);
    ASSERT_NE(text, nullptr);
    const int length = i16(text->body, 6);
    EXPECT_EQ(text->body.mid(8, length), "Wind rose");
    // The string is padded to whole words: 9 characters take 10 bytes, so y lies at 18; y = 90 * 4
    // = 360 and x = 30 * 4 = 120.
    const int after = 8 + (length + 1) / 2 * 2;
    EXPECT_EQ(i16(text->body, after), 360);
    EXPECT_EQ(i16(text->body, after + 2), 120);
    const Record* font = findRecord(records, 0x02FB);
    ASSERT_NE(font, nullptr);
    // 16 px times 4, negative for an em height.
    EXPECT_EQ(i16(font->body, 6), -64) << "em height";
    // The face name starts at 24, after five 16-bit fields from offset 6 and eight single bytes.
    EXPECT_EQ(font->body.mid(24, 11), "DejaVu Sans");
    const Record* turnedFont = findRecord(records, 0x02FB, 1);
    ASSERT_NE(turnedFont, nullptr);
    // Escapement at 10, in tenths of a degree.
    EXPECT_EQ(i16(turnedFont->body, 10), 900);
}

// Large pictures lower the WMF scale so that coordinates fit 16 bits; a
// higher resolution shows in the units per inch.
TEST(WmfWriting, ScaleKeepsCoordinatesWithin16Bits)
{
    struct Case {
        QSize size;
        int dpi;
        int scale;
    };
    // 10000 px at scale 4 would be 40000, beyond 32767, while scale 3 gives 30000; 20000 px fit
    // only at scale 1.
    const Case cases[] = {{{400, 400}, 96, 4}, {{10000, 300}, 96, 3}, {{20000, 100}, 96, 1}};
    for (const Case& c : cases) {
        TWmfWriter writer;
        const QByteArray file = paintMetafile(writer, c.size, c.dpi, [&](QPainter& p) {
            p.drawLine(QPoint(0, 0), QPoint(c.size.width() - 1, 0));
        });
        EXPECT_EQ(writer.UnitsPerPixel(), c.scale) << c.size.width();
        checkWmfStructure(file, c.size, c.dpi, c.scale);
        const std::vector<Record> records = wmfRecords(file);
        const Record* line = findRecord(records, 0x0325);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(wmfPoints(*line).last().x(), (c.size.width() - 1) * c.scale);
    }
}

// Each change of pen or brush creates a new object, selects it and deletes
// the one before; an unchanged pen is not created again.
TEST(MetafileObjects, ObjectsAreReplacedNotPiledUp)
{
    TEmfWriter emf;
    TWmfWriter wmf;
    for (TMetafileWriter* writer :
         {static_cast<TMetafileWriter*>(&emf), static_cast<TMetafileWriter*>(&wmf)}) {
        const QByteArray file = paintMetafile(*writer, QSize(100, 100), 96, [](QPainter& p) {
            for (int i = 0; i < 20; ++i) {
                // Pen and brush change on every pass; the second rectangle of a pass reuses both.
                p.setPen(QColor(i * 10, 0, 0));
                p.setBrush(QColor(0, i * 10, 0));
                p.drawRect(i, i, 10, 10);
                p.drawRect(i, i, 5, 5);  // same pen and brush
            }
        });
        const bool isEmf = writer == &emf;
        const auto records = isEmf ? emfRecords(file) : wmfRecords(file);
        const unsigned createPen = isEmf ? 95 : 0x02FA;
        const unsigned deleteObject = isEmf ? 40 : 0x01F0;
        const auto count = [&](unsigned type) {
            return std::count_if(records.begin(), records.end(),
                                 [type](const Record& r) { return r.type == type; });
        };
        EXPECT_EQ(count(createPen), 20) << isEmf;
        // 20 pens and 20 brushes are created; each but the first of its kind deletes the one it
        // replaces: 40 - 2 = 38.
        EXPECT_EQ(count(deleteObject), 38) << isEmf;
        if (isEmf) {
            checkEmfStructure(file, QSize(100, 100), 96);
            // With objects replaced, the handle and object tables stay this small.
            EXPECT_LE(u16(file, 56), 5u) << "handle table";
        } else {
            checkWmfStructure(file, QSize(100, 100), 96, 4);
            EXPECT_LE(u16(file, 32), 4u) << "object table";
        }
    }
}

// Dashed pens, hatched brushes and an open path with a brush: the fill is
// a polygon without outline and the open outline a polyline apart.
TEST(MetafileObjects, PenStylesHatchesAndOpenPaths)
{
    TEmfWriter writer;
    const QByteArray file = paintMetafile(writer, QSize(100, 100), 96, [](QPainter& p) {
        // Width 0 gives a cosmetic pen, recorded as one pixel (16 units).
        p.setPen(QPen(Qt::blue, 0, Qt::DashLine));
        p.setBrush(QBrush(Qt::red, Qt::DiagCrossPattern));
        QPainterPath open;
        open.moveTo(10, 10);
        open.lineTo(90, 10);
        open.lineTo(90, 90);
        p.drawPath(open);
    });
    checkEmfStructure(file, QSize(100, 100), 96);
    const auto records = emfRecords(file);
    const Record* brush = findRecord(records, 39);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(u32(brush->body, 12), 2u) << "hatched";
    EXPECT_EQ(u32(brush->body, 20), 5u) << "diagonal cross";
    // The null pen for the outline-free fill is created before the dashed pen.
    const Record* nullPen = findRecord(records, 95, 0);
    const Record* dashPen = findRecord(records, 95, 1);
    ASSERT_NE(nullPen, nullptr);
    ASSERT_NE(dashPen, nullptr);
    EXPECT_EQ(u32(nullPen->body, 28) & 0xff, 5u) << "null pen for the fill";
    EXPECT_EQ(u32(dashPen->body, 28) & 0xff, 1u) << "dash";
    EXPECT_EQ(u32(dashPen->body, 32), 16u) << "cosmetic pen: one pixel";
    const Record* fill = findRecord(records, 3);
    const Record* outline = findRecord(records, 4);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(outline, nullptr);
    // Pointers into the same vector compare by position, so the fill polygon precedes the outline
    // polyline in the file.
    EXPECT_LT(fill, outline);
    // The open outline keeps its three points and is not closed back to the start.
    EXPECT_EQ(emfPoints(*outline).size(), 3);
}

// ---- The chart's export ----

class MetafileExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        chart.SetAxesColor(PylColors::Red);
        chart.SetBackgroundColor(PylColors::Silver);
        chart.SetTitle("Wind rose");
        chart.SetShowMainTitle(true);
        chart.SetXLabels({"a", "b", "c"});
        chart.SetYLabels({"0", "1"});
        // The exports are expected at this 320 by 240 size.
        chart.Resize(320, 240);
        chart.SetDrawingEnabled(true);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TFrameChart chart;
};

TEST_F(MetafileExport, EmfHoldsTheBackgroundAndTheTitle)
{
    chart.ExportToFile(path("graph.emf"), PylExportEmf);
    const QByteArray file = read(path("graph.emf"));
    checkEmfStructure(file, QSize(320, 240), 96);
    const auto records = emfRecords(file);
    // The background: a silver brush filling the whole picture.
    const Record* brush = findRecord(records, 39);
    ASSERT_NE(brush, nullptr);
    // Silver has equal channels, so its COLORREF needs no byte swapping.
    EXPECT_EQ(u32(brush->body, 16), 0xC0C0C0u);
    const Record* background = findRecord(records, 43);
    ASSERT_NE(background, nullptr);
    // The fill reaches 320 * 16 and 240 * 16, the full picture.
    EXPECT_EQ(i32(background->body, 16), 320 * 16);
    EXPECT_EQ(i32(background->body, 20), 240 * 16);
    bool title = false;
    // Any text record holding the title string satisfies the check.
    for (const Record& r : records)
        if (r.type == 84)
            title = title || utf16At(r.body, u32(r.body, 48), static_cast<int>(u32(r.body, 44))) ==
                                 "Wind rose";
    EXPECT_TRUE(title);
}

TEST_F(MetafileExport, WmfTakesTheWmfExtensionAndHoldsTheTitle)
{
    // Asked for WMF under a .emf name, the export writes graph.wmf and no .emf file.
    chart.ExportToFile(path("graph.emf"), PylExportWmf);
    EXPECT_FALSE(QFile::exists(path("graph.emf")));
    const QByteArray file = read(path("graph.wmf"));
    checkWmfStructure(file, QSize(320, 240), 96, 4);
    bool title = false;
    for (const Record& r : wmfRecords(file))
        if (r.type == 0x0521)
            title = title || r.body.mid(8, i16(r.body, 6)) == "Wind rose";
    EXPECT_TRUE(title);
}

TEST_F(MetafileExport, UnwritableFilesRaise)
{
    // A path under a missing directory raises EPylChartExport for both formats.
    for (int kind : {PylExportEmf, PylExportWmf})
        EXPECT_THROW(chart.ExportToFile(path("missing/dir/g.emf"), kind), EPylChartExport) << kind;
}

TEST(MetafileFileName, ExtensionIsReplacedByWmf)
{
    // Only a dot in the file name itself starts an extension; any extension, in any case and even
    // .wmf, becomes a lowercase .wmf, and a name without one gets .wmf appended.
    const std::pair<QString, QString> cases[] = {
        {"graph.emf", "graph.wmf"},
        {"/tmp/graph.EMF", "/tmp/graph.wmf"},
        {"graph", "graph.wmf"},
        {"a.b.c", "a.b.wmf"},
        {"/tmp/dir.x/graph", "/tmp/dir.x/graph.wmf"},
        {"graph.wmf", "graph.wmf"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(PylWmfFileName(in), want) << in.toStdString();
}

}  // namespace
