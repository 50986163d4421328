#pragma once

#include <functional>
#include <span>

// Special functions and distributions of the statistics engine: modified
// Bessel functions, the von Mises distribution (distribution function, its
// inverse, random variates), the normal density and two-tailed probability,
// and the upper tails of the chi-squared and F distributions. Angles here are
// radians.

// Modified Bessel functions of the first kind (polynomial approximations of
// Abramowitz and Stegun 9.8.1-9.8.4, about 7 significant digits).
long double BesselI0(long double x);
long double BesselI1(long double x);
// I_n(x) by the upward recurrence from I0 and I1; a negative value ends the
// recurrence and is returned as 0.
long double BesselIn(int n, long double x);

// Probability of the arc from 0 to theta (0 <= theta <= 2π) under a von Mises
// distribution of mean mu and concentration kappa.
long double VonMisesCDF(long double kappa, long double mu, long double theta);
// Inverse of VonMisesCDF by bisection on [0, 2π]; c <= 0 gives mu - π, c >= 1 mu + π.
long double VonMisesInvCDF(long double kappa, long double mu, long double c);

// A source of uniform random numbers in [0, 1).
using TUniformSource = std::function<double()>;
// The program's uniform random generator (seeded once per run).
double ProgramUniform();
// A random angle in [-π, π] from the von Mises distribution of mean 0 and
// concentration kappa, by the Forsythe-von Neumann comparison method on
// strips. Raises EAziMathError "Invalid Value" for kappa < 0 or kappa >= 100.5.
double VonMisesRandom(long double kappa, const TUniformSource& uniform);
double VonMisesRandom(long double kappa);

// Standard normal density φ(x) and the two-tailed probability P(|Z| > |x|).
long double NormalDensity(long double x);
double NormalTwoTail(double x);

// P(χ²_nu > x); 0 for nu <= 0 or x <= 0.
double ChiSquareUpper(int nu, double x);
// P(F_{nu1,nu2} > x); 0 outside nu1 > 0, nu2 > 0, x > 0.
double FUpper(int nu1, int nu2, double x);

// Regularized incomplete gamma functions P(a, x) and Q(a, x); P = 0, Q = 1 for
// x <= 0 or a <= 0; results that underflow are 0.
double IncGammaP(double a, double x);
double IncGammaQ(double a, double x);
// Regularized incomplete beta I_x(a, b); 0 unless a > 0 and b > 0; x <= 0 gives
// 0, x >= 1 gives 1.
double IncBeta(double a, double b, double x);
double Erf(double x);
double Erfc(double x);
// Γ(x) (1.797693134862315e308 beyond |x| > 171.624376956302 and at the poles)
// and ln|Γ(x)|.
double GammaFn(double x);
double LnGamma(double x);

// Σ (values[i] - m)² and that sum divided by the number of values, over the
// 0-based inclusive index range first..last of values.
double SumSqDev(std::span<const double> values, int first, int last, double m);
double PopVariance(std::span<const double> values, int first, int last, double m);
