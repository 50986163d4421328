#pragma once

// Kernels of the circular-circular and circular-linear correlations on paired plain arrays.
// Angles here are radians; CorrelationAngle converts a value in degrees.

#include "stats/StatsProgress.h"

#include <span>
#include <string>

// A circular value v (degrees) as radians; an axial value is first reduced to [0, 180).
double CorrelationAngle(double degrees, bool axial);

// Fisher and Lee's circular-circular coefficient of the pairs (a[i], b[i]); 0 when a sample
// has no spread (the product under the root is not positive). a and b have equal length.
double CircCircCoefficient(std::span<const double> a, std::span<const double> b);

struct TCircCircJackknife {
    double rho = 0;            // the coefficient of all N pairs
    double meanLoo = 0;        // ρ̄, mean of the N leave-one-out coefficients
    double varLoo = 0;         // v, their population variance
    double estimate = 0;       // ρ_J = N·ρ − (N − 1)·ρ̄
    double stdError = 0;       // √((N − 1)·v)
    double lower = 0;          // ρ_J − 1.96·stdError
    double upper = 0;          // ρ_J + 1.96·stdError
    bool significant = false;  // the interval excludes 0 (lower ≥ 0 or upper ≤ 0)
};

// The jackknife of the coefficient over N ≥ 2 pairs. Each leave-one-out coefficient comes from
// the full sums less the pair's own terms, so the whole jackknife costs O(N). The progress hook
// (may be empty) is called every few milliseconds and may throw to abort.
TCircCircJackknife CircCircJackknife(std::span<const double> a, std::span<const double> b,
                                     const TStatsProgress& progress = {});

// Pearson correlation of x and y in one pass with running means; −999 when either has no
// spread (Sxx·Syy = 0) or there are no pairs.
double RunningPearson(std::span<const double> x, std::span<const double> y);

struct TCircLinCoefficient {
    double rxc = -999;  // Pearson r of x and cos θ
    double rxs = -999;  // of x and sin θ
    double rcs = -999;  // of cos θ and sin θ
    double r = -999;    // the circular-linear coefficient R, −999 when it cannot be formed
};

// The circular-linear coefficient of angles theta (radians) and linear values x.
TCircLinCoefficient CircLinCoefficient(std::span<const double> theta, std::span<const double> x);
