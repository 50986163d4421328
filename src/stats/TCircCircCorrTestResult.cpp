#include "stats/TCircCircCorrTestResult.h"

#include "stats/CorrelationPairing.h"
#include "stats/TAziBasicStats.h"

// Texts assigned as strings: GCC 12 at -O3 warns falsely about copies from short literals here.
using namespace std::string_literals;

TCircCircCorrTestResult::TCircCircCorrTestResult(TStatsList samples, bool jackknife,
                                                 TRowValues first, TRowValues second,
                                                 TStatsProgress progress)
    : TPairTestResult(std::move(samples)),
      fJackknife(jackknife),
      fFirst(std::move(first)),
      fSecond(std::move(second)),
      fProgress(std::move(progress))
{
    fOption = 1;
    Run();
}

void TCircCircCorrTestResult::Calculate()
{
    if (fFirst.effectiveLength != fSecond.effectiveLength) {
        fStatus = kUnequalLengths;
        fCoefficient = -999;
        fP = -999;
        fPText = "*****"s;
        return;
    }
    TPairedRows pairs = PairByRow(fFirst, fSecond);
    const bool axial1 = fSamples.Items(1).IsAxial();
    const bool axial2 = fSamples.Items(2).IsAxial();
    for (double& v : pairs.first)
        v = CorrelationAngle(v, axial1);
    for (double& v : pairs.second)
        v = CorrelationAngle(v, axial2);
    fTotalN = static_cast<int>(pairs.first.size());
    if (fTotalN == 0) {
        fCoefficient = -999;
        fP = -999;
        fPText = "*****";
        return;
    }

    fP = -1;
    if (!fJackknife) {
        fCoefficient = CircCircCoefficient(pairs.first, pairs.second);
        fPText = "-"s;
        return;
    }
    fDetail = CircCircJackknife(pairs.first, pairs.second, fProgress);
    fCoefficient = fDetail.rho;
    fPText = fDetail.significant ? "< 0.05"s : "ns"s;
}
