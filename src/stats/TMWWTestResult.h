#pragma once

#include "stats/TPairTestResult.h"

// The Mardia-Watson-Wheeler uniform-scores test of equal distributions. Samples with fewer
// than 10 values are removed while at least three samples remain.
class TMWWTestResult : public TPairTestResult {
public:
    explicit TMWWTestResult(TStatsList samples);

    double W() const { return fW; }
    double Statistic() const override { return fW; }

    // Raises EAziInvalidMWWRAll when the overall resultant of the uniform scores is not zero
    // within 1e-8.
    static void CheckOverallResultant(double resultant);

protected:
    void Calculate() override;

private:
    double fW = -999;
};
