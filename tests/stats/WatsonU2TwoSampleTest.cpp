// Watson's two-sample U²: the statistic on plain arrays, the compiled table of critical values,
// its row choice and interpolation, and the p range read from it.

#include <gtest/gtest.h>

#include "common/TestEnvironment.h"
#include "stats/MultisampleKernels.h"
#include "stats/WatsonU2TwoSampleTable.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using WatsonU2TwoSampleTable::kValues;

std::vector<double> ref(const char* name)
{
    return TestEnvironment::readNumbers(QString("refdata/") + name);
}

// ---- the statistic ----

struct U2Case {
    const char* first;
    const char* second;
    double expected;
    double tolerance;
    const char* source;
};

class U2WorkedExample : public ::testing::TestWithParam<U2Case> {};

TEST_P(U2WorkedExample, MatchesTheSource)
{
    const U2Case& c = GetParam();
    const std::vector<double> a = ref(c.first);
    const std::vector<double> b = ref(c.second);
    EXPECT_NEAR(WatsonU2TwoSampleStatistic(a, b), c.expected, c.tolerance) << c.source;
    // The statistic is symmetric in the two samples.
    EXPECT_NEAR(WatsonU2TwoSampleStatistic(b, a), c.expected, c.tolerance) << c.source;
}

// Published values are given to 4 decimals (tolerance half a unit of the last digit, or one
// unit where the book rounds its intermediate values). The
// independent values come from a separate script that, for every distinct value v of the
// pooled data, counts the observations ≤ v in each sample by brute force and applies
// U² = n1·n2/N²·[Σtd² − (Σtd)²/N] (tolerance 1e-12).
INSTANTIATE_TEST_SUITE_P(
    Sources, U2WorkedExample,
    ::testing::Values(U2Case{"zar_D12_s1.txt", "zar_D12_s2.txt", 0.1458, 1e-4,
                             "Zar, Biostatistical Analysis 5th ed., Ex. 27.9: U² = 0.1458 "
                             "(worked by hand with rounded intermediate values, hence one "
                             "unit of the last digit)"},
                      U2Case{"zar_D13_ties_s1.txt", "zar_D13_ties_s2.txt", 0.0612, 5e-5,
                             "Zar 5th ed., Ex. 27.10 (tied values): U² = 0.0612"},
                      U2Case{"zar_D12_s1.txt", "zar_D12_s2.txt", 0.14574314574314587, 1e-12,
                             "independent computation, Zar Ex. 27.9 data"},
                      U2Case{"zar_D13_ties_s1.txt", "zar_D13_ties_s2.txt", 0.06123215627347864,
                             1e-12, "independent computation, Zar Ex. 27.10 data"},
                      U2Case{"mj_ex8_2_s1.txt", "mj_ex8_2_s2.txt", 0.3995884539523594, 1e-12,
                             "independent computation, Mardia & Jupp Ex. 8.2/8.4 data"},
                      U2Case{"ship_u2_s1.txt", "ship_u2_s2.txt", 0.047816624943104236, 1e-12,
                             "independent computation, ship course example (tied values)"},
                      U2Case{"fisher_B21_wind0600.txt", "fisher_B21_wind1200.txt",
                             0.10891102472735148, 1e-12,
                             "independent computation, Fisher (1993) App. B.21 winds"}));

TEST(U2Statistic, OrderOfTheInputDoesNotMatter)
{
    std::vector<double> a = ref("zar_D13_ties_s1.txt");
    std::vector<double> b = ref("zar_D13_ties_s2.txt");
    const double sorted = WatsonU2TwoSampleStatistic(a, b);
    std::mt19937 rng(7);
    std::shuffle(a.begin(), a.end(), rng);
    std::shuffle(b.begin(), b.end(), rng);
    EXPECT_DOUBLE_EQ(WatsonU2TwoSampleStatistic(a, b), sorted);
}

TEST(U2Statistic, IdenticalSamplesGiveZero)
{
    const std::vector<double> a = ref("zar_D12_s1.txt");
    EXPECT_NEAR(WatsonU2TwoSampleStatistic(a, a), 0.0, 1e-15);
}

// ---- the table ----

// Rows 1-125 hold, in order, the smaller sizes 4..12 with these larger sizes.
std::vector<std::pair<int, int>> expectedSmallRows()
{
    std::vector<std::pair<int, int>> rows;
    auto range = [&rows](int m, int from, int to) {
        for (int bigM = from; bigM <= to; ++bigM)
            rows.emplace_back(m, bigM);
    };
    range(4, 4, 30);
    range(5, 5, 30);
    range(6, 6, 30);
    range(7, 7, 18);
    range(7, 20, 23);
    range(8, 8, 20);
    range(9, 9, 16);
    range(10, 10, 15);
    range(11, 11, 13);
    range(12, 12, 12);
    return rows;
}

TEST(U2Table, RowLayout)
{
    const auto small = expectedSmallRows();
    ASSERT_EQ(small.size(), 125u);
    for (int row = 1; row <= 125; ++row) {
        EXPECT_EQ(kValues[row - 1][0], small[row - 1].first) << "row " << row;
        EXPECT_EQ(kValues[row - 1][1], small[row - 1].second) << "row " << row;
    }
    const int equal[12] = {14, 16, 18, 20, 25, 30, 35, 40, 50, 60, 80, 100};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(kValues[125 + i][0], equal[i]) << "row " << 126 + i;
        EXPECT_EQ(kValues[125 + i][1], equal[i]) << "row " << 126 + i;
    }
    EXPECT_EQ(kValues[137][0], WatsonU2TwoSampleTable::kInf);
}

TEST(U2Table, CriticalValuesRiseWithTheLevelInEveryRow)
{
    // Within a row, a smaller upper-tail probability never has a smaller critical value.
    for (int row = 1; row <= WatsonU2TwoSampleTable::kRows; ++row)
        for (int c = 3; c < WatsonU2TwoSampleTable::kColumns; ++c)
            EXPECT_LE(kValues[row - 1][c - 1], kValues[row - 1][c]) << "row " << row;
}

TEST(U2Table, PublishedRows)
{
    // Rows printed in the published table (Zar, Biostatistical Analysis, appendix table of
    // critical values of Watson's two-sample U²), checked digit by digit.
    struct Row {
        int row;
        double values[9];
    };
    const Row rows[] = {
        {1, {0.1172, 0.1875, 1, 1, 1, 1, 1, 1, 1}},
        {27, {0.0745, 0.1196, 0.1493, 0.1797, 0.2140, 0.2395, 0.2578, 0.2990, 0.2990}},
        {108, {0.0770, 0.1250, 0.1552, 0.1867, 0.2251, 0.2663, 0.2855, 0.3404, 0.3843}},
        {125, {0.0752, 0.1215, 0.1528, 0.1863, 0.2266, 0.2558, 0.2844, 0.3192, 0.3438}},
        {131, {0.069, 0.117, 0.152, 0.186, 0.230, 0.263, 0.296, 0.339, 0.372}},
        {138, {0.0710, 0.1167, 0.1518, 0.1869, 0.2333, 0.2684, 0.3035, 0.3500, 0.3851}},
    };
    for (const Row& r : rows)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(kValues[r.row - 1][c + 2], r.values[c]) << "row " << r.row;
}

// ---- row choice and interpolation ----

struct RowChoice {
    int n1, n2;
    int row;
    int nextRow;
    double fraction;
};

class U2RowChoice : public ::testing::TestWithParam<RowChoice> {};

TEST_P(U2RowChoice, PicksTheRow)
{
    const RowChoice& c = GetParam();
    const TU2CriticalValues got = WatsonU2TwoSampleCritical(c.n1, c.n2);
    EXPECT_EQ(got.row, c.row);
    EXPECT_EQ(got.nextRow, c.nextRow);
    EXPECT_NEAR(got.fraction, c.fraction, 1e-15);
    for (int col = 0; col < 9; ++col) {
        const double low = kValues[c.row - 1][col + 2];
        const double high = c.nextRow ? kValues[c.nextRow - 1][col + 2] : low;
        EXPECT_NEAR(got.values[col], low + c.fraction * (high - low), 1e-15);
    }
}

// f = (1/n_k − 1/m)/(1/n_k − 1/n_{k+1}), written out for each case.
INSTANTIATE_TEST_SUITE_P(
    Cases, U2RowChoice,
    ::testing::Values(RowChoice{5, 5, 28, 0, 0},     // exact small row
                      RowChoice{19, 7, 138, 0, 0},   // (7, 19) is not in the table
                      RowChoice{12, 13, 138, 0, 0},  // only (12, 12) exists for 12
                      RowChoice{10, 12, 118, 0, 0},  // exact, larger size first
                      RowChoice{13, 40, 138, 0, 0},  // below the first size 14
                      RowChoice{14, 14, 126, 0, 0},  // first equal-size row
                      RowChoice{20, 27, 129, 0, 0},  // size 20 without interpolation
                      RowChoice{22, 27, 129, 130, (1.0 / 20 - 1.0 / 22) / (1.0 / 20 - 1.0 / 25)},
                      RowChoice{15, 15, 126, 127, (1.0 / 14 - 1.0 / 15) / (1.0 / 14 - 1.0 / 16)},
                      RowChoice{99, 150, 136, 137, (1.0 / 80 - 1.0 / 99) / (1.0 / 80 - 1.0 / 100)},
                      RowChoice{100, 100, 137, 0, 0},  // last equal-size row
                      RowChoice{101, 101, 138, 0, 0},  // beyond the table: limiting row
                      RowChoice{500000, 500000, 138, 0, 0}));

TEST(U2RowChoice, InterpolatedValuesForSizes22And27)
{
    // Rows 129 (n = 20) and 130 (n = 25) with f = 0.4545...: worked by hand, e.g. the 0.001
    // column 0.367 + f·(0.370 − 0.367) = 0.3683636..., the 0.1 column 0.151 + f·0.001.
    const TU2CriticalValues got = WatsonU2TwoSampleCritical(22, 27);
    EXPECT_NEAR(got.values[8], 0.36836364, 1e-8);
    EXPECT_NEAR(got.values[2], 0.15145455, 1e-8);
    EXPECT_NEAR(got.values[3], 0.185, 1e-12);
}

// ---- p range ----

struct PTextCase {
    int n1, n2;
    double u2;
    const char* text;
};

class U2PText : public ::testing::TestWithParam<PTextCase> {};

TEST_P(U2PText, ReadsTheRange)
{
    const PTextCase& c = GetParam();
    EXPECT_EQ(WatsonU2TwoSamplePText(c.u2, WatsonU2TwoSampleCritical(c.n1, c.n2).values), c.text);
}

// Row 138 (limiting): 0.0710 0.1167 0.1518 0.1869 0.2333 0.2684 0.3035 0.3500 0.3851.
// Row 28 (5, 5): 0.0890 0.1610 0.2250 0.2250 1 1 1 1 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, U2PText,
    ::testing::Values(PTextCase{200, 200, 0.05, "> 0.5"},
                      PTextCase{200, 200, 0.0710, "0.5 > p > 0.2"},
                      PTextCase{200, 200, 0.12, "0.2 > p > 0.1"},
                      PTextCase{200, 200, 0.16, "0.1 > p > 0.05"},
                      PTextCase{200, 200, 0.1869, "< 0.05"}, PTextCase{200, 200, 0.24, "< 0.02"},
                      PTextCase{200, 200, 0.28, "< 0.01"}, PTextCase{200, 200, 0.31, "< 0.005"},
                      PTextCase{200, 200, 0.36, "< 0.002"}, PTextCase{200, 200, 0.3851, "< 0.001"},
                      PTextCase{200, 200, 2.0, "< 0.001"},
                      // a level that cannot be reached at 5 and 5
                      PTextCase{5, 5, 0.5, "< 0.05"},
                      // Zar Ex. 27.9 (sizes 10, 11): U² = 0.1458 lies
                      // between the 0.2 and 0.1 values of row 117
                      PTextCase{10, 11, 0.1458, "0.2 > p > 0.1"},
                      // Zar Ex. 27.10 (sizes 10, 12): U² = 0.0612
                      PTextCase{12, 10, 0.0612, "> 0.5"}));

}  // namespace
