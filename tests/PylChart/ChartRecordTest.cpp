/*
 * Checks the binary record TPylBaseChart writes with SaveToStream and reads with LoadFromStream
 * against a layout spelt out byte by byte with an independent builder. configure sets values that
 * differ from the defaults, and expectedRecord lists the bytes those settings must give, with or
 * without the data block and with the rows of each desktop version. The tests go both ways: write
 * and match, read and write again unchanged, read without data, read older versions through
 * TVersionFileStream, and read truncated records. The field order in expectedRecord is the
 * contract; changing the writer without it fails WrittenByteForByte.
 */
#include <gtest/gtest.h>
#include <QBuffer>
#include <QTemporaryDir>
#include <cstring>

#include "PylChart/ChartTestSupport.h"
#include "model/ModelErrors.h"
#include "shell/core/TVersionFileStream.h"

namespace {

// A little-endian byte builder written independently of the stream helpers.
class Bytes {
public:
    // Writes the lowest byte first; the cast to quint32 makes negative values shift as their two's
    // complement bits, so i32(-1) gives FF FF FF FF and i32(0x0102) gives 02 01 00 00.
    Bytes& i32(qint32 v)
    {
        for (int k = 0; k < 4; ++k)
            b.append(char((quint32(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    Bytes& u8(int v)
    {
        b.append(char(v));
        return *this;
    }
    // memcpy copies the IEEE 754 bits without pointer aliasing; they are then written lowest byte
    // first like i32.
    Bytes& f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        for (int k = 0; k < 8; ++k)
            b.append(char((bits >> (8 * k)) & 0xFF));
        return *this;
    }
    // The length prefix counts UTF-8 bytes, not characters: the title below has 13 characters but
    // 14 bytes, since its Ü takes two.
    Bytes& str(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        i32(qint32(utf8.size()));
        b.append(utf8);
        return *this;
    }
    Bytes& list(const QStringList& l)
    {
        i32(qint32(l.size()));
        for (const QString& s : l)
            str(s);
        return *this;
    }
    // Face, size and a style byte; the title's bold italic font is written with style 3, and the
    // read test checks it comes back bold and italic.
    Bytes& font(const QString& face, int size, int style) { return str(face).i32(size).u8(style); }
    QByteArray b;
};

// The non-ASCII letter makes the string's byte length differ from its character count.
const QString title = QStringLiteral("Wind \u00dc & rain");

// Settings that differ from the defaults wherever the record can show it.
void configure(TPylBaseChart& c)
{
    const QStringList names = {"a", "b"};
    // These arrays appear in the record as Z count 0, Y count 1, X count 2 and two series codes;
    // the names become the fourth string list.
    c.SetData({1.5, 2}, {3}, {}, {0, 1}, &names, 0, 2);
    c.SetXMax(360);
    c.SetYMax(10);
    c.SetYMin(-1);
    c.SetSeriesCountField(2);
    c.SetXLabelCount(4);
    c.SetYLabelCount(3);
    c.SetXAxisTitle("Classes");
    c.SetYAxisTitle("Frequency");
    c.SetTitle(title);
    c.SetLegendTitle("Sites");
    c.SetFileName("/tmp/g.png");
    c.SetAxesColor(PylColors::Red);
    c.SetGridBackgroundColor(PylColors::Silver);
    c.SetLegendBoxStyle(pylboxDropShadow);
    c.SetTitleBoxStyle(pylboxDouble);
    c.SetAxesWidth(2);
    c.SetGridWidth(1);
    c.SetPatternedBars(true);
    c.SetOutlineSymbols(true);
    c.SetXLabels({"N", "E", "S", "W"});
    c.SetSeriesColor(18, PylColors::Teal);
    QFont bold = c.TitleFont();
    bold.setBold(true);
    bold.setItalic(true);
    c.SetTitleFont(bold);
    c.SetXLabelsBetweenTicks(true);
    c.SetUseAPIHatching(true);
    c.SetLegendPos(3);
    c.SetDrawGrid(true);
    c.SetShowMainTitle(true);
    c.SetShowXTitle(true);
    c.SetShowLegendTitle(true);
    c.SetGraphName("Rose 1");
    c.SetStoredSeriesCount(2);
    c.SetXAutoScale(false);
    c.SetYAutoScale(false);
}

// The record of `configure`, built field by field from the layout.
QByteArray expectedRecord(bool withData, int version)
{
    Bytes r;
    // The data block comes first and only when data is saved; without it the record starts at the
    // label counts.
    if (withData) {
        r.i32(0);                                         // ZData
        r.i32(1).f64(3);                                  // YData
        r.i32(2).f64(1.5).f64(2);                         // XData
        r.i32(2).i32(0).i32(1);                           // SeriesCodes
        r.f64(360).f64(10).f64(0).f64(0).f64(-1).f64(0);  // XMax YMax - XMin YMin -
        // Z has no values, so its maximum is written as -3.4e38 and its minimum below as 3.4e38,
        // while X and Y use the real extremes 2, 3 and 1.5, 3.
        r.f64(2).f64(3).f64(-3.4e38);                     // data maxima X Y Z
        r.f64(1.5).f64(3).f64(3.4e38);                    // data minima X Y Z
        r.i32(2).i32(2);                                  // SelectedGroup, SeriesCount
    }
    r.i32(4).i32(3).i32(0);
    r.str("Classes").str("Frequency").str("").str(title).str("Sites").str("/tmp/g.png");
    r.i32(0x0000FF).i32(0).i32(0xFFFFFF).i32(0xFFFFFF).i32(0xC0C0C0).i32(0xFFFFFF).i32(0xFF0000);
    r.u8(3).u8(2).u8(0).u8(1);
    r.i32(2).i32(1);
    r.u8(1).u8(0).u8(1);
    r.list({"N", "E", "S", "W"}).list({}).list({}).list({"a", "b"}).list({});
    const qint32 colors[] = {0xFF0000, 0x0000FF, 0x00FFFF, 0xFF00FF, 0xC0C0C0, 0x00FF00, 0x808080,
                             0xFFFF00, 0x808080, 0x000000, 0x000080, 0x008000, 0xFFFFFF, 0x008080,
                             0x800000, 0x800080, 0x808000, 0xC0C0C0, 0x808000};
    // Each table carries its own count: 19 colours, then 18 integers of which the first eight are
    // 0 to 7 and the rest 0.
    r.i32(19);
    for (qint32 c : colors)
        r.i32(c);
    r.i32(18);
    for (int i = 0; i < 18; ++i)
        r.i32(i < 8 ? i : 0);
    r.font("Arial", 6, 0).font("Arial", 6, 0).font("Arial", 24, 3).font("Arial", 16, 0);
    r.font("Arial", 8, 0);
    r.u8(1).u8(0).u8(1).u8(3).u8(1);
    // Version 1 adds five flags and the graph name; version 2 adds the stored series count and the
    // two auto-scale flags, written 0 since configure turns both off. Version 3 adds no rows here.
    if (version >= 1)
        r.u8(1).u8(1).u8(0).u8(0).u8(1).str("Rose 1");
    if (version >= 2)
        r.i32(2).u8(0).u8(0);
    return r.b;
}

// A fresh in-memory block holds nothing but the record, so it can be compared whole.
QByteArray save(const TPylBaseChart& chart, bool withData)
{
    QByteArray block;
    QDataStream s(&block, QIODevice::WriteOnly);
    chart.SaveToStream(s, withData);
    return block;
}

TEST(ChartRecord, WrittenByteForByte)
{
    TFrameChart chart;
    configure(chart);
    EXPECT_EQ(save(chart, true), expectedRecord(true, 3));
    EXPECT_EQ(save(chart, false), expectedRecord(false, 3));
}

TEST(ChartRecord, ReadBackAndWrittenAgainUnchanged)
{
    const QByteArray block = expectedRecord(true, 3);
    TFrameChart chart;
    QDataStream s(block);
    chart.LoadFromStream(s, true);
    // atEnd shows the reader consumed every byte, no more and no fewer.
    EXPECT_TRUE(s.atEnd());
    EXPECT_EQ(chart.Title(), title);
    EXPECT_TRUE(chart.TitleFont().bold());
    EXPECT_TRUE(chart.TitleFont().italic());
    EXPECT_EQ(chart.LegendBoxStyle(), pylboxDropShadow);
    EXPECT_EQ(chart.XData(), TPylDynArrayDouble({1.5, 2}));
    EXPECT_EQ(chart.ZDataMax(), -3.4e38);
    EXPECT_EQ(chart.GraphName(), "Rose 1");
    EXPECT_FALSE(chart.YAutoScale());
    // Writing the loaded chart again must give back the input exactly.
    EXPECT_EQ(save(chart, true), block);
}

TEST(ChartRecord, WithoutDataLeavesTheDataInMemory)
{
    TFrameChart chart;
    chart.SetData({7, 8, 9}, {}, {}, {}, nullptr, 0, 0);
    chart.SetXMax(5);
    const QByteArray block = expectedRecord(false, 3);
    QDataStream s(block);
    // Without data the reader starts at the label counts, so the data and XMax set above stay.
    chart.LoadFromStream(s, false);
    EXPECT_TRUE(s.atEnd());
    EXPECT_EQ(chart.XData(), TPylDynArrayDouble({7, 8, 9}));
    EXPECT_EQ(chart.XMax(), 5);
    EXPECT_EQ(chart.Title(), title);
}

// Older desktops lack the rows of later versions; their fields keep the defaults.
TEST(ChartRecord, OlderDesktopVersionsSkipLaterRows)
{
    QTemporaryDir dir;
    // Each file holds only the rows of that version and is opened with the same version number;
    // fields of later rows must keep their defaults: titles hidden, no graph name, auto-scale on,
    // stored series count 0.
    for (int version : {0, 1, 2}) {
        const QString name = dir.filePath(QString("v%1.bin").arg(version));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(expectedRecord(true, version));
        }
        TVersionFileStream file(name, quint16(version));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream s(&file);
        TFrameChart chart;
        chart.LoadFromStream(s, true);
        EXPECT_TRUE(s.atEnd()) << version;
        EXPECT_EQ(chart.ShowMainTitle(), version >= 1) << version;
        EXPECT_EQ(chart.ShowXTitle(), version >= 1) << version;
        // ShowYTitle is never set by configure, so it is false in every version.
        EXPECT_FALSE(chart.ShowYTitle());
        EXPECT_EQ(chart.ShowLegendTitle(), version >= 1) << version;
        EXPECT_EQ(chart.GraphName(), version >= 1 ? "Rose 1" : "") << version;
        EXPECT_EQ(chart.XAutoScale(), version < 2) << version;
        EXPECT_EQ(chart.YAutoScale(), version < 2) << version;
        EXPECT_EQ(chart.StoredSeriesCount(), version >= 2 ? 2 : 0) << version;
        EXPECT_EQ(chart.Title(), title);
    }
}

TEST(ChartRecord, RecordEndingEarly)
{
    const QByteArray block = expectedRecord(false, 3);
    // Cut in the last fixed field: what was read is taken, the rest keeps its value.
    {
        TFrameChart chart;
        // Dropping the last byte cuts the Y auto-scale flag: the X flag before it is read as
        // false, while Y keeps its default of true.
        QByteArray cut = block.left(block.size() - 1);
        QDataStream s(cut);
        EXPECT_NO_THROW(chart.LoadFromStream(s, false));
        EXPECT_FALSE(chart.XAutoScale());
        EXPECT_TRUE(chart.YAutoScale());
    }
    // Cut inside a string (the X axis title): the stream's read error.
    {
        TFrameChart chart;
        // Three label counts (12 bytes), the 4-byte length of "Classes", then only 3 of its 7
        // bytes.
        QByteArray cut = block.left(12 + 4 + 3);
        QDataStream s(cut);
        EXPECT_THROW(chart.LoadFromStream(s, false), EErrorReadingAziFile);
    }
    // Cut inside a data array.
    {
        TFrameChart chart;
        // The Z count, the Y count and only 4 of the 8 bytes of the Y value 3.
        QByteArray cut = expectedRecord(true, 3).left(4 + 4 + 4);
        QDataStream s(cut);
        EXPECT_THROW(chart.LoadFromStream(s, true), EErrorReadingAziFile);
    }
}

}  // namespace
