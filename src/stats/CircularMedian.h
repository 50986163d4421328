#pragma once

#include <vector>

#include "stats/StatsProgress.h"

// The median direction of a sorted sample (degrees; doubled angles for axial
// data): the sample value x with the smallest mean deviation
//   d(x) = 180 − (1/n)·Σ|180 − |θᵢ − x||.
// An odd sample with a tie between different values has no median; an even
// sample takes the direction halfway between the two values of one tie (or
// the single minimum), and has no median with two or more ties.
//
// Ties are decided on the exact mean deviations of the values as given, not
// on rounded sums: the sums are formed in exact fixed-point arithmetic by a
// sweep over the sorted sample, which costs O(n) after sorting.
//
// axial: the angles are doubled; the result is halved back.
// Returns the median in degrees, or -999 when there is none.
long double CircularMedian(const std::vector<double>& sorted, bool axial,
                           const TStatsProgress& progress);
