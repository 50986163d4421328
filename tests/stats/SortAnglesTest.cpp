// The bucket and radix sorts of large samples give the order of std::sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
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

// Large samples come out in the order of the bit patterns (-0 before +0)
// whatever their spread: values clustered far below the range of the rest,
// one repeated value, zeros alone, infinities, a range wider than the largest
// double and one too narrow to scale into buckets. The reference is the
// standard sort with that order written out.
TEST(SortAnglesTest, LargeSamplesOfAnySpreadKeepTheBitOrder)
{
    std::mt19937_64 engine(5);
    std::uniform_real_distribution<double> unit(0, 1);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<double(std::size_t)> value;
    };
    const Case cases[] = {
        {"angles and a few signed zeros",
         [&](std::size_t i) { return i % 1000 ? unit(engine) * 360 : (i % 2000 ? 0.0 : -0.0); }},
        {"magnitudes from 1e-300 to 360 and signed zeros",
         [&](std::size_t i) {
             return i % 7 ? 360 * std::pow(10.0, -300 * unit(engine)) : (i % 2 ? 0.0 : -0.0);
         }},
        {"a few values repeated", [&](std::size_t) { return std::round(unit(engine) * 3) + 0.1; }},
        {"one value", [](std::size_t) { return 7.5; }},
        {"zeros of both signs", [](std::size_t i) { return i % 3 ? 0.0 : -0.0; }},
        {"infinities",
         [&](std::size_t i) { return i % 100 == 0   ? inf
                                     : i % 100 == 1 ? -inf
                                                    : unit(engine); }},
        {"wider than the largest double",
         [&](std::size_t) { return (2 * unit(engine) - 1) * 1.7e308; }},
        {"subnormal range", [&](std::size_t) { return unit(engine) * 1e-310; }},
    };
    const auto bitOrder = [](double a, double b) {
        return a < b || (a == b && std::signbit(a) && !std::signbit(b));
    };
    const auto bits = [](const std::vector<double>& v) {
        std::vector<std::uint64_t> b;
        for (double x : v)
            b.push_back(std::bit_cast<std::uint64_t>(x));
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> v(20000);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = c.value(i);
        std::vector<double> expected = v;
        std::sort(expected.begin(), expected.end(), bitOrder);
        SortAngles(v);
        EXPECT_EQ(bits(v), bits(expected));
    }
}
