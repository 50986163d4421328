#include "stats/TFTestResult.h"

#include "stats/AngleFunctions.h"
#include "stats/SpecialFunctions.h"
#include "stats/TAziBasicStats.h"

#include <cmath>

TFTestResult::TFTestResult(TStatsList samples) : TPairTestResult(std::move(samples))
{
    Run();
}

bool TFTestResult::Warning() const
{
    return fKappaChecked && !fPooledKappaAboveOne;
}

void TFTestResult::Calculate()
{
    const int k = fSamples.Count();
    const bool firstAxial = fSamples.Items(1).IsAxial();
    for (int i = 2; i <= k; ++i)
        if (fSamples.Items(i).IsAxial() != firstAxial) {
            fStatus = kMixedAxial;
            return;
        }
    for (int i = 1; i <= k; ++i)
        if (fSamples.Items(i).Concentration() < 0) {
            fNegativeKappa = true;
            fStatus = kNoConcentration;
            return;
        }
    for (int i = 1; i <= k; ++i) {
        const TAziBasicStats& s = fSamples.Items(i);
        if (s.IsGrouped() && s.ClassWidth() > 10) {
            fF = -998;
            fP = -998;
            fCommonMean = -999;
            return;
        }
    }

    // Sums of cosines and sines are over the doubled angles for axial samples.
    long double sumR = 0, c = 0, s = 0;
    int n = 0;
    for (int i = 1; i <= k; ++i) {
        const TAziBasicStats& sample = fSamples.Items(i);
        sumR += std::sqrt(sample.SumCos() * sample.SumCos() + sample.SumSin() * sample.SumSin());
        c += sample.SumCos();
        s += sample.SumSin();
        n += sample.Count();
    }
    const long double r = std::sqrt(c * c + s * s);
    long double f = (sumR - r) * (n - k) / ((n - sumR) * (k - 1));

    const long double pooledKappa = TAziBasicStats::EstimateConcentration(n, sumR / n);
    if (pooledKappa > 0)
        f *= 1 + 3 / (8 * pooledKappa);
    fPooledKappaAboveOne = pooledKappa > 1;
    fKappaChecked = true;

    fF = static_cast<double>(f);
    fDf1 = k - 1;
    fDf2 = n - k;
    fP = fF == 0 ? 1.0 : FUpper(fDf1, fDf2, fF);

    if (fP <= 0.05 || r == 0) {
        fCommonMean = -999;
    } else {
        long double mean = Angle(s / r, c / r);
        if (firstAxial)
            mean /= 2;
        fCommonMean = static_cast<double>(mean);
    }
}
