#pragma once

#include "stats/CorrelationKernels.h"
#include "stats/StatsProgress.h"
#include "stats/TPairTestResult.h"
#include "stats/TRowValues.h"

// The circular-circular correlation of two columns paired by row, with the jackknife
// significance test when asked for. The samples (two, one per column) give the axial flags,
// labels and subgroup; the row values give the pairing.
class TCircCircCorrTestResult : public TPairTestResult {
public:
    // progress: called every few milliseconds during the jackknife; may throw to abort.
    TCircCircCorrTestResult(TStatsList samples, bool jackknife, TRowValues first, TRowValues second,
                            TStatsProgress progress = {});

    bool Jackknife() const { return fJackknife; }
    double Coefficient() const { return fCoefficient; }
    // The jackknife's values (zero unless computed).
    const TCircCircJackknife& JackknifeDetail() const { return fDetail; }

    double Statistic() const override { return fCoefficient; }

protected:
    void Calculate() override;

private:
    bool fJackknife;
    TRowValues fFirst;
    TRowValues fSecond;
    TStatsProgress fProgress;
    double fCoefficient = -999;
    TCircCircJackknife fDetail;
};
