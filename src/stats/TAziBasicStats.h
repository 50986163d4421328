#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/PylDynArrays.h"
#include "stats/StatsProgress.h"
#include "stats/TAziStatsOptions.h"
#include "stats/TPValue.h"

// Every single-sample statistic of one circular sample: the mean vector,
// concentration, circular variance and standard deviation, standard error and
// confidence intervals of the mean, the median, and the one-sample tests
// (Rayleigh, V test, Rao's spacing test, Watson's U² and Kuiper's goodness of
// fit, chi-squared uniformity of grouped data).
//
// The object works on a plain sample: the caller selects the rows, drops the
// missing values and maps the values to angles in degrees. Axial samples are
// analysed by doubling every angle; angle-valued results are halved again.
// Everything is computed at construction and read through the accessors.
// Results that cannot be computed hold -999, results that do not apply to
// grouped data hold -998 (StatsMarkers.h); the p-range texts then hold "*****"
// or "-----".
class TAziBasicStats {
public:
    // Test distribution of Watson's U² and Kuiper's test.
    static constexpr int kUniform = 0;
    static constexpr int kVonMises = 1;

    // angles:           the sample in degrees, missing values removed (any order).
    // axial:            analyse by the doubling rule.
    // classWidth:       class width of grouped data in degrees, 0 = not grouped.
    // options:          which optional results to compute; without options only the
    //                   basic statistics (and the median if forceMedian) are computed.
    // testDistribution: kUniform or kVonMises.
    // expectedMean:     degrees, the V test's expected direction.
    // varLabel:         the variable's name.
    // groupLabel:       the subgroup label, empty for a whole variable; the
    //                   internal marker "AZIMissing" is stored as "No group".
    // varType:          the source variable's type code (1 Angles .. 8 Compass), kept
    //                   for the readers; no statistic depends on it.
    // forceMedian:      compute the median even when the options do not ask for it.
    // progress:         called every few milliseconds in long loops; may throw to abort.
    //
    // Raises EAziStatsError "Invalid angle encountered (%g)" for an angle above
    // 360 and "Illegal R value in concentration" when r leaves [0, 1].
    TAziBasicStats(std::vector<double> angles, bool axial, double classWidth,
                   std::optional<TAziStatsOptions> options, int testDistribution,
                   double expectedMean, std::string varLabel, std::string groupLabel = {},
                   int varType = 1, bool forceMedian = false, TStatsProgress progress = {});

    // Basic statistics.
    long double SumCos() const { return FSumCos; }
    long double SumSin() const { return FSumSin; }
    int Count() const { return FCount; }
    long double MeanAngle() const { return FMeanAngle; }
    long double VectorLength() const { return FVectorLength; }
    long double Concentration() const { return FConcentration; }
    long double SinMean() const { return FSinMean; }  // S̄/r (unhalved)
    long double CosMean() const { return FCosMean; }  // C̄/r (unhalved)
    long double CircVariance() const { return FCircVariance; }
    long double CircStdDev() const { return FCircStdDev; }
    long double StdError() const { return FStdError; }
    long double ConfInt95() const { return FConfInt95; }
    long double ConfInt99() const { return FConfInt99; }
    long double MedianAngle() const { return FMedianAngle; }
    bool ConfIntUnreliable() const;

    // One-sample tests.
    long double RayleighP() const { return FRayleighP; }
    double RayleighZ() const { return FRayleighZ; }
    double VTestP() const { return FVTestP; }
    double VTestU() const { return FVTestU; }
    double VTestV() const { return FVTestV; }
    double RaoU() const { return FRaoU; }
    const std::string& RaoP() const { return FRaoP; }
    double WatsonU2() const { return FWatsonU2; }
    const std::string& WatsonU2P() const { return FWatsonU2P; }
    std::string TestDistName() const;
    double KuiperV() const { return FKuiperV; }
    const std::string& KuiperP() const { return FKuiperP; }
    // p-values of the table-based tests (computed when the options ask for PValues): Rao's
    // spacing test by Monte Carlo under uniformity (normal approximation for large samples),
    // Watson's U² and Kuiper's test by their limiting distributions against the uniform
    // distribution and by parametric bootstrap against the fitted von Mises distribution.
    const TPValue& RaoPValue() const { return FRaoPValue; }
    const TPValue& WatsonU2PValue() const { return FWatsonU2PValue; }
    const TPValue& KuiperPValue() const { return FKuiperPValue; }
    double ChiSquare() const { return FChiSquare; }
    double ChiSquareP() const { return FChiSquareP; }

    // The sample.
    // Value i (1-based) of the analysis copy: sorted, doubled mod 360 for axial data.
    double SortedAngle(int i) const { return AnalysisAngles()[static_cast<std::size_t>(i - 1)]; }
    // The work copy itself unless the angles are doubled.
    const std::vector<double>& AnalysisAngles() const { return FAxial ? FDoubled : FWork; }
    // The work copy: the sample's angles as given, sorted ascending (not doubled).
    const std::vector<double>& WorkAngles() const { return FWork; }
    bool IsAxial() const { return FAxial; }
    double ClassWidth() const { return FClassWidth; }
    bool IsGrouped() const { return FClassWidth != 0.0; }
    // Number of classes of grouped data: round(180/w) for axial, round(360/w) otherwise.
    int ClassCount() const;
    int VarType() const { return FVarType; }
    const std::string& GroupLabel() const { return FGroupLabel; }
    bool HasGroup() const { return !FGroupLabel.empty(); }
    const std::string& VarLabel() const { return FVarLabel; }
    int TestDistribution() const { return FTestDistribution; }
    double ExpectedMean() const { return FExpectedMean; }
    // True while no calculation has completed (n = 0 or r = 0).
    bool IsDirty() const { return FDirty; }

    // The sample's class frequency table, filled by the chi-squared tests
    // (this object's and the multisample chi-squared test).
    const TPyl2dDynArrayDouble& ClassCounts() const { return FClassCounts; }
    void SetClassCounts(TPyl2dDynArrayDouble counts) { FClassCounts = std::move(counts); }

    // The von Mises concentration estimate κ for n values of mean resultant
    // length r, with the small-sample correction for n <= 15; -999 when not
    // estimable. Raises EAziStatsError "Illegal R value in concentration" for an r
    // outside [0, 1] by more than rounding.
    static long double EstimateConcentration(int n, long double r);

    // p-range texts of the one-sample tests from their critical-value tables.
    // Rao's spacing test: U (degrees) of n >= 4 values.
    static std::string RaoPRange(int n, double u);
    // Watson's U²: against the uniform distribution, or the von Mises
    // distribution of concentration kappa (> 0).
    static std::string WatsonU2PRange(int testDistribution, long double kappa, double u2);
    // Kuiper's V (the same thresholds for both distributions).
    static std::string KuiperPRange(double v);

private:
    void Calculate();
    void CalcMedian();
    void CalcRayleigh();
    void CalcVTest();
    void CalcRao();
    // Watson's U² and Kuiper's test, as the options ask, in one pass over the
    // fitted probabilities.
    void CalcGoodnessOfFit();
    void CalcChiSquare();

    std::vector<double> FWork;
    std::vector<double> FDoubled;  // axial samples: the doubled angles, sorted
    bool FAxial;
    double FClassWidth;
    std::optional<TAziStatsOptions> FOptions;
    int FTestDistribution;
    double FExpectedMean;
    std::string FVarLabel;
    std::string FGroupLabel;
    int FVarType;
    bool FForceMedian;
    TStatsProgress FProgress;

    long double FSumCos = 0;
    long double FSumSin = 0;
    int FCount = 0;
    long double FMeanAngle = -999;
    long double FVectorLength = -999;
    long double FConcentration = -999;
    long double FSinMean = -999;
    long double FCosMean = -999;
    long double FCircVariance = -999;
    long double FCircStdDev = -999;
    long double FStdError = -999;
    long double FConfInt95 = -999;
    long double FConfInt99 = -999;
    long double FMedianAngle = -999;
    long double FRayleighP = -999;
    bool FDirty = true;
    TPyl2dDynArrayDouble FClassCounts;
    double FRayleighZ = -999;
    double FVTestU = -999;
    double FVTestV = -999;
    double FVTestP = -999;
    double FRaoU = -999;
    std::string FRaoP;
    double FWatsonU2 = -999;
    std::string FWatsonU2P;
    double FKuiperV = -999;
    std::string FKuiperP;
    TPValue FRaoPValue;
    TPValue FWatsonU2PValue;
    TPValue FKuiperPValue;
    double FChiSquare = -999;
    double FChiSquareP = -999;
};
