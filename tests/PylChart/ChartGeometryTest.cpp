#include <gtest/gtest.h>
#include <QFontMetrics>
#include <cmath>

#include "PylChart/ChartTestSupport.h"

namespace {

const QColor red(255, 0, 0);
const QColor green(0, 128, 0);
const QColor yellow(255, 255, 0);

// A 600 x 450 frame at 96 pixels per inch: the unit u is 450 div 75 = 6.
class ChartGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.SetAxesColor(PylColors::Red);
        chart.SetGridColor(PylColors::Green);
        chart.SetGridStyle(pylpsSolid);
        chart.SetYLabels({"0", "5", "10"});
        chart.SetYLabelCount(3);
        chart.SetXLabels({"A", "B", "C", "D", "E"});
        chart.SetXLabelCount(5);
    }
    QImage render() { return chart.RenderImage(width, height); }

    TFrameChart chart;
    const int width = 600;
    const int height = 450;
    const int u = 6;
};

TEST_F(ChartGeometry, PlotAreaFollowsTheUnitAndTheRightMargin)
{
    const QImage image = render();
    EXPECT_EQ(chart.PlotTop(), 3 * u);  // no title
    EXPECT_EQ(chart.PlotRight(), 570);  // round(600 * 0.95)
    EXPECT_EQ(chart.PlotWidth(), 570 - chart.BaseX());
    EXPECT_EQ(chart.PlotHeight(), chart.BaseY() - chart.PlotTop());
    // BaseY is lifted by the height of the first X label and 4u.
    QFontMetrics fm(chart.ScaledFont(chart.AxisLargeFont()));
    EXPECT_EQ(chart.BaseY(), height - fm.height() - 4 * u);
    // BaseX leaves room for the widest Y label ("10") and 4u.
    EXPECT_EQ(chart.BaseX(), fm.horizontalAdvance("10") + 4 * u);

    // The axes in the axes colour: vertical from PlotTop down, horizontal to PlotRight.
    const QRect vertical = InkBox(image, QRect(chart.BaseX(), 0, 1, height), red);
    EXPECT_EQ(vertical.top(), chart.PlotTop());
    EXPECT_GE(vertical.bottom(), chart.BaseY() - 1);
    const QRect horizontal = InkBox(image, QRect(0, chart.BaseY(), width, 1), red);
    EXPECT_LE(horizontal.left(), chart.BaseX());
    EXPECT_GE(horizontal.right(), chart.PlotRight() - 1);
    EXPECT_LE(horizontal.right(), chart.PlotRight());
}

TEST_F(ChartGeometry, YTicksCarryTheLastLabelAtTheTop)
{
    const QImage image = render();
    const int top = chart.PlotTop();
    const int expected[] = {top, static_cast<int>(std::nearbyint(top + chart.PlotHeight() / 2.0)),
                            chart.BaseY()};
    // A tick of length u to the left of the axis at each position.
    for (int y : expected) {
        const QRect tick = InkBox(image, QRect(chart.BaseX() - 2 * u, y, 2 * u, 1), red);
        ASSERT_TRUE(tick.isValid()) << "no tick at y = " << y;
        EXPECT_GE(tick.left(), chart.BaseX() - u) << y;
        EXPECT_LE(tick.left(), chart.BaseX() - u + 1) << y;
    }
    // Labels right-aligned at BaseX - 2u and centred on their tick: "10" at
    // the top, "0" at the X axis.
    const int labelRight = chart.BaseX() - 2 * u;
    const QRect topLabel = DarkBox(image, QRect(0, top - 12, labelRight + 1, 24));
    const QRect bottomLabel = DarkBox(image, QRect(0, chart.BaseY() - 12, labelRight + 1, 24));
    ASSERT_TRUE(topLabel.isValid());
    ASSERT_TRUE(bottomLabel.isValid());
    EXPECT_GT(topLabel.width(), bottomLabel.width() + 2);  // two digits above one
    EXPECT_LE(topLabel.right(), labelRight);
    EXPECT_GE(topLabel.right(), labelRight - 3);
    EXPECT_NEAR(topLabel.center().y(), top, 3);
    EXPECT_NEAR(bottomLabel.center().y(), chart.BaseY(), 3);
}

TEST_F(ChartGeometry, XTicksRunFromTheRightWithTheLastLabelThere)
{
    const QImage image = render();
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const int x = static_cast<int>(std::nearbyint(
            chart.PlotRight() - static_cast<double>(i) * chart.PlotWidth() / (n - 1)));
        const QRect tick = InkBox(image, QRect(x, chart.BaseY() + 1, 1, 2 * u), red);
        ASSERT_TRUE(tick.isValid()) << "no tick at x = " << x;
        EXPECT_GE(tick.bottom(), chart.BaseY() + u - 1);
        EXPECT_LE(tick.bottom(), chart.BaseY() + u);
    }
    // "E" stands centred under the rightmost tick, its top at BaseY + 2u.
    const QRect e = DarkBox(image, QRect(chart.PlotRight() - 20, chart.BaseY() + 2 * u, 40, 30));
    ASSERT_TRUE(e.isValid());
    EXPECT_NEAR(e.center().x(), chart.PlotRight(), 2);
    EXPECT_GE(e.top(), chart.BaseY() + 2 * u);
}

TEST_F(ChartGeometry, LabelsBetweenTicksShiftByHalfAnInterval)
{
    chart.SetXLabelsBetweenTicks(true);
    render();
    const int n = 5;
    const int half = (chart.PlotWidth() / n) / 2;
    const int span = chart.PlotWidth() - 2 * half;
    const QImage image = render();
    for (int i = 0; i < n; ++i) {
        const int x = static_cast<int>(
            std::nearbyint(chart.PlotRight() - static_cast<double>(i) * span / (n - 1) - half));
        EXPECT_TRUE(InkBox(image, QRect(x, chart.BaseY() + 1, 1, u), red).isValid()) << x;
    }
    // No tick at the right end of the axis any more.
    EXPECT_FALSE(
        InkBox(image, QRect(chart.PlotRight() - 1, chart.BaseY() + 1, 2, u), red).isValid());
}

// Grid lines: without labels between ticks, none at the first and last tick.
TEST_F(ChartGeometry, GridLinesSkipTheEndTicksUnlessLabelsStandBetween)
{
    chart.SetDrawGrid(true);
    QImage image = render();
    const int top = chart.PlotTop();
    const int middle = static_cast<int>(std::nearbyint(top + chart.PlotHeight() / 2.0));
    const int inside = chart.BaseX() + 20;
    EXPECT_EQ(image.pixelColor(inside, middle), green);
    EXPECT_NE(image.pixelColor(inside, top), green);
    // Vertical grid lines stand at the three inner X ticks only.
    int verticals = 0;
    for (int x = chart.BaseX() + 1; x < chart.PlotRight(); ++x)
        verticals += image.pixelColor(x, chart.BaseY() - 10) == green;
    EXPECT_EQ(verticals, 3);

    chart.SetYLabelsBetweenTicks(true);
    image = render();
    int horizontals = 0;
    for (int y = chart.PlotTop(); y < chart.BaseY(); ++y)
        horizontals += image.pixelColor(inside, y) == green;
    EXPECT_EQ(horizontals, 3);
}

TEST_F(ChartGeometry, AutomaticScalesComeFromTheData)
{
    chart.SetXLabels({});
    chart.SetXLabelCount(0);
    chart.SetYLabels({});
    chart.SetYLabelCount(0);
    chart.SetData({0, 120, 360}, {2, 7, 3}, {}, {}, nullptr, 0, 0);
    render();
    // NiceScale(3, 8) over 0..360: 0..400 step 100; NiceScale(4, 8) over 2..7: 2..7 step 1.
    EXPECT_EQ(chart.XLabels(), QStringList({"0", "100", "200", "300", "400"}));
    EXPECT_EQ(chart.XLabelCount(), 5);
    EXPECT_EQ(chart.XMin(), 0);
    EXPECT_EQ(chart.XMax(), 400);
    EXPECT_EQ(chart.YLabels(), QStringList({"2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(chart.YLabelCount(), 6);
    EXPECT_EQ(chart.YMin(), 2);
    EXPECT_EQ(chart.YMax(), 7);
}

TEST_F(ChartGeometry, AxisTitlesStandBesideAndUnderThePlot)
{
    chart.SetYAxisTitle("Frequency of things");
    chart.SetXAxisTitle("Classes");
    chart.SetShowXTitle(true);
    chart.SetShowYTitle(true);
    const QImage image = render();
    QFontMetrics titleMetrics(chart.ScaledFont(chart.AxesLabelFont()));
    // The turned Y title: a tall column at the left, centred on the plot.
    const QRect y = DarkBox(image, QRect(0, 0, titleMetrics.height() + 2, height));
    ASSERT_TRUE(y.isValid());
    EXPECT_GT(y.height(), 3 * y.width());
    EXPECT_GE(y.left(), 1);
    EXPECT_NEAR(y.center().y(), chart.PlotTop() + chart.PlotHeight() / 2, 4);
    // BaseX grows by the title's height.
    QFontMetrics labelMetrics(chart.ScaledFont(chart.AxisLargeFont()));
    EXPECT_EQ(chart.BaseX(), titleMetrics.height() + labelMetrics.horizontalAdvance("10") + 4 * u);
    // The X title at the bottom, centred under the plot.
    const QRect x = DarkBox(image, QRect(chart.BaseX() + 1, height - titleMetrics.height(),
                                         width - chart.BaseX() - 1, titleMetrics.height()));
    ASSERT_TRUE(x.isValid());
    EXPECT_NEAR(x.center().x(), chart.BaseX() + chart.PlotWidth() / 2, 3);
    EXPECT_EQ(chart.BaseY(), height - titleMetrics.height() - labelMetrics.height() - 4 * u);
}

TEST_F(ChartGeometry, TitleIsCentredAndMovesThePlotDown)
{
    chart.SetTitle("Wind directions");
    chart.SetShowMainTitle(true);
    chart.SetTitleBackgroundColor(PylColors::Yellow);
    const QImage image = render();
    QFontMetrics fm(chart.ScaledFont(chart.TitleFont()));
    EXPECT_EQ(chart.TitleBottom(), fm.height());
    EXPECT_EQ(chart.PlotTop(), 3 * u + fm.height());
    const QRect ink = DarkBox(image, QRect(0, 0, width, chart.TitleBottom()));
    ASSERT_TRUE(ink.isValid());
    EXPECT_NEAR(ink.center().x(), width / 2, 3);
    // The text cell is filled with the title background.
    EXPECT_TRUE(InkBox(image, ink, yellow).isValid());
}

TEST_F(ChartGeometry, AmpersandInTheTitleIsShown)
{
    chart.SetShowMainTitle(true);
    chart.SetTitle("RD");
    const QImage plainImage = render();
    const QRect plain = DarkBox(plainImage, QRect(0, 0, width, chart.TitleBottom()));
    chart.SetTitle("R&D");
    const QImage image = render();
    const QRect withAmpersand = DarkBox(image, QRect(0, 0, width, chart.TitleBottom()));
    QFontMetrics fm(chart.ScaledFont(chart.TitleFont()));
    // The ampersand adds its own width; a mnemonic would add none.
    EXPECT_NEAR(withAmpersand.width() - plain.width(), fm.horizontalAdvance("&"), 3);
}

// The title box: its content rectangle sets TitleBottom, d = ppi div 50 for a
// double frame and ppi div 25 for a drop shadow.
TEST(ChartTitleBox, ContentRectangleOfEachStyle)
{
    struct Case {
        TPylBoxStyle style;
        int ppi;
        int shift;  // of the bottom against round(1.3 h)
    };
    const Case cases[] = {
        {pylboxSingle, 96, 0},      {pylboxRSingle, 96, 0},      {pylboxDouble, 96, -1},
        {pylboxRDouble, 96, -1},    {pylboxDouble, 250, -5},     {pylboxDropShadow, 96, 3},
        {pylboxRDropShadow, 96, 3}, {pylboxDropShadow, 250, 10},
    };
    for (const Case& c : cases) {
        TFrameChart chart;
        chart.SetTitle("Title");
        chart.SetShowMainTitle(true);
        chart.SetTitleBoxStyle(c.style);
        chart.SetXLabels({"a", "b"});
        chart.SetYLabels({"0", "1"});
        const QImage image = chart.RenderImage(700, 500, c.ppi);
        QFont font = chart.TitleFont();
        font.setPixelSize(static_cast<int>(std::nearbyint(font.pointSize() * c.ppi / 72.0)));
        QFontMetrics fm(font);
        const int h = fm.height();
        EXPECT_EQ(chart.TitleBottom(), static_cast<int>(std::nearbyint(h * 1.3)) + c.shift)
            << "style " << int(c.style) << " at " << c.ppi;
        if (c.style == pylboxSingle) {
            // The frame's left edge in black at round((350 - w div 2) * 0.95).
            const int left = static_cast<int>(
                std::nearbyint((700 / 2 - fm.horizontalAdvance("Title") / 2) * 0.95));
            const int midY = (static_cast<int>(std::nearbyint(h * 0.15)) + chart.TitleBottom()) / 2;
            EXPECT_EQ(image.pixelColor(left, midY), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(left - 1, midY), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(700 - left - 1, midY), QColor(Qt::black));
        }
    }
}

// Legend corners by position for an 80 x 40 legend on a 400 x 300 chart at
// 96 pixels per inch (s = 96 div 25 = 3 when the style has a drop shadow).
TEST(ChartLegend, PlacementByPositionAndShadow)
{
    struct Case {
        quint8 pos;
        TPylBoxStyle style;
        QPoint corner;
    };
    const Case cases[] = {
        {pylLegendTopRight, pylboxSingle, {320, 0}},
        {pylLegendRight, pylboxSingle, {320, 130}},
        {pylLegendBottomRight, pylboxSingle, {320, 260}},
        {pylLegendBottomLeft, pylboxSingle, {0, 260}},
        {pylLegendLeft, pylboxSingle, {0, 130}},
        {pylLegendTopLeft, pylboxSingle, {0, 0}},
        {pylLegendTopRight, pylboxDropShadow, {317, 0}},
        {pylLegendBottomRight, pylboxDropShadow, {317, 257}},
        {pylLegendBottomRight, pylboxRDropShadow, {317, 257}},
        {pylLegendBottomLeft, pylboxDropShadow, {0, 257}},
    };
    for (const Case& c : cases) {
        TFrameChart chart;
        chart.withLegend = true;
        chart.SetLegendPos(c.pos);
        chart.SetLegendBoxStyle(c.style);
        chart.SetLegendBackgroundColor(PylColors::Yellow);
        chart.SetXLabels({"a", "b"});
        chart.SetYLabels({"0", "1"});
        const QImage image = chart.RenderImage(400, 300);
        EXPECT_EQ(chart.legendCorner, c.corner) << "position " << int(c.pos);
        const QRect fill = InkBox(image, QRect(c.corner, QSize(80, 40)), yellow);
        ASSERT_TRUE(fill.isValid()) << int(c.pos);
        EXPECT_GE(fill.left(), c.corner.x());
        EXPECT_LE(fill.right(), c.corner.x() + 79);
        if (c.style == pylboxDropShadow) {
            // The shadow stays inside the chart and the legend rectangle is the shadow.
            EXPECT_EQ(chart.LegendLeft(), c.corner.x() + 3);
            EXPECT_LE(chart.LegendRight(), 400);
            EXPECT_LE(chart.LegendBottom(), 300);
            EXPECT_EQ(image.pixelColor(c.corner.x() + 81, c.corner.y() + 20), QColor(Qt::black));
        } else if (c.style == pylboxSingle) {
            EXPECT_EQ(chart.LegendRect(), QRect(c.corner, QSize(80, 40)));
            EXPECT_EQ(image.pixelColor(c.corner.x(), c.corner.y() + 20), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(c.corner.x() + 79, c.corner.y() + 20), QColor(Qt::black));
        }
    }
}

TEST(ChartLegend, SideLegendsNarrowThePlot)
{
    TFrameChart right;
    right.withLegend = true;
    right.SetLegendPos(pylLegendRight);
    right.SetXLabels({"a", "b"});
    right.SetYLabels({"0", "1"});
    right.RenderImage(400, 300);
    EXPECT_EQ(right.PlotRight(), 304);  // round(320 * 0.95)

    TFrameChart left;
    left.withLegend = true;
    left.SetLegendPos(pylLegendLeft);
    left.SetXLabels({"a", "b"});
    left.SetYLabels({"0", "1"});
    left.RenderImage(400, 300);
    TFrameChart none;
    none.SetXLabels({"a", "b"});
    none.SetYLabels({"0", "1"});
    none.RenderImage(400, 300);
    EXPECT_EQ(left.BaseX(), none.BaseX() + 80);
    EXPECT_EQ(left.PlotRight(), 380);
    EXPECT_EQ(none.LegendRect(), QRect());
}

}  // namespace
