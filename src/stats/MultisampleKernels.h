#pragma once

// Kernels of the multisample tests on plain arrays of angles in degrees. The result classes
// (TFTestResult, TMWWTestResult, TWatsonU2TestResult) prepare the samples and call these.

#include <array>
#include <span>
#include <string>
#include <vector>

// ---- Watson's two-sample U² ----

// U² of two samples of angles (degrees). The samples need not be sorted; tied values (within
// a sample and across the samples) are handled as one distinct value with its multiplicity.
// Both samples must be non-empty.
double WatsonU2TwoSampleStatistic(std::span<const double> first, std::span<const double> second);

// The critical values used for samples of sizes n1 and n2 (in any order), for the upper-tail
// probabilities 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001.
struct TU2CriticalValues {
    std::array<double, 9> values{};
    int row = 0;          // table row used (1-based)
    int nextRow = 0;      // the second row of an interpolation in 1/n, 0 when none
    double fraction = 0;  // interpolation weight of nextRow
};
TU2CriticalValues WatsonU2TwoSampleCritical(int n1, int n2);

// The p range of U² against the critical values: "> 0.5", "0.5 > p > 0.2", ..., "< 0.001".
std::string WatsonU2TwoSamplePText(double u2, const std::array<double, 9>& critical);

// ---- Mardia-Watson-Wheeler uniform scores ----

struct TUniformScores {
    std::vector<double> sumCos;   // Cᵢ per sample
    std::vector<double> sumSin;   // Sᵢ per sample
    double overallResultant = 0;  // √(C² + S²) over all samples, 0 up to rounding
    double w = 0;                 // W = 2·Σ(Cᵢ² + Sᵢ²)/nᵢ
};

// Ranks the pooled angles (degrees) and sums the uniform scores 360·rank/N per sample. Tied
// values are ranked in sample order (first sample first, then the order within the sample), so
// W does not depend on how the sort happens to break ties. Every sample must be non-empty.
TUniformScores MardiaWatsonWheelerScores(const std::vector<std::span<const double>>& samples);
