#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include "PylChart/HistTestSupport.h"
#include "analyses/SampleForming.h"
#include "analyses/TSampleSelection.h"
#include "graphs/HistChartPreparation.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TRegional.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TScriptedMessages.h"
#include "stats/TAziBasicStats.h"

namespace {

// Pixels of text ink (black text, smoothed) inside a box.
int InkIn(const QImage& image, const QRect& box)
{
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.rect().contains(x, y) && NearColor(image.pixel(x, y), Qt::black, 110))
                ++ink;
    return ink;
}

class HistLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
        SetMessageServices(&messages);
        SetDataServices(&services);
        data.LoadFromFile(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"));
        data.Prepare();
        for (int i = 1; i <= data.GetVarCount(); ++i) {
            if (data.GetVariable(i)->Name() == QLatin1String("Bearing"))
                bearing = i;
            if (data.GetVariable(i)->Name() == QLatin1String("Distance (km)"))
                distance = i;
        }
        ASSERT_GT(bearing, 0);
        ASSERT_GT(distance, 0);
    }
    void TearDown() override
    {
        SetDataServices(nullptr);
        SetMessageServices(nullptr);
    }

    // A chart of the bearings the way the graph window makes it: vectors of
    // bearing and distance, or a one-variable histogram of the bearings.
    void Make(TTestHistChart& chart, THistType type)
    {
        if (IsVectorHist(type)) {
            PrepareVectorData(chart, data, bearing, distance, QString());
            chart.SetClassWidth(2);
        } else {
            ApplyHistogramData(chart, FormHistogramData(data, bearing, QString(), false),
                               data.GetVariable(bearing)->VarType());
            chart.SetClassWidth(15);
        }
        chart.SetHistType(type);
        chart.SetStatsMode(1);
        chart.SetDrawGrid(true);
        chart.SetShowMainTitle(true);
        ApplyCircleLabels(chart, chart.CenterBars());
        const auto stats = MakeSample(data, bearing, QString(), std::nullopt);
        SetChartStatistics(chart, *stats,
                           IsVectorHist(type) ? QStringLiteral("Distance (km)") : QString());
        if (!IsVectorHist(type))
            ComputeFrequencies(chart);
    }

    // With AZI_SCREENSHOT_DIR set, the pictures are kept there for a look.
    static void Keep(const QImage& image, const QString& name)
    {
        const QByteArray dir = qgetenv("AZI_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
        }
    }

    TScriptedMessages messages;
    TScriptedDataServices services;
    TAzi2Dat data;
    int bearing = 0;
    int distance = 0;
};

// The ring labels along the cross of the circle never run into each other.
// The scale of the distances is 0..30 in steps of 5 whatever the size, so on
// small charts, and in the narrow band between the inner and outer circle of
// vector bars, some inner labels must be left out; on a large chart every
// ring keeps its four labels.
TEST_F(HistLabels, RingLabelsDoNotOverlap)
{
    struct Case {
        THistType type;
        int size;
        bool everyLabel;  // room for all four labels of every ring
    };
    const Case cases[] = {
        {htVectBar, 300, false},   {htVectBar, 400, false},  {htVectBar, 560, true},
        {htVectArrow, 300, false}, {htVectArrow, 400, true}, {htVectArrow, 800, true},
        {htRose, 300, false},      {htRose, 560, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ", size " << c.size);
        TTestHistChart chart;
        Make(chart, c.type);
        const QImage image = chart.RenderImage(c.size, c.size);
        Keep(image, QStringLiteral("ring-labels-%1-%2.png").arg(int(c.type)).arg(c.size));

        const int rings = chart.YLabelCount() - 1;
        ASSERT_GE(rings, 2);
        const std::vector<QRect>& boxes = chart.RingLabelRects();
        if (c.everyLabel)
            EXPECT_EQ(static_cast<int>(boxes.size()), 4 * rings);
        else
            EXPECT_LT(static_cast<int>(boxes.size()), 4 * rings);

        // The outermost value is always written at the four ends of the cross.
        ASSERT_GE(boxes.size(), 4u);
        const int R = chart.OuterRadius();
        EXPECT_LE(std::abs(boxes[0].left() - (chart.BaseX() - R)), 3);
        EXPECT_LE(std::abs(boxes[1].right() + 1 - (chart.BaseX() + R)), 3);
        EXPECT_LE(std::abs(boxes[2].top() - (chart.BaseY() - R)), 3);
        EXPECT_LE(std::abs(boxes[3].bottom() + 1 - (chart.BaseY() + R)), 3);

        // The boxes are where the text went (inner labels may lie under the
        // data drawn later, the outer ones stand clear of it).
        for (size_t i = 0; i < 4; ++i)
            EXPECT_GT(InkIn(image, boxes[i]), 0) << "label box " << i << " holds no text";
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                    << "label boxes " << i << " and " << j << " overlap";
        }
    }
}

// Raw data are drawn on a plain circle: no rings and no ring labels.
TEST_F(HistLabels, RawDataHaveNoRingLabels)
{
    TTestHistChart chart;
    Make(chart, htRaw);
    Keep(chart.RenderImage(300, 300), QStringLiteral("ring-labels-raw-300.png"));
    EXPECT_TRUE(chart.RingLabelRects().empty());
}

}  // namespace
