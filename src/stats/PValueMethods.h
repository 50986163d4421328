#pragma once

// p-values of the tests whose ranges come from critical-value tables: Rao's spacing test,
// Watson's U² and Kuiper's test (against the uniform or the fitted von Mises distribution)
// and Watson's two-sample U².

#include <cstdint>
#include <span>

#include "stats/StatsProgress.h"
#include "stats/TMonteCarlo.h"
#include "stats/TPValue.h"

// Replicates, seed and threads of the Monte Carlo and bootstrap methods.
struct TPValueSettings {
    std::int64_t replicates = TMonteCarlo::kDefaultReplicates;
    std::uint64_t seed = TMonteCarlo::kDefaultSeed;
    int threads = 0;  // 0: every core
};

// ---- Limiting distributions ----

// P(U² > u) of the limiting distribution of Watson's U² (one and two samples):
// 2 Σ (−1)^(j−1) exp(−2 j² π² u), with its dual theta series for small u.
double WatsonU2UpperTail(double u2);
// P(V > v) of the limiting distribution of Kuiper's V√n: 2 Σ (4 j² v² − 1) exp(−2 j² v²),
// with its dual theta series for small v.
double KuiperUpperTail(double v);
// P(U > u) of Rao's spacing U (degrees) of n angles by its normal approximation: mean
// 360 (1 − 1/n)ⁿ, variance 360² (2e − 5)/(e² n).
double RaoSpacingNormalUpperTail(int n, double u);

// ---- One sample ----

// Rao's spacing test of n >= 4 angles: Monte Carlo under uniformity up to kRaoMonteCarloMaxN
// angles, the normal approximation above.
inline constexpr int kRaoMonteCarloMaxN = 1000;
TPValue RaoSpacingPValue(int n, double u, const TPValueSettings& settings = {},
                         const TStatsProgress& progress = {});

// Watson's U² and Kuiper's V against the uniform distribution, both already carrying
// Stephens' modification: the limiting distributions.
TPValue WatsonU2UniformPValue(double modifiedU2);
TPValue KuiperUniformPValue(double modifiedV);

// U² and V of n angles against the fitted von Mises distribution of concentration kappa by
// parametric bootstrap: replicates drawn from the fitted distribution, mean and κ refitted for
// each (with the estimator of TAziBasicStats) and the statistics recomputed. Large samples
// use fewer replicates (BootstrapReplicates). A statistic not asked for (watson or kuiper
// false) is left not computed.
struct TVonMisesBootstrap {
    TPValue u2;
    TPValue v;
};
TVonMisesBootstrap VonMisesBootstrapPValues(int n, double mu, long double kappa, double u2,
                                            double v, bool watson, bool kuiper,
                                            const TPValueSettings& settings = {},
                                            const TStatsProgress& progress = {});
// The bootstrap replicates used for n angles: the requested number while n·N stays within the
// work budget, otherwise the largest of 4999, 1999, 999, 499, 199 that fits, at least 199.
std::int64_t BootstrapReplicates(int n, std::int64_t requested);

// ---- Two samples ----

// Watson's two-sample U² of the samples (degrees; ties allowed): the exact permutation
// distribution when there are at most kU2ExactMaxArrangements arrangements, Monte Carlo
// permutations when the smaller sample has fewer than kU2AsymptoticMinN values (and the
// samples together at most kU2MonteCarloMaxN), the limiting distribution otherwise.
inline constexpr double kU2ExactMaxArrangements = 1e6;
inline constexpr int kU2AsymptoticMinN = 30;
inline constexpr int kU2MonteCarloMaxN = 5000;
TPValue WatsonU2TwoSamplePValue(std::span<const double> first, std::span<const double> second,
                                double u2, const TPValueSettings& settings = {},
                                const TStatsProgress& progress = {});
// The same by one method: exact (enumeration) or Monte Carlo, whatever the sizes (tests).
TPValue WatsonU2TwoSampleExactPValue(std::span<const double> first, std::span<const double> second,
                                     double u2, const TStatsProgress& progress = {});
TPValue WatsonU2TwoSampleMonteCarloPValue(std::span<const double> first,
                                          std::span<const double> second, double u2,
                                          const TPValueSettings& settings = {},
                                          const TStatsProgress& progress = {});
