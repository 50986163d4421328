/*
 * Checks the point plot's drawing and setters by rendering charts into images and probing pixel
 * colours at positions derived from the chart's geometry accessors (BaseX, BaseY, PlotRight,
 * PlotTop, PlotWidth, PlotHeight). The ScatterDrawing fixture fixes colours and a 0 .. 10 scale on
 * both axes, so a data value v maps to the fraction v / 10 of the plot. Each test sets data,
 * renders with RenderChart, then looks for ink of one colour with InkNear, InkBox and DataPixel.
 * Two last tests need no image: one counts repaints caused by setters, and one checks the state
 * that SwapAxes exchanges.
 */
#include <gtest/gtest.h>

#include "PylChart/ScatterTestSupport.h"
#include "PylChart/TPylScatter2Plot.h"
#include "PylChart/TPylScatterChart.h"

namespace {

// Pixel colours the tests compare against; they assume PylColors::Red and PylColors::Green render
// as exactly these values, while black is the outline and monochrome colour.
const QColor red(255, 0, 0);
const QColor green(0, 128, 0);
const QColor black(0, 0, 0);

// A 600 x 600 point plot at 96 pixels per inch with a fixed 0 .. 10 scale on
// both axes, red symbols and a green reference line. The symbol radius is
// round(1200 / 600) * SymbolSize = 2 * SymbolSize.
class ScatterDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Symbols and reference line get different colours so a test can tell them apart by colour
        // alone.
        chart.SetSeriesColor(0, PylColors::Red);
        chart.SetStatsLinesColor(PylColors::Green);
        chart.SetAxesColor(PylColors::Gray);
        // Labels together with fixed minima and maxima keep the scale at 0 .. 10, so no automatic
        // scaling moves the points.
        chart.SetXLabels({"0", "5", "10"});
        chart.SetYLabels({"0", "5", "10"});
        chart.SetXLabelCount(3);
        chart.SetYLabelCount(3);
        chart.SetXMin(0);
        chart.SetXMax(10);
        chart.SetYMin(0);
        chart.SetYMax(10);
    }
    QImage render() { return RenderChart(chart, 600, 600); }

    TPylScatterChart chart;
};

TEST_F(ScatterDrawing, PointsLandOnTheirDataPixels)
{
    chart.SetData({0, 10, 5, 2.5}, {0, 10, 2.5, 7.5}, {}, {}, nullptr, 0, 0);
    const QImage image = render();
    // Default symbol size 2 times the factor 2 of a 600 x 600 chart.
    const int r = 4;  // symbol size 2
    // The scale ends are the axes' origin and the top right corner of the plot.
    const QPoint expected[] = {
        {chart.BaseX(), chart.BaseY()},
        {chart.PlotRight(), chart.PlotTop()},
        {chart.BaseX() + int(std::nearbyint(chart.PlotWidth() * 0.5)),
         chart.BaseY() - int(std::nearbyint(chart.PlotHeight() * 0.25))},
        {chart.BaseX() + int(std::nearbyint(chart.PlotWidth() * 0.25)),
         chart.BaseY() - int(std::nearbyint(chart.PlotHeight() * 0.75))},
    };
    for (const QPoint& p : expected) {
        EXPECT_EQ(image.pixelColor(p), red) << p.x() << "," << p.y();
        // Looks for red ink within 3 * r of the expected centre, so the box holds only this
        // symbol.
        const QRect ink = InkNear(image, p.x(), p.y(), 3 * r, red);
        // A filled circle of radius r centred on the pixel (one pixel of
        // antialiasing-free rounding either way).
        EXPECT_NEAR(ink.center().x(), p.x(), 1) << p.x();
        EXPECT_NEAR(ink.center().y(), p.y(), 1) << p.y();
        // The ink is at least the diameter 2 * r wide and at most two pixels wider from rounding.
        EXPECT_GE(ink.width(), 2 * r);
        EXPECT_LE(ink.width(), 2 * r + 2);
    }
    // For (5, 2.5), DataPixel must give BaseX + round(PlotWidth * 0.5), BaseY - round(PlotHeight *
    // 0.25); y counts upward from the axis.
    EXPECT_EQ(DataPixel(chart, 5, 2.5), expected[2]);
    // No reference line by default.
    EXPECT_FALSE(InkBox(image, image.rect(), green).isValid());
}

TEST_F(ScatterDrawing, SymbolRadiusGrowsWithSizeAndChart)
{
    // The factor is round((width + height) / 600), times the symbol size, raised to at least 1, as
    // the fixture comment and these cases show.
    struct Case {
        int width, height, symbolSize, radius;
    } cases[] = {
        {600, 600, 1, 2},                    // round(1200 / 600) = 2
        {600, 600, 3, 6}, {400, 300, 2, 2},  // round(700 / 600) = 1
        {200, 100, 5, 1},                    // round(0.5) = 0 (halves to even): at least 1
        {900, 900, 2, 6},                    // round(3) * 2
    };
    for (const Case& c : cases) {
        // The same chart is reused, so each case sets its own symbol size before the new data and
        // render.
        chart.SetSymbolSize(c.symbolSize);
        chart.SetData({5}, {5}, {}, {}, nullptr, 0, 0);
        const QImage image = RenderChart(chart, c.width, c.height);
        const QPoint p = DataPixel(chart, 5, 5);
        // A search radius of 20 covers the largest radius tested, 6.
        const QRect ink = InkNear(image, p.x(), p.y(), 20, red);
        EXPECT_GE(ink.width(), 2 * c.radius) << c.width << "x" << c.height << " " << c.symbolSize;
        EXPECT_LE(ink.width(), 2 * c.radius + 2) << c.width << "x" << c.height;
    }
}

TEST_F(ScatterDrawing, DiagonalReferenceLineOnlyForFive)
{
    // With no points, any green ink can only come from the reference line.
    chart.SetData({}, {}, {}, {}, nullptr, 0, 0);
    // Values other than DiagonalReferenceLine draw no line at all.
    for (quint8 value : {0, 1, 4, 6}) {
        chart.SetReferenceLine(value);
        const QImage image = render();
        EXPECT_FALSE(InkBox(image, image.rect(), green).isValid()) << int(value);
    }
    chart.SetReferenceLine(TPylScatterChart::DiagonalReferenceLine);
    const QImage image = render();
    // From the axes' origin to the top right corner of the plot, two pixels wide.
    const QRect line = InkBox(image, image.rect(), green);
    // The green bounding box runs from the axes' origin to the plot's top right corner, within a
    // pixel.
    EXPECT_NEAR(line.left(), chart.BaseX(), 1);
    EXPECT_NEAR(line.bottom(), chart.BaseY(), 1);
    EXPECT_NEAR(line.right(), chart.PlotRight(), 1);
    EXPECT_NEAR(line.top(), chart.PlotTop(), 1);
    // Interior samples at quarter steps show the ink is a line and not only its end pixels; radius
    // 2 allows for its width and rounding.
    for (double f : {0.25, 0.5, 0.75}) {
        const int x = chart.BaseX() + int(f * (chart.PlotRight() - chart.BaseX()));
        const int y = chart.BaseY() - int(f * (chart.BaseY() - chart.PlotTop()));
        EXPECT_TRUE(InkNear(image, x, y, 2, green).isValid()) << f;
    }
}

TEST_F(ScatterDrawing, MonochromeAndOutlinedSymbols)
{
    chart.SetData({5}, {5}, {}, {}, nullptr, 0, 0);
    // At 600 x 600 the factor is 2, so size 4 gives radius 8.
    chart.SetSymbolSize(4);  // radius 8
    chart.SetReferenceLine(TPylScatterChart::DiagonalReferenceLine);
    chart.SetOutlineSymbols(true);
    QImage image = render();
    QPoint p = DataPixel(chart, 5, 5);
    // The diagonal passes through (5, 5) going up and right, so a pixel three down and three right
    // lies in the fill but off the line.
    EXPECT_EQ(image.pixelColor(p.x() + 3, p.y() + 3), red);  // off the diagonal
    // The rim is black, the fill red.
    EXPECT_TRUE(InkNear(image, p.x(), p.y() - 8, 1, black).isValid());
    EXPECT_TRUE(InkNear(image, p.x() - 8, p.y(), 1, black).isValid());

    // Patterned bars turn the drawing monochrome: the fill becomes black and neither red nor green
    // remains anywhere.
    chart.SetPatternedBars(true);
    image = render();
    p = DataPixel(chart, 5, 5);
    EXPECT_EQ(image.pixelColor(p.x() + 3, p.y() + 3), black);
    EXPECT_FALSE(InkBox(image, image.rect(), red).isValid());
    // The reference line is black too.
    EXPECT_FALSE(InkBox(image, image.rect(), green).isValid());
    // A quarter of the way along the diagonal, now drawn in black.
    const int x = chart.BaseX() + (chart.PlotRight() - chart.BaseX()) / 4;
    const int y = chart.BaseY() - (chart.BaseY() - chart.PlotTop()) / 4;
    EXPECT_TRUE(InkNear(image, x, y, 2, black).isValid());
}

TEST_F(ScatterDrawing, PointCountLimitsTheDrawnPoints)
{
    chart.SetData({1, 5, 9}, {1, 5, 9}, {}, {}, nullptr, 0, 0);
    struct Case {
        int pointCount;
        bool drawn[3];
        int countAfter;
    } cases[] = {
        {0, {true, true, true}, 3},  // 0 becomes the length of XData
        {2, {true, true, false}, 2},
        {1, {true, false, false}, 1},
        {7, {true, true, true}, 7},  // beyond the data: what there is
    };
    // Each case draws the same three points on the diagonal; PointCount after drawing is 3 for 0,
    // and 7 stays 7 though only three points exist.
    for (const Case& c : cases) {
        chart.SetPointCount(c.pointCount);
        const QImage image = render();
        for (int i = 0; i < 3; ++i) {
            // The points lie on the diagonal, so x and y use the same value.
            const double v = chart.XData()[i];
            const QPoint p = DataPixel(chart, v, v);
            EXPECT_EQ(image.pixelColor(p) == red, c.drawn[i]) << c.pointCount << " point " << i;
        }
        EXPECT_EQ(chart.PointCount(), c.countAfter);
    }
}

TEST_F(ScatterDrawing, EmptyAxisTitlesBecomeXAndY)
{
    // Without labels or fixed scales the chart picks its own range, which must still contain the
    // data.
    TPylScatter2Plot plot;  // the same drawing under the older class name
    plot.SetData({1, 2}, {3, 4}, {}, {}, nullptr, 0, 0);
    // Empty axis titles are replaced by "X" and "Y" during drawing.
    RenderChart(plot, 400, 300);
    EXPECT_EQ(plot.XAxisTitle(), "X");
    EXPECT_EQ(plot.YAxisTitle(), "Y");
    // Without labels DrawXYAxes chose nice scales around the data.
    EXPECT_LE(plot.XMin(), 1);
    EXPECT_GE(plot.XMax(), 2);
    EXPECT_LE(plot.YMin(), 3);
    EXPECT_GE(plot.YMax(), 4);

    // Titles that are set stay as they are after drawing.
    chart.SetXAxisTitle("Bearing");
    chart.SetYAxisTitle("Distance");
    render();
    EXPECT_EQ(chart.XAxisTitle(), "Bearing");
    EXPECT_EQ(chart.YAxisTitle(), "Distance");
}

TEST_F(ScatterDrawing, EmptyScaleRangeKeepsPointsOnTheAxes)
{
    // X minimum and maximum are both 0, an empty range; the point with x 3 is drawn on the Y axis
    // at BaseX, while y 5 is half the plot height.
    chart.SetXMax(0);
    chart.SetXMin(0);
    chart.SetData({3}, {5}, {}, {}, nullptr, 0, 0);
    const QImage image = render();
    const int y = chart.BaseY() - int(std::nearbyint(chart.PlotHeight() * 0.5));
    EXPECT_EQ(image.pixelColor(chart.BaseX(), y), red);
}

TEST(ScatterSetters, SymbolSizeAndReferenceLineRedraw)
{
    TPylScatterChart chart;
    // Repaints are counted only for a sized chart with drawing on.
    chart.Resize(300, 200);
    chart.SetDrawingEnabled(true);
    int repaints = 0;
    chart.SetRepaintHandler([&] { ++repaints; });
    // SetSymbolSize and SetReferenceLine each cause one repaint; SetPointCount causes none.
    chart.SetSymbolSize(5);
    chart.SetReferenceLine(5);
    EXPECT_EQ(repaints, 2);
    chart.SetPointCount(3);  // stores only
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(chart.SymbolSize(), 5);
    EXPECT_EQ(chart.ReferenceLine(), 5);
}

TEST(ScatterSwap, ExchangesDataTitlesLabelsScalesAndFlags)
{
    TPylScatterChart chart;
    chart.SetData({1, 2, 3}, {10, 20, 30}, {}, {}, nullptr, 0, 0);
    chart.SetXAxisTitle("A");
    chart.SetYAxisTitle("B");
    chart.SetXLabels({"N", "E", "S", "W", "N"});
    chart.SetXLabelCount(5);
    chart.SetYLabels({});
    chart.SetYLabelCount(0);
    chart.SetXMin(0);
    chart.SetXMax(360);
    chart.SetYMin(-5);
    chart.SetYMax(50);
    chart.SetXLabelsBetweenTicks(true);
    chart.SetXAutoScale(false);

    // Data, data ranges, titles, labels, label counts, scales and both flags change sides.
    chart.SwapAxes();
    EXPECT_EQ(chart.XData(), TPylDynArrayDouble({10, 20, 30}));
    EXPECT_EQ(chart.YData(), TPylDynArrayDouble({1, 2, 3}));
    EXPECT_EQ(chart.XDataMin(), 10);
    EXPECT_EQ(chart.XDataMax(), 30);
    EXPECT_EQ(chart.YDataMin(), 1);
    EXPECT_EQ(chart.YDataMax(), 3);
    EXPECT_EQ(chart.XAxisTitle(), "B");
    EXPECT_EQ(chart.YAxisTitle(), "A");
    EXPECT_TRUE(chart.XLabels().isEmpty());
    EXPECT_EQ(chart.YLabels(), QStringList({"N", "E", "S", "W", "N"}));
    EXPECT_EQ(chart.XLabelCount(), 0);
    EXPECT_EQ(chart.YLabelCount(), 5);
    EXPECT_EQ(chart.XMin(), -5);
    EXPECT_EQ(chart.XMax(), 50);
    EXPECT_EQ(chart.YMin(), 0);
    EXPECT_EQ(chart.YMax(), 360);
    // The X flags come back as the Y side held before the swap, false and true, while the Y side
    // takes the X values set above.
    EXPECT_FALSE(chart.XLabelsBetweenTicks());
    EXPECT_TRUE(chart.YLabelsBetweenTicks());
    EXPECT_TRUE(chart.XAutoScale());
    EXPECT_FALSE(chart.YAutoScale());
}

}  // namespace
