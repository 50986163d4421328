#pragma once

#include <span>
#include <vector>

// The von Mises series of one concentration κ,
//   S(θ) = θ/(2π) + (1/(π·I0(κ)))·Σ_{p>=1} I_p(κ)·sin(pθ)/p,
// with the Bessel values of BesselIn. The series ends after the first term
// whose bound I_p(κ)/p is below 1e-20 (a negative I_p counts as 0). The
// coefficients are computed once, so a sample of values costs O(n·p).
class TVonMisesSeries {
public:
    explicit TVonMisesSeries(long double kappa);

    // S(θ), θ in radians.
    double S(double theta) const;
    // Probability of the arc from 0 to theta (radians, 0..2π) around mean mu.
    double CDF(double mu, double theta) const;
    // CDF(mu, theta[i]) into out[i] for a run of values (out as long as theta),
    // the same numbers as value by value, faster: the term of mu is summed
    // once, several values go through the series side by side, and a value
    // equal to the one before it takes its result.
    void CDF(double mu, std::span<const double> theta, std::span<double> out) const;
    // Number of terms used.
    int Terms() const { return static_cast<int>(FCoef.size()); }

private:
    // S of `count` (at most kLanes) values side by side.
    static constexpr std::size_t kLanes = 4;
    void SLanes(const double* theta, double* out, std::size_t count) const;

    std::vector<double> FCoef;  // I_p/(p·π·I0), p = 1..P
};
