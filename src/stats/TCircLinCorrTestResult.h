#pragma once

#include <string>

#include "stats/TPairTestResult.h"
#include "stats/TRowValues.h"

// The circular-linear correlation of a circular column and a linear column paired by row, with
// its F test (2 and N − 3 degrees of freedom).
class TCircLinCorrTestResult : public TPairTestResult {
public:
    // samples: the circular sample (one). jackknife: kept for the record, not used.
    // circular: the circular column's rows in the sample; linear: the linear column's
    // non-missing rows (its subgroup is not tested); linearLabel: the linear variable's name.
    TCircLinCorrTestResult(TStatsList samples, bool jackknife, TRowValues circular,
                           TRowValues linear, std::string linearLabel);

    bool Jackknife() const { return fJackknife; }
    double Coefficient() const { return fCoefficient; }
    double F() const { return fF; }
    const TRowValues& LinearVariable() const { return fLinear; }
    const std::string& LinearLabel() const { return fLinearLabel; }

    double Statistic() const override { return fCoefficient; }

protected:
    void Calculate() override;

private:
    bool fJackknife;
    TRowValues fCircular;
    TRowValues fLinear;
    std::string fLinearLabel;
    double fCoefficient = -999;
    double fF = -999;
};
