#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

#include "PylChart/ScatterTestSupport.h"
#include "PylChart/TPylUniformChart.h"

namespace {

constexpr double pi = std::numbers::pi;

// The quantile of the von Mises distribution of mean π and concentration
// kappa at probability p, computed independently of the program's series:
// the density exp(kappa cos(t - π)) integrated by composite Simpson's rule
// (4000 panels, error far below 1e-9) and normalised by its integral over the circle, inverted by
// bisection to 1e-13.
double referenceVonMisesQuantile(double kappa, double p)
{
    auto integral = [kappa](double upper) {
        const int panels = 4000;
        const double h = upper / panels;
        auto f = [kappa](double t) { return std::exp(kappa * std::cos(t - pi)); };
        double sum = f(0) + f(upper);
        for (int i = 1; i < panels; ++i)
            sum += f(i * h) * (i % 2 ? 4 : 2);
        return sum * h / 3;
    };
    const double total = integral(2 * pi);
    double lo = 0, hi = 2 * pi;
    while (hi - lo > 1e-13) {
        const double mid = (lo + hi) / 2;
        (integral(mid) / total < p ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

void setKind(TPylUniformChart& c, quint8 kind, bool extended = false)
{
    c.SetPlotKind(kind);
    c.SetExtended(extended);
}

TEST(UniformPoints, UniformPlotOfFourAngles)
{
    // Expected: X = i / (n + 1), Y = sorted θ / 360 (worked by hand).
    TPylUniformChart chart;
    setKind(chart, TPylUniformChart::UniformPlot);
    chart.SetData({}, {180, 0, 270, 90}, 4);
    EXPECT_EQ(chart.SampleData(), TPylDynArrayDouble({180, 0, 270, 90}));
    EXPECT_EQ(chart.SampleSize(), 4);
    const double x[] = {0.2, 0.4, 0.6, 0.8};
    const double y[] = {0, 0.25, 0.5, 0.75};
    ASSERT_EQ(chart.XData().size(), 4u);
    ASSERT_EQ(chart.YData().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(chart.XData()[i], x[i]);
        EXPECT_DOUBLE_EQ(chart.YData()[i], y[i]);
    }
    EXPECT_DOUBLE_EQ(chart.XDataMax(), 0.8);
    EXPECT_DOUBLE_EQ(chart.YDataMin(), 0);
}

TEST(UniformPoints, VonMisesPlotYValuesWrapAboutTheMean)
{
    // sin(d / 2) of d = θ - 10° wrapped into -180..180: 350 -> -20°, 200 -> -170°,
    // 20 -> 10°, 10 -> 0°; sorted ascending.
    TPylUniformChart chart;
    setKind(chart, TPylUniformChart::VonMisesPlot);
    chart.SetMeanDirection(10);
    chart.SetConcentration(1);
    chart.SetData({}, {350, 200, 20, 10}, 4);
    const double deg = pi / 180;
    const double y[] = {std::sin(-85 * deg), std::sin(-10 * deg), 0, std::sin(5 * deg)};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(chart.YData()[i], y[i], 1e-12) << i;
}

TEST(UniformPoints, VonMisesPlotXValuesAreQuantiles)
{
    // X_i = sin((q_i - π) / 2) with q_i the quantile at i / (n + 1); the
    // reference quantiles come from numerical integration (above). With
    // kappa 0 the distribution is uniform and X_i = -cos(π i / (n + 1)).
    // Tolerance 1e-5: the program's Bessel functions are polynomial
    // approximations with a relative error up to about 1.6e-7, which the
    // series and its inversion magnify (2.3e-6 seen at kappa 0.5).
    struct Case {
        double kappa;
        int n;
    } cases[] = {{0.0, 4}, {0.5, 3}, {2.0, 4}, {5.0, 6}, {-999, 3}};
    for (const Case& c : cases) {
        TPylUniformChart chart;
        setKind(chart, TPylUniformChart::VonMisesPlot);
        chart.SetConcentration(c.kappa);
        chart.SetData({}, TPylDynArrayDouble(c.n, 45.0), c.n);
        ASSERT_EQ(chart.XData().size(), std::size_t(c.n));
        for (int i = 1; i <= c.n; ++i) {
            const double p = double(i) / (c.n + 1);
            // A concentration that could not be estimated counts as 0.
            const double kappa = std::max(c.kappa, 0.0);
            const double expected = kappa == 0
                                        ? -std::cos(pi * p)
                                        : std::sin((referenceVonMisesQuantile(kappa, p) - pi) / 2);
            EXPECT_NEAR(chart.XData()[i - 1], expected, 1e-5) << c.kappa << " i=" << i;
        }
        // Symmetric about the mean: the quantiles pair up around 0.
        EXPECT_NEAR(chart.XData().front(), -chart.XData().back(), 1e-5) << c.kappa;
    }
}

TEST(UniformPoints, QQPlotPairsByRank)
{
    struct Case {
        TPylDynArrayDouble first, second;
        int n;
        TPylDynArrayDouble x, y;
    } cases[] = {
        // Equal sizes: the k-th of each sorted sample.
        {{0.3, -0.2, 0.1}, {0.9, 0.5, 0.7}, 3, {-0.2, 0.1, 0.3}, {0.5, 0.7, 0.9}},
        // 4 and 8: the k-th of the first with the (trunc((k - 0.5) * 2) + 1)-th
        // of the second: 2nd, 4th, 6th, 8th.
        {{0.4, -0.1, 0.3, 0.0},
         {0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1},
         4,
         {-0.1, 0.0, 0.3, 0.4},
         {0.2, 0.4, 0.6, 0.8}},
        // 8 and 4: the same the other way round.
        {{0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1},
         {0.4, -0.1, 0.3, 0.0},
         4,
         {0.2, 0.4, 0.6, 0.8},
         {-0.1, 0.0, 0.3, 0.4}},
        // 3 and 5: trunc(0.5 / 3 * 5) + 1 = 1, trunc(2.5) + 1 = 3, trunc(4.17) + 1 = 5.
        {{0.3, 0.2, 0.1}, {-0.5, -0.4, -0.3, -0.2, -0.1}, 3, {0.1, 0.2, 0.3}, {-0.5, -0.3, -0.1}},
    };
    for (const Case& c : cases) {
        TPylUniformChart chart;
        setKind(chart, TPylUniformChart::QQPlot);
        chart.SetData(c.first, c.second, c.n);
        EXPECT_EQ(chart.XData(), c.x) << c.first.size() << "/" << c.second.size();
        EXPECT_EQ(chart.YData(), c.y) << c.first.size() << "/" << c.second.size();
        // Computing again (after an edit or undo) changes nothing.
        chart.ComputePoints();
        EXPECT_EQ(chart.XData(), c.x);
        EXPECT_EQ(chart.YData(), c.y);
    }
}

TEST(UniformPoints, ExtensionRepeatsTheEndsOneUnitAway)
{
    // Ten angles 0, 36, ..., 324: Y = 0, 0.1, ..., 0.9 and X = i / 11.
    TPylDynArrayDouble angles;
    for (int i = 9; i >= 0; --i)
        angles.push_back(36.0 * i);
    TPylUniformChart chart;
    setKind(chart, TPylUniformChart::UniformPlot, true);
    chart.SetData({}, angles, 10);
    // e = round(0.2 * 10) = 2: two points above 1 and two below 0.
    EXPECT_EQ(chart.ExtendedCount(), 14);
    ASSERT_EQ(chart.YData().size(), 14u);
    const double y[] = {1.0, 1.1, -0.1, -0.2};
    const double x[] = {1 + 1 / 11.0, 1 + 2 / 11.0, 10 / 11.0 - 1, 9 / 11.0 - 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(chart.YData()[10 + i], y[i], 1e-12) << i;
        EXPECT_NEAR(chart.XData()[10 + i], x[i], 1e-12) << i;
    }
    EXPECT_NEAR(chart.YDataMax(), 1.1, 1e-12);
    EXPECT_NEAR(chart.YDataMin(), -0.2, 1e-12);

    // e = round(0.2 n), halves to even.
    for (auto [n, e] : {std::pair{2, 0}, {4, 1}, {5, 1}, {8, 2}, {13, 3}}) {
        TPylUniformChart c;
        setKind(c, TPylUniformChart::UniformPlot, true);
        c.SetData({}, TPylDynArrayDouble(n, 90.0), n);
        EXPECT_EQ(c.ExtendedCount(), n + 2 * e) << n;
        EXPECT_EQ(c.XData().size(), std::size_t(n + 2 * e)) << n;
    }
}

TEST(UniformAxes, ScaleByKindAndExtension)
{
    struct Case {
        quint8 kind;
        bool extended;
        TPylDynArrayDouble angles;
        double low, high;
        QStringList labels;
    } cases[] = {
        {0, false, {0, 90, 180, 270}, 0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        // Extension within -0.2 .. 1.2.
        {0,
         true,
         {0, 36, 72, 108, 144, 180, 216, 252, 288, 324},
         -0.2,
         1.2,
         {"-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1", "1.2"}},
        // Extension beyond it: angles 300 .. 340 give Y up to 1.833 and X down
        // to -0.167; NiceScale(4, 8) of -0.167 .. 1.833 is -0.5 .. 2 step 0.5.
        {0, true, {300, 310, 320, 330, 340}, -0.5, 2, {"-0.5", "0", "0.5", "1", "1.5", "2"}},
        {1, false, {0, 90, 180}, -1, 1, {"-1", "-0.5", "0", "0.5", "1"}},
        {2, false, {0.1, 0.2}, -1, 1, {"-1", "-0.5", "0", "0.5", "1"}},
    };
    for (const Case& c : cases) {
        TPylUniformChart chart;
        setKind(chart, c.kind, c.extended);
        chart.SetData(c.kind == 2 ? c.angles : TPylDynArrayDouble{}, c.angles,
                      int(c.angles.size()));
        RenderChart(chart, 400, 400);
        const int count = int(c.labels.size());
        EXPECT_DOUBLE_EQ(chart.XMin(), c.low) << int(c.kind) << c.extended;
        EXPECT_DOUBLE_EQ(chart.YMin(), c.low);
        EXPECT_DOUBLE_EQ(chart.XMax(), c.high) << int(c.kind) << c.extended;
        EXPECT_DOUBLE_EQ(chart.YMax(), c.high);
        EXPECT_EQ(chart.XLabelCount(), count);
        EXPECT_EQ(chart.YLabelCount(), count);
        EXPECT_EQ(chart.XLabels(), c.labels) << int(c.kind) << c.extended;
        EXPECT_EQ(chart.YLabels(), c.labels);
        EXPECT_EQ(chart.PointCount(), c.extended ? chart.ExtendedCount() : chart.SampleSize());
    }
}

TEST(UniformAxes, QuantileTitleFollowsTheKind)
{
    struct Case {
        quint8 kind;
        QString before, after;
    } cases[] = {
        {0, "Von Mises Quantiles", "Uniform Quantiles"},
        {1, "Uniform Quantiles", "Von Mises Quantiles"},
        {0, "Uniform Quantiles", "Uniform Quantiles"},
        {1, "My quantiles", "My quantiles"},
        {2, "Uniform Quantiles", "Uniform Quantiles"},
    };
    for (const Case& c : cases) {
        TPylUniformChart chart;
        setKind(chart, c.kind);
        chart.SetData({0.1}, {0.2}, 1);
        chart.SetXAxisTitle(c.before);
        RenderChart(chart, 300, 300);
        EXPECT_EQ(chart.XAxisTitle(), c.after) << int(c.kind) << " " << c.before.toStdString();
    }
}

// The rendered uniform plot: points at their quantile pixels, and a perfectly
// uniform sample on the diagonal.
TEST(UniformDrawing, PointsSitOnTheirQuantilesAndTheDiagonal)
{
    const QColor red(255, 0, 0);
    const QColor green(0, 128, 0);
    TPylUniformChart chart;
    chart.SetSeriesColor(0, PylColors::Red);
    chart.SetStatsLinesColor(PylColors::Green);
    chart.SetReferenceLine(TPylScatterChart::DiagonalReferenceLine);
    chart.SetData({}, {0, 90, 180, 270}, 4);
    QImage image = RenderChart(chart, 500, 500);
    const double px[] = {0.2, 0.4, 0.6, 0.8};
    const double py[] = {0, 0.25, 0.5, 0.75};
    for (int i = 0; i < 4; ++i) {
        const int x = chart.BaseX() + int(std::nearbyint(chart.PlotWidth() * px[i]));
        const int y = chart.BaseY() - int(std::nearbyint(chart.PlotHeight() * py[i]));
        const QRect ink = InkNear(image, x, y, 8, red);
        ASSERT_TRUE(ink.isValid()) << i;
        EXPECT_NEAR(ink.center().x(), x, 1) << i;
        EXPECT_NEAR(ink.center().y(), y, 1) << i;
    }

    // 90, 180, 270 of three: quantiles 0.25, 0.5, 0.75 against 0.25, 0.5, 0.75.
    chart.SetData({}, {270, 90, 180}, 3);
    image = RenderChart(chart, 500, 500);
    for (double q : {0.25, 0.5, 0.75}) {
        const int x = chart.BaseX() + int(std::nearbyint(chart.PlotWidth() * q));
        const int y = chart.BaseY() - int(std::nearbyint(chart.PlotHeight() * q));
        // The line runs through the middle of the symbol.
        EXPECT_TRUE(InkNear(image, x, y, 1, green).isValid()) << q;
        const QRect ink = InkNear(image, x, y, 8, red);
        ASSERT_TRUE(ink.isValid()) << q;
        EXPECT_NEAR(ink.center().x(), x, 1) << q;
        EXPECT_NEAR(ink.center().y(), y, 1) << q;
    }
}

}  // namespace
