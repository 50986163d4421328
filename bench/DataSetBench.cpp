// Row insertion and deletion, blank-case removal and sorting of the data set on
// generated data. Goal: one row inserted into or deleted from 1,000,000 cases x 3
// variables under 0.2 s.

#include <benchmark/benchmark.h>

#include "model/TAzi2Dat.h"

namespace {

// Angles, Linear and Label columns of n cases; every tenth case blank when asked.
void fill(TAzi2Dat& d, int n, bool blanks)
{
    const int types[] = {vtAngles, vtLinear, vtLabel};
    for (int type : types) {
        TAziVariable* v = d.AddVariable(type);
        v->SetCapacity(n, -1);
        for (int i = 1; i <= n; ++i) {
            if (blanks && i % 10 == 0) {
                v->SetMissing(i);
            } else if (type == vtLabel) {
                v->SetText(i, QString::number(i % 97));
            } else {
                v->SetAsFloat(i, (i * 37) % 360);
            }
        }
    }
}

void BM_InsertDeleteOneRow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TAzi2Dat d;
    fill(d, n, false);
    for (auto _ : state) {
        d.InsertRows(n / 2, 1);
        d.DeleteRows(n / 2, 1);
    }
    state.SetLabel("insert + delete");
}
BENCHMARK(BM_InsertDeleteOneRow)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PrepareRemovesBlankCases(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TAzi2Dat d;
        fill(d, n, true);
        state.ResumeTiming();
        d.Prepare();
        benchmark::DoNotOptimize(d.GetCaseCount());
    }
}
BENCHMARK(BM_PrepareRemovesBlankCases)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortTwoKeys(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TAzi2Dat d;
        fill(d, n, false);
        state.ResumeTiming();
        d.Sort(2, 1, -1, -1, true, false);
    }
}
BENCHMARK(BM_SortTwoKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
