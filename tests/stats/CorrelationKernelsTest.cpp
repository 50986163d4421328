// Circular-circular and circular-linear correlation kernels on paired plain arrays, and the
// jackknife with its progress hook.

#include <gtest/gtest.h>

#include "common/TestEnvironment.h"
#include "stats/CorrelationKernels.h"
#include "stats/TProgressThrottle.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::vector<double> radians(const char* name)
{
    std::vector<double> v = TestEnvironment::readNumbers(QString("refdata/") + name);
    for (double& x : v)
        x = CorrelationAngle(x, false);
    return v;
}

// The coefficient written out directly from its definition (Fisher and Lee), for a
// brute-force jackknife that recomputes every leave-one-out coefficient from scratch.
double directCoefficient(const std::vector<double>& a, const std::vector<double>& b)
{
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0;
    const double n = static_cast<double>(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        A += std::cos(a[i]) * std::cos(b[i]);
        B += std::sin(a[i]) * std::sin(b[i]);
        C += std::cos(a[i]) * std::sin(b[i]);
        D += std::sin(a[i]) * std::cos(b[i]);
        E += std::cos(2 * a[i]);
        F += std::sin(2 * a[i]);
        G += std::cos(2 * b[i]);
        H += std::sin(2 * b[i]);
    }
    return 4 * (A * B - C * D) / std::sqrt((n * n - E * E - F * F) * (n * n - G * G - H * H));
}

TEST(CircCircKernel, ZarExample27_20)
{
    // Zar, Biostatistical Analysis 5th ed., Ex. 27.20: r_aa = 0.8945 (4 decimals, tolerance
    // 5e-5).
    const auto a = radians("zar_D20_insect.txt");
    const auto b = radians("zar_D20_light.txt");
    EXPECT_NEAR(CircCircCoefficient(a, b), 0.8945, 5e-5);
    EXPECT_NEAR(CircCircCoefficient(a, b), directCoefficient(a, b), 1e-14);
}

TEST(CircCircKernel, JackknifeOfZarExample27_20)
{
    // Independent values: a separate script that recomputes the five leave-one-out
    // coefficients from scratch; ρ̄ = 0.89518849554..., v = 4.441467e-4, ρ_J = 0.89177644649...;
    // standard error √((N − 1)·v) = 0.0421495765..., interval 0.80916327651 .. 0.97438961647
    // (tolerance 1e-10). Zar's own interval for this example, from the pseudo-values, has the
    // same width up to his use of t instead of 1.96.
    const auto a = radians("zar_D20_insect.txt");
    const auto b = radians("zar_D20_light.txt");
    const TCircCircJackknife j = CircCircJackknife(a, b);
    EXPECT_NEAR(j.rho, 0.8945060857312269, 1e-12);
    EXPECT_NEAR(j.meanLoo, 0.8951884955409763, 1e-12);
    EXPECT_NEAR(j.varLoo, 0.0004441467002327056, 1e-14);
    EXPECT_NEAR(j.estimate, 0.8917764464922291, 1e-10);
    EXPECT_NEAR(j.stdError, 0.04214957652136997, 1e-10);
    EXPECT_NEAR(j.lower, 0.8091632765103439, 1e-10);
    EXPECT_NEAR(j.upper, 0.9743896164741143, 1e-10);
    EXPECT_TRUE(j.significant);
}

TEST(CircCircKernel, JackknifeUsesTheJackknifeStandardError)
{
    // The interval half-width is 1.96·√((N − 1)·v), not 1.96·√(v/N): on random data the
    // brute-force leave-one-out coefficients give the same mean, variance and interval.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(0, 2 * std::numbers::pi);
    std::normal_distribution<double> noise(0, 0.8);
    std::vector<double> a(60), b(60);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = u(rng);
        b[i] = a[i] + noise(rng);
    }
    const std::size_t n = a.size();
    std::vector<double> loo;
    for (std::size_t j = 0; j < n; ++j) {
        std::vector<double> ra, rb;
        for (std::size_t i = 0; i < n; ++i)
            if (i != j) {
                ra.push_back(a[i]);
                rb.push_back(b[i]);
            }
        loo.push_back(directCoefficient(ra, rb));
    }
    double mean = 0;
    for (double r : loo)
        mean += r / n;
    double v = 0;
    for (double r : loo)
        v += (r - mean) * (r - mean) / n;
    const double estimate = n * directCoefficient(a, b) - (n - 1) * mean;
    const TCircCircJackknife j = CircCircJackknife(a, b);
    EXPECT_NEAR(j.meanLoo, mean, 1e-12);
    EXPECT_NEAR(j.varLoo, v, 1e-12);
    EXPECT_NEAR(j.lower, estimate - 1.96 * std::sqrt((n - 1) * v), 1e-9);
    EXPECT_NEAR(j.upper, estimate + 1.96 * std::sqrt((n - 1) * v), 1e-9);
}

TEST(CircCircKernel, IdenticalColumnsCorrelatePerfectly)
{
    const auto a = radians("fisher_B21_wind0600.txt");
    const TCircCircJackknife j = CircCircJackknife(a, a);
    EXPECT_NEAR(j.rho, 1.0, 1e-12);
    EXPECT_NEAR(j.meanLoo, 1.0, 1e-12);
    EXPECT_NEAR(j.varLoo, 0.0, 1e-20);
    EXPECT_TRUE(j.significant);
}

TEST(CircCircKernel, NoSpreadGivesZero)
{
    // Every a the same angle: n² − E² − F² = 0, so ρ = 0 by definition.
    const std::vector<double> a(6, 1.0);
    const auto b = std::vector<double>{0.1, 0.7, 1.9, 2.5, 4.0, 5.5};
    EXPECT_EQ(CircCircCoefficient(a, b), 0.0);
}

TEST(CircCircKernel, FisherB21Winds)
{
    // Independent computation (direct definition above, separate script): ρ = 0.191034193436
    // for the Milwaukee winds at 06:00 and 12:00 (Fisher 1993, App. B.21); tolerance 1e-12.
    const auto a = radians("fisher_B21_wind0600.txt");
    const auto b = radians("fisher_B21_wind1200.txt");
    EXPECT_NEAR(CircCircCoefficient(a, b), 0.19103419343618408, 1e-12);
}

TEST(CorrelationAngle, AxialValuesAreReducedToHalfCircle)
{
    const double pi = std::numbers::pi;
    EXPECT_NEAR(CorrelationAngle(90, false), pi / 2, 1e-15);
    EXPECT_NEAR(CorrelationAngle(270, true), pi / 2, 1e-15);  // 270 ≡ 90 as an axis
    EXPECT_NEAR(CorrelationAngle(180, true), 0.0, 1e-15);
    EXPECT_NEAR(CorrelationAngle(45, true), pi / 4, 1e-15);
}

// ---- progress ----

TEST(CircCircKernel, ProgressIsThrottledAndCanAbort)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u(0, 6.28);
    std::vector<double> a(200000), b(200000);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = u(rng);
        b[i] = u(rng);
    }
    int calls = 0;
    CircCircJackknife(a, b, [&calls] { ++calls; });
    // Called at the start and then every few milliseconds: far fewer calls than pairs.
    EXPECT_GE(calls, 1);
    EXPECT_LT(calls, 1000);

    struct Abort {};
    EXPECT_THROW(CircCircJackknife(a, b, [] { throw Abort{}; }), Abort);
}

TEST(ProgressThrottle, CallsTheHookWhenTheIntervalHasPassed)
{
    int calls = 0;
    TProgressThrottle throttle([&calls] { ++calls; }, std::chrono::milliseconds(2));
    EXPECT_EQ(calls, 1);  // once at the start
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    for (int i = 0; i < 255; ++i)
        throttle.Step();
    EXPECT_EQ(calls, 1);  // the clock is read only every 256 steps
    throttle.Step();      // step 256 reads the clock: the interval has passed
    EXPECT_EQ(calls, 2);
    for (int i = 0; i < 256; ++i)
        throttle.Step();  // step 512 reads the clock again, well within the interval
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(throttle.Calls(), 2);
}

TEST(ProgressThrottle, EmptyHookIsNeverCalled)
{
    TProgressThrottle throttle({}, std::chrono::microseconds(0));
    for (int i = 0; i < 10000; ++i)
        throttle.Step();
    EXPECT_EQ(throttle.Calls(), 0);
}

// ---- circular-linear ----

TEST(CircLinKernel, ZarExample27_21)
{
    // Zar 5th ed., Ex. 27.21: r_al = 0.9854 (tolerance 5e-5). The three Pearson coefficients
    // come from an independent two-pass computation (separate script; tolerance 1e-12):
    // r_xc = 0.15939248327506, r_xs = 0.96844558875983, r_cs = 0.34102850474161.
    std::vector<double> theta = radians("zar_D21_theta.txt");
    const std::vector<double> x = TestEnvironment::readNumbers("refdata/zar_D21_distance_km.txt");
    const TCircLinCoefficient c = CircLinCoefficient(theta, x);
    EXPECT_NEAR(c.r, 0.9854, 5e-5);
    EXPECT_NEAR(c.r, 0.985356700043972, 1e-12);
    EXPECT_NEAR(c.rxc, 0.15939248327506117, 1e-12);
    EXPECT_NEAR(c.rxs, 0.9684455887598288, 1e-12);
    EXPECT_NEAR(c.rcs, 0.3410285047416065, 1e-12);
}

TEST(CircLinKernel, DegenerateColumnsGiveMarkers)
{
    const std::vector<double> theta = {0.1, 1.2, 2.3, 3.4, 4.5};
    const std::vector<double> constant(5, 7.0);
    const TCircLinCoefficient c = CircLinCoefficient(theta, constant);
    EXPECT_EQ(c.rxc, -999);
    EXPECT_EQ(c.rxs, -999);
    EXPECT_EQ(c.r, -999);

    // All angles equal: cos θ and sin θ have no spread.
    const std::vector<double> same(5, 0.8);
    const std::vector<double> x = {1, 2, 3, 4, 5};
    EXPECT_EQ(CircLinCoefficient(same, x).r, -999);
}

TEST(RunningPearson, AgreesWithTheTwoPassFormula)
{
    std::mt19937 rng(3);
    std::normal_distribution<double> g(1000, 5);
    std::vector<double> x(500), y(500);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = g(rng);
        y[i] = 0.5 * x[i] + g(rng);
    }
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / x.size();
        my += y[i] / y.size();
    }
    double sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    EXPECT_NEAR(RunningPearson(x, y), sxy / std::sqrt(sxx * syy), 1e-12);
    EXPECT_EQ(RunningPearson(std::vector<double>{}, std::vector<double>{}), -999);
}

}  // namespace
