#pragma once

#include <QString>
#include <vector>

// One row of the frequency editor: a value in its user text form and how
// many times it occurs.
struct TFreqRow {
    QString Value;
    int Frequency = 0;
    bool operator==(const TFreqRow&) const = default;
};

using TFreqRows = std::vector<TFreqRow>;
