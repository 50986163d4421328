#pragma once

// The values of one column of a correlation with their row numbers, so that two columns can be
// paired by row without the data model. The analysis fills one per variable (and subgroup).

#include <span>
#include <vector>

struct TRowValues {
    // Row numbers (1-based, ascending) of the values that belong to the sample: not missing and,
    // for a subgroup sample, in the subgroup.
    std::vector<int> rows;
    // The value at each of those rows (degrees for circular columns).
    std::vector<double> values;
    // The variable's effective length: the last row that holds a value, whatever its subgroup.
    int effectiveLength = 0;

    // From a whole column in row order (row r at index r − 1), where a value at or above
    // 1e38 (the missing marker 3.4E38, the empty marker 1.7E38) is missing. selected, when not
    // empty, tells for each row whether it belongs to the sample (the subgroup).
    static TRowValues FromColumn(std::span<const double> column,
                                 const std::vector<bool>& selected = {});
};
