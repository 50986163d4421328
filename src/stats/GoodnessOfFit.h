#pragma once

// The statistics of the one-sample goodness-of-fit tests on sorted angles, shared by the
// sample's own tests and the replicates of their Monte Carlo and bootstrap p-values.

#include <span>

class TVonMisesSeries;

struct TGoodnessOfFitStatistics {
    double u2 = -999;  // Watson's U² (with Stephens' modification against the uniform)
    double v = -999;   // Kuiper's V with Stephens' modification
};

// sorted: angles in degrees, ascending, in [0, 360]. series: the von Mises distribution of
// mean direction mu (radians) to test against, or null for the uniform distribution. Only the
// statistics asked for are computed; the others stay -999.
TGoodnessOfFitStatistics GoodnessOfFitStatistics(std::span<const double> sorted,
                                                 const TVonMisesSeries* series, double mu,
                                                 bool watson, bool kuiper);

// Rao's spacing statistic U (degrees) of n >= 2 sorted angles in degrees.
double RaoSpacingStatistic(std::span<const double> sorted);
