#include "stats/TWatsonU2TestResult.h"

#include "stats/PValueMethods.h"
#include "stats/TAziBasicStats.h"

#include <algorithm>

TWatsonU2TestResult::TWatsonU2TestResult(TStatsList samples, TStatsProgress progress)
    : TPairTestResult(std::move(samples)), fProgress(std::move(progress))
{
    Run();
}

void TWatsonU2TestResult::Calculate()
{
    const TAziBasicStats& first = fSamples.Items(1);
    const TAziBasicStats& second = fSamples.Items(2);
    if (first.IsGrouped() || second.IsGrouped()) {
        fU2 = -998;
        fP = -998;
        fPText = "-----";
        return;
    }
    if (first.Count() < 5 || second.Count() < 5) {
        fU2 = -999;
        fP = -999;
        fPText = "*****";
        fStatus = kTooFewForU2;
        return;
    }
    const std::vector<double> a = PlainAngles(first);
    const std::vector<double> b = PlainAngles(second);
    fU2 = WatsonU2TwoSampleStatistic(a, b);
    fDf1 = std::min(first.Count(), second.Count());
    fDf2 = std::max(first.Count(), second.Count());
    fCritical = WatsonU2TwoSampleCritical(first.Count(), second.Count());
    fP = -1;
    fPText = WatsonU2TwoSamplePText(fU2, fCritical.values);
    fPValue = WatsonU2TwoSamplePValue(a, b, fU2, {}, fProgress);
}
