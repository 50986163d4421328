// Virtual-mode grid over 1,000,000 rows: the time to jump to the last row and
// fill the rows that come into view (goal: under 16 ms, one frame). The second
// argument paints the scrolling pane only (0) or the whole grid with its
// frozen panes and headers (1); the 10,000-row case shows that the time does
// not depend on the number of rows. The overflow case paints the whole grid
// with cell overflow on, where every text (left-aligned) is a candidate.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylSpreadDLL.h"

namespace {

void JumpToLastRow(benchmark::State& state, int rows, bool wholeGrid, bool overflow)
{
    const int cols = 10;
    TPylSpreadDLL grid;
    grid.SetAllowCellOverflow(overflow);
    grid.SetMaxCols(cols);
    grid.resize(1000, 700);
    int filled = 0;
    QObject::connect(&grid, &TPylSpreadDLL::OnQueryData,
                     [&](int row, bool, bool, int, int& loaded, int needed) {
                         for (int r = row; r < row + needed; ++r)
                             for (int c = 1; c <= cols; ++c)
                                 grid.SetText(c, r, QString::number(r * 0.5 + c, 'f', 2));
                         filled += needed;
                         loaded = needed;
                     });
    grid.SetFreeze(0, 2);
    grid.SetVirtualMaxRows(rows);
    grid.SetVirtualMode(true);
    grid.show();
    QApplication::processEvents();
    bool atEnd = false;
    for (auto _ : state) {
        // Alternate between the last and the first rows so that every jump
        // brings a screenful of rows that are not loaded.
        grid.SetActiveCell(1, atEnd ? 3 : rows);
        if (wholeGrid)
            grid.repaint();
        else
            grid.MainView()->viewport()->repaint();
        atEnd = !atEnd;
    }
    state.counters["rows_filled_per_jump"] =
        benchmark::Counter(filled, benchmark::Counter::kAvgIterations);
}

void BM_GridVirtualJumpToLastRow(benchmark::State& state)
{
    JumpToLastRow(state, static_cast<int>(state.range(0)), state.range(1) != 0, false);
}

void BM_GridVirtualJumpWithOverflow(benchmark::State& state)
{
    JumpToLastRow(state, static_cast<int>(state.range(0)), true, true);
}

}  // namespace

BENCHMARK(BM_GridVirtualJumpWithOverflow)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridVirtualJumpToLastRow)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
