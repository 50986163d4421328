#pragma once

#include <vector>

// The Select page of an analysis dialog: the ticked variables and the subgrouping.
struct TSampleSelection {
    // 1-based indexes in the data set of the ticked variables, in list order.
    std::vector<int> Variables;
    // "Use variable:" checked: subgroup by GroupVar (a 1-based index).
    bool Grouping = false;
    int GroupVar = 0;
    // "Summarize Dates As" for a Date grouping variable: 0 no summary, 1 day of the week,
    // 2 month of the year, 3 week of year, 4 day of year.
    int Summary = 0;
};
