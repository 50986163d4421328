// Forming the tests of the Multisample Tests and Correlations analyses and laying them out:
// result rows, status messages, notes, footnotes and the matrix section.
#include "analyses/AnalysisFixture.h"
#include "analyses/PairTestForming.h"
#include "analyses/ResultFormat.h"
#include "analyses/ResultsLayout.h"
#include "analyses/TCorrChoices.h"
#include "analyses/TPairTestChoices.h"
#include "model/ModelErrors.h"
#include "stats/TPairTestList.h"
#include "stats/TPairTestResult.h"

namespace {

// Degree sign, appended to the class-width texts in the expected values below.
const QString kDeg = QStringLiteral("\u00B0");

// Turns whole-degree angles into the text values that Build takes for one variable, keeping the
// order given.
QStringList Angles(std::initializer_list<int> values)
{
    QStringList list;
    for (int v : values)
        list << QString::number(v);
    return list;
}

// Each test builds data with Build, forms `list` with Tests or Correlations, and then lays `list`
// out with Lay. Lay reads `list`, so one of the two builders must run first.
class PairLayoutTest : public AnalysisTest {
protected:
    // Makes a new `sheet` on every call, so a reference returned by an earlier call must not be
    // used after the next call. The tests that lay out twice finish reading the first sheet before
    // calling again.
    TResultSheet& Lay(int sheetType, bool showPValues = false)
    {
        sheet = std::make_unique<TResultSheet>(sheetType);
        ShowPairTests(*sheet, *list, {}, {}, showPValues);
        return *sheet;
    }
    // Replaces `list` with tests formed from the fixture data. The variable numbers count from 1
    // in the order given to Build, and the choices not passed in keep their TPairTestChoices
    // defaults.
    void Tests(int type, std::vector<int> vars, bool multi = false, bool dropEmpty = false,
               int width = 10)
    {
        TPairTestChoices c;
        c.TestType = type;
        c.Multisample = multi;
        c.DropEmpty = dropEmpty;
        c.ClassWidth = width;
        list = BuildPairTests(data, vars, c, 3);
    }
    // Works like Tests but forms correlations instead: circLin picks circular-linear pairs rather
    // than circular-circular ones.
    void Correlations(bool circLin, std::vector<int> vars, bool jackknife = false)
    {
        TCorrChoices c;
        c.CircLin = circLin;
        c.Jackknife = jackknife;
        list = BuildCorrelations(data, vars, c, 3);
    }
    std::unique_ptr<TPairTestList> list;
    std::unique_ptr<TResultSheet> sheet;
};

// Three variables give three pairs, A & B, A & C and B & C, in that order, and each row label
// carries the sample sizes.
TEST_F(PairLayoutTest, PairwiseFTestsFillRowsAndTheMatrix)
{
    Build({{vtAngles, "A", Angles({10, 20, 30, 40, 50})},
           {vtAngles, "B", Angles({15, 25, 35, 45})},
           {vtAngles, "C", Angles({100, 110, 120, 130, 140, 150})}});
    Tests(TPairTestList::kWatsonWilliams, {1, 2, 3});
    ASSERT_EQ(list->Count(), 3);
    TResultSheet& s = Lay(TResultSheet::kFTest);
    EXPECT_EQ(s.Text(1, 1), QStringLiteral("WATSON-WILLIAMS F-TESTS"));
    const int header = RowOf(s, "Variables (& observations)");
    // Heading row 4: the title and its heading lines come before the table.
    ASSERT_EQ(header, 4);
    EXPECT_EQ(ColumnTexts(s, 2, header, 1) + ColumnTexts(s, 3, header, 1) +
                  ColumnTexts(s, 4, header, 1) + ColumnTexts(s, 5, header, 1) +
                  ColumnTexts(s, 6, header, 1),
              QStringList({"F", "p", "df", "df2", "Est. Mean"}));
    // The frozen-row count equals the heading row, so every row down to the column headings is
    // frozen.
    EXPECT_EQ(s.FrozenRows(), header);
    EXPECT_EQ(ColumnTexts(s, 1, header + 1, 3),
              QStringList({"A & B (5 & 4)", "A & C (5 & 6)", "B & C (4 & 6)"}));
    // A & B: df 1 and 5 + 4 − 2 = 7.
    const TPairTestResult& ab = list->Items(1);
    EXPECT_EQ(s.Text(2, header + 1), FormatResultNumber(ab.Statistic(), 3));
    EXPECT_EQ(s.Text(4, header + 1), QStringLiteral("1"));
    EXPECT_EQ(s.Text(5, header + 1), QStringLiteral("7"));

    // RowOf gives 0 when the text is absent, so a positive row proves the matrix section was
    // written.
    const int matrix = RowOf(s, "Results in matrix format");
    ASSERT_GT(matrix, 0);
    EXPECT_EQ(s.Cell(1, matrix)->Style, TSheetStyle::Bold);
    EXPECT_EQ(s.Text(1, matrix - 1), QString());
    EXPECT_EQ(s.Text(1, matrix - 2), QString()) << "two empty rows before the matrix";
    EXPECT_EQ(s.Text(1, matrix + 1),
              QStringLiteral("F scores (lower half) and probabilities (upper half)"));
    // The column labels sit two rows under the matrix title, below the caption row.
    const int top = matrix + 2;
    EXPECT_EQ(QStringList({s.Text(2, top), s.Text(3, top), s.Text(4, top)}),
              QStringList({"A", "B", "C"}));
    EXPECT_EQ(ColumnTexts(s, 1, top + 1, 3), QStringList({"A", "B", "C"}));
    // Each diagonal cell pairs a sample with itself and shows dashes instead of a number.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.Text(2 + i, top + 1 + i), QStringLiteral("-----"));
    // Below the diagonal the statistic, above it the p text.
    EXPECT_EQ(s.Text(2, top + 2), FormatResultNumber(ab.Statistic(), 3));
    EXPECT_EQ(s.Text(3, top + 1), s.Text(3, header + 1)) << "p as in the table above";
    // A single border frames the matrix, from column 1 on the label row to column 4 on the third
    // sample row. The labels and the three value columns are inside it.
    ASSERT_EQ(s.Borders().size(), 1u);
    const TResultSheet::TBorder b = s.Borders()[0];
    EXPECT_EQ(std::make_tuple(b.Col1, b.Row1, b.Col2, b.Row2), std::make_tuple(1, top, 4, top + 3));
}

TEST_F(PairLayoutTest, MatrixProbabilitiesReadAsInTheTable)
{
    // A and B lie close together, C far from both: its p values fall below 0.001 and need the
    // exponent form. Twelve values each, enough for the Mardia-Watson-Wheeler test.
    Build({{vtAngles, "A", Angles({10, 20, 30, 40, 50, 60, 15, 25, 35, 45, 55, 65})},
           {vtAngles, "B", Angles({12, 22, 32, 42, 52, 62, 18, 28, 38, 48, 58, 68})},
           {vtAngles, "C", Angles({190, 200, 210, 220, 230, 240, 195, 205, 215, 225, 235, 245})}});
    // Each test kind has its own sheet kind, and all three share the matrix layout checked here.
    const struct {
        int test, sheet;
    } cases[] = {{TPairTestList::kWatsonWilliams, TResultSheet::kFTest},
                 {TPairTestList::kChiSquared, TResultSheet::kChiSquared},
                 {TPairTestList::kMardiaWatsonWheeler, TResultSheet::kMardiaWatsonWheeler}};
    for (const auto& c : cases) {
        // A class width of 90 gives the chi-squared test 360 / 90 = 4 classes.
        Tests(c.test, {1, 2, 3}, false, false, 90);
        TResultSheet& s = Lay(c.sheet);
        const int header = RowOf(s, "Variables (& observations)");
        const int top = RowOf(s, "Results in matrix format") + 2;
        // A missing matrix title would give RowOf 0, so top would be 2.
        ASSERT_GT(top, 2) << c.test;
        // Rows A & B, A & C, B & C; their p cells [A, B], [A, C], [B, C] above the diagonal.
        const QStringList table = ColumnTexts(s, 3, header + 1, 3);
        // The p texts in the upper half must match the table's column 3 character for character,
        // exponent form included.
        EXPECT_EQ(QStringList({s.Text(3, top + 1), s.Text(4, top + 1), s.Text(4, top + 2)}), table)
            << c.test;
        // table[1] is the A & C row, the pair whose p falls below 0.001.
        EXPECT_TRUE(table[1].contains(QLatin1String("E-")))
            << c.test << " " << table[1].toStdString();
    }
}

// The Empty variable holds only missing values, so it contributes no sample.
TEST_F(PairLayoutTest, MultisampleTestListsItsSamplesBelowTheResult)
{
    Build({{vtAngles, "A", Angles({10, 20, 30, 40, 50})},
           {vtAngles, "B", Angles({15, 25, 35, 45})},
           {vtAngles, "C", Angles({100, 110, 120})},
           {vtAngles, "Empty", {".", ".", "."}}});
    // multi = true forms a single test over all the given samples instead of one test per pair.
    Tests(TPairTestList::kWatsonWilliams, {1, 2, 3, 4}, true);
    ASSERT_EQ(list->Count(), 1);
    TResultSheet& s = Lay(TResultSheet::kFTest);
    const int first = RowOf(s, "Multi-sample test using:");
    ASSERT_GT(first, 0);
    // The sample without values is dropped; df = 3 − 1 and 12 − 3.
    EXPECT_EQ(ColumnTexts(s, 1, first + 1, 3), QStringList({"A (5)", "B (4)", "C (3)"}));
    // The df texts sit on the "Multi-sample test using:" row itself, with the sample list beneath
    // it: 2 = 3 − 1 and 9 = (5 + 4 + 3) − 3.
    EXPECT_EQ(s.Text(4, first), QStringLiteral("2"));
    EXPECT_EQ(s.Text(5, first), QStringLiteral("9"));
    // A single multisample result gives no pairs to arrange in a matrix.
    EXPECT_EQ(RowOf(s, "Results in matrix format"), 0) << "no matrix for one multisample test";
}

TEST_F(PairLayoutTest, StatusMessagesReplaceTheNumbersAndNotesFollow)
{
    // Mardia-Watson-Wheeler over two samples of fewer than 10 values: status 4.
    Build({{vtAngles, "A", Angles({10, 20, 30, 40, 50})},
           {vtAngles, "B", Angles({15, 25, 35, 45})},
           {vtAngles, "C", Angles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
           {vtAngles, "D", Angles({100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200})},
           {vtAngles, "E", Angles({300, 310, 320, 330, 340, 350, 0, 10, 20, 30, 40, 50, 60})}});
    // Only A and B are paired; C, D and E are used by the multisample case below.
    Tests(TPairTestList::kMardiaWatsonWheeler, {1, 2});
    TResultSheet& s = Lay(TResultSheet::kMardiaWatsonWheeler);
    // Only the A & B pair is formed, so its row holds the status message.
    const int row = RowOf(s, "A & B (5 & 4)");
    ASSERT_GT(row, 0);
    EXPECT_EQ(
        s.Text(2, row),
        QStringLiteral("Can't calculate; one or more samples have fewer than 10 observations"));
    // The status message takes column 2, and the p column stays empty.
    EXPECT_EQ(s.Text(3, row), QString());

    // Three samples, one of 5 values: it is removed and the note follows the result.
    Tests(TPairTestList::kMardiaWatsonWheeler, {1, 3, 4}, true);
    // A has 5 values and is dropped, so the multisample test runs over C (12 values) and D (11
    // values). The removal note takes the third row after the result.
    TResultSheet& m = Lay(TResultSheet::kMardiaWatsonWheeler);
    const int multi = RowOf(m, "Multi-sample test using:");
    EXPECT_EQ(
        ColumnTexts(m, 1, multi + 1, 3),
        QStringList({"C (12)", "D (11)",
                     "Some samples have fewer than 10 observations; these have been removed"}));
    // The multisample row still shows a statistic, because two samples remain.
    EXPECT_NE(m.Text(2, multi), QString());
}

TEST_F(PairLayoutTest, ChiSquaredTestsShowWidthDropOptionAndWarnings)
{
    Build(
        {{vtAngles, "A", Angles({10, 20, 30, 40, 50})}, {vtAngles, "B", Angles({15, 25, 35, 45})}});
    // dropEmpty = true with a class width of 20.
    Tests(TPairTestList::kChiSquared, {1, 2}, false, true, 20);
    TResultSheet& d = Lay(TResultSheet::kChiSquared);
    // The drop-option line takes row 4 and is followed by an empty row, so the headings move from
    // row 4 to row 6.
    EXPECT_EQ(d.Text(1, 4),
              QStringLiteral("Any classes with no data will be dropped from the analysis."));
    EXPECT_EQ(d.Text(1, 5), QString());
    EXPECT_EQ(RowOf(d, "Variables (& observations)"), 6);

    Tests(TPairTestList::kChiSquared, {1, 2}, false, false, 20);
    TResultSheet& s = Lay(TResultSheet::kChiSquared);
    const int header = RowOf(s, "Variables (& observations)");
    EXPECT_EQ(header, 4);
    EXPECT_EQ(QStringList({s.Text(2, header), s.Text(4, header), s.Text(5, header)}),
              QStringList({"Chi-Squared", "df", "Class width"}));
    // 18 classes of 20°: df = 17 for two samples.
    EXPECT_EQ(s.Text(4, header + 1), QStringLiteral("17"));
    EXPECT_EQ(s.Text(5, header + 1), "20" + kDeg);
    // Nine values in 36 cells: every expected frequency is below 5.
    EXPECT_EQ(s.Cell(2, header + 1)->Style, TSheetStyle::Struck);
    // The warning line is followed by three indented explanation lines.
    const int warn = RowOf(s, "    Warning: values with a line through them may be unreliable");
    ASSERT_GT(warn, 0);
    EXPECT_EQ(ColumnTexts(s, 1, warn + 1, 3),
              QStringList({"    because >20% of classes have frequencies less than 5.",
                           "    Try using larger sample sizes, increasing class width, or ",
                           "    dropping classes with no observations."}));
}

TEST_F(PairLayoutTest, PairwiseWithSubgroupsPairsEverySample)
{
    // The value 90 has a missing subgroup, so it forms the "No group" sample of size 1.
    Build({{vtAngles, "A", Angles({10, 20, 30, 200, 210, 220, 90})},
           {vtSubgroup, "G", {"x", "x", "x", "y", "y", "y", "."}}});
    // Setting a subgrouping variable splits each analysed variable into one sample per subgroup
    // value.
    data.SetSubgroupingVar(data.GetVariable(2));
    // A single variable still gives pairs here, because its three subgroup samples are paired with
    // each other.
    Tests(TPairTestList::kWatsonU2, {1});
    // Samples A-x, A-y, A-No group: three pairs in a 3 × 3 matrix of one page.
    ASSERT_EQ(list->Count(), 3);
    TResultSheet& s = Lay(TResultSheet::kWatsonU2);
    const int header = RowOf(s, "Variables (& observations)");
    EXPECT_EQ(
        ColumnTexts(s, 1, header + 1, 3),
        QStringList({"A-x & A-y (3 & 3)", "A-x & A-No group (3 & 1)", "A-y & A-No group (3 & 1)"}));
    // Watson U² needs at least 5 values per sample, and every pair here has a sample of 3 or 1.
    EXPECT_EQ(
        s.Text(2, header + 1),
        QStringLiteral("Can't calculate; one or more samples have fewer than 5 observations"));
    // Matrix labels write the sample as "variable - group", with spaces, unlike the "A-x" row
    // labels.
    const int top = RowOf(s, "Results in matrix format") + 2;
    EXPECT_EQ(QStringList({s.Text(2, top), s.Text(3, top), s.Text(4, top)}),
              QStringList({"A - x", "A - y", "A - No group"}));
}

TEST_F(PairLayoutTest, CircularCircularCorrelationsBySubgroupUsePages)
{
    // R repeats P value for value, so every P & R correlation is exact.
    Build({{vtAngles, "P", Angles({10, 50, 90, 130, 170, 210, 250, 5})},
           {vtAngles, "Q", Angles({12, 55, 80, 140, 160, 200, 260, 300})},
           {vtAngles, "R", Angles({10, 50, 90, 130, 170, 210, 250, 5})},
           {vtSubgroup, "G", {"x", "x", "x", "x", "y", "y", "y", "y"}}});
    data.SetSubgroupingVar(data.GetVariable(4));
    // jackknife = true, which gives the "< 0.05" significance text checked below.
    Correlations(false, {1, 2, 3}, true);
    ASSERT_EQ(list->Count(), 6);  // 3 pairs × 2 subgroups
    TResultSheet& s = Lay(TResultSheet::kCircCirc);
    EXPECT_EQ(s.Text(1, 1), QStringLiteral("CIRCULAR-CIRCULAR CORRELATION"));
    const int header = RowOf(s, "Variables (& observations)");
    EXPECT_EQ(QStringList({s.Text(2, header), s.Text(3, header)}), QStringList({"r", "p"}));
    EXPECT_EQ(ColumnTexts(s, 1, header + 1, 2), QStringList({"P-x & Q-x (4)", "P-y & Q-y (4)"}));
    // P and R are the same columns: r = 1 and the jackknife finds it significant.
    const int pr = RowOf(s, "P-x & R-x (4)");
    // r = 1 is shown without decimals.
    EXPECT_EQ(s.Text(2, pr), QStringLiteral("1"));
    EXPECT_EQ(s.Text(3, pr), QStringLiteral("< 0.05"));

    const int matrix = RowOf(s, "Results in matrix format");
    EXPECT_EQ(s.Text(1, matrix + 1),
              QStringLiteral("Circular-Circular correlation (lower half) and "
                             "probabilities (upper half)"));
    // One row per matrix row and page; the row label on the first of them.
    const int top = matrix + 2;
    EXPECT_EQ(ColumnTexts(s, 1, top + 1, 6), QStringList({"P", "", "Q", "", "R", ""}));
    // Every matrix cell starts with its page label. Row top + 1 is row P on page x, and column 2
    // is P, so this is the diagonal.
    EXPECT_EQ(s.Text(2, top + 1), QStringLiteral("x: -----"));
    // Row top + 6 is row R on page y and column 2 is P, so the cell is r for P-y & R-y, which is
    // 1.
    EXPECT_EQ(s.Text(2, top + 6), QStringLiteral("y: 1"));
    // Column 4 is R: the upper half holds the p text of P-x & R-x.
    EXPECT_EQ(s.Text(4, top + 1), QStringLiteral("x: < 0.05"));
}

TEST_F(PairLayoutTest, CircularLinearCorrelationsPutTheMoreNumerousKindInRows)
{
    // One circular variable and three linear ones give three pairs, all with Dir.
    Build({{vtAngles, "Dir", Angles({10, 50, 90, 130, 170, 210, 250})},
           {vtLinear, "L1", {"1", "2", "3", "4", "5", "6", "7"}},
           {vtLinear, "L2", {"3", "1", "4", "1", "5", "9", "2"}},
           {vtLinear, "Flat", {"2", "2", "2", "2", "2", "2", "2"}}});
    Correlations(true, {1, 2, 3, 4});
    ASSERT_EQ(list->Count(), 3);
    const TPairwiseMatrix& m = list->Matrix();
    // The three linear variables outnumber the single circular one, so they become the rows and
    // Dir the only column.
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.Columns(), 1);
    TResultSheet& s = Lay(TResultSheet::kCircLin);
    EXPECT_EQ(ColumnTexts(s, 1, RowOf(s, "Variables (& observations)") + 1, 3),
              QStringList({"Dir & L1 (7)", "Dir & L2 (7)", "Dir & Flat (7)"}));
    // A constant linear column cannot be correlated.
    const int flat = RowOf(s, "Dir & Flat (7)");
    // The Flat values never vary, so no correlation can be computed and the cell shows the marker.
    EXPECT_EQ(s.Text(2, flat), QStringLiteral("*****"));
    // The footnote explaining the marker comes below the results that use it.
    EXPECT_GT(RowOf(s, "    ***** indicates that a result could not be calculated."), flat);
    EXPECT_EQ(RowOf(s, "Results in matrix format"), 0) << "a single column gives no matrix";

    // A label variable cannot be read as circular or linear.
    data.AddVariable(vtLabel, "Name");
    // Variable 5 is the label variable added just above, so forming the pairs throws before any
    // layout.
    EXPECT_THROW(Correlations(true, {1, 5}), EAziError);
}

TEST_F(PairLayoutTest, TwoSampleU2ShowsItsPValueColumnWhenAsked)
{
    Build({{vtAngles, "P", Angles({10, 25, 40, 55, 70, 85, 100})},
           {vtAngles, "Q", Angles({50, 75, 120, 150, 170, 200, 230, 260})},
           {vtAngles, "R", Angles({1, 2, 3})}});
    Tests(TPairTestList::kWatsonU2, {1, 2, 3});
    // Column 6 is empty when p-values are not asked for.
    TResultSheet& plain = Lay(TResultSheet::kWatsonU2);
    const int header = RowOf(plain, "Variables (& observations)");
    EXPECT_EQ(plain.Text(6, header), "");

    // The heading row taken from the first sheet is reused, because the p-value column adds no
    // rows above it.
    TResultSheet& s = Lay(TResultSheet::kWatsonU2, true);
    EXPECT_EQ(s.Text(6, header), "p-value");
    // 7 and 8 values: the exact permutation distribution.
    const QString pq = s.Text(6, RowOf(s, "P & Q (7 & 8)"));
    EXPECT_TRUE(pq.endsWith(" (exact)")) << pq.toStdString();
    // The first space-separated word of the p-value text is the number itself.
    EXPECT_NE(pq.section(' ', 0, 0).toDouble(), 0);
    // A sample below 5 values: the status message, no p-value.
    EXPECT_EQ(s.Text(6, RowOf(s, "P & R (7 & 3)")), "");
}

TEST_F(PairLayoutTest, TooFewSamplesSayNoStatistics)
{
    // A single variable gives no pair.
    Build({{vtAngles, "A", Angles({10, 20, 30})}});
    Tests(TPairTestList::kWatsonWilliams, {1});
    TResultSheet& s = Lay(TResultSheet::kFTest);
    // The message takes row 4, where the table would start.
    EXPECT_EQ(s.Text(1, 4), QStringLiteral("No statistics were calculated"));
}

TEST_F(PairLayoutTest, PresetClassWidthTakesTheFirstGroupedVariable)
{
    // The compass variable comes first and has no width. A is declared with 15 and B with 20.
    Build({{vtCompass, "Wind", {"N", "E"}},
           {vtAngles, "A", Angles({0, 15, 30}), 15},
           {vtAngles, "B", Angles({0, 20, 40}), 20}});
    // The first variable with a declared width decides, over both B's 20 and the default of 10.
    EXPECT_EQ(PresetClassWidth(data, 10), 15);
    TAzi2Dat plain;
    // With no grouped variable the default passed in is returned.
    EXPECT_EQ(PresetClassWidth(plain, 10), 10);
}

}  // namespace
