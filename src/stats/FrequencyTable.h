#pragma once

#include <cstdint>
#include <span>

#include "stats/PylDynArrays.h"

// Class frequency table of circular values, shared by the chi-squared tests
// and the histograms.
//
// rows: number of series m; doubleRange: classes cover 0..720 (each value is
// counted again one turn later); axial: values are folded onto [0, 180) and
// the opposite end of each axis is counted too; skipZero: drop values whose
// group code is the zero code 2147483637; origin: degrees added to every value
// before classing; selectedGroup: the group number kept when rows = 1 (-1 for
// data without groups); values: angles in degrees (missing markers 3.4E38 and
// 2147483646 are skipped); groupCodes: empty, or one 32-bit group code per
// value (group number = code + 1); classWidth: degrees.
//
// Returns rows x K counts, K = round(720/w) with doubleRange, else round(360/w).
// Raises EAziStatsError when no value was counted.
TPyl2dDynArrayDouble BuildFrequencyTable(int rows, bool doubleRange, bool axial, bool skipZero,
                                         double origin, int selectedGroup,
                                         std::span<const double> values,
                                         std::span<const std::int32_t> groupCodes,
                                         double classWidth);
