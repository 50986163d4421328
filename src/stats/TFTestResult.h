#pragma once

#include "stats/TPairTestResult.h"

// The Watson-Williams F test of equal mean directions of two or more samples.
class TFTestResult : public TPairTestResult {
public:
    explicit TFTestResult(TStatsList samples);

    double F() const { return fF; }
    // Estimated common mean direction in degrees; −999 when the means differ (p ≤ 0.05).
    double CommonMean() const { return fCommonMean; }
    // Some sample's κ could not be estimated (stored as −999, below 0).
    bool NegativeKappa() const { return fNegativeKappa; }
    // The pooled κ̂ is above 1; false marks the result as unreliable.
    bool PooledKappaAboveOne() const { return fPooledKappaAboveOne; }

    double Statistic() const override { return fF; }
    bool Warning() const override;

protected:
    void Calculate() override;

private:
    double fF = -999;
    double fCommonMean = -999;
    bool fNegativeKappa = false;
    bool fPooledKappaAboveOne = true;
    bool fKappaChecked = false;
};
