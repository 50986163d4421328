#include "stats/TMWWTestResult.h"

#include "stats/EAziInvalidMWWRAll.h"
#include "stats/MultisampleKernels.h"
#include "stats/SpecialFunctions.h"
#include "stats/TAziBasicStats.h"

#include <cmath>
#include <span>
#include <vector>

TMWWTestResult::TMWWTestResult(TStatsList samples) : TPairTestResult(std::move(samples))
{
    Run();
}

void TMWWTestResult::CheckOverallResultant(double resultant)
{
    if (!(std::fabs(resultant) <= 1e-8))
        throw EAziInvalidMWWRAll(resultant);
}

void TMWWTestResult::Calculate()
{
    for (int i = fSamples.Count(); i >= 1; --i) {
        const TAziBasicStats& s = fSamples.Items(i);
        if (s.IsGrouped()) {
            fW = -998;
            fP = -998;
            return;
        }
        if (s.Count() < 10) {
            if (fSamples.Count() < 3) {
                fW = -999;
                fP = -999;
                fStatus = kTooFewForMWW;
                return;
            }
            fSamples.Delete(i);
            fNote = "Some samples have fewer than 10 observations; these have been removed";
        }
    }

    const int k = fSamples.Count();
    std::vector<std::vector<double>> angles(k);
    std::vector<std::span<const double>> spans;
    fTotalN = 0;
    for (int i = 1; i <= k; ++i) {
        angles[i - 1] = PlainAngles(fSamples.Items(i));
        fTotalN += fSamples.Items(i).Count();
    }
    for (const auto& a : angles)
        spans.emplace_back(a);

    const TUniformScores scores = MardiaWatsonWheelerScores(spans);
    CheckOverallResultant(scores.overallResultant);
    fW = scores.w;
    fDf1 = 2 * (k - 1);
    fP = fW == 0 ? 1.0 : ChiSquareUpper(fDf1, fW);
}
