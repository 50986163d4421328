#include "stats/TWatsonU2TestResult.h"

#include "stats/TAziBasicStats.h"

#include <algorithm>

TWatsonU2TestResult::TWatsonU2TestResult(TStatsList samples) : TPairTestResult(std::move(samples))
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
    fU2 = WatsonU2TwoSampleStatistic(PlainAngles(first), PlainAngles(second));
    fDf1 = std::min(first.Count(), second.Count());
    fDf2 = std::max(first.Count(), second.Count());
    fCritical = WatsonU2TwoSampleCritical(first.Count(), second.Count());
    fP = -1;
    fPText = WatsonU2TwoSamplePText(fU2, fCritical.values);
}
