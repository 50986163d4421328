#include <gtest/gtest.h>

#include "PylChart/ChartTestSupport.h"

namespace {

TEST(ChartDefaults, FieldTable)
{
    TFrameChart chart;
    EXPECT_FALSE(chart.DrawingEnabled());
    EXPECT_EQ(chart.SeriesCount(), -1);
    EXPECT_EQ(chart.StatsLinesColor(), PylColors::Blue);
    EXPECT_EQ(chart.AxesColor(), PylColors::Black);
    EXPECT_EQ(chart.BackgroundColor(), PylColors::White);
    EXPECT_EQ(chart.GridStyle(), pylpsDash);
    EXPECT_EQ(chart.AxesStyle(), pylpsSolid);
    EXPECT_TRUE(chart.XAutoScale());
    EXPECT_TRUE(chart.YAutoScale());
    const TPylDynArrayInt colors = {PylColors::Blue,    PylColors::Red,    PylColors::Yellow,
                                    PylColors::Fuchsia, PylColors::Silver, PylColors::Lime,
                                    PylColors::Gray,    PylColors::Aqua,   PylColors::Gray,
                                    PylColors::Black,   PylColors::Maroon, PylColors::Green,
                                    PylColors::White,   PylColors::Olive,  PylColors::Navy,
                                    PylColors::Purple,  PylColors::Teal,   PylColors::Silver};
    EXPECT_EQ(chart.SeriesColors(), colors);
    const TPylDynArrayInt patterns = {0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(chart.SeriesPatterns(), patterns);
    // Fonts from the default size 8: small 0.75 times (6), title 3 times,
    // axis titles 2 times, tick labels once.
    const QFont* fonts[] = {&chart.AxisSmallFont(), &chart.LegendFont(), &chart.TitleFont(),
                            &chart.AxesLabelFont(), &chart.AxisLargeFont()};
    const int sizes[] = {6, 6, 24, 16, 8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fonts[i]->family(), "Arial");
        EXPECT_EQ(fonts[i]->pointSize(), sizes[i]) << i;
    }
}

TEST(ChartDrawing, DisabledChartNeitherDrawsNorPaints)
{
    TFrameChart chart;
    chart.Resize(200, 150);
    chart.SetTitle("x");
    chart.SetAxesColor(PylColors::Red);
    chart.Redraw();
    EXPECT_EQ(chart.draws, 0);
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        chart.Paint(p);
    }
    EXPECT_EQ(InkBox(image, image.rect(), Qt::magenta), image.rect());
}

TEST(ChartDrawing, UpdatesHoldBackDrawingAndEndUpdateDoesNotDraw)
{
    TFrameChart chart;
    int repaints = 0;
    chart.SetRepaintHandler([&] { ++repaints; });
    chart.Resize(200, 150);
    chart.SetDrawingEnabled(true);  // switching on draws once
    EXPECT_EQ(chart.draws, 1);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(chart.ChartWidth(), 200);
    EXPECT_EQ(chart.ChartHeight(), 150);
    chart.SetDrawingEnabled(true);  // already on: nothing
    EXPECT_EQ(chart.draws, 1);

    chart.BeginUpdate();
    chart.SetTitle("a");
    chart.SetGridColor(PylColors::Red);
    EXPECT_EQ(chart.draws, 1);
    chart.EndUpdate();
    EXPECT_EQ(chart.draws, 1);
    chart.EndUpdate();  // never below zero
    EXPECT_EQ(chart.UpdateCount(), 0);
    EXPECT_FALSE(chart.IsUpdating());

    chart.SetAxesWidth(2);  // a setter that re-renders
    EXPECT_EQ(chart.draws, 2);
    // Setters that only store.
    chart.SetXMax(10);
    chart.SetShowMainTitle(true);
    chart.SetGraphName("g");
    chart.SetUseAPIHatching(true);
    chart.SetYAutoScale(false);
    EXPECT_EQ(chart.draws, 2);
    chart.Resize(300, 200);  // a resize re-renders
    EXPECT_EQ(chart.draws, 3);
    EXPECT_EQ(chart.ChartWidth(), 300);
    EXPECT_EQ(repaints, 3);
}

TEST(ChartDrawing, PaintReplaysThePictureWithoutDrawing)
{
    TFrameChart chart;
    chart.SetAxesColor(PylColors::Red);
    chart.SetBackgroundColor(PylColors::Silver);
    chart.SetXLabels({"a", "b"});
    chart.SetYLabels({"0", "1"});
    chart.Resize(300, 225);
    chart.SetDrawingEnabled(true);
    const int draws = chart.draws;
    QImage image(300, 225, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        chart.Paint(p);
    }
    EXPECT_EQ(chart.draws, draws);
    EXPECT_EQ(image.pixelColor(299, 0), QColor(192, 192, 192));                        // background
    EXPECT_EQ(image.pixelColor(chart.BaseX(), chart.BaseY() - 5), QColor(255, 0, 0));  // axis
    EXPECT_EQ(image, chart.ToImage());
}

TEST(ChartSeries, TotalFromCodesOrCount)
{
    struct Case {
        TPylDynArrayInt codes;
        int seriesCount;
        int total;
    };
    const Case cases[] = {
        {{}, -1, 1}, {{}, 4, 1}, {{0, 1, 1, 3}, -1, 3}, {{2, 2}, -1, 1}, {{0, 1, 1, 3}, 5, 5},
    };
    for (const Case& c : cases) {
        TFrameChart chart;
        chart.SetData({1, 2, 3, 4}, {}, {}, c.codes, nullptr, 0, 0);
        chart.SetSeriesCountField(c.seriesCount);
        EXPECT_EQ(chart.SeriesTotal(), c.total);
    }
}

TEST(ChartSeries, ColoursAndPatternsGrowOnWriteAndReadZeroBeyond)
{
    TFrameChart chart;
    EXPECT_EQ(chart.SeriesColor(25), 0);
    EXPECT_EQ(chart.SeriesPattern(-1), 0);
    chart.SetSeriesColor(20, PylColors::Teal);
    ASSERT_EQ(chart.SeriesColors().size(), 21u);
    EXPECT_EQ(chart.SeriesColor(18), 0);
    EXPECT_EQ(chart.SeriesColor(20), PylColors::Teal);
    chart.SetSeriesPattern(19, 6);
    ASSERT_EQ(chart.SeriesPatterns().size(), 20u);
    EXPECT_EQ(chart.SeriesPattern(19), 6);
    EXPECT_EQ(chart.SeriesPattern(2), 2);
}

TEST(ChartData, SetDataKeepsCopiesAndScansExtremes)
{
    TFrameChart chart;
    const QStringList names = {"north", "south"};
    chart.SetData({10, -5, 30}, {2}, {}, {0, 1, 0}, &names, 99, 2);
    EXPECT_EQ(chart.XDataMin(), -5);
    EXPECT_EQ(chart.XDataMax(), 30);
    EXPECT_EQ(chart.YDataMin(), 2);
    EXPECT_EQ(chart.YDataMax(), 2);
    // An empty array leaves the starting values of the scan.
    EXPECT_EQ(chart.ZDataMin(), 3.4e38);
    EXPECT_EQ(chart.ZDataMax(), -3.4e38);
    EXPECT_EQ(chart.SeriesNames(), names);
    EXPECT_EQ(chart.SelectedGroup(), 2);
    EXPECT_EQ(chart.SeriesCodes(), TPylDynArrayInt({0, 1, 0}));
    // Without names the list stays.
    chart.SetData({1}, {}, {}, {}, nullptr, 0, 0);
    EXPECT_EQ(chart.SeriesNames(), names);
}

TEST(ChartDrawingTools, DiffBrushDrawFillsAndRestoresTheBrush)
{
    TFrameChart chart;
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(Qt::green, Qt::CrossPattern));
    chart.DiffBrushDraw(p, PylColors::Red,
                        QPolygon({QPoint(0, 0), QPoint(30, 0), QPoint(30, 30), QPoint(0, 30)}), 0);
    EXPECT_EQ(p.brush(), QBrush(Qt::green, Qt::CrossPattern));
    p.end();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));

    chart.SetUseAPIHatching(true);
    QPainter q(&image);
    try {
        chart.DiffBrushDraw(q, PylColors::Red, QPolygon({QPoint(0, 0), QPoint(5, 5), QPoint(0, 5)}),
                            0);
        FAIL() << "no assertion";
    } catch (const EPylChartAssertion& e) {
        EXPECT_STREQ(e.what(), "Attempt to use DiffBrushDraw when UseAPIHatching is true");
    }
}

}  // namespace
