// The radix sort of large samples gives the order of std::sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "stats/SortAngles.h"

TEST(SortAnglesTest, AgreesWithStandardSort)
{
    std::mt19937_64 engine(99);
    struct Case {
        std::size_t n;
        double lo, hi;
    };
    // Small (standard sort) and large (radix) samples; negative values,
    // repeated values and a wide range of magnitudes.
    for (const Case& c : {Case{100, 0, 360}, Case{5000, 0, 360}, Case{200000, 0, 360},
                          Case{20000, -1e6, 1e6}, Case{20000, 0, 1e-300}}) {
        SCOPED_TRACE(c.n);
        std::uniform_real_distribution<double> dist(c.lo, c.hi);
        std::vector<double> v(c.n);
        for (double& x : v)
            x = dist(engine);
        for (std::size_t i = 0; i < c.n; i += 7)
            v[i] = v[i / 2];  // repeats
        std::vector<double> expected = v;
        std::sort(expected.begin(), expected.end());
        SortAngles(v);
        EXPECT_EQ(v, expected);
    }
}
