// Multisample tests and the circular-circular jackknife on generated data. Goals: each test
// on two samples of 500,000 under 0.5 s; the jackknife on 100,000 pairs under 0.1 s.

#include <benchmark/benchmark.h>

#include "stats/TAziBasicStats.h"
#include "stats/TCircCircCorrTestResult.h"
#include "stats/TFTestResult.h"
#include "stats/TMWWTestResult.h"
#include "stats/TRowValues.h"
#include "stats/TWatsonU2TestResult.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Von Mises-like angles: a wrapped normal around a mean, rounded to 0.1° so ties occur.
std::vector<double> angles(std::size_t n, double mean, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> g(mean, 40.0);
    std::vector<double> v(n);
    for (double& x : v) {
        double a = std::fmod(g(rng), 360.0);
        if (a < 0)
            a += 360.0;
        x = std::round(a * 10) / 10;
        if (x >= 360.0)
            x = 0;
    }
    return v;
}

TStatsList listOf(const std::vector<double>& x, const std::vector<double>& y)
{
    TStatsList l;
    l.Add(std::make_unique<TAziBasicStats>(x, false, 0.0, std::nullopt, 0, 0.0, "A"));
    l.Add(std::make_unique<TAziBasicStats>(y, false, 0.0, std::nullopt, 0, 0.0, "B"));
    return l;
}

template <class Result>
void runTest(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> x = angles(n, 90, 1);
    const std::vector<double> y = angles(n, 100, 2);
    // Timed from the plain arrays: building the two sample objects (sorting, sums) is part of
    // every run of a test.
    for (auto _ : state) {
        Result r(listOf(x, y));
        benchmark::DoNotOptimize(r.Statistic());
    }
}

void BM_WatsonWilliams(benchmark::State& state)
{
    runTest<TFTestResult>(state);
}
void BM_MardiaWatsonWheeler(benchmark::State& state)
{
    runTest<TMWWTestResult>(state);
}
void BM_WatsonU2TwoSample(benchmark::State& state)
{
    runTest<TWatsonU2TestResult>(state);
}

void BM_CircCircJackknife(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> x = angles(n, 90, 3);
    std::vector<double> y = angles(n, 0, 4);
    for (std::size_t i = 0; i < n; ++i)
        y[i] = std::fmod(x[i] + y[i] / 4, 360.0);
    const TRowValues rx = TRowValues::FromColumn(x);
    const TRowValues ry = TRowValues::FromColumn(y);
    for (auto _ : state) {
        TCircCircCorrTestResult r(listOf(x, y), true, rx, ry, [] {});
        benchmark::DoNotOptimize(r.Coefficient());
    }
}

}  // namespace

BENCHMARK(BM_WatsonWilliams)->Arg(1000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MardiaWatsonWheeler)->Arg(1000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatsonU2TwoSample)->Arg(1000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircCircJackknife)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

namespace {

// The part of every test above that belongs to the sample objects: two TAziBasicStats.
void BM_BuildTwoSamples(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> x = angles(n, 90, 1);
    const std::vector<double> y = angles(n, 100, 2);
    for (auto _ : state) {
        TStatsList samples = listOf(x, y);
        benchmark::DoNotOptimize(samples.Count());
    }
}

}  // namespace

BENCHMARK(BM_BuildTwoSamples)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);
