#pragma once

#include <optional>

// A round step and a start such that n steps from the start cover min..max
// (n = the number of boundaries asked for).
struct TIntervalScale {
    double start = 0;
    double step = 1;
};

// Chooses the step among 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8 and 10 times a power
// of ten (and their whole divisions) and a start that is a whole multiple of
// it. No scale for max < min, n < 2 or n > 10000.
std::optional<TIntervalScale> IntervalScale(int n, double min, double max);
