#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>

#include "PylChart/HistTestSupport.h"
#include "shell/core/TVersionFileStream.h"

// The saved record of the histogram charts: the base chart's record followed
// by the histogram fields, written byte for byte and read back from every
// desktop version.

namespace {

// Little-endian bytes built by hand, independently of the stream helpers.
class Bytes {
public:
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
    Bytes& f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        for (int k = 0; k < 8; ++k)
            b.append(char((bits >> (8 * k)) & 0xFF));
        return *this;
    }
    Bytes& str(const QByteArray& utf8)
    {
        i32(qint32(utf8.size()));
        b.append(utf8);
        return *this;
    }
    QByteArray b;
};

void configure(TAziHistChart& c)
{
    const QStringList names = {"North", "South"};
    c.SetData({10, 20, 200}, {}, {}, {0, 0, 1}, &names, 0, 0);
    c.SetGraphName("");  // the base rows of versions 1 and 2 then have known sizes
    c.SetAxial(true);
    c.SetCIWarning(true);
    c.SetMeanAngle(45.5);
    c.SetCI95(12.25);
    c.SetCI99(-999);
    c.SetStatsMode(3);
    c.SetClassWidth(7);  // 360/51
    c.SetVectorLength(0.75);
    c.SetCenterBars(true);
    c.SetTwoVariable(false);
    c.SetFrequencies({{1, 2, 3}, {4, 5, 6}});
    c.SetRequestedClassWidth(7);
    c.SetVarArrowhead(true);
    c.SubStats().Add(TSubStats("North", 0.5, 30, 20, 15));
    c.SubStats().Add(TSubStats("Süd", 0.25, -999, -1, -999));
    c.SetSubgroupMeans(true);
    c.SetHistType(htStackCirc);
    c.SetRawSymbSize(3);
    c.SetCircHistOpt(choArea);
    c.SetUseFirstFourLabels(true);
    c.SetCompassLinearPair(true);
    c.SetZeroPercent(12.5);
    c.SetExcludeZeros(true);
    c.SetLinHistOpt(lhoDouble);
    c.SetVarType(8);
}

// The histogram part of the record of `configure`, from the layout.
QByteArray histPart(bool withData, int version)
{
    Bytes r;
    r.u8(1).u8(1).f64(45.5).f64(12.25).f64(-999).u8(3).f64(360.0 / 51).f64(0.75).u8(1).u8(0);
    if (withData)
        r.i32(2).i32(3).f64(1).f64(2).f64(3).f64(4).f64(5).f64(6);
    if (version >= 2)
        r.f64(7).u8(1);
    if (version >= 3) {
        r.i32(2);
        r.f64(15).f64(20).f64(30).f64(0.5).str("North");
        r.f64(-999).f64(-1).f64(-999).f64(0.25).str(
            "S\xc3\xbc"
            "d");
        r.u8(1);
    }
    r.u8(6).i32(3).u8(1).u8(1).u8(1).f64(12.5).u8(1).u8(2);
    if (version >= 3)
        r.u8(8);
    return r.b;
}

// The base chart's record of the same chart (tested with the base chart),
// cut to the rows a desktop of the version has: version 2 added 6 bytes
// (StoredSeriesCount, XAutoScale, YAutoScale), version 1 nine more (four
// flags, a reserved byte and the empty GraphName).
QByteArray basePart(const TAziHistChart& c, bool withData, int version)
{
    QByteArray block;
    QDataStream s(&block, QIODevice::WriteOnly);
    c.TPylBaseChart::SaveToStream(s, withData);
    if (version < 2)
        block.chop(6);
    if (version < 1)
        block.chop(9);
    return block;
}

QByteArray save(const TPylBaseChart& chart, bool withData)
{
    QByteArray block;
    QDataStream s(&block, QIODevice::WriteOnly);
    chart.SaveToStream(s, withData);
    return block;
}

TEST(HistRecord, WrittenByteForByte)
{
    TAziHistChart chart;
    configure(chart);
    for (bool withData : {true, false})
        EXPECT_EQ(save(chart, withData), basePart(chart, withData, 3) + histPart(withData, 3))
            << withData;
}

TEST(HistRecord, ReadBackAndWrittenAgainUnchanged)
{
    TAziHistChart source;
    configure(source);
    const QByteArray block = save(source, true);
    TAziHistChart chart;
    QDataStream s(block);
    chart.LoadFromStream(s, true);
    EXPECT_TRUE(s.atEnd());
    EXPECT_TRUE(chart.Axial());
    EXPECT_DOUBLE_EQ(chart.ClassWidth(), 360.0 / 51);
    EXPECT_EQ(chart.HistType(), htStackCirc);
    EXPECT_EQ(chart.VarType(), 8);
    EXPECT_EQ(chart.Frequencies(), TPyl2dDynArrayDouble({{1, 2, 3}, {4, 5, 6}}));
    ASSERT_EQ(chart.SubStats().Count(), 2);
    EXPECT_EQ(chart.SubStats().Item(2).Name, QString::fromUtf8("Süd"));
    EXPECT_EQ(chart.SubStats().Item(1).MeanAngle, 15);
    EXPECT_EQ(chart.SubStats().Item(1).CI95, 20);
    EXPECT_EQ(chart.SubStats().Item(1).CI99, 30);
    EXPECT_EQ(chart.SubStats().Item(1).VectorLength, 0.5);
    EXPECT_EQ(chart.LinHistOpt(), lhoDouble);
    EXPECT_EQ(save(chart, true), block);
}

TEST(HistRecord, OlderDesktopVersionsSkipLaterRows)
{
    QTemporaryDir dir;
    for (int version : {0, 1, 2}) {
        TAziHistChart source;
        configure(source);
        const QString name = dir.filePath(QString("v%1.bin").arg(version));
        {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(basePart(source, true, version) + histPart(true, version));
        }
        TVersionFileStream file(name, quint16(version));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream s(&file);
        TAziHistChart chart;
        chart.LoadFromStream(s, true);
        EXPECT_TRUE(s.atEnd()) << version;
        EXPECT_EQ(chart.RequestedClassWidth(), version >= 2 ? 7 : 0) << version;
        EXPECT_EQ(chart.VarArrowhead(), version >= 2) << version;
        EXPECT_TRUE(chart.SubStats().IsEmpty()) << version;
        EXPECT_FALSE(chart.SubgroupMeans()) << version;
        EXPECT_EQ(chart.VarType(), 0) << version;
        // The fields every version has.
        EXPECT_EQ(chart.MeanAngle(), 45.5) << version;
        EXPECT_EQ(chart.HistType(), htStackCirc) << version;
        EXPECT_EQ(chart.ZeroPercent(), 12.5) << version;
        EXPECT_EQ(chart.LinHistOpt(), lhoDouble) << version;
    }
}

TEST(HistRecord, ChartsOfTheOtherClassesReadTheirOwnPart)
{
    // A TPylHistChart record has no variable type at the end.
    TPylHistChart plain;
    plain.SetHistType(htArrow);
    plain.SetRawSymbSize(5);
    const QByteArray block = save(plain, true);
    TAziHistChart full;
    EXPECT_EQ(save(full, true).size(), block.size() + 1);
    TPylHistChart back;
    QDataStream s(block);
    back.LoadFromStream(s, true);
    EXPECT_TRUE(s.atEnd());
    EXPECT_EQ(back.HistType(), htArrow);
    EXPECT_EQ(back.RawSymbSize(), 5);
}

TEST(HistRecord, ManualAreaScaleSurvivesSavingAndReading)
{
    // A manual maximum of 100 with the area option draws an outer ring of 10
    // on the radius scale labelled 100. The record keeps the radius scale
    // (10); reading squares it back, and the next drawing is the same.
    TTestHistChart chart;
    chart.SetCircHistOpt(choArea);
    chart.SetFrequencies({std::vector<double>(36, 2)});
    chart.SetYAutoScale(false);
    chart.SetUserMaxY(100);
    chart.SetYLabelCount(3);
    chart.RenderImage(400, 400);
    EXPECT_EQ(chart.YMax(), 10);
    EXPECT_EQ(chart.YLabels().last(), "100");

    const QByteArray block = save(chart, true);
    TTestHistChart back;
    QDataStream s(block);
    back.LoadFromStream(s, true);
    EXPECT_EQ(back.YMax(), 100);
    EXPECT_EQ(back.UserMaxY(), 100);
    back.RenderImage(400, 400);
    EXPECT_EQ(back.YMax(), 10);
    EXPECT_EQ(back.YLabels(), QStringList({"0", "25", "100"}));

    // Automatic scales and radius scales keep the stored maximum.
    for (bool autoScale : {true, false}) {
        TTestHistChart c;
        c.SetYAutoScale(autoScale);
        c.SetCircHistOpt(autoScale ? choArea : choRadius);
        c.SetYMax(8);
        const QByteArray b = save(c, true);
        TTestHistChart r;
        QDataStream rs(b);
        r.LoadFromStream(rs, true);
        EXPECT_EQ(r.YMax(), 8) << autoScale;
        EXPECT_EQ(r.UserMaxY(), 8) << autoScale;
    }
}

}  // namespace
