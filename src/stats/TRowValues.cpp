#include "stats/TRowValues.h"

namespace {

bool isMissing(double v)
{
    return v >= 1e38;
}

}  // namespace

TRowValues TRowValues::FromColumn(std::span<const double> column, const std::vector<bool>& selected)
{
    TRowValues out;
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (isMissing(column[i]))
            continue;
        const int row = static_cast<int>(i) + 1;
        out.effectiveLength = row;
        if (!selected.empty() && (i >= selected.size() || !selected[i]))
            continue;
        out.rows.push_back(row);
        out.values.push_back(column[i]);
    }
    return out;
}
