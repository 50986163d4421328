// Special functions and distributions against independent computations:
// Boost.Math's Bessel functions and distributions, the C library's erf and
// gamma functions, and numerical integration of the von Mises density.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "stats/SpecialFunctions.h"
#include "stats/StatsErrors.h"
#include "stats/TVonMisesSeries.h"

namespace {

constexpr double kPi = std::numbers::pi;

// von Mises probability of [0, theta] around mu by composite Simpson
// integration of the density e^{κ cos(x−μ)}/(2π I0(κ)) with Boost's I0.
double IntegratedVonMises(double kappa, double mu, double theta)
{
    const int steps = 4000;
    const double h = theta / steps;
    double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const double w = (i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2);
        sum += w * std::exp(kappa * std::cos(i * h - mu));
    }
    return sum * h / 3 / (2 * kPi * boost::math::cyl_bessel_i(0, kappa));
}

}  // namespace

// Abramowitz and Stegun 9.8.1-9.8.4 claim |error| < 1.6e-7 (I0, small x),
// 5e-8·x (I1, small x) and 1.9e-7 / 2.2e-7 relative to e^x/√x (large x).
TEST(BesselTest, PolynomialApproximationsAgreeWithBoost)
{
    for (double x : {0.1, 0.5, 1.0, 2.0, 3.0, 3.7499, 3.75, 5.0, 10.0, 30.0, 100.0}) {
        SCOPED_TRACE(x);
        const double scale = x < 3.75 ? 1.0 : std::exp(x) / std::sqrt(x);
        EXPECT_NEAR(static_cast<double>(BesselI0(x)), boost::math::cyl_bessel_i(0, x),
                    2e-7 * scale);
        EXPECT_NEAR(static_cast<double>(BesselI1(x)), boost::math::cyl_bessel_i(1, x),
                    2.5e-7 * scale);
        EXPECT_NEAR(static_cast<double>(BesselIn(0, x)), static_cast<double>(BesselI0(x)), 0);
        EXPECT_NEAR(static_cast<double>(BesselIn(1, x)), static_cast<double>(BesselI1(x)), 0);
    }
}

TEST(BesselTest, EdgeValues)
{
    EXPECT_EQ(BesselI0(0), 1.0L);
    EXPECT_EQ(BesselI1(0), 0.0L);
    EXPECT_EQ(BesselIn(3, 0), 0.0L);
    // I0 is even and I1 odd, also beyond the small-argument range.
    EXPECT_EQ(BesselI0(-5), BesselI0(5));
    EXPECT_EQ(BesselI1(-5), -BesselI1(5));
    // 3.75 belongs to the large-argument branch: e^x/√x·(sum of the
    // coefficients at s = 1) = e^3.75/√3.75·0.41529430 (hand evaluation).
    const double large = std::exp(3.75) / std::sqrt(3.75) * 0.41529430;
    EXPECT_NEAR(static_cast<double>(BesselI0(3.75)), large, 1e-12 * large);
}

// The upward recurrence is accurate while the order stays near x; beyond, the
// error of the approximations grows until a value turns negative, which ends
// the recurrence with 0.
TEST(BesselTest, UpwardRecurrence)
{
    struct Case {
        int n;
        double x;
        double relTol;
    };
    for (const Case& c :
         {Case{2, 5.0, 1e-6}, Case{3, 10.0, 1e-6}, Case{5, 20.0, 1e-6}, Case{2, 2.0, 1e-5}}) {
        SCOPED_TRACE(c.n);
        const double expected = boost::math::cyl_bessel_i(c.n, c.x);
        EXPECT_NEAR(static_cast<double>(BesselIn(c.n, c.x)), expected, c.relTol * expected);
    }
    for (int n = 2; n < 200; ++n)
        EXPECT_GE(BesselIn(n, 0.5), 0.0L) << n;
    EXPECT_EQ(BesselIn(60, 0.5), 0.0L);  // true value ~1e-98: far below the error
}

TEST(VonMisesTest, DistributionFunctionAgreesWithIntegration)
{
    struct Case {
        double kappa, mu, theta;
    };
    // Tolerance 1e-5: the Bessel approximations carry about 7 digits, and the
    // upward recurrence of the higher orders loses some of them.
    for (const Case& c :
         {Case{0.5, 0, 1.0}, Case{1.0, 0, 2.5}, Case{2.0, 1.0, 0.5}, Case{2.0, 1.0, 4.0},
          Case{4.0, 5.0, 6.0}, Case{8.0, 3.0, 3.5}, Case{0.1, 2.0, 6.2}, Case{30.0, 1.0, 1.2}}) {
        SCOPED_TRACE(testing::Message() << c.kappa << " " << c.mu << " " << c.theta);
        EXPECT_NEAR(static_cast<double>(VonMisesCDF(c.kappa, c.mu, c.theta)),
                    IntegratedVonMises(c.kappa, c.mu, c.theta), 1e-5);
    }
}

TEST(VonMisesTest, DistributionFunctionEdges)
{
    for (double kappa : {0.0, 0.7, 2.0, 10.0}) {
        SCOPED_TRACE(kappa);
        EXPECT_NEAR(static_cast<double>(VonMisesCDF(kappa, 0, 2 * kPi)), 1.0, 1e-9);
        EXPECT_NEAR(static_cast<double>(VonMisesCDF(kappa, 0, 0)), 0.0, 1e-12);
        // θ = μ: the arc θ − μ = 0 is taken as 2π, so F = S(2π) − S(2π − μ) is
        // the probability of [0, μ] (without that rule it would be F − 1).
        EXPECT_NEAR(static_cast<double>(VonMisesCDF(kappa, 1.5, 1.5)),
                    IntegratedVonMises(kappa, 1.5, 1.5), 1e-5);
    }
    // κ = 0 is the uniform distribution.
    EXPECT_NEAR(static_cast<double>(VonMisesCDF(0, 0, 1.0)), 1.0 / (2 * kPi), 1e-15);
}

// The series runs until the bound of a term, I_p(κ)/p, is below 1e-20 (a
// negative I_p from the recurrence counts as 0), whatever sin(pθ) is: compared
// with the series summed here term by term with BesselIn, at angles where
// some or all of the sines vanish.
TEST(VonMisesTest, SeriesStopsOnTheBoundOfItsTerms)
{
    for (double kappa : {1.0, 3.0, 6.0, 20.0}) {
        int last = 0;
        for (int p = 1;; ++p) {
            if (BesselIn(p, kappa) / p < 1e-20L)
                break;
            last = p;
        }
        for (double theta : {kPi, kPi / 2, 2 * kPi / 3, 0.3}) {
            SCOPED_TRACE(testing::Message() << kappa << " " << theta);
            long double sum = 0;
            for (int p = 1; p <= last; ++p)
                sum += BesselIn(p, kappa) * std::sin(p * theta) / p;
            const double expected = static_cast<double>(
                theta / (2 * kPi) + sum / (std::numbers::pi_v<long double> * BesselI0(kappa)));
            EXPECT_NEAR(static_cast<double>(VonMisesCDF(kappa, 0, theta)), expected, 1e-13);
        }
        EXPECT_NEAR(static_cast<double>(VonMisesCDF(kappa, 0, kPi)), 0.5, 1e-13);
    }
}

// The distribution function of a run of values gives, bit for bit, what it
// gives value by value: sorted runs with repeats, values at 0, 2π and μ, mean
// directions on either side of the values, runs not a multiple of the values
// evaluated side by side, and κ = 0 (no series).
TEST(VonMisesTest, RunOfValuesMatchesSingleValues)
{
    std::mt19937_64 engine(17);
    std::uniform_real_distribution<double> angle(0, 2 * kPi);
    for (double kappa : {0.0, 0.5, 2.0, 25.0}) {
        const TVonMisesSeries series(kappa);
        for (double mu : {0.0, 1.0, 3.5, 2 * kPi - 0.1}) {
            for (std::size_t n : {1ul, 3ul, 4ul, 1003ul}) {
                SCOPED_TRACE(testing::Message() << kappa << " " << mu << " " << n);
                std::vector<double> theta(n);
                for (double& t : theta)
                    t = angle(engine);
                theta[0] = mu;
                if (n > 3) {
                    theta[1] = 0;
                    theta[2] = 2 * kPi;
                    theta[3] = theta[n - 1];  // repeated once sorted
                }
                std::sort(theta.begin(), theta.end());
                std::vector<double> out(n);
                series.CDF(mu, theta, out);
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(out[i]),
                              std::bit_cast<std::uint64_t>(series.CDF(mu, theta[i])))
                        << i << " " << theta[i];
            }
        }
    }
}

TEST(VonMisesTest, InverseByBisection)
{
    EXPECT_NEAR(static_cast<double>(VonMisesInvCDF(2.0, 1.0, 0)), 1.0 - kPi, 1e-15);
    EXPECT_NEAR(static_cast<double>(VonMisesInvCDF(2.0, 1.0, 1)), 1.0 + kPi, 1e-15);
    for (double c : {0.05, 0.3, 0.5, 0.77, 0.99}) {
        SCOPED_TRACE(c);
        const long double theta = VonMisesInvCDF(2.0, 0, c);
        EXPECT_NEAR(static_cast<double>(VonMisesCDF(2.0, 0, theta)), c, 1e-9);
    }
    // μ = 0: the median of the distribution is π by symmetry.
    EXPECT_NEAR(static_cast<double>(VonMisesInvCDF(3.0, 0, 0.5)), kPi, 1e-8);
}

TEST(VonMisesRandomTest, RejectsInvalidConcentration)
{
    const TUniformSource half = [] { return 0.5; };
    EXPECT_THROW(VonMisesRandom(-0.1, half), EAziMathError);
    EXPECT_THROW(VonMisesRandom(100.5, half), EAziMathError);
    try {
        VonMisesRandom(100.5, half);
    } catch (const EAziMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid Value");
    }
    EXPECT_NO_THROW(VonMisesRandom(100.4, half));
}

// With a scripted uniform source the method is traced by hand.
TEST(VonMisesRandomTest, ScriptedUniformsFollowTheComparisonMethod)
{
    // κ = 0: one strip [0, π], G = 0. u = 0.25 − P1 = −0.75 gives w = 0.75
    // (θ = 3π/4); the run stops at the first u > 0 (k = 1, accepted); sign from
    // (0.7 − 0)/(1 − 0) − 0.5 > 0.
    std::vector<double> script = {0.25, 0.7};
    std::size_t next = 0;
    TUniformSource source = [&] { return script[next++]; };
    EXPECT_NEAR(VonMisesRandom(0, source), 3 * kPi / 4, 1e-15);
    // Same, but a sign draw of 0.2 gives −θ.
    script = {0.25, 0.2};
    next = 0;
    EXPECT_NEAR(VonMisesRandom(0, source), -3 * kPi / 4, 1e-15);
    // κ = 0.4: θ = π/2 from u = 0.5, G = 0.4(1 − cos π/2) = 0.4. The run
    // 0.3 (<= 0.4), 0.1 (<= 0.3), 0.9 (> 0.1) has k = 3: accepted; sign from
    // (0.9 − 0.1)/0.9 − 0.5 > 0.
    script = {0.5, 0.3, 0.1, 0.9};
    next = 0;
    EXPECT_NEAR(VonMisesRandom(0.4, source), kPi / 2, 1e-15);
    EXPECT_EQ(next, script.size());
    // Run 0.3, 0.8 has k = 2: rejected; the new position 0.5 (θ = π/2 again)
    // is accepted by the run 0.95 (k = 1) with sign (0.95 − 0.4)/0.6 − 0.5 > 0.
    script = {0.5, 0.3, 0.8, 0.5, 0.95};
    next = 0;
    EXPECT_NEAR(VonMisesRandom(0.4, source), kPi / 2, 1e-15);
    EXPECT_EQ(next, script.size());
}

// Samples from a seeded source: reproducible, and distributed as von Mises
// (mean resultant length A(κ) = I1(κ)/I0(κ) from Boost, Kolmogorov distance
// to the integrated distribution function small).
TEST(VonMisesRandomTest, SamplesFollowTheDistribution)
{
    for (double kappa : {0.0, 0.5, 2.0, 10.0, 60.0}) {
        SCOPED_TRACE(kappa);
        std::mt19937_64 engine(12345);
        std::uniform_real_distribution<double> dist(0.0, 1.0);
        TUniformSource source = [&] { return dist(engine); };
        const int n = 20000;
        std::vector<double> x(n);
        double c = 0, s = 0;
        for (double& v : x) {
            v = VonMisesRandom(kappa, source);
            ASSERT_GE(v, -kPi);
            ASSERT_LE(v, kPi);
            c += std::cos(v);
            s += std::sin(v);
        }
        std::mt19937_64 engine2(12345);
        std::uniform_real_distribution<double> dist2(0.0, 1.0);
        TUniformSource again = [&] { return dist2(engine2); };
        EXPECT_EQ(VonMisesRandom(kappa, again), x[0]);

        const double expected =
            kappa == 0 ? 0.0
                       : boost::math::cyl_bessel_i(1, kappa) / boost::math::cyl_bessel_i(0, kappa);
        // Standard error of the mean cosine is below 1/√n ≈ 0.007; 4 of them.
        EXPECT_NEAR(c / n, expected, 0.03);
        EXPECT_NEAR(s / n, 0.0, 0.03);
        if (kappa <= 10) {
            // Kolmogorov distance on [−π, π]: the 0.1 % critical value is 1.95/√n.
            std::sort(x.begin(), x.end());
            double dMax = 0;
            for (int i = 0; i < n; i += 200) {
                // P(X <= x) for mean 0 on [−π, π] = P([0, x + π]) for mean π.
                const double f0 = IntegratedVonMises(kappa, kPi, x[i] + kPi);
                dMax = std::max(dMax, std::fabs(f0 - static_cast<double>(i) / n));
            }
            EXPECT_LT(dMax, 1.95 / std::sqrt(n) + 1e-3);
        }
    }
}

TEST(NormalTest, DensityAndTwoTailAgreeWithBoost)
{
    const boost::math::normal z;
    for (double x : {0.0, 0.3, 0.99, 1.0, 1.96, 2.5, 4.0, 8.0, -1.5}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(static_cast<double>(NormalDensity(x)), boost::math::pdf(z, x), 1e-16);
        const double expected = 2 * boost::math::cdf(boost::math::complement(z, std::fabs(x)));
        EXPECT_NEAR(NormalTwoTail(x), expected, 1e-15 + 1e-13 * expected);
    }
    EXPECT_EQ(NormalTwoTail(0), 1.0);
    EXPECT_NEAR(NormalTwoTail(1.96), 0.05, 5e-5);  // the textbook 5 % point
}

TEST(DistributionTest, ChiSquareUpperTail)
{
    for (int nu : {1, 2, 5, 17, 100}) {
        for (double x : {0.01, 1.0, 3.841, 20.0, 150.0}) {
            SCOPED_TRACE(testing::Message() << nu << " " << x);
            const double expected =
                boost::math::cdf(boost::math::complement(boost::math::chi_squared(nu), x));
            EXPECT_NEAR(ChiSquareUpper(nu, x), expected, 1e-14 + 1e-12 * expected);
        }
    }
    EXPECT_NEAR(ChiSquareUpper(1, 3.841), 0.05, 5e-5);  // the tabled 5 % point
    EXPECT_EQ(ChiSquareUpper(3, 0), 0.0);               // domain rule
    EXPECT_EQ(ChiSquareUpper(0, 2), 0.0);
}

TEST(DistributionTest, FUpperTail)
{
    struct Case {
        int nu1, nu2;
        double x;
    };
    for (const Case& c : {Case{2, 10, 4.10}, Case{1, 1, 0.5}, Case{3, 40, 2.0}, Case{10, 3, 8.0},
                          Case{5, 5, 0.01}, Case{20, 200, 1.3}}) {
        SCOPED_TRACE(testing::Message() << c.nu1 << " " << c.nu2 << " " << c.x);
        const double expected =
            boost::math::cdf(boost::math::complement(boost::math::fisher_f(c.nu1, c.nu2), c.x));
        EXPECT_NEAR(FUpper(c.nu1, c.nu2, c.x), expected, 1e-14 + 1e-12 * expected);
    }
    EXPECT_NEAR(FUpper(2, 10, 4.10), 0.05, 2e-4);  // the tabled 5 % point
    EXPECT_EQ(FUpper(0, 10, 2), 0.0);
    EXPECT_EQ(FUpper(2, 10, 0), 0.0);
}

// Incomplete gamma and beta, error and gamma functions against the C library
// (erf, erfc, tgamma, lgamma) and direct sums.
TEST(IncompleteFunctionsTest, AgreeWithIndependentValues)
{
    for (double x : {-2.0, -0.3, 0.0, 0.2, 0.9, 1.0, 1.7, 3.0, 6.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(Erf(x), std::erf(x), 2e-16);
        EXPECT_NEAR(Erfc(x), std::erfc(x), 4e-16 + 1e-14 * std::erfc(x));
    }
    for (double x : {0.5, 1.0, 2.5, 10.0, 20.5, 170.0, -1.5}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(GammaFn(x), std::tgamma(x), 1e-14 * std::fabs(std::tgamma(x)));
        EXPECT_NEAR(LnGamma(x), std::lgamma(x), 1e-13 * std::max(1.0, std::fabs(std::lgamma(x))));
    }
    // P(1, x) = 1 − e^−x; P(a, x) + Q(a, x) = 1.
    for (double x : {0.1, 1.0, 5.0}) {
        EXPECT_NEAR(IncGammaP(1, x), 1 - std::exp(-x), 1e-15);
        EXPECT_NEAR(IncGammaP(3.5, x) + IncGammaQ(3.5, x), 1.0, 1e-15);
    }
    // I_x(1, b) = 1 − (1 − x)^b; I_x(a, 1) = x^a.
    for (double x : {0.05, 0.4, 0.97}) {
        EXPECT_NEAR(IncBeta(1, 3, x), 1 - std::pow(1 - x, 3), 1e-15);
        EXPECT_NEAR(IncBeta(2.5, 1, x), std::pow(x, 2.5), 1e-15);
    }
}

TEST(IncompleteFunctionsTest, DomainRules)
{
    EXPECT_EQ(IncGammaP(2, 0), 0.0);
    EXPECT_EQ(IncGammaQ(2, -1), 1.0);
    EXPECT_EQ(IncGammaP(0, 2), 0.0);
    EXPECT_EQ(IncGammaQ(0, 2), 1.0);
    EXPECT_EQ(IncBeta(0, 2, 0.5), 0.0);
    EXPECT_EQ(IncBeta(2, -1, 0.5), 0.0);
    EXPECT_EQ(IncBeta(2, 2, 0), 0.0);
    EXPECT_EQ(IncBeta(2, 2, 1), 1.0);
    EXPECT_EQ(GammaFn(172), 1.797693134862315e308);
    EXPECT_EQ(GammaFn(-3), 1.797693134862315e308);
    // e^(a ln x − x − ln Γ(a)) below e^−708.4 underflows to 0.
    EXPECT_EQ(IncGammaQ(2, 1000), 0.0);
    EXPECT_EQ(IncGammaP(2, 1000), 1.0);
    EXPECT_EQ(IncGammaP(800, 1e-3), 0.0);
    // After the swap a complement below the machine epsilon reads 1 − 2^−52.
    EXPECT_EQ(IncBeta(2, 30, 0.99), 0.9999999999999998);
}

TEST(VarianceTest, SumsOverTheIndexRange)
{
    const std::vector<double> v = {9, 1, 2, 3, 4, 100};
    EXPECT_DOUBLE_EQ(SumSqDev(v, 1, 4, 2.5), 2.25 + 0.25 + 0.25 + 2.25);
    EXPECT_DOUBLE_EQ(PopVariance(v, 1, 4, 2.5), 5.0 / 4);
    EXPECT_DOUBLE_EQ(PopVariance(v, 0, 0, 9), 0.0);
}
