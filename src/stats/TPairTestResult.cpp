#include "stats/TPairTestResult.h"

#include "stats/TAziBasicStats.h"

std::string TPairTestResult::StatusMessage(int status)
{
    switch (status) {
        case kNoData:
            return "One or both samples does not have any data";
        case kNoConcentration:
            return "Concentration cannot be calculated for one or both samples.";
        case kDifferentClassWidths:
            return "These grouped variables have different class widths";
        case kTooFewForMWW:
            return "Can't calculate; one or more samples have fewer than 10 observations";
        case kTooFewForU2:
            return "Can't calculate; one or more samples have fewer than 5 observations";
        case kUnequalLengths:
            return "Can't calculate; samples have different numbers of observations";
        case kMixedAxial:
            return "Can't calculate; the samples are a mixture of axial and vectorial types";
        default:
            return {};
    }
}

TPairTestResult::TPairTestResult(TStatsList samples) : fSamples(std::move(samples))
{
    fSubgroupSamples = fSamples.Count() > 0 && fSamples.Items(1).HasGroup();
    fMultisample = fSamples.Count() > 2;
}

TPairTestResult::~TPairTestResult() = default;

void TPairTestResult::Run()
{
    fTotalN = 0;
    bool empty = false;
    for (int i = 1; i <= fSamples.Count(); ++i) {
        fTotalN += fSamples.Items(i).Count();
        if (fSamples.Items(i).Count() == 0)
            empty = true;
    }
    if (empty) {
        fStatus = kNoData;
        fTotalN = 0;
        return;
    }
    Calculate();
}

std::vector<double> TPairTestResult::PlainAngles(const TAziBasicStats& sample)
{
    std::vector<double> angles = sample.AnalysisAngles();
    if (sample.IsAxial())
        for (double& a : angles)
            a /= 2;
    return angles;
}
