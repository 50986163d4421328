// The median direction: hand-worked cases, exact tie decisions against a
// brute-force reference in integer arithmetic, and the progress hook.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "stats/CircularMedian.h"
#include "stats/TAziBasicStats.h"

namespace {

long double Median(std::vector<double> angles, bool axial = false)
{
    TAziStatsOptions options;
    options.MedianAng = true;
    return TAziBasicStats(std::move(angles), axial, 0, options, 0, 0, "x").MedianAngle();
}

// Brute-force median of values K·2^−44 (K integer): every mean deviation is
// summed exactly in 128-bit integers, candidate by candidate, then the tie
// rules pick the result (the O(n²) definition, independent of the sweep).
// GCC's 128-bit integers, marked as the extension they are for pedantic builds.
__extension__ typedef __int128 Int128;

double ReferenceMedian(std::vector<std::int64_t> k)
{
    std::sort(k.begin(), k.end());
    const Int128 h = static_cast<Int128>(180) << 44;
    const std::size_t n = k.size();
    const bool even = n % 2 == 0;
    Int128 best = -1;
    std::int64_t last = 0, other = -1;
    int ties = 0;
    for (std::size_t j = 0; j < n; ++j) {
        Int128 s = 0;  // Σ|H − |θᵢ − x||: larger s is a smaller deviation
        for (std::size_t i = 0; i < n; ++i) {
            Int128 d = static_cast<Int128>(k[i]) - k[j];
            if (d < 0)
                d = -d;
            Int128 t = h - d;
            s += t < 0 ? -t : t;
        }
        if (s < best)
            continue;
        if (s == best) {
            if (k[j] != last) {
                ++ties;
                if (even)
                    other = last;
            }
        } else {
            ties = 0;
            if (even)
                other = k[j];
        }
        best = s;
        last = k[j];
    }
    const double a = std::ldexp(static_cast<double>(last), -44);
    if (!even)
        return ties > 0 ? -999 : a;
    if (ties >= 2)
        return -999;
    const double b = std::ldexp(static_cast<double>(other), -44);
    const double rad = std::numbers::pi / 180;
    const double sn = std::sin(a * rad) + std::sin(b * rad);
    const double cs = std::cos(a * rad) + std::cos(b * rad);
    if (std::hypot(sn, cs) == 0)
        return -999;
    double m = std::atan2(sn, cs) / rad;
    return m < 0 ? m + 360 : m;
}

}  // namespace

TEST(MedianTest, HandWorkedCases)
{
    struct Case {
        std::vector<double> angles;
        bool axial;
        double expected;
    };
    const Case cases[] = {
        {{10, 20, 30}, false, 20},
        {{10, 20, 30, 40}, false, 25},     // halfway between the tied 20 and 30
        {{350, 10, 20}, false, 10},        // across north
        {{355, 5, 15, 345}, false, 0},     // even, across north: between 355 and 5
        {{0, 120, 240}, false, -999},      // odd: ties between different values
        {{0, 90, 180, 270}, false, -999},  // even: two or more ties
        {{20, 20, 30}, false, 20},         // a repeated value is no tie
        {{5, 10, 15}, true, 10},           // axial: doubled 10, 20, 30; halved back
        {{40}, false, 40},
        {{10, 190}, false, -999},  // even tie between opposite directions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.angles));
        const double m = static_cast<double>(Median(c.angles, c.axial));
        if (c.expected == -999) {
            EXPECT_EQ(m, -999);
        } else {
            EXPECT_GE(m, 0);
            EXPECT_LT(m, 360);
            const double d = std::fabs(m - c.expected);
            EXPECT_LT(std::min(d, 360 - d), 1e-9) << m;
        }
    }
}

// Values with full 53-bit mantissas (multiples of 2^−44 up to 360): their
// mean deviations are exact in integers, but rounded double sums depend on
// the order of summation, so tied candidates would split by rounding. Half of
// the samples are mirror-symmetric about a random axis, which makes exact ties
// between mirrored values.
TEST(MedianTest, TiesAreDecidedOnExactValues)
{
    std::mt19937_64 engine(2024);
    const std::int64_t full = static_cast<std::int64_t>(360) << 44;
    std::uniform_int_distribution<std::int64_t> any(0, full - 1);
    int ties = 0;
    for (int trial = 0; trial < 406; ++trial) {
        // The last samples are large enough that even 64-bit sums round.
        const int n = trial < 400 ? 3 + trial % 17 : 5000 + trial % 2;
        std::vector<std::int64_t> k;
        if (trial % 2) {
            const std::int64_t centre = any(engine);
            std::uniform_int_distribution<std::int64_t> spread(1, full / 5);
            while (static_cast<int>(k.size()) + 2 <= n) {
                const std::int64_t d = spread(engine);
                k.push_back(((centre + d) % full + full) % full);
                k.push_back(((centre - d) % full + full) % full);
            }
            if (static_cast<int>(k.size()) < n)
                k.push_back((centre + full / 2) % full);
        } else {
            for (int i = 0; i < n; ++i)
                k.push_back(any(engine));
        }
        std::vector<double> angles;
        for (std::int64_t v : k)
            angles.push_back(std::ldexp(static_cast<double>(v), -44));
        const double expected = ReferenceMedian(k);
        ties += expected == -999;
        SCOPED_TRACE(trial);
        EXPECT_NEAR(static_cast<double>(Median(angles)), expected, 1e-9);
    }
    EXPECT_GT(ties, 20);  // the symmetric samples really produce ties
}

// Samples of whole and half degrees repeat most values many times: runs of
// equal candidates, and bounds that pass whole runs at once.
TEST(MedianTest, RepeatedValuesAgreeWithReference)
{
    std::mt19937_64 engine(31);
    for (int trial = 0; trial < 6; ++trial) {
        const int n = 1500 + trial % 2;
        const int steps = trial < 3 ? 360 : 720;  // whole or half degrees
        std::uniform_int_distribution<std::int64_t> step(0, steps - 1);
        std::vector<std::int64_t> k;
        std::int64_t s = 0;
        for (int i = 0; i < n; ++i) {
            if (trial % 3 == 2)  // mirror pairs about the step (steps − 1)/2
                s = i % 2 ? steps - 1 - s : step(engine);
            else  // two clusters half a circle apart
                s = step(engine) / 8 + (i % 3 ? 0 : steps / 2);
            k.push_back(s * (static_cast<std::int64_t>(360) << 44) / steps);
        }
        std::vector<double> angles;
        for (std::int64_t v : k)
            angles.push_back(std::ldexp(static_cast<double>(v), -44));
        SCOPED_TRACE(trial);
        EXPECT_NEAR(static_cast<double>(Median(angles)), ReferenceMedian(k), 1e-9);
    }
}

// Values far below a degree need more than 128 bits of fixed point; the exact
// comparison still holds.
TEST(MedianTest, TinyValuesKeepExactTies)
{
    // a = 1e−30 has its lowest bit near 2^−152 (the wide fixed-point path).
    const double a = 1e-30;
    EXPECT_NEAR(static_cast<double>(Median({a, 2 * a, 3 * a})), 2 * a, 1e-45);
    // {a, 3a}: one tie, halfway 2a; {a, 2a, 3a, 4a}: 2a and 3a tie, halfway 2.5a.
    EXPECT_NEAR(static_cast<double>(CircularMedian({a, 3 * a}, false, {})), 2 * a, 1e-45);
    EXPECT_NEAR(static_cast<double>(CircularMedian({a, 2 * a, 3 * a, 4 * a}, false, {})), 2.5 * a,
                1e-45);
    // Tiny values beside large ones: 0.5 and 359.5 mirror each other round 0.
    EXPECT_NEAR(static_cast<double>(Median({360 - 0.5, a, 0.5})), a, 1e-45);
}

TEST(MedianTest, ProgressHookIsCalledAndCanAbort)
{
    std::vector<double> data(300000);
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> dist(0, 360);
    for (double& v : data)
        v = dist(engine);

    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    const long double m = CircularMedian(data, false, [&] { ++calls; });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    EXPECT_NE(m, -999.0L);
    // Once at the start and then at most once per 5 ms: not once per value.
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 2 + ms / 5);

    struct Abort : std::runtime_error {
        Abort() : std::runtime_error("abort") {}
    };
    TAziStatsOptions options;
    options.MedianAng = true;
    EXPECT_THROW(
        TAziBasicStats(data, false, 0, options, 0, 0, "x", "", 1, false, [] { throw Abort(); }),
        Abort);
}
