#include "analyses/TStatsRun.h"

#include "stats/TAziBasicStats.h"

void TStatsRun::Add(std::unique_ptr<TAziBasicStats> sample, const TSource& source)
{
    FSamples.Add(std::move(sample));
    FSources.push_back(source);
}
