#pragma once

#include "stats/TPairTestResult.h"

// The chi-squared test of equal distributions over classes: a samples × classes contingency
// table of class counts.
class TChiTestResult : public TPairTestResult {
public:
    // dropEmpty: leave classes without observations out of χ² and the degrees of freedom.
    // classWidth: the analysis's class width, used when no sample is grouped.
    TChiTestResult(TStatsList samples, bool dropEmpty, double classWidth);

    double ChiSquare() const { return fChiSquare; }
    bool DropEmpty() const { return fDropEmpty; }
    // More than a fifth of the cells have expected frequencies below 5.
    bool SmallExpected() const { return fSmallExpected; }
    // The class width used (degrees).
    double ClassWidth() const { return fClassWidth; }

    double Statistic() const override { return fChiSquare; }
    bool Warning() const override { return fSmallExpected; }

protected:
    void Calculate() override;

private:
    double fChiSquare = -999;
    bool fDropEmpty;
    bool fSmallExpected = false;
    double fClassWidth;
};
