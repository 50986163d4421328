// Single-sample statistics on generated samples: every basic statistic and
// all six one-sample tests, median included, for von Mises and uniform
// samples of 10^3 to 10^6 angles.
#include <benchmark/benchmark.h>

#include <numbers>
#include <random>
#include <vector>

#include "stats/SpecialFunctions.h"
#include "stats/TAziBasicStats.h"

namespace {

// Angles in degrees [0, 360): von Mises around 120 degrees (kappa > 0) or
// uniform (kappa = 0), from a fixed seed.
std::vector<double> Sample(std::size_t n, double kappa)
{
    std::mt19937_64 engine(20240601);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const TUniformSource source = [&] { return uniform(engine); };
    std::vector<double> angles(n);
    for (double& a : angles) {
        double deg = VonMisesRandom(kappa, source) * 180 / std::numbers::pi + 120;
        if (deg < 0)
            deg += 360;
        if (deg >= 360)
            deg -= 360;
        a = deg;
    }
    return angles;
}

void Run(benchmark::State& state, double kappa, int testDistribution)
{
    const std::vector<double> angles = Sample(static_cast<std::size_t>(state.range(0)), kappa);
    for (auto _ : state) {
        TAziBasicStats stats(angles, false, 0, TAziStatsOptions::All(), testDistribution, 90,
                             "bench");
        benchmark::DoNotOptimize(stats.MedianAngle());
        benchmark::DoNotOptimize(stats.KuiperV());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BasicStats_VonMisesSample(benchmark::State& state)
{
    Run(state, 2.0, TAziBasicStats::kUniform);
}
void BM_BasicStats_UniformSample(benchmark::State& state)
{
    Run(state, 0.0, TAziBasicStats::kUniform);
}
// U² and Kuiper against the fitted von Mises distribution.
void BM_BasicStats_VonMisesSampleFit(benchmark::State& state)
{
    Run(state, 2.0, TAziBasicStats::kVonMises);
}

}  // namespace

BENCHMARK(BM_BasicStats_VonMisesSample)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasicStats_UniformSample)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasicStats_VonMisesSampleFit)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
