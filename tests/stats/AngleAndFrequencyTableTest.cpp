// The Angle rule and the class frequency table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "stats/AngleFunctions.h"
#include "stats/FrequencyTable.h"
#include "stats/StatsErrors.h"

TEST(AngleTest, DirectionOfUnitVectors)
{
    // Expected values: the direction whose sine and cosine are given
    // (atan2 in degrees, taken into [0, 360)).
    for (double deg : {0.5, 30.0, 89.9, 90.1, 135.0, 180.0, 200.0, 269.0, 271.0, 315.0, 359.5}) {
        SCOPED_TRACE(deg);
        const long double rad = deg * std::numbers::pi_v<long double> / 180;
        EXPECT_NEAR(static_cast<double>(Angle(std::sin(rad), std::cos(rad))), deg, 1e-12);
    }
    EXPECT_EQ(Angle(1, 0), 90.0L);
    EXPECT_EQ(Angle(-1, 0), 270.0L);
    EXPECT_EQ(Angle(0, 1), 0.0L);
    EXPECT_EQ(Angle(0, -1), 180.0L);
    // Just below north stays in [0, 360).
    EXPECT_LT(Angle(-1e-30L, 1), 360.0L);
}

TEST(AngleTest, RejectsPairsThatAreNoUnitVectorOnAnAxis)
{
    struct Case {
        long double s, c;
        const char* text;
    };
    for (const Case& k :
         {Case{0, 0, "Invalid sine (0) and cosine (0) pair passed to Angle function"},
          Case{0.5, 0, "Invalid sine (0.5) and cosine (0) pair passed to Angle function"},
          Case{0, 0.9, "Invalid sine (0) and cosine (0.9) pair passed to Angle function"}}) {
        try {
            Angle(k.s, k.c);
            ADD_FAILURE() << k.text;
        } catch (const EAziMathError& e) {
            EXPECT_STREQ(e.what(), k.text);
        }
    }
}

namespace {
TPyl2dDynArrayDouble Table(int rows, bool doubleRange, bool axial, bool skipZero, double origin,
                           int group, const std::vector<double>& values,
                           const std::vector<std::int32_t>& codes, double width)
{
    return BuildFrequencyTable(rows, doubleRange, axial, skipZero, origin, group, values, codes,
                               width);
}
}  // namespace

TEST(FrequencyTableTest, ClassesOfOneSeries)
{
    // Width 90: classes [0, 90), [90, 180), ... closed below, open above;
    // 360 and negative values go to class 0.
    const auto t =
        Table(1, false, false, false, 0, -1, {0, 45, 90, 179.9, 180, 359, 360, -5}, {}, 90);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], (std::vector<double>{4, 2, 1, 1}));
    // Missing values (3.4E38 and 2147483646) are skipped.
    const auto m = Table(1, false, false, false, 0, -1, {10, 3.4e38, 2147483646.0}, {}, 90);
    EXPECT_EQ(m[0], (std::vector<double>{1, 0, 0, 0}));
}

TEST(FrequencyTableTest, OriginAndDoubleRange)
{
    // Origin 45 shifts the boundaries: class j covers [90j − 45, 90j + 45).
    const auto o = Table(1, false, false, false, 45, -1, {10, 50, 100, 300, 330}, {}, 90);
    EXPECT_EQ(o[0], (std::vector<double>{2, 2, 0, 1}));
    // Double range: 8 classes over 720 degrees, every value counted twice.
    const auto d = Table(1, true, false, false, 0, -1, {10, 100, 200}, {}, 90);
    EXPECT_EQ(d[0], (std::vector<double>{1, 1, 1, 0, 1, 1, 1, 0}));
}

TEST(FrequencyTableTest, AxialCountsBothEnds)
{
    // 10 and 190 fold to 10; 100 stays; each also counts at the opposite end.
    const auto a = Table(1, false, true, false, 0, -1, {10, 190, 100}, {}, 90);
    EXPECT_EQ(a[0], (std::vector<double>{2, 1, 2, 1}));
    // With the double range the opposite end is counted a turn later too.
    const auto d = Table(1, true, true, false, 0, -1, {10}, {}, 90);
    EXPECT_EQ(d[0], (std::vector<double>{1, 0, 1, 0, 1, 0, 1, 0}));
    // Origin not 0: a value in the class round(180/w) counts its opposite end
    // in class 0 instead of one past the table.
    const auto o = Table(1, false, true, false, 45, -1, {170}, {}, 90);
    EXPECT_EQ(o[0], (std::vector<double>{1, 0, 1, 0}));
}

TEST(FrequencyTableTest, GroupsAndRows)
{
    const std::vector<double> v = {10, 100, 200, 300, 20};
    // Codes 0, 1 → groups 1, 2; 2147483646 is a missing group; 2147483637 the
    // zero code (group 1 unless skipped).
    const std::vector<std::int32_t> codes = {0, 1, 2147483646, 2147483637, 1};
    const auto t = Table(2, false, false, false, 0, -1, v, codes, 90);
    EXPECT_EQ(t[0], (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(t[1], (std::vector<double>{1, 1, 0, 0}));
    const auto skip = Table(2, false, false, true, 0, -1, v, codes, 90);
    EXPECT_EQ(skip[0], (std::vector<double>{1, 0, 0, 0}));
    // One row: only the selected group number.
    const auto one = Table(1, false, false, false, 0, 2, v, codes, 90);
    EXPECT_EQ(one[0], (std::vector<double>{1, 1, 0, 0}));
    // Several rows without codes: the last row.
    const auto last = Table(3, false, false, false, 0, -1, {10}, {}, 90);
    EXPECT_EQ(last[2], (std::vector<double>{1, 0, 0, 0}));
    EXPECT_EQ(last[0], (std::vector<double>{0, 0, 0, 0}));
}

TEST(FrequencyTableTest, EmptyTableIsAnError)
{
    try {
        Table(1, false, false, false, 0, 5, {10, 20}, {0, 0}, 90);
        ADD_FAILURE() << "no error";
    } catch (const EAziStatsError& e) {
        EXPECT_STREQ(e.what(),
                     "A problem has occurred creating the frequency table; all elements are 0");
    }
    EXPECT_THROW(Table(1, false, false, false, 0, -1, {}, {}, 90), EAziStatsError);
}
