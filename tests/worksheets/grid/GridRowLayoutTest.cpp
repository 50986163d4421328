#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "worksheets/grid/TPylRowLayout.h"

namespace {

// The sparse layout against a dense one: every row's height written out, the
// positions their running sums, the row at a position found by walking them.
struct TDense {
    std::vector<int> Sizes;
    std::vector<bool> Hidden;
    int Size(int r) const { return Hidden[size_t(r)] ? 0 : Sizes[size_t(r)]; }
    long long Position(int r) const
    {
        long long p = 0;
        for (int i = 0; i < r; ++i)
            p += Size(i);
        return p;
    }
    int RowAt(long long y) const
    {
        long long top = 0;
        for (int r = 0; r < int(Sizes.size()); ++r) {
            if (y >= top && y < top + Size(r))
                return r;
            top += Size(r);
        }
        return -1;
    }
};

TEST(GridRowLayout, MatchesADenseLayout)
{
    constexpr int kRows = 240;
    struct TCase {
        const char* name;
        int defaultSize;
        std::map<int, int> sizes;
        std::set<int> hidden;
    } cases[] = {
        {"Uniform", 20, {}, {}},
        {"FrozenRowsHidden", 18, {}, {0, 1}},
        {"OwnHeights", 20, {{0, 35}, {7, 3}, {100, 0}, {239, 50}}, {}},
        {"HeightsAndHidden", 15, {{4, 40}, {5, 9}, {120, 1}}, {0, 4, 6, 200, 239}},
    };
    for (const TCase& c : cases) {
        TPylRowLayout layout;
        layout.SetDefaultSize(c.defaultSize);
        layout.SetSizes(c.sizes);
        for (int r : c.hidden)
            layout.SetHidden(r, true);
        TDense dense{std::vector<int>(kRows, c.defaultSize), std::vector<bool>(kRows, false)};
        for (const auto& [r, s] : c.sizes)
            dense.Sizes[size_t(r)] = s;
        for (int r : c.hidden)
            dense.Hidden[size_t(r)] = true;

        std::set<int> named(c.hidden);
        for (const auto& e : c.sizes)
            named.insert(e.first);
        EXPECT_EQ(layout.EntryCount(), int(named.size())) << c.name;
        EXPECT_EQ(layout.HiddenCount(kRows), int(c.hidden.size())) << c.name;
        int shown = 0;
        for (int r = 0; r < kRows; ++r) {
            ASSERT_EQ(layout.Size(r), dense.Size(r)) << c.name << " row " << r;
            ASSERT_EQ(layout.Position(r), dense.Position(r)) << c.name << " row " << r;
            ASSERT_EQ(layout.VisibleIndex(r), shown) << c.name << " row " << r;
            if (!dense.Hidden[size_t(r)]) {
                ASSERT_EQ(layout.RowOfVisibleIndex(shown), r) << c.name << " row " << r;
                ++shown;
            }
        }
        const long long total = dense.Position(kRows - 1) + dense.Size(kRows - 1);
        for (long long y = -2; y < total + 30; ++y)
            ASSERT_EQ(layout.RowAt(y, kRows), dense.RowAt(y)) << c.name << " y " << y;
    }
}

TEST(GridRowLayout, ReplacingHeightsKeepsHiddenRowsAndForgetsTheRest)
{
    TPylRowLayout layout;
    layout.SetDefaultSize(20);
    layout.SetSizes({{3, 30}, {8, 40}});
    layout.SetHidden(0, true);
    layout.SetHidden(3, true);
    layout.SetSizes({{5, 25}});
    EXPECT_EQ(layout.Size(8), 20);  // back to the default
    EXPECT_EQ(layout.Size(3), 0);   // still hidden
    layout.SetHidden(3, false);
    EXPECT_EQ(layout.Size(3), 20);
    EXPECT_EQ(layout.EntryCount(), 2);  // row 0 hidden, row 5 of its own height
    layout.Truncate(5);
    EXPECT_EQ(layout.EntryCount(), 1);
    // A million rows of the default height cost no entry; row 0 is hidden, so
    // row r starts at 20 (r - 1).
    EXPECT_EQ(layout.RowAt(20LL * 999998 + 19, 1000000), 999999);
    EXPECT_EQ(layout.RowAt(20LL * 999999, 1000000), -1);
    EXPECT_EQ(layout.Position(999999), 20LL * 999998);
}

}  // namespace
