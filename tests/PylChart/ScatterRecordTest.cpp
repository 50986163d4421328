/*
 * Checks the bytes the point-plot classes write after the base chart record: SaveToStream output
 * is compared with fields built by hand, then loaded into a fresh object and saved again to the
 * same bytes. The scatter record (reserved bytes, SymbolSize, ReferenceLine, PointCount) is shared
 * by the older class name and followed, for the uniform plot, by sample and distribution fields.
 * Truncated records must raise EErrorReadingAziFile while keeping the fields read so far. The
 * two-variable plot's extra 11 bytes are read only when the file stream reports version 3 or
 * later.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylScatter2Plot.h"
#include "PylChart/TPylUniformChart.h"
#include "model/ModelErrors.h"
#include "shell/core/TVersionFileStream.h"

namespace {

// Little-endian fields built independently of the stream helpers.
class Bytes {
public:
    Bytes& i32(qint32 v)
    {
        // Each of the four bytes is taken from the unsigned value by shifting, lowest first.
        for (int k = 0; k < 4; ++k)
            b.append(char((quint32(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    Bytes& u8(int v)
    {
        b.append(char(v));
        return *this;
    }
    Bytes& f64(double v)
    {
        quint64 bits;
        // The double's bit pattern is copied into an integer so its eight bytes can be shifted out
        // lowest first.
        std::memcpy(&bits, &v, 8);
        for (int k = 0; k < 8; ++k)
            b.append(char((bits >> (8 * k)) & 0xFF));
        return *this;
    }
    QByteArray b;
};

// The base record of a chart (tested with the chart base) followed by the
// bytes of the subclass.
QByteArray baseRecord(const TPylBaseChart& chart, bool withData)
{
    QByteArray block;
    QDataStream s(&block, QIODevice::WriteOnly);
    // The qualified call bypasses virtual dispatch, so only the base class part is written.
    chart.TPylBaseChart::SaveToStream(s, withData);
    return block;
}

QByteArray save(const TPylBaseChart& chart, bool withData)
{
    QByteArray block;
    QDataStream s(&block, QIODevice::WriteOnly);
    // The virtual call writes the base record followed by the subclass fields.
    chart.SaveToStream(s, withData);
    return block;
}

void configureScatter(TPylScatterChart& c)
{
    c.SetData({1, 2, 3}, {4, 5, 6}, {}, {}, nullptr, 0, 0);
    c.SetTitle("Pairs");
    c.SetSymbolSize(7);
    c.SetReferenceLine(5);
    c.SetPointCount(3);
}

// Two reserved bytes, SymbolSize, ReferenceLine, a reserved byte, PointCount.
QByteArray scatterFields()
{
    // 2 + 4 + 1 + 1 + 4 = 12 bytes.
    return Bytes().u8(0).u8(0).i32(7).u8(5).u8(0).i32(3).b;
}

TEST(ScatterRecord, PointPlotFieldsFollowTheBaseRecord)
{
    // The scatter fields are the same with or without data; only the base record differs.
    for (bool withData : {true, false}) {
        TPylScatterChart chart;
        configureScatter(chart);
        const QByteArray expected = baseRecord(chart, withData) + scatterFields();
        EXPECT_EQ(save(chart, withData), expected) << withData;

        TPylScatter2Plot again;  // the older class reads the same record
        QDataStream s(expected);
        again.LoadFromStream(s, withData);
        // atEnd shows the load consumed exactly the record, no more and no less.
        EXPECT_TRUE(s.atEnd());
        EXPECT_EQ(again.SymbolSize(), 7);
        EXPECT_EQ(again.ReferenceLine(), 5);
        EXPECT_EQ(again.PointCount(), 3);
        EXPECT_EQ(again.Title(), "Pairs");
        if (withData) {
            EXPECT_EQ(again.YData(), TPylDynArrayDouble({4, 5, 6}));
        }
        EXPECT_EQ(save(again, withData), expected);
    }
    // Defaults: symbol size 2, no reference line, all points.
    TPylScatterChart fresh;
    EXPECT_EQ(save(fresh, false),
              baseRecord(fresh, false) + Bytes().u8(0).u8(0).i32(2).u8(0).u8(0).i32(0).b);
}

TEST(ScatterRecord, UniformPlotKeepsItsSampleAndDistribution)
{
    TPylUniformChart chart;
    chart.SetExtended(true);
    chart.SetConcentration(1.5);
    chart.SetMeanDirection(20.5);
    chart.SetPlotKind(TPylUniformChart::UniformPlot);
    chart.SetData({}, {180, 0, 270, 90}, 4);
    chart.SetSymbolSize(7);
    chart.SetReferenceLine(5);
    chart.SetPointCount(3);
    // n = 4 gains 2 * round(0.8) = 2 points.
    Bytes tail;
    // Extended flag, sample size, extended count 6, concentration, mean direction and plot kind 0,
    // then the sample array as a count and four doubles.
    tail.u8(1).i32(4).i32(6).f64(1.5).f64(20.5).u8(0);
    tail.i32(4).f64(180).f64(0).f64(270).f64(90);
    const QByteArray expected = baseRecord(chart, true) + scatterFields() + tail.b;
    EXPECT_EQ(save(chart, true), expected);

    TPylUniformChart again;
    QDataStream s(expected);
    again.LoadFromStream(s, true);
    EXPECT_TRUE(s.atEnd());
    EXPECT_TRUE(again.Extended());
    EXPECT_EQ(again.SampleSize(), 4);
    EXPECT_EQ(again.ExtendedCount(), 6);
    EXPECT_EQ(again.Concentration(), 1.5);
    EXPECT_EQ(again.MeanDirection(), 20.5);
    EXPECT_EQ(again.SampleData(), TPylDynArrayDouble({180, 0, 270, 90}));
    EXPECT_EQ(again.XData(), chart.XData());
    EXPECT_EQ(save(again, true), expected);

    // A von Mises plot of the same sample records kind 1.
    again.SetPlotKind(TPylUniformChart::VonMisesPlot);
    // The array takes 4 + 4 * 8 = 36 bytes at the end, so the plot kind byte sits 37 bytes from
    // the end.
    EXPECT_EQ(save(again, true).at(expected.size() - 4 * 8 - 4 - 1), char(1));
}

TEST(ScatterRecord, RecordEndingEarly)
{
    TPylUniformChart chart;
    chart.SetData({}, {10, 20}, 2);
    chart.SetSymbolSize(7);
    const QByteArray block = save(chart, false);
    // Cut inside the sample array: the stream's read error.
    {
        TPylUniformChart again;
        // Dropping 4 bytes cuts through the last double of the sample.
        QDataStream s(block.left(block.size() - 4));
        EXPECT_THROW(again.LoadFromStream(s, false), EErrorReadingAziFile);
    }
    // Cut in the fixed fields of the point plot: what was read is taken, the
    // rest keeps its value, and the array read past the end fails.
    {
        TPylUniformChart again;
        // The preset 9 shows PointCount keeps its value when its bytes are missing.
        again.SetPointCount(9);
        const int scatterStart = int(baseRecord(chart, false).size());
        // Six bytes past the base record are the two reserved bytes and the four-byte SymbolSize,
        // so 7 is read and the record stops there.
        QDataStream s(block.left(scatterStart + 6));
        EXPECT_THROW(again.LoadFromStream(s, false), EErrorReadingAziFile);
        EXPECT_EQ(again.SymbolSize(), 7);
        EXPECT_EQ(again.PointCount(), 9);
    }
}

void configureAzi(TAziScatterChart& c)
{
    configureScatter(c);
    c.SetScale360(true);
    c.SetXVarType(7);
    c.SetXCount(365);
    c.SetYVarType(6);
    c.SetYCount(53);
}

// Scale360, XVarType, YVarType, XCount, YCount.
QByteArray aziFields()
{
    // 1 + 1 + 1 + 4 + 4 = 11 bytes, the amount cut off for the version 2 file.
    return Bytes().u8(1).u8(7).u8(6).i32(365).i32(53).b;
}

TEST(ScatterRecord, TwoVariablePlotAddsTypesFromVersionThree)
{
    TAziScatterChart chart;
    configureAzi(chart);
    const QByteArray expected = baseRecord(chart, true) + scatterFields() + aziFields();
    EXPECT_EQ(save(chart, true), expected);

    QTemporaryDir dir;
    for (int version : {2, 3}) {
        const QString name = dir.filePath(QString("v%1.bin").arg(version));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Desktops before version 3 hold no fields of the two-variable plot.
            f.write(version >= 3 ? expected : expected.left(expected.size() - 11));
        }
        // The version given to the file stream decides whether the load reads the two-variable
        // fields; with 2 they keep their zero defaults and the stream still ends exactly.
        TVersionFileStream file(name, quint16(version));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream s(&file);
        TAziScatterChart again;
        again.LoadFromStream(s, true);
        EXPECT_TRUE(s.atEnd()) << version;
        EXPECT_EQ(again.SymbolSize(), 7) << version;
        EXPECT_EQ(again.Scale360(), version >= 3) << version;
        EXPECT_EQ(again.XVarType(), version >= 3 ? 7 : 0) << version;
        EXPECT_EQ(again.YVarType(), version >= 3 ? 6 : 0) << version;
        EXPECT_EQ(again.XCount(), version >= 3 ? 365 : 0) << version;
        EXPECT_EQ(again.YCount(), version >= 3 ? 53 : 0) << version;
    }
}

}  // namespace
