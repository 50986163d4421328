// TPairTestList and TPairwiseMatrix: creating results by test type, recording them in the
// matrix with labels, p texts and warnings, mirroring, subgroup labels and pages.

#include <gtest/gtest.h>

#include "stats/TAziBasicStats.h"
#include "stats/TFTestResult.h"
#include "stats/TPairTestList.h"
#include "stats/TPairwiseMatrix.h"
#include "stats/TWatsonU2TestResult.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Builds n angles in degrees from start in equal steps, wrapped into [0, 360) by fmod; spread(11,
// 200, 13) runs 200, 213, …, 330 and never wraps, while a step past 360 would.
std::vector<double> spread(int n, double start, double step)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(std::fmod(start + step * i, 360.0));
    return v;
}

// Gives each sample its angles, label and subgroup. The defaults make a non-axial sample with
// width 0 and an empty subgroup; the other constructor arguments are fixed.
std::unique_ptr<TAziBasicStats> sample(std::vector<double> angles, const std::string& label,
                                       const std::string& group = {}, bool axial = false,
                                       double width = 0)
{
    return std::make_unique<TAziBasicStats>(std::move(angles), axial, width, std::nullopt,
                                            TAziBasicStats::kUniform, 0.0, label, group);
}

// Takes ownership of both samples and keeps them in order, so the first argument is the first
// sample of the pair test.
TStatsList pair(std::unique_ptr<TAziBasicStats> a, std::unique_ptr<TAziBasicStats> b)
{
    TStatsList l;
    l.Add(std::move(a));
    l.Add(std::move(b));
    return l;
}

TEST(PairTestList, PairwiseU2WithThreeVariables)
{
    // Three samples of different sizes and starting directions, so each of the three pairs has its
    // own statistic.
    const std::vector<double> data[3] = {spread(12, 10, 9), spread(14, 40, 8), spread(11, 200, 13)};
    const char* names[3] = {"Alpha", "Beta", "Gamma"};
    TPairTestList list(TPairTestList::kWatsonU2);
    // The grid has to be sized before any AddTest, which writes into it.
    list.Matrix().SetSize(3);
    // Pairs run (0,1), (0,2), (1,2), so Items(2) is Alpha against Gamma. The trailing arguments
    // are row, page and column.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            list.AddTest(pair(sample(data[i], names[i]), sample(data[j], names[j])), i, 0, j);
    ASSERT_EQ(list.Count(), 3);
    const TPairwiseMatrix& m = list.Matrix();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(m.HasEntry(i, i)) << "diagonal " << i;
        EXPECT_EQ(m.RowLabel(i), names[i]);
        EXPECT_EQ(m.ColumnLabel(i), names[i]);
    }
    // Entry [0, 2] is the U² of Alpha and Gamma, mirrored at [2, 0].
    const auto& u = dynamic_cast<const TWatsonU2TestResult&>(list.Items(2));
    EXPECT_EQ(m.Statistic(0, 2), u.U2());
    EXPECT_EQ(m.Statistic(2, 0), u.U2());
    EXPECT_EQ(m.PText(0, 2), u.PText());
    EXPECT_EQ(m.PText(2, 0), u.PText());
    EXPECT_TRUE(m.HasEntry(1, 2));
    EXPECT_TRUE(m.HasEntry(2, 1));
}

TEST(PairTestList, MatrixKeepsEachResultsProbabilityAndText)
{
    TPairTestList list(TPairTestList::kWatsonWilliams);
    // Three rows, three columns and one page.
    list.Matrix().SetSize(3, 3, 1);
    TPairTestResult& ok =
        list.AddTest(pair(sample(spread(12, 10, 9), "A"), sample(spread(12, 40, 9), "B")), 0, 0, 1);
    // Status 7 leaves p at −999; grouped data (width 30) give −998.
    TPairTestResult& mixed = list.AddTest(
        pair(sample(spread(12, 10, 9), "A", {}, true), sample(spread(12, 40, 9), "C")), 0, 0, 2);
    EXPECT_EQ(mixed.Status(), TPairTestResult::kMixedAxial);
    TPairTestResult& grouped = list.AddTest(
        pair(sample({15, 45, 45, 75, 105}, "B", {}, false, 30), sample(spread(12, 40, 9), "C")), 1,
        0, 2);
    const TPairwiseMatrix& m = list.Matrix();
    // Ties each written cell to the result expected there, so the checks below run over all three.
    const struct {
        int row, column;
        const TPairTestResult& result;
    } entries[] = {{0, 1, ok}, {0, 2, mixed}, {1, 2, grouped}};
    for (const auto& e : entries) {
        EXPECT_EQ(m.P(e.row, e.column), e.result.P()) << e.row << e.column;
        // The matrix starts symmetric, so the mirrored cell carries the same p, including the
        // negative status values.
        EXPECT_EQ(m.P(e.column, e.row), e.result.P()) << "mirrored " << e.row << e.column;
        EXPECT_EQ(m.PText(e.row, e.column), e.result.PText()) << e.row << e.column;
    }
    EXPECT_GE(ok.P(), 0);
    EXPECT_EQ(mixed.P(), -999);
    EXPECT_EQ(grouped.P(), -998);
}

TEST(PairTestList, WarningFlagFollowsThePooledKappa)
{
    // Both samples are the same twelve directions scattered round the circle, so the pooled data
    // are widely spread.
    const std::vector<double> wide = {0, 35, 80, 120, 170, 200, 250, 300, 330, 15, 60, 95};
    TPairTestList list(TPairTestList::kWatsonWilliams);
    list.Matrix().SetSize(2);
    list.AddTest(pair(sample(wide, "A"), sample(wide, "B")), 0, 0, 1);
    EXPECT_TRUE(list.Matrix().Warning(0, 1));
    EXPECT_TRUE(list.Matrix().Warning(1, 0));
}

TEST(PairTestList, SubgroupLabelsAndPages)
{
    // One page: labels get " - " and the subgroup label.
    TPairTestList one(TPairTestList::kMardiaWatsonWheeler);
    one.Matrix().SetSize(2);
    one.AddTest(
        pair(sample(spread(12, 10, 9), "Wind", "June"), sample(spread(12, 40, 9), "Wind", "July")),
        0, 0, 1);
    EXPECT_EQ(one.Matrix().RowLabel(0), "Wind - June");
    EXPECT_EQ(one.Matrix().ColumnLabel(1), "Wind - July");
    // A single page has an empty page label.
    EXPECT_EQ(one.Matrix().PageLabel(0), "");

    // Several pages: plain labels, the page carries the first sample's subgroup.
    TPairTestList paged(TPairTestList::kCircCircCorrelation);
    // Two pages. The later AddCircCirc writes row 0, page 1, column 1, and the symmetric matrix
    // fills its mirror (1, 0) on page 1.
    paged.Matrix().SetSize(2, 2, 2);
    const std::vector<double> a = {10, 50, 90, 130, 170, 210};
    const std::vector<double> b = {20, 45, 100, 150, 160, 230};
    const TRowValues ra = TRowValues::FromColumn(a);
    const TRowValues rb = TRowValues::FromColumn(b);
    paged.AddCircCirc(pair(sample(a, "Dir1", "June"), sample(b, "Dir2", "June")), ra, rb, 0, 1, 1);
    EXPECT_EQ(paged.Matrix().RowLabel(0), "Dir1");
    EXPECT_EQ(paged.Matrix().ColumnLabel(1), "Dir2");
    EXPECT_EQ(paged.Matrix().PageLabel(1), "June");
    EXPECT_TRUE(paged.Matrix().HasEntry(1, 0, 1));
    // Only page 1 was written; page 0 stays empty.
    EXPECT_FALSE(paged.Matrix().HasEntry(1, 0, 0));
    EXPECT_EQ(paged.Matrix().PText(0, 1, 1), "-");  // no jackknife asked for
}

TEST(PairTestList, CircularLinearMatrixIsNotSymmetric)
{
    TPairTestList list(TPairTestList::kCircLinCorrelation);
    // Turns the list's correlation option on before any result is added.
    list.SetCorrOption(true);
    // Two rows, one column and one page. Each call fills its own row in column 0.
    list.Matrix().SetSize(2, 1, 1);
    const std::vector<double> theta = {190, 160, 210, 225, 220, 140, 120};
    const std::vector<double> x = {48, 55, 26, 23, 22, 62, 64};
    for (int row = 0; row < 2; ++row) {
        TStatsList s;
        s.Add(sample(theta, "Theta"));
        // The second call passes true and gets the label Distance on its row, as the checks below
        // expect.
        list.AddCircLin(std::move(s), TRowValues::FromColumn(theta), TRowValues::FromColumn(x),
                        "Distance", row == 1, row, 0, 0);
    }
    const TPairwiseMatrix& m = list.Matrix();
    // Without symmetry nothing is mirrored, so both results sit in column 0.
    EXPECT_FALSE(m.Symmetric());
    EXPECT_TRUE(m.HasEntry(0, 0));
    EXPECT_TRUE(m.HasEntry(1, 0));
    EXPECT_EQ(m.RowLabel(0), "Theta");
    EXPECT_EQ(m.RowLabel(1), "Distance");  // swapped: the linear variable is the row
    EXPECT_EQ(m.ColumnLabel(0), "Theta");
    EXPECT_NEAR(m.Statistic(1, 0), 0.985356700043972, 1e-12);  // Zar Ex. 27.21 data
}

TEST(PairTestList, TypeChecks)
{
    // The constructor takes a plain int and rejects type numbers 1 and 8.
    EXPECT_THROW(TPairTestList(1), std::invalid_argument);
    EXPECT_THROW(TPairTestList(8), std::invalid_argument);
    TPairTestList corr(TPairTestList::kCircCircCorrelation);
    // A correlation list refuses the plain pair test.
    EXPECT_THROW(corr.AddTest(pair(sample({1, 2}, "A"), sample({3, 4}, "B"))), std::logic_error);
    TPairTestList f(TPairTestList::kWatsonWilliams);
    // A fresh list has a class width of 20.
    EXPECT_EQ(f.ClassWidth(), 20);
    // A Watson-Williams list refuses the circular-circular correlation call.
    EXPECT_THROW(f.AddCircCirc(pair(sample({1, 2}, "A"), sample({3, 4}, "B")), {}, {}),
                 std::logic_error);
    // The list is still empty, so index 1 is out of range.
    EXPECT_THROW(f.Items(1), std::out_of_range);
}

TEST(PairTestList, ChiSquaredUsesTheListOptions)
{
    TPairTestList list(TPairTestList::kChiSquared);
    // A width of 30 makes 12 classes round the circle, and empty classes are dropped from the
    // count.
    list.SetClassWidth(30);
    list.SetDropEmpty(true);
    TPairTestResult& r =
        list.AddTest(pair(sample({10, 40, 70, 100}, "A"), sample({15, 45, 75, 105, 135}, "B")));
    // 12 classes of 30°, 7 empty in both samples: df = 11 − 7 = 4.
    EXPECT_EQ(r.Df1(), 4);
}

TEST(PairwiseMatrix, SizesAndBounds)
{
    TPairwiseMatrix m;
    EXPECT_TRUE(m.Symmetric());
    m.SetSize(3, 2, 2);
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.Columns(), 2);
    EXPECT_EQ(m.Pages(), 2);
    m.SetSymmetric(false);
    // Writes statistic 0.5 and p 0.25 with the warning set. The matrix is no longer symmetric, so
    // no mirror cell is made.
    m.SetEntry(2, 1, 1, 0.5, 0.25, "x", true, "r", "c", "p");
    EXPECT_TRUE(m.HasEntry(2, 1, 1));
    // This cell is on another row and page than the one written.
    EXPECT_FALSE(m.HasEntry(1, 2 - 1, 0));
    EXPECT_TRUE(m.Warning(2, 1, 1));
    EXPECT_EQ(m.P(2, 1, 1), 0.25);
    // Row 3 is past the three rows.
    EXPECT_THROW(m.Statistic(3, 0, 0), std::out_of_range);
    // Column 2 is past the two columns.
    EXPECT_THROW(m.SetEntry(0, 2, 0, 1, 0.5, "", false, "", "", ""), std::out_of_range);
    // Resizing also clears the grid.
    m.SetSize(4);  // columns default to rows; the grid is cleared
    EXPECT_EQ(m.Columns(), 4);
    EXPECT_EQ(m.Pages(), 1);
    EXPECT_FALSE(m.HasEntry(2, 1, 0));
}

}  // namespace
