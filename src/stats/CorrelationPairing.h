#pragma once

// Pairing of two correlation columns by row.

#include <vector>

#include "stats/TRowValues.h"

struct TPairedRows {
    std::vector<double> first;  // values of the rows present in both columns, in row order
    std::vector<double> second;
};

// The values at the rows that both columns hold (both sorted by row).
TPairedRows PairByRow(const TRowValues& first, const TRowValues& second);
