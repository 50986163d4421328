#pragma once

#include "stats/MultisampleKernels.h"
#include "stats/StatsProgress.h"
#include "stats/TPValue.h"
#include "stats/TPairTestResult.h"

// Watson's two-sample U² test on the first two samples; p is −1 and the p range comes from
// the compiled table of critical values, and PValue() holds the p-value from the exact
// permutation distribution, Monte Carlo permutations or the limiting distribution (see
// WatsonU2TwoSamplePValue). Df1 and Df2 carry the smaller and larger sample size.
class TWatsonU2TestResult : public TPairTestResult {
public:
    explicit TWatsonU2TestResult(TStatsList samples, TStatsProgress progress = {});

    double U2() const { return fU2; }
    // The critical values the p range was read from.
    const TU2CriticalValues& Critical() const { return fCritical; }
    // Not computed (method None) when the test was not.
    const TPValue& PValue() const { return fPValue; }

    double Statistic() const override { return fU2; }

protected:
    void Calculate() override;

private:
    double fU2 = -999;
    TU2CriticalValues fCritical;
    TPValue fPValue;
    TStatsProgress fProgress;
};
