// p-values of the table-based tests through the Statistics analysis: forming the sample from a
// data set, every statistic and test with p-values, the results sheet and the JSON. Goals on
// the 2-core machine: all statistics of 1,000 angles (von Mises bootstrap included) within
// 0.5 s; all statistics of 1,000,000 uniform angles against the uniform distribution within 1 s.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchData.h"
#include "analyses/ResultsJson.h"
#include "analyses/ResultsLayout.h"
#include "analyses/SampleForming.h"
#include "analyses/TResultSheet.h"
#include "analyses/TStatsChoices.h"
#include "analyses/TStatsRun.h"
#include "model/TAzi2Dat.h"
#include "stats/TAziBasicStats.h"

namespace {

void RunAll(benchmark::State& state, double kappa, int distribution)
{
    const auto data = BenchData::AngleData(static_cast<int>(state.range(0)), kappa);
    TStatsChoices choices;
    for (bool TStatsChoices::*box :
         {&TStatsChoices::MeanAng, &TStatsChoices::LenVect, &TStatsChoices::MedianAng,
          &TStatsChoices::Conc, &TStatsChoices::Variance, &TStatsChoices::StdDev,
          &TStatsChoices::StdErr, &TStatsChoices::ConfInt, &TStatsChoices::Rayl,
          &TStatsChoices::VTest, &TStatsChoices::RaoSpace, &TStatsChoices::WatsonsU2,
          &TStatsChoices::Kuipers, &TStatsChoices::PValues})
        choices.*box = true;
    choices.WatsonDist = distribution;
    for (auto _ : state) {
        const TStatsRun run = BuildStatistics(*data, {1}, choices);
        TResultSheet sheet(TResultSheet::kStatistics);
        ShowBasicStats(sheet, choices, run, {});
        benchmark::DoNotOptimize(StatsJson(run, choices));
        state.counters["rao_replicates"] =
            static_cast<double>(run.Sample(1).RaoPValue().replicates);
        state.counters["boot_replicates"] =
            static_cast<double>(run.Sample(1).KuiperPValue().replicates);
    }
}

// All statistics of a von Mises sample against the fitted von Mises distribution: Rao by Monte
// Carlo, U² and Kuiper by parametric bootstrap.
void BM_PValues_AllStatistics_VonMisesFit(benchmark::State& state)
{
    RunAll(state, 2.0, 1);
}
// All statistics of a uniform sample against the uniform distribution: the limiting
// distributions, Rao by Monte Carlo up to 1,000 values and its normal form above.
void BM_PValues_AllStatistics_Uniform(benchmark::State& state)
{
    RunAll(state, 0.0, 0);
}

}  // namespace

BENCHMARK(BM_PValues_AllStatistics_VonMisesFit)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PValues_AllStatistics_Uniform)
    ->Arg(1000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
