#include <gtest/gtest.h>

#include <cmath>

#include "PylChart/TAziHistChart.h"
#include "analyses/AnalysisFixture.h"
#include "analyses/SampleForming.h"
#include "analyses/TSampleSelection.h"
#include "graphs/HistChartPreparation.h"
#include "graphs/HistogramPreparation.h"
#include "model/AziConstants.h"
#include "stats/StatsErrors.h"
#include "stats/TAziBasicStats.h"

// Filling a histogram chart the way the graph window makes a graph: its
// observations, statistics, frequency table and circle labels.

namespace {

TAziBasicStats sample(std::vector<double> angles, bool axial = false, std::string group = {})
{
    return TAziBasicStats(std::move(angles), axial, 0, std::nullopt, TAziBasicStats::kUniform, 0,
                          "Bearing", std::move(group));
}

constexpr double degToRad = M_PI / 180;

TEST(HistChartStatistics, TitleFromTheSample)
{
    struct Case {
        std::string group;
        int dateGrouping;
        QString extra;
        QString preset;
        QString expected;
    };
    const Case cases[] = {
        {"", 0, "", "", "Bearing"},
        {"North", 0, "", "", "Bearing - North"},
        {"12", 3, "", "", "Bearing - Week 12"},
        {"200", 4, "", "", "Bearing - Day 200"},
        {"May", 2, "", "", "Bearing - May"},
        {"", 0, "Distance", "", "Bearing & Distance"},
        {"North", 0, "Distance", "", "Bearing - North & Distance"},
        {"North", 0, "", "My graph", "My graph"},
    };
    for (const Case& k : cases) {
        TAziHistChart chart;
        chart.SetTitle(k.preset);
        THistVariableFacts facts;
        facts.dateGrouping = k.dateGrouping;
        SetChartStatistics(chart, sample({10, 30}, false, k.group), k.extra, facts);
        EXPECT_EQ(chart.Title(), k.expected);
    }
}

TEST(HistChartStatistics, ClassWidthAndScaleByVariableType)
{
    struct Case {
        int varType;
        THistType type;
        TLinHistOpt lin;
        double width, xMax;
    };
    const Case cases[] = {
        {vtDayOfWeek, htRose, lhoNorm, 360.0 / 7, 7},
        {vtMonthOfYear, htRose, lhoNorm, 30, 12},
        {vtWeekOfYear, htRose, lhoNorm, 360.0 / 53, 53},
        {vtDayOfYear, htRose, lhoNorm, 360.0 / 366, 366},
        {vtCompass, htRose, lhoNorm, 22.5, 16},
        {vtTime, htRose, lhoNorm, 15, 24},
        {vtAngles, htRose, lhoNorm, 15, 360},
        {vtAngles, htLin, lhoHalf, 15, 180},
        {vtAngles, htLin, lhoDouble, 15, 720},
        {vtAngles, htRose, lhoDouble, 15, 360},  // the option is for linear types only
    };
    for (const Case& k : cases) {
        TAziHistChart chart;
        chart.SetVarType(k.varType);
        chart.SetHistType(k.type);
        chart.SetLinHistOpt(k.lin);
        chart.SetClassWidth(15);
        THistVariableFacts facts;
        facts.weeks = 53;
        facts.days = 366;
        SetChartStatistics(chart, sample({10, 30}), QString(), facts);
        EXPECT_DOUBLE_EQ(chart.ClassWidth(), k.width) << k.varType;
        EXPECT_EQ(chart.XMax(), k.xMax) << k.varType;
    }
}

TEST(HistChartStatistics, SampleStatisticsAndFlags)
{
    // 10, 30, 50: mean 30 by symmetry, r = (1 + 2 cos 20) / 3 = 0.959795.
    TAziHistChart chart;
    const TAziBasicStats stats = sample({10, 30, 50});
    SetChartStatistics(chart, stats);
    EXPECT_NEAR(chart.MeanAngle(), 30, 1e-9);
    EXPECT_NEAR(chart.VectorLength(), (1 + 2 * std::cos(20 * degToRad)) / 3, 1e-12);
    EXPECT_EQ(chart.CI95(), static_cast<double>(stats.ConfInt95()));
    EXPECT_EQ(chart.CI99(), static_cast<double>(stats.ConfInt99()));
    EXPECT_EQ(chart.CIWarning(), stats.ConfIntUnreliable());
    EXPECT_FALSE(chart.Axial());

    SetChartStatistics(chart, sample({10, 190}, true));
    EXPECT_TRUE(chart.Axial());
    EXPECT_NEAR(chart.MeanAngle(), 10, 1e-9);
}

TEST(HistChartStatistics, NoResultantLengthDrawsNoMean)
{
    // A sample whose resultant is exactly zero has no mean direction and no
    // vector length (-999, as for a sample without values); the chart takes
    // no mean and a length of 0 instead of refusing the graph.
    TAziHistChart chart;
    EXPECT_NO_THROW(SetChartStatistics(chart, sample({})));
    EXPECT_EQ(chart.MeanAngle(), -999);
    EXPECT_EQ(chart.VectorLength(), 0);
}

TEST(HistChartStatistics, StatisticsOfEachSeries)
{
    // Series A: 10 and 30 (mean 20, r = cos 10); series B: 100 and 140
    // (mean 120, r = cos 20); the observation with the zero code of a
    // two-variable graph belongs to no series.
    TAziHistChart chart;
    const QStringList names = {"A", "B"};
    chart.SetData({10, 100, 30, 140, 300}, {}, {}, {0, 1, 0, 1, 2147483637}, &names, 0, 0);
    chart.SetSeriesCountField(2);
    SetChartStatistics(chart, sample({10, 100, 30, 140}));
    ASSERT_EQ(chart.SubStats().Count(), 2);
    const TSubStats& a = chart.SubStats().Item(1);
    const TSubStats& b = chart.SubStats().Item(2);
    EXPECT_EQ(a.Name, "A");
    EXPECT_NEAR(a.MeanAngle, 20, 1e-9);
    EXPECT_NEAR(a.VectorLength, std::cos(10 * degToRad), 1e-12);
    EXPECT_EQ(b.Name, "B");
    EXPECT_NEAR(b.MeanAngle, 120, 1e-9);
    EXPECT_NEAR(b.VectorLength, std::cos(20 * degToRad), 1e-12);
    // Two values give no confidence interval (the concentration is not estimable).
    const TAziBasicStats two = sample({10, 30});
    EXPECT_EQ(a.CI95, static_cast<double>(two.ConfInt95()));

    // One series: the subgroup statistics are cleared.
    chart.SetData({10, 30}, {}, {}, {}, nullptr, 0, 0);
    SetChartStatistics(chart, sample({10, 30}));
    EXPECT_TRUE(chart.SubStats().IsEmpty());
}

TEST(HistChartStatistics, AxialSeriesAreAnalysedAsAxial)
{
    // 10 and 190 are one axis: as axial data mean 10 with r = 1.
    TAziHistChart chart;
    chart.SetData({10, 190, 50, 60}, {}, {}, {0, 0, 1, 1}, nullptr, 0, 0);
    SetChartStatistics(chart, sample({10, 190, 50, 60}, true));
    ASSERT_EQ(chart.SubStats().Count(), 2);
    EXPECT_NEAR(chart.SubStats().Item(1).MeanAngle, 10, 1e-9);
    EXPECT_NEAR(chart.SubStats().Item(1).VectorLength, 1, 1e-12);
}

TEST(HistChartStatistics, MeanOutsideTheCircleIsRefused)
{
    TAziHistChart chart;
    // An angle above 360 is refused by the statistics already.
    EXPECT_THROW(SetChartStatistics(chart, sample({400})), EAziStatsError);
}

TEST(HistChartFrequencies, TableOfTheChartsObservations)
{
    // Ten-degree classes: 5 -> class 0, 15 -> class 1, 355 -> class 35; centred
    // classes start 5 degrees earlier, so 5 -> 1, 15 -> 2 and 355 -> 0; the
    // double range counts each value again in classes 36..71; the area option
    // stores square roots.
    struct Case {
        const char* name;
        THistType type;
        TPylDynArrayInt codes;
        int selected;
        bool centred, area;
        TPyl2dDynArrayDouble expectedFirstColumns;  // classes 0, 1, 35 of each row
        int classes;
    };
    const Case cases[] = {
        {"all", htRose, {}, 0, false, false, {{1, 3, 1}}, 36},
        {"centred", htRose, {}, 0, true, false, {{1, 1, 0}}, 36},  // 15 opens class 2
        {"area", htRose, {}, 0, false, true, {{1, std::sqrt(3.0), 1}}, 36},
        {"selected group 2", htRose, {0, 1, 1, 0, 1}, 2, false, false, {{0, 3, 0}}, 36},
        {"stacked", htStackRose, {0, 1, 1, 0, 1}, 0, false, false, {{1, 0, 1}, {0, 3, 0}}, 36},
        {"linear double", htLin, {}, 0, false, false, {{1, 3, 1}}, 72},
    };
    for (const Case& k : cases) {
        TAziHistChart chart;
        chart.SetData({5, 15, 15, 355, 15}, {}, {}, k.codes, nullptr, 0, k.selected);
        chart.SetStoredSeriesCount(chart.SeriesTotal());
        chart.SetHistType(k.type);
        chart.SetLinHistOpt(k.type == htLin ? lhoDouble : lhoNorm);
        chart.SetCenterBars(k.centred);
        chart.SetCircHistOpt(k.area ? choArea : choRadius);
        ComputeFrequencies(chart);
        const TPyl2dDynArrayDouble& f = chart.Frequencies();
        ASSERT_EQ(f.size(), k.expectedFirstColumns.size()) << k.name;
        for (std::size_t i = 0; i < f.size(); ++i) {
            ASSERT_EQ(static_cast<int>(f[i].size()), k.classes) << k.name;
            EXPECT_DOUBLE_EQ(f[i][0], k.expectedFirstColumns[i][0]) << k.name << i;
            EXPECT_DOUBLE_EQ(f[i][1], k.expectedFirstColumns[i][1]) << k.name << i;
            EXPECT_DOUBLE_EQ(f[i][35], k.expectedFirstColumns[i][2]) << k.name << i;
        }
    }
}

TEST(HistChartFrequencies, RawDataAndVectorTypes)
{
    TAziHistChart chart;
    chart.SetData({5.2, 5.7, 300}, {}, {}, {}, nullptr, 0, 0);
    chart.SetClassWidth(30);
    chart.SetHistType(htRaw);
    ComputeFrequencies(chart);
    ASSERT_EQ(chart.Frequencies().at(0).size(), 360u);
    EXPECT_EQ(chart.Frequencies()[0][5], 2);
    EXPECT_EQ(chart.Frequencies()[0][300], 1);

    // Vector graphs keep their rows of angles and lengths.
    chart.SetHistType(htVectArrow);
    chart.SetFrequencies({{30}, {2}});
    ComputeFrequencies(chart);
    EXPECT_EQ(chart.Frequencies(), TPyl2dDynArrayDouble({{30}, {2}}));

    // Nothing to count: the frequency-table error.
    chart.SetHistType(htRose);
    chart.SetData({}, {}, {}, {}, nullptr, 0, 0);
    EXPECT_THROW(ComputeFrequencies(chart), EAziStatsError);
}

TEST(HistChartLabels, CircleLabelsByVariableType)
{
    struct Case {
        int varType;
        THistType type;
        QStringList labels;
        bool centred, betweenTicks, firstFour;
        QString title;
    };
    const Case cases[] = {
        {vtCompass, htRose, {"N", "E", "S", "W", "N"}, true, true, true, "Direction"},
        {vtCompass, htLin, {"N", "E", "S", "W", "N"}, false, false, false, "Direction"},
        {vtAngles, htRose, {"0", "90", "180", "270", "360"}, true, false, true, "Angles"},
        {vtDayOfYear, htRose, {"kept"}, false, false, false, "DOY"},
    };
    for (const Case& k : cases) {
        TAziHistChart chart;
        chart.SetVarType(k.varType);
        chart.SetHistType(k.type);
        chart.SetXLabels({"kept"});
        chart.SetXLabelCount(3);
        chart.SetDOYLabels(true);
        ApplyCircleLabels(chart, true);
        EXPECT_EQ(chart.XLabels(), k.labels) << k.varType;
        EXPECT_EQ(chart.CenterBars(), k.centred) << k.varType;
        EXPECT_EQ(chart.XLabelsBetweenTicks(), k.betweenTicks) << k.varType;
        EXPECT_EQ(chart.UseFirstFourLabels(), k.firstFour) << k.varType;
        EXPECT_FALSE(chart.DOYLabels());
        EXPECT_EQ(chart.XLabelCount(), k.labels == QStringList{"kept"} ? 3 : 0);
        EXPECT_EQ(chart.XAxisTitle(), k.title) << k.varType;
    }
    TAziHistChart named;
    named.SetXAxisTitle("Heading");
    ApplyCircleLabels(named, false);
    EXPECT_EQ(named.XAxisTitle(), "Heading");
}

// Observations of a built data set: angles with a missing value, a subgroup
// column whose fourth value is missing, and distances with a zero and a
// missing value.
class HistChartData : public AnalysisTest {
protected:
    void SetUp() override
    {
        AnalysisTest::SetUp();
        Build({{vtAngles, "Heading", {"10", "20", "30", "40", "50", "."}},
               {vtSubgroup, "Site", {"a", "b", "a", ".", "b", "a"}},
               {vtLinear, "Distance", {"0.3", "0", "9.7", "5", ".", "2"}}});
        data.Prepare();
    }
    void GroupBySite()
    {
        TSampleSelection selection;
        selection.Grouping = true;
        selection.GroupVar = 2;
        ApplySubgrouping(data, selection);
        ASSERT_NE(data.SubgroupingVar(), nullptr);
    }
};

TEST_F(HistChartData, WithoutSubgroups)
{
    const THistogramData h = FormHistogramData(data, 1, QString(), true);
    EXPECT_EQ(h.angles, TPylDynArrayDouble({10, 20, 30, 40, 50}));
    EXPECT_TRUE(h.codes.empty());
    EXPECT_EQ(h.selectedGroup, 0);
}

TEST_F(HistChartData, AllSubgroupsBecomeSeries)
{
    GroupBySite();
    const THistogramData h = FormHistogramData(data, 1, QString(), true);
    EXPECT_EQ(h.angles, TPylDynArrayDouble({10, 20, 30, 40, 50}));
    EXPECT_EQ(h.codes, TPylDynArrayInt({0, 1, 0, 2, 1}));
    EXPECT_EQ(h.seriesNames, QStringList({"a", "b", "Missing"}));
    EXPECT_EQ(h.seriesCount, 3);
    EXPECT_EQ(h.selectedGroup, 0);

    TAziHistChart chart;
    ApplyHistogramData(chart, h, vtAngles);
    EXPECT_EQ(chart.SeriesTotal(), 3);
    EXPECT_EQ(chart.StoredSeriesCount(), 3);
    EXPECT_EQ(chart.SeriesNames(), h.seriesNames);
    EXPECT_EQ(chart.LegendTitle(), "Site");
    EXPECT_EQ(chart.VarType(), vtAngles);

    // Without a missing group there is no "Missing" series.
    data.GetVariable(2)->SetText(4, "a");
    data.ClearSubgrouping();
    GroupBySite();
    const THistogramData full = FormHistogramData(data, 1, QString(), true);
    EXPECT_EQ(full.seriesNames, QStringList({"a", "b"}));
    EXPECT_EQ(full.seriesCount, 2);
}

TEST_F(HistChartData, OneSubgroupLabel)
{
    GroupBySite();
    struct Case {
        QString label;
        TPylDynArrayDouble angles;
    };
    for (const Case& k : {Case{"b", {20, 50}}, Case{"a", {10, 30}}, Case{"No group", {40}},
                          Case{kMissingGroupLabel, {40}}}) {
        const THistogramData h = FormHistogramData(data, 1, k.label, false);
        EXPECT_EQ(h.angles, k.angles) << k.label.toStdString();
        EXPECT_TRUE(h.codes.empty());
        EXPECT_EQ(h.selectedGroup, -1);
        TAziHistChart chart;
        chart.SetLegendTitle("kept");
        ApplyHistogramData(chart, h, vtAngles);
        EXPECT_EQ(chart.SeriesTotal(), 1);
        EXPECT_EQ(chart.LegendTitle(), "kept");
    }
}

TEST_F(HistChartData, SecondVariableSplitsIntoSegments)
{
    // Rows 1-5 have a heading; their distances 0.3, 0, 9.7, 5 and missing
    // span 0..9.7. IntervalScale(6, 0, 9.7): o = 9.7 * 1.00002 / 6 = 1.617,
    // brought to 16.17, unit 20, so steps of 2 from 0: boundaries 0, 2, 4, 6,
    // 8, frame 0..12 with 5 labels. 0.3 is in segment 0, 9.7 in 4, 5 in 2;
    // the zero gets the zero code (1 of 5 = 20%) and the missing distance the
    // extra segment "Missing data".
    const TTwoVarHistogramData t = FormTwoVarHistogramData(data, 1, 3, QString(), 5);
    EXPECT_EQ(t.series.angles, TPylDynArrayDouble({10, 20, 30, 40, 50}));
    EXPECT_EQ(t.series.codes, TPylDynArrayInt({0, HistZeroCode, 4, 2, 5}));
    EXPECT_EQ(t.series.seriesNames,
              QStringList({"0 - 2", ">2 - 4", ">4 - 6", ">6 - 8", ">8", "Missing data"}));
    EXPECT_EQ(t.series.seriesCount, 6);
    EXPECT_DOUBLE_EQ(t.zeroPercent, 20);
    EXPECT_TRUE(t.scaled);
    EXPECT_DOUBLE_EQ(t.xMin, 0);
    EXPECT_DOUBLE_EQ(t.xMax, 12);
    EXPECT_EQ(t.xLabelCount, 5);
    EXPECT_FALSE(t.compassLinearPair);

    // Stacked, the zero is left out with the check box and otherwise counted
    // in the first segment.
    for (bool exclude : {true, false}) {
        TAziHistChart chart;
        ApplyTwoVarHistogramData(chart, t, "Distance", exclude, vtAngles);
        EXPECT_TRUE(chart.TwoVariable());
        EXPECT_EQ(chart.ExcludeZeros(), exclude);
        EXPECT_EQ(chart.ZeroPercent(), 20);
        EXPECT_EQ(chart.LegendTitle(), "Distance");
        EXPECT_EQ(chart.SeriesTotal(), 6);
        EXPECT_EQ(chart.XLabelCount(), 5);
        chart.SetHistType(htStackRose);
        ComputeFrequencies(chart);
        ASSERT_EQ(chart.Frequencies().size(), 6u);
        EXPECT_EQ(chart.Frequencies()[0][2], exclude ? 0 : 1) << exclude;  // 20 degrees
        EXPECT_EQ(chart.Frequencies()[0][1], 1);                           // 10 degrees
        EXPECT_EQ(chart.Frequencies()[5][5], 1);                           // 50 degrees
    }

    // Limited to one label: only its rows.
    GroupBySite();
    const TTwoVarHistogramData b = FormTwoVarHistogramData(data, 1, 3, "b", 5);
    EXPECT_EQ(b.series.angles, TPylDynArrayDouble({20, 50}));
}

// A day-of-week or month second variable holds angles; a stored angle of exactly 0 lies on
// the lower boundary of the first day or month (Monday, January), not a zero value: with
// "exclude zeros" those observations stay in the first segment.
class HistFirstDaySegments : public AnalysisTest {};

TEST_F(HistFirstDaySegments, AngleZeroOfDaysAndMonthsIsNotAZero)
{
    struct Case {
        int type;
        QStringList cells;
    };
    for (const Case& k : {Case{vtDayOfWeek, {"Monday", "Tuesday", "Monday"}},
                          Case{vtMonthOfYear, {"January", "February", "January"}}}) {
        TAzi2Dat set;
        set.AddVariable(vtAngles, "Heading");
        set.AddVariable(k.type, "When");
        for (int r = 1; r <= 3; ++r) {
            set.GetVariable(1)->SetText(r, QString::number(10 * r));
            set.GetVariable(2)->SetText(r, k.cells[r - 1]);
        }
        auto* when = dynamic_cast<TAziCircular*>(set.GetVariable(2));
        ASSERT_NE(when, nullptr);
        when->SetAngle(3, 0);  // a valid angle on the first day's or month's lower boundary
        set.Prepare();
        ASSERT_EQ(when->GetAngle(3), 0) << k.type;

        const TTwoVarHistogramData t = FormTwoVarHistogramData(set, 1, 2, QString(), 5);
        EXPECT_EQ(t.series.codes, TPylDynArrayInt({0, 1, 0})) << k.type;
        EXPECT_EQ(t.zeroPercent, 0) << k.type;
        TAziHistChart chart;
        ApplyTwoVarHistogramData(chart, t, "When", true, vtAngles);
        chart.SetHistType(htStackRose);
        ComputeFrequencies(chart);
        ASSERT_FALSE(chart.Frequencies().empty());
        EXPECT_EQ(chart.Frequencies()[0][1], 1) << k.type;  // 10 degrees, first day
        EXPECT_EQ(chart.Frequencies()[0][3], 1) << k.type;  // 30 degrees, angle 0
        EXPECT_EQ(chart.Frequencies()[1][2], 1) << k.type;  // 20 degrees, second day
    }
}

TEST_F(HistChartData, VectorGraphsPairBothValues)
{
    TAziHistChart chart;
    PrepareVectorData(chart, data, 1, 3, QString());
    EXPECT_EQ(chart.Frequencies(), TPyl2dDynArrayDouble({{10, 20, 30, 40}, {0.3, 0, 9.7, 5}}));
    EXPECT_TRUE(chart.TwoVariable());
    EXPECT_EQ(chart.LegendTitle(), "Distance");
    GroupBySite();
    TAziHistChart site;
    PrepareVectorData(site, data, 1, 3, "a");
    EXPECT_EQ(site.Frequencies(), TPyl2dDynArrayDouble({{10, 30}, {0.3, 9.7}}));
}

TEST_F(HistChartData, OnlyCircularVariables)
{
    EXPECT_THROW(FormHistogramData(data, 2, QString(), false), EAziError);
}

}  // namespace
