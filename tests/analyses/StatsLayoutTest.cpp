// Forming the samples of the Statistics analysis and laying them out: row labels, subgroups,
// grouped and axial data, time cells, intervals, footnotes and strike-through.
#include <QDateTime>
#include <cmath>

#include "analyses/AnalysisFixture.h"
#include "analyses/ResultFormat.h"
#include "analyses/ResultsLayout.h"
#include "analyses/SampleForming.h"
#include "analyses/TStatsChoices.h"
#include "analyses/TStatsRun.h"
#include "model/ModelErrors.h"
#include "stats/TAziBasicStats.h"

namespace {

const QString kDeg = QStringLiteral("\u00B0");

class StatsLayoutTest : public AnalysisTest {
protected:
    // Only clears the seven boxes listed and then ticks the ones given. Any other box, such as
    // ConfInt, StdErr or MedianAng, keeps its TStatsChoices default unless it is passed in.
    TStatsChoices Only(std::initializer_list<bool TStatsChoices::*> boxes)
    {
        TStatsChoices c;
        for (bool TStatsChoices::*b :
             {&TStatsChoices::MeanAng, &TStatsChoices::LenVect, &TStatsChoices::Conc,
              &TStatsChoices::Variance, &TStatsChoices::StdDev, &TStatsChoices::Rayl,
              &TStatsChoices::RaoSpace})
            c.*b = false;
        for (bool TStatsChoices::*b : boxes)
            c.*b = true;
        return c;
    }
    // Runs the analysis over the variables into `sheet`; returns the first table row.
    int Lay(TResultSheet& sheet, const TStatsChoices& choices, std::vector<int> vars,
            const TSheetContext& context = {})
    {
        // `run` stays in the fixture so tests can inspect the computed samples after layout. Each
        // Lay replaces it.
        run = BuildStatistics(data, vars, choices);
        ShowBasicStats(sheet, choices, run, context);
        // RowOf gives 0 when no "Variable" row was written.
        return RowOf(sheet, "Variable");
    }
    TStatsRun run;
};

TEST_F(StatsLayoutTest, MeanAndLengthOnlyGiveTheBasicRows)
{
    Build({{vtAngles, "A", {"30", "60", "90"}}});
    TResultSheet sheet(TResultSheet::kStatistics);
    const int top = Lay(sheet, Only({&TStatsChoices::MeanAng, &TStatsChoices::LenVect}), {1});
    // Heading: title, "Analysis begun", an empty row; no file name or title lines.
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("BASIC STATISTICS"));
    EXPECT_EQ(sheet.Cell(1, 1)->Style, TSheetStyle::Bold);
    EXPECT_TRUE(sheet.Text(1, 2).startsWith("Analysis begun: "));
    // Rows 1 to 3 are the title, the start time and an empty row, so the table starts at row 4.
    EXPECT_EQ(top, 4);
    EXPECT_EQ(ColumnTexts(sheet, 1, top, 8),
              QStringList({"Variable", "Data Type", "Number of Observations", "Data Grouped?",
                           "Group Width (& Number of Groups)", "Mean Vector (\u00B5)",
                           "Length of Mean Vector (r)", ""}));
    // Mean of 30°, 60°, 90° is 60°; r = (1 + 2 cos 30°)/3 = 0.91068 (worked by hand).
    EXPECT_EQ(ColumnTexts(sheet, 2, top, 7),
              QStringList({"A", "Angles", "3", "No", "", "60" + kDeg, "0.911"}));
    EXPECT_EQ(sheet.Cell(2, top)->Style, TSheetStyle::Bold);
    // The frozen rows run down to the Variable row, and the one frozen column holds the labels.
    EXPECT_EQ(sheet.FrozenRows(), top);
    EXPECT_EQ(sheet.FrozenCols(), 1);
    // The first column fits its longest label, which is 32 characters.
    EXPECT_DOUBLE_EQ(sheet.FirstColWidth(), QString("Group Width (& Number of Groups)").size());
    // The last used row, top + 6, is the r row, and nothing is written after it.
    EXPECT_EQ(sheet.DataRowCount(), top + 6) << "no footnotes";
}

TEST_F(StatsLayoutTest, HeadingNamesTheFileTitleAndStart)
{
    Build({{vtAngles, "A", {"30", "60", "90"}}});
    TResultSheet sheet(TResultSheet::kStatistics);
    // The context supplies the file path, the title, the start time and a fourth field of 0.
    TSheetContext context{"/data/wind.azi", "Wind 2004", QDateTime(QDate(2024, 3, 5), QTime(14, 7)),
                          0};
    const int top = Lay(sheet, TStatsChoices(), {1}, context);
    EXPECT_EQ(
        ColumnTexts(sheet, 1, 1, 5),
        QStringList({"BASIC STATISTICS", "Data file - /data/wind.azi", "Wind 2004",
                     "Analysis begun: " + QLocale().toString(context.Begun, QLocale::ShortFormat),
                     ""}));
    EXPECT_EQ(sheet.Cell(1, 3)->Style, TSheetStyle::Bold);
    EXPECT_EQ(sheet.Cell(1, 4)->Style, TSheetStyle::Plain);
    // The file and title lines push the table from row 4 down to row 6.
    EXPECT_EQ(top, 6);
}

TEST_F(StatsLayoutTest, SubgroupsGiveOneColumnPerLabelAndOneForMissingGroups)
{
    // The last Dir value is missing, so South counts 2. The row whose Site is missing forms "No
    // group" with its 90.
    Build({{vtAngles, "Dir", {"10", "20", "30", "200", "210", "90", "."}},
           {vtSubgroup, "Site", {"North", "North", "North", "South", "South", ".", "South"}}});
    data.SetSubgroupingVar(data.GetVariable(2));
    TResultSheet sheet(TResultSheet::kStatistics);
    // The grouping variable itself is skipped even when ticked.
    const int top = Lay(sheet, Only({&TStatsChoices::MeanAng}), {1, 2});
    // North, South and No group give three samples.
    ASSERT_EQ(run.Count(), 3);
    EXPECT_EQ(ColumnTexts(sheet, 1, top, 2), QStringList({"Variable", "Subgroup"}));
    // With subgroups, the Subgroup row is frozen too.
    EXPECT_EQ(sheet.FrozenRows(), top + 1);
    EXPECT_EQ(ColumnTexts(sheet, 2, top, 4), QStringList({"Dir", "North", "Angles", "3"}));
    EXPECT_EQ(ColumnTexts(sheet, 3, top, 4), QStringList({"Dir", "South", "Angles", "2"}));
    EXPECT_EQ(ColumnTexts(sheet, 4, top, 4), QStringList({"Dir", "No group", "Angles", "1"}));
    // Subgroup names are bold, like the variable name above them.
    EXPECT_EQ(sheet.Cell(3, top + 1)->Style, TSheetStyle::Bold);
    // Means: 20° (North), 205° (South), 90° (the row without a group).
    const int mean = RowOf(sheet, "Mean Vector (\u00B5)");
    EXPECT_EQ(sheet.Text(2, mean), "20" + kDeg);
    EXPECT_EQ(sheet.Text(3, mean), "205" + kDeg);
    EXPECT_EQ(sheet.Text(4, mean), "90" + kDeg);
}

TEST_F(StatsLayoutTest, DateSubgroupingSummarisedByWeekday)
{
    // 2024-01-01 is a Monday, 2024-01-02 a Tuesday.
    Build({{vtAngles, "Dir", {"10", "20", "30", "40"}},
           {vtDate, "When", {"1/1/2024", "1/8/2024", "1/2/2024", "."}}});
    // The test expects weekday columns for this date subgrouping.
    data.SetSubgroupingVar(data.GetVariable(2), 1);
    TResultSheet sheet(TResultSheet::kStatistics);
    const int top = Lay(sheet, Only({&TStatsChoices::MeanAng}), {1});
    ASSERT_EQ(run.Count(), 3);
    EXPECT_EQ(sheet.Text(2, top + 1), QStringLiteral("Monday"));
    EXPECT_EQ(sheet.Text(3, top + 1), QStringLiteral("Tuesday"));
    EXPECT_EQ(sheet.Text(4, top + 1), QStringLiteral("No group"));
    // Row top + 3 is the observation count. Monday holds 1/1 and 1/8, and the fourth value, with
    // no date, goes to No group.
    EXPECT_EQ(ColumnTexts(sheet, 2, top + 3, 1), QStringList({"2"}));
}

TEST_F(StatsLayoutTest, GroupedDataShowWidthClassesAndMisfit)
{
    // Width 10 declared, but the values step by 15: they do not fit, and 15 fits better.
    Build({{vtAngles, "Wind", {"0", "15", "30", "45", "60"}, 10},
           {vtAngles, "Fine", {"0", "10", "20", "40"}, 10}});
    TResultSheet sheet(TResultSheet::kStatistics);
    const int top = Lay(sheet, Only({&TStatsChoices::MeanAng}), {1, 2});
    // The fit message takes row 4, before the table.
    EXPECT_EQ(sheet.Text(1, 4),
              QStringLiteral("The data in variable \"Wind\" do not appear to fit the requested "
                             "group width of 10. A value of 15 seems to be a better fit."));
    EXPECT_EQ(sheet.Text(1, 5), QString()) << "an empty row after the fit messages";
    EXPECT_EQ(top, 6);
    const int grouped = RowOf(sheet, "Data Grouped?");
    EXPECT_EQ(sheet.Text(2, grouped), QStringLiteral("Yes"));
    // A width of 10 gives 360 / 10 = 36 groups. The declared width is shown even though it does
    // not fit the data.
    EXPECT_EQ(sheet.Text(2, grouped + 1), "10" + kDeg + " (36)");
    EXPECT_EQ(sheet.Text(3, grouped + 1), "10" + kDeg + " (36)");
}

TEST_F(StatsLayoutTest, AxialDataAreDoubledAndHalved)
{
    // Doubled: 20, 40, 20, 40 → mean 30 → halved 15°; r = cos 10° = 0.98481 (by hand).
    Build({{vtAxial, "Axis", {"10", "20", "190", "200"}}});
    TResultSheet sheet(TResultSheet::kStatistics);
    const int top = Lay(sheet, Only({&TStatsChoices::MeanAng, &TStatsChoices::LenVect}), {1});
    EXPECT_EQ(ColumnTexts(sheet, 2, top + 1, 6),
              QStringList({"Axial", "4", "No", "", "15" + kDeg, "0.985"}));
}

TEST_F(StatsLayoutTest, TimeMeanShowsInATimeCell)
{
    // 05:00, 06:00, 07:00 are 75°, 90°, 105°: the mean 90° is 06:00:00.
    Build({{vtTime, "Hour", {"05:00", "06:00", "07:00"}}});
    TResultSheet sheet(TResultSheet::kStatistics);
    Lay(sheet, Only({&TStatsChoices::MeanAng, &TStatsChoices::StdDev}), {1});
    const int mean = RowOf(sheet, "Mean Vector (\u00B5)");
    EXPECT_EQ(sheet.Text(2, mean), QStringLiteral("06:00:00"));
    EXPECT_EQ(sheet.Cell(2, mean)->Kind, TSheetCellKind::Time);
    // The circular standard deviation is an angle whatever the type.
    EXPECT_EQ(sheet.Cell(2, RowOf(sheet, "Circular Standard Deviation"))->Kind,
              TSheetCellKind::Angle);
}

TEST_F(StatsLayoutTest, NamedTypesAddTheMeanAndMedianGroups)
{
    Build({{vtDayOfWeek, "Day", {"Monday", "Monday", "Monday", "Tuesday"}},
           {vtAngles, "Dir", {"10", "20", "30", "40"}}});
    TResultSheet sheet(TResultSheet::kStatistics);
    Lay(sheet, Only({&TStatsChoices::MeanAng, &TStatsChoices::MedianAng}), {1, 2});
    const int meanGroup = RowOf(sheet, "Mean Group");
    ASSERT_GT(meanGroup, 0);
    EXPECT_EQ(sheet.Text(1, meanGroup - 1), QStringLiteral("Mean Vector (\u00B5)"));
    EXPECT_EQ(sheet.Text(2, meanGroup), QStringLiteral("Monday"));
    EXPECT_EQ(sheet.Text(3, meanGroup), QString()) << "angles have no group name";
    const int medianGroup = RowOf(sheet, "Median Group");
    ASSERT_GT(medianGroup, 0);
    EXPECT_EQ(sheet.Text(2, medianGroup), QStringLiteral("Monday"));

    // Without a named type the two rows are left out.
    TResultSheet plain(TResultSheet::kStatistics);
    Lay(plain, Only({&TStatsChoices::MeanAng, &TStatsChoices::MedianAng}), {2});
    EXPECT_EQ(RowOf(plain, "Mean Group"), 0);
    EXPECT_EQ(RowOf(plain, "Median Group"), 0);
}

TEST_F(StatsLayoutTest, IntervalsWrapAroundNorth)
{
    // The values run from 350° to 25° and are symmetric about 7.5°, so the mean lies just east of
    // north.
    Build({{vtAngles, "N", {"350", "355", "0", "5", "10", "15", "20", "25"}}});
    TResultSheet sheet(TResultSheet::kStatistics);
    Lay(sheet, Only({&TStatsChoices::MeanAng, &TStatsChoices::ConfInt}), {1});
    const TAziBasicStats& s = run.Sample(1);
    const double mean = static_cast<double>(s.MeanAngle());
    const double h95 = static_cast<double>(s.ConfInt95());
    ASSERT_LT(mean, h95) << "the lower limit must cross north for this test";
    const int ci = RowOf(sheet, "95% Confidence Interval (-/+) for \u00B5");
    // The lower limit mean − h95 is negative, so it is shown plus 360. The upper limit is shown as
    // it is.
    EXPECT_EQ(sheet.Text(2, ci), FormatResultNumber(mean - h95 + 360, 3) + kDeg);
    EXPECT_EQ(sheet.Text(2, ci + 1), FormatResultNumber(mean + h95, 3) + kDeg);
    // The upper limit takes its own row with an empty label, and the 99% interval follows.
    EXPECT_EQ(sheet.Text(1, ci + 1), QString());
    EXPECT_EQ(sheet.Text(1, ci + 2), QStringLiteral("99% Confidence Interval (-/+) for \u00B5"));
}

TEST_F(StatsLayoutTest, UncalculableResultsAndUnreliableIntervalsGetFootnotes)
{
    // One value: r = 1, so κ and everything after it cannot be calculated.
    // 40 evenly spread angles plus 6 at north: r = 6/46, κ about 0.26, an unreliable interval.
    QStringList spread;
    // 40 steps of 9° cover the circle evenly, so their vectors cancel and only the 6 at north
    // remain: r = 6 / 46.
    for (int i = 0; i < 40; ++i)
        spread << QString::number(9 * i);
    for (int i = 0; i < 6; ++i)
        spread << "0";
    Build({{vtAngles, "One", {"45"}}, {vtAngles, "Wide", spread}});
    TResultSheet sheet(TResultSheet::kStatistics);
    TStatsChoices choices =
        Only({&TStatsChoices::Conc, &TStatsChoices::StdErr, &TStatsChoices::ConfInt});
    Lay(sheet, choices, {1, 2});
    ASSERT_TRUE(run.Sample(2).ConfIntUnreliable());
    ASSERT_GT(run.Sample(2).StdError(), 0);
    const int conc = RowOf(sheet, "Concentration");
    EXPECT_EQ(sheet.Text(2, conc), QStringLiteral("*****"));
    const int se = RowOf(sheet, "Standard Error of Mean");
    // Five rows, from Standard Error down, show the marker for One and strike through Wide's value
    // in column 3.
    for (int r = se; r < se + 5; ++r) {
        EXPECT_EQ(sheet.Text(2, r), QStringLiteral("*****")) << "row " << r;
        EXPECT_EQ(sheet.Cell(3, r)->Style, TSheetStyle::Struck) << "row " << r;
    }
    // Wide's concentration is not struck; only the error and interval rows are.
    EXPECT_EQ(sheet.Cell(3, conc)->Style, TSheetStyle::Plain);
    // Both footnotes follow directly after the last struck row, followed by an empty row.
    EXPECT_EQ(ColumnTexts(sheet, 1, se + 5, 4),
              QStringList({"    ***** indicates that a result could not be calculated.",
                           "    Warning: values with a line through them may be unreliable",
                           "    because of low concentration (i.e. uniform distribution).", ""}));

    // The same sample without standard error or intervals is not struck through.
    TResultSheet plain(TResultSheet::kStatistics);
    Lay(plain, Only({&TStatsChoices::Conc}), {2});
    EXPECT_FALSE(plain.StruckWritten());
    EXPECT_EQ(RowOf(plain, "    Warning: values with a line through them may be unreliable"), 0);
}

TEST_F(StatsLayoutTest, TestRowsNameTheDistributionAndExpectedMean)
{
    Build({{vtAngles, "A", {"10", "20", "30", "40", "50", "60", "70", "80"}}});
    TStatsChoices choices;
    choices.VTest = choices.WatsonsU2 = choices.Kuipers = choices.ChiSq = true;
    choices.WatsonDist = 1;
    // The text form is printed in the V test label, and the number is used for the test itself.
    choices.ExpMeanText = "45.5";
    choices.ExpMean = 45.5;
    TResultSheet sheet(TResultSheet::kStatistics);
    Lay(sheet, choices, {1});
    for (const char* label :
         {"Rayleigh Test (Z)", "Rayleigh Test (p)", "Rao's Spacing Test (U)",
          "Rao's Spacing Test (p)", "Watson's U\u00B2 Test (von Mises, U\u00B2)",
          "Watson's U\u00B2 Test (p)", "Kuiper's Test (von Mises, V)", "Kuiper's Test (p)",
          "Chi-Squared Test (Uniform, X\u00B2)", "Chi-Squared Test (p)",
          "V Test (V; expected mean 45.5\u00B0)", "V Test (u)", "V Test (p)"})
        EXPECT_GT(RowOf(sheet, QString::fromUtf8(label)), 0) << label;
    // The u row comes directly after the V row.
    EXPECT_EQ(RowOf(sheet, "V Test (u)"), RowOf(sheet, "V Test (V; expected mean 45.5\u00B0)") + 1);
    // Ungrouped data have no chi-squared test.
    EXPECT_EQ(sheet.Text(2, RowOf(sheet, "Chi-Squared Test (Uniform, X\u00B2)")), "*****");
}

TEST_F(StatsLayoutTest, PValueRowsFollowTheRangeRowsWhenAsked)
{
    // The p-value row sits under each range row and names its method.
    Build({{vtAngles,
            "A",
            {"60", "70", "75", "80", "85", "88", "90", "92", "95", "100", "110", "130"}}});
    TStatsChoices choices;
    choices.WatsonsU2 = choices.Kuipers = true;
    // Without the PValues box, no "(p-value)" rows are written.
    TResultSheet without(TResultSheet::kStatistics);
    Lay(without, choices, {1});
    EXPECT_EQ(RowOf(without, "Rao's Spacing Test (p-value)"), 0);

    choices.PValues = true;
    TResultSheet sheet(TResultSheet::kStatistics);
    Lay(sheet, choices, {1});
    struct Expect {
        const char* range;
        const char* pValue;
        const char* method;
    };
    for (const Expect& e :
         {Expect{"Rao's Spacing Test (p)", "Rao's Spacing Test (p-value)",
                 "(Monte Carlo, 9999 replicates, SE "},
          Expect{"Watson's U\u00B2 Test (p)", "Watson's U\u00B2 Test (p-value)", "(asymptotic)"},
          Expect{"Kuiper's Test (p)", "Kuiper's Test (p-value)", "(asymptotic)"}}) {
        // Each p-value row sits directly below its range row.
        const int row = RowOf(sheet, QString::fromUtf8(e.pValue));
        ASSERT_GT(row, 0) << e.pValue;
        EXPECT_EQ(row, RowOf(sheet, QString::fromUtf8(e.range)) + 1) << e.pValue;
        const QString text = sheet.Text(2, row);
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.method))) << text.toStdString();
        // The value itself, with at least 4 decimals.
        bool ok = false;
        // The first space-separated word is the p-value, and the method follows it in brackets.
        const double p = text.section(' ', 0, 0).toDouble(&ok);
        EXPECT_TRUE(ok && p > 0 && p <= 1) << text.toStdString();
    }
    // Against the von Mises distribution the p-values come from the bootstrap.
    choices.WatsonDist = 1;
    TResultSheet fitted(TResultSheet::kStatistics);
    Lay(fitted, choices, {1});
    // The Kuiper p-value text names the bootstrap method in place of asymptotic.
    EXPECT_TRUE(fitted.Text(2, RowOf(fitted, "Kuiper's Test (p-value)")).contains("(bootstrap, "));
}

TEST_F(StatsLayoutTest, PValueRowOfATestNotComputedCarriesItsMarker)
{
    Build({{vtAngles, "A", {"10", "20", "30", "40", "50", "60", "70", "80"}}});
    TStatsChoices choices;
    choices.WatsonsU2 = true;
    choices.PValues = true;
    TResultSheet sheet(TResultSheet::kStatistics);
    Lay(sheet, choices, {1});
    // Eight values: Watson's test needs ten.
    EXPECT_EQ(sheet.Text(2, RowOf(sheet, "Watson's U\u00B2 Test (p-value)")), "*****");
    // Rao's spacing test is computed for eight values, so its row holds a value.
    EXPECT_NE(sheet.Text(2, RowOf(sheet, "Rao's Spacing Test (p-value)")), "*****");
}

TEST_F(StatsLayoutTest, EmptyRunSaysSo)
{
    TResultSheet sheet(TResultSheet::kStatistics);
    TStatsRun empty;
    ShowBasicStats(sheet, TStatsChoices(), empty, {});
    // An empty run writes the message at row 4, as the pair layout does.
    EXPECT_EQ(sheet.Text(1, 4), QStringLiteral("No statistics were calculated"));
}

TEST_F(StatsLayoutTest, WeekSamplesUseTheirOwnYearLength)
{
    // Week 53 in the data: 53 weeks of 360/53° each; the mean of weeks 52, 53 and 1 lies in
    // week 53.
    Build({{vtWeekOfYear, "Week", {"52", "53", "1"}}});
    TResultSheet sheet(TResultSheet::kStatistics);
    Lay(sheet, Only({&TStatsChoices::MeanAng}), {1});
    // The sample keeps the 53 periods found in its data.
    EXPECT_EQ(run.Source(1).PeriodCount, 53);
    EXPECT_EQ(sheet.Text(2, RowOf(sheet, "Mean Group")), QStringLiteral("53"));
}

TEST_F(StatsLayoutTest, NonCircularVariableEndsTheRun)
{
    Build({{vtLinear, "Len", {"1", "2"}}});
    // A linear-only selection throws while the samples are being formed, before anything is laid
    // out.
    EXPECT_THROW(BuildStatistics(data, {1}, TStatsChoices()), EAziError);
}

}  // namespace
