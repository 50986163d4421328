#include "stats/TCircLinCorrTestResult.h"

#include "stats/CorrelationKernels.h"
#include "stats/CorrelationPairing.h"
#include "stats/SpecialFunctions.h"
#include "stats/TAziBasicStats.h"

TCircLinCorrTestResult::TCircLinCorrTestResult(TStatsList samples, bool jackknife,
                                               TRowValues circular, TRowValues linear,
                                               std::string linearLabel)
    : TPairTestResult(std::move(samples)),
      fJackknife(jackknife),
      fCircular(std::move(circular)),
      fLinear(std::move(linear)),
      fLinearLabel(std::move(linearLabel))
{
    fOption = 1;
    Run();
}

void TCircLinCorrTestResult::Calculate()
{
    fP = -999;
    fPText = "*****";
    if (fCircular.effectiveLength != fLinear.effectiveLength) {
        fStatus = kUnequalLengths;
        return;
    }
    TPairedRows pairs = PairByRow(fCircular, fLinear);
    const bool axial = fSamples.Items(1).IsAxial();
    for (double& v : pairs.first)
        v = CorrelationAngle(v, axial);
    const int n = static_cast<int>(pairs.first.size());
    fTotalN = n;

    const TCircLinCoefficient c = CircLinCoefficient(pairs.first, pairs.second);
    fCoefficient = c.r;
    if (c.r == -999)
        return;
    const double r2 = c.r * c.r;
    // The F test of the regression of the linear variable on cos θ and sin θ: the explained
    // sum of squares per its 2 degrees of freedom over the residual one per n − 3. With three
    // pairs the fit is exact (R² rounds to 1) and F has no denominator degrees of freedom:
    // F = 0 rather than 0/0.
    fF = n == 3 ? 0.0 : r2 * (n - 3) / (2 * (1 - r2));
    fDf1 = 2;
    fDf2 = n - 3;
    fP = fF == 0 ? 1.0 : FUpper(2, n - 3, fF);
    fPText.clear();
}
