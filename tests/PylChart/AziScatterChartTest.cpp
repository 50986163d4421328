#include <gtest/gtest.h>
#include <QDir>
#include <QLocale>
#include <cmath>
#include <numbers>

#include "PylChart/ScatterPlotMaking.h"
#include "PylChart/ScatterTestSupport.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "analyses/AnalysisFixture.h"
#include "analyses/SampleForming.h"
#include "model/AziConstants.h"
#include "model/TRegional.h"
#include "stats/TAziBasicStats.h"

namespace {

using Layout = TAziScatterChart::TAxisLayout;

class AziScatterAxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TRegional::Reload();
    }
};

TEST_F(AziScatterAxes, LabelsByVariableType)
{
    const QStringList days = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                              "Friday", "Saturday", "Sunday"};
    const QStringList months = {"January",   "February", "March",    "April",
                                "May",       "June",     "July",     "August",
                                "September", "October",  "November", "December"};
    const QStringList degrees = {"0", "90", "180", "270", "360"};
    struct Case {
        quint8 type;
        int count;
        bool scale360;
        bool applies;
        QStringList labels;
        bool between;
        QString title;
    } cases[] = {
        {vtTime,
         0,
         false,
         true,
         {"12:00 AM", "6:00 AM", "12:00 PM", "6:00 PM", "12:00 AM"},
         false,
         "Time"},
        {vtDayOfWeek, 0, false, true, days, true, "DOW"},
        {vtMonthOfYear, 0, true, true, months, true, "MOY"},
        {vtWeekOfYear, 53, false, true, {"1", "14", "27", "40", "53"}, false, "WOY"},
        {vtWeekOfYear, 52, false, true, {"1", "18", "35", "52"}, false, "WOY"},
        {vtWeekOfYear, 0, false, true, {}, false, "WOY"},
        {vtDayOfYear, 366, false, true, {"1", "74", "147", "220", "293", "366"}, false, "DOY"},
        {vtDayOfYear,
         365,
         false,
         true,
         {"1", "53", "105", "157", "209", "261", "313", "365"},
         false,
         "DOY"},
        {vtDayOfYear, 364, false, true, {}, false, "DOY"},
        {vtCompass, 0, false, true, {"N", "E", "S", "W", "N"}, false, "Direction"},
        {vtAngles, 0, true, true, degrees, false, ""},
        {vtAngles, 0, false, true, {}, false, ""},
        {vtAxial, 0, true, true, degrees, false, ""},
        {vtLinear, 0, true, false, {}, false, ""},
        {vtDate, 0, true, false, {}, false, ""},
    };
    for (const Case& c : cases) {
        const Layout a = TAziScatterChart::AxisLayout(c.type, c.count, c.scale360);
        const std::string what = std::to_string(c.type) + "/" + std::to_string(c.count);
        EXPECT_EQ(a.applies, c.applies) << what;
        EXPECT_EQ(a.labels, c.labels) << what;
        EXPECT_EQ(a.betweenTicks, c.between) << what;
        EXPECT_EQ(a.defaultTitle, c.title) << what;
    }
}

TEST_F(AziScatterAxes, HoursInATwentyFourHourFormatEndAtTwentyFour)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TRegional::Reload();
    EXPECT_EQ(TAziScatterChart::AxisLayout(vtTime, 0, false).labels,
              QStringList({"00:00", "06:00", "12:00", "18:00", "24:00"}));
}

TEST_F(AziScatterAxes, AppliedToBothAxesKeepingGivenTitles)
{
    TAziScatterChart chart;
    chart.SetData({15, 45, 345}, {3.5, 1, 2}, {}, {}, nullptr, 0, 0);
    chart.SetXVarType(vtMonthOfYear);
    chart.SetYVarType(vtAngles);
    chart.SetYAxisTitle("Heading");
    chart.SetYLabels({"a", "b"});
    chart.SetYMax(7);
    chart.SetAxesByVarType();
    EXPECT_EQ(chart.XLabels().size(), 12);
    EXPECT_EQ(chart.XLabelCount(), 12);
    EXPECT_TRUE(chart.XLabelsBetweenTicks());
    EXPECT_EQ(chart.XMin(), 0);
    EXPECT_EQ(chart.XMax(), 360);
    EXPECT_EQ(chart.XAxisTitle(), "MOY");
    // Angles without 0..360 scaling: an automatic scale (no labels, range 0 .. 0).
    EXPECT_TRUE(chart.YLabels().isEmpty());
    EXPECT_EQ(chart.YLabelCount(), 0);
    EXPECT_EQ(chart.YMax(), 0);
    EXPECT_EQ(chart.YAxisTitle(), "Heading");
    // The drawing then chooses the nice scale from the data.
    RenderChart(chart, 500, 400);
    EXPECT_LE(chart.YMin(), 1);
    EXPECT_GE(chart.YMax(), 3.5);
    EXPECT_FALSE(chart.YLabels().isEmpty());
    EXPECT_EQ(chart.XMax(), 360);
    EXPECT_EQ(chart.XLabels().first(), "January");

    // A linear axis is left as it is.
    chart.SetYVarType(vtLinear);
    chart.SetYLabels({"x", "y"});
    chart.SetAxesByVarType();
    EXPECT_EQ(chart.YLabels(), QStringList({"x", "y"}));
}

TEST_F(AziScatterAxes, ReversingMovesMonthNamesToTheYAxis)
{
    TAziScatterChart chart;
    chart.SetData({15, 45, 345}, {3.5, 1, 2}, {}, {}, nullptr, 0, 0);
    chart.SetXVarType(vtMonthOfYear);
    chart.SetYVarType(vtLinear);
    chart.SetXCount(0);
    chart.SetYCount(12);
    chart.SetAxesByVarType();
    RenderChart(chart, 500, 400);

    chart.SwapAxes();
    EXPECT_EQ(chart.XVarType(), vtLinear);
    EXPECT_EQ(chart.YVarType(), vtMonthOfYear);
    EXPECT_EQ(chart.XCount(), 12);
    EXPECT_EQ(chart.YCount(), 0);
    EXPECT_EQ(chart.YLabels().first(), "January");
    EXPECT_EQ(chart.YLabelCount(), 12);
    EXPECT_TRUE(chart.YLabelsBetweenTicks());
    EXPECT_FALSE(chart.XLabelsBetweenTicks());
    EXPECT_EQ(chart.YMax(), 360);
    EXPECT_EQ(chart.YAxisTitle(), "MOY");
    EXPECT_EQ(chart.XAxisTitle(), "Y");  // the drawing's default for the linear axis
    EXPECT_EQ(chart.YData(), TPylDynArrayDouble({15, 45, 345}));

    // Drawn: a point of month angle 45 stands at 45/360 of the plot height.
    chart.SetSeriesColor(0, PylColors::Red);
    const QImage image = RenderChart(chart, 500, 400);
    const QPoint p = DataPixel(chart, 1, 45);
    EXPECT_EQ(image.pixelColor(p), QColor(255, 0, 0));
    EXPECT_EQ(p.y(), chart.BaseY() - int(std::nearbyint(chart.PlotHeight() * 45 / 360.0)));
}

// Plots made from data: fixture with a data set built in the test.
class ScatterMaking : public AnalysisTest {};

TEST_F(ScatterMaking, ScatterPlotPairsRowsWhereBothArePresent)
{
    Build({{vtMonthOfYear, "Month", {"January", "March", ".", "June", "July"}},
           {vtLinear, "Rain", {"10", ".", "30", "40", "50", "60"}},
           {vtDayOfYear, "Day", {"1", "365", "100"}}});
    TAziScatterChart chart;
    chart.SetScale360(true);
    MakeScatterPlot(chart, data, 1, 2);
    // Rows 1, 4 and 5 have both values; month angles are 30 m - 15.
    EXPECT_EQ(chart.XData(), TPylDynArrayDouble({15, 165, 195}));
    EXPECT_EQ(chart.YData(), TPylDynArrayDouble({10, 40, 50}));
    EXPECT_EQ(chart.XVarType(), vtMonthOfYear);
    EXPECT_EQ(chart.YVarType(), vtLinear);
    EXPECT_EQ(chart.ReferenceLine(), 0);
    EXPECT_EQ(chart.Title(), "Scatterplot");
    EXPECT_EQ(chart.XAxisTitle(), "MOY");  // the type's title comes first
    EXPECT_EQ(chart.YAxisTitle(), "Rain");
    EXPECT_EQ(chart.XLabels().size(), 12);

    // A day-of-year variable of 365 days: eight labels from 1 to 365.
    TAziScatterChart days;
    MakeScatterPlot(days, data, 3, 2);
    EXPECT_EQ(days.XCount(), 365);
    EXPECT_EQ(days.XLabels(), QStringList({"1", "53", "105", "157", "209", "261", "313", "365"}));
    EXPECT_EQ(days.XData().size(), 2u);  // row 2 has no rain
    EXPECT_NEAR(days.XData()[1], 100 * 360.0 / 365 - 180.0 / 365, 1e-9);
}

TEST_F(ScatterMaking, ScatterPlotOfASubgroupNamesIt)
{
    Build({{vtAngles, "Dir", {"10", "20", "30", "40"}},
           {vtLinear, "Speed", {"1", "2", "3", "4"}},
           {vtSubgroup, "Site", {"A", "B", ".", "A"}}});
    data.SetSubgroupingVar(data.GetVariable(3));
    TAziScatterChart chart;
    MakeScatterPlot(chart, data, 1, 2, "A");
    EXPECT_EQ(chart.XData(), TPylDynArrayDouble({10, 40}));
    EXPECT_EQ(chart.XAxisTitle(), "Dir - A");
    EXPECT_EQ(chart.YAxisTitle(), "Speed - A");
    // Angles without 0..360 scaling get an automatic scale.
    EXPECT_TRUE(chart.XLabels().isEmpty());

    TAziScatterChart none;
    MakeScatterPlot(none, data, 1, 2, kMissingGroupLabel);
    EXPECT_EQ(none.XData(), TPylDynArrayDouble({30}));
    EXPECT_EQ(none.XAxisTitle(), "Dir - No group");
}

TEST_F(ScatterMaking, ProbabilityPlotOfAnAxialSampleUsesDoubledAngles)
{
    const TAziBasicStats stats({100, 10}, true, 0, std::nullopt, 0, 0, "Fault", "East");
    TPylUniformChart chart;
    MakeProbabilityPlot(chart, stats);
    // Doubled: 20 and 200; Y = sorted / 360.
    EXPECT_EQ(chart.SampleData(), TPylDynArrayDouble({20, 200}));
    EXPECT_DOUBLE_EQ(chart.YData()[0], 20 / 360.0);
    EXPECT_DOUBLE_EQ(chart.YData()[1], 200 / 360.0);
    EXPECT_NEAR(chart.MeanDirection(), 2 * double(stats.MeanAngle()), 1e-12);
    EXPECT_EQ(chart.ReferenceLine(), 5);
    EXPECT_EQ(chart.Title(), "Fault - East");
    EXPECT_EQ(chart.XAxisTitle(), "Uniform Quantiles");
    EXPECT_EQ(chart.YAxisTitle(), "Sample Quantiles");

    TPylUniformChart vm;
    vm.SetPlotKind(TPylUniformChart::VonMisesPlot);
    vm.SetTitle("Mine");
    const TAziBasicStats plain({30, 50, 40}, false, 0, std::nullopt, 0, 0, "Dir");
    MakeProbabilityPlot(vm, plain);
    EXPECT_EQ(vm.Title(), "Mine");
    EXPECT_EQ(vm.XAxisTitle(), "Von Mises Quantiles");
    EXPECT_NEAR(vm.MeanDirection(), 40, 1e-9);
    EXPECT_NEAR(vm.Concentration(), double(plain.Concentration()), 1e-12);
    EXPECT_EQ(vm.SampleData(), TPylDynArrayDouble({30, 40, 50}));
}

TEST_F(ScatterMaking, QQPlotValuesAboutTheMedian)
{
    // Median 10: 50 gives sin(20°) ≈ 0.342, 350 gives sin(170°) ≈ 0.174 (the
    // difference is not wrapped).
    const TAziBasicStats a({350, 10, 50}, false, 0, std::nullopt, 0, 0, "A", "", 1, true);
    ASSERT_NEAR(double(a.MedianAngle()), 10, 1e-9);
    const double deg = std::numbers::pi / 180;
    const TPylDynArrayDouble values = QQPlotValues(a);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0, 1e-12);
    EXPECT_NEAR(values[1], std::sin(20 * deg), 1e-12);
    EXPECT_NEAR(values[2], std::sin(170 * deg), 1e-12);
    EXPECT_NEAR(values[1], 0.342, 5e-4);
    EXPECT_NEAR(values[2], 0.174, 5e-4);

    const TAziBasicStats b({100, 120, 140, 160, 180, 200}, false, 0, std::nullopt, 0, 0, "B",
                           "South", 1, true);
    TPylUniformChart chart;
    MakeQQPlot(chart, a, b);
    EXPECT_EQ(chart.PlotKind(), TPylUniformChart::QQPlot);
    EXPECT_EQ(chart.SampleSize(), 3);
    ASSERT_EQ(chart.XData().size(), 3u);
    EXPECT_EQ(chart.Title(), "Q-Q Plot");
    EXPECT_EQ(chart.XAxisTitle(), "A");
    EXPECT_EQ(chart.YAxisTitle(), "B - South");
    EXPECT_EQ(chart.ReferenceLine(), 5);
    // 3 against 6: trunc((k - 0.5) / 3 * 6) + 1 = 2, 4, 6 of the second
    // sample's sorted values.
    const TPylDynArrayDouble second = QQPlotValues(b);
    TPylDynArrayDouble sorted = second;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(chart.YData(), TPylDynArrayDouble({sorted[1], sorted[3], sorted[5]}));
}

// The uniform probability plot of the bearings sample file, drawn and saved
// as a screenshot when AZI_SCREENSHOT_DIR names a folder.
TEST_F(ScatterMaking, UniformPlotOfTheBearingsSample)
{
    data.LoadFromFile(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"));
    data.Prepare();
    int bearing = 0;
    for (int i = 1; i <= data.GetVarCount(); ++i)
        if (data.GetVariable(i)->Name() == "Bearing")
            bearing = i;
    ASSERT_GT(bearing, 0);
    const auto stats = MakeSample(data, bearing, QString(), std::nullopt);
    ASSERT_EQ(stats->Count(), 40);

    TPylUniformChart chart;
    chart.SetSeriesColor(0, PylColors::Red);
    chart.SetShowMainTitle(true);
    chart.SetShowXTitle(true);
    chart.SetShowYTitle(true);
    MakeProbabilityPlot(chart, *stats);
    EXPECT_EQ(chart.Title(), "Bearing");
    const QImage image = RenderChart(chart, 640, 480);

    // Every point at (i / 41, i-th smallest bearing / 360).
    const std::vector<double>& sorted = stats->WorkAngles();
    for (int i = 1; i <= 40; i += 13) {
        const QPoint p = DataPixel(chart, i / 41.0, sorted[i - 1] / 360);
        EXPECT_EQ(p.x(), chart.BaseX() + int(std::nearbyint(chart.PlotWidth() * i / 41.0)));
        const QRect ink = InkNear(image, p.x(), p.y(), 10, QColor(255, 0, 0));
        EXPECT_TRUE(ink.isValid()) << i;
        EXPECT_TRUE(ink.contains(p)) << i;
    }
    const QString dir = qEnvironmentVariable("AZI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(dir).filePath("uniform-probability-plot.png")));
    }
}

}  // namespace
