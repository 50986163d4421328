#pragma once

#include <QString>
#include <vector>

#include "stats/TStatsList.h"

// The samples of one Statistics run, with what the layout needs to know of each sample's
// variable beyond the statistics: where it came from, its year length and its grouping fit.
class TStatsRun {
public:
    struct TSource {
        int VarIndex = 0;     // 1-based index in the data set
        int PeriodCount = 0;  // weeks (52/53) or days (365/366) in the sample; 0 for other types
        // Grouped Angles, Axial or Time data whose values do not fit the class width, and the
        // width the values suggest (0 when none is found).
        bool MisfitWidth = false;
        double SuggestedWidth = 0;
    };

    TStatsRun() = default;
    TStatsRun(TStatsRun&&) noexcept = default;
    TStatsRun& operator=(TStatsRun&&) noexcept = default;

    void Add(std::unique_ptr<TAziBasicStats> sample, const TSource& source);

    const TStatsList& Samples() const { return FSamples; }
    int Count() const { return FSamples.Count(); }
    // Sample i and its source, 1 <= i <= Count().
    const TAziBasicStats& Sample(int i) const { return FSamples.Items(i); }
    const TSource& Source(int i) const { return FSources.at(static_cast<std::size_t>(i - 1)); }

private:
    TStatsList FSamples;
    std::vector<TSource> FSources;
};
