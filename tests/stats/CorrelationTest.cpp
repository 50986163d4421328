// The correlation result classes: pairing of two columns by row (missing rows, trailing rows,
// subgroups, unequal lengths), the circular-circular coefficient with its jackknife, and the
// circular-linear coefficient with its F test.

#include <gtest/gtest.h>

#include "common/TestEnvironment.h"
#include "stats/TAziBasicStats.h"
#include "stats/TCircCircCorrTestResult.h"
#include "stats/TCircLinCorrTestResult.h"
#include "stats/TRowValues.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kMissing = 3.4e38;
constexpr double kEmpty = 1.7e38;

std::vector<double> ref(const char* name)
{
    return TestEnvironment::readNumbers(QString("refdata/") + name);
}

// The sample object of a column: its non-missing values of the selected rows.
std::unique_ptr<TAziBasicStats> sampleOf(const TRowValues& column, const std::string& label,
                                         bool axial = false, const std::string& group = {})
{
    return std::make_unique<TAziBasicStats>(column.values, axial, 0.0, std::nullopt,
                                            TAziBasicStats::kUniform, 0.0, label, group);
}

TCircCircCorrTestResult circCirc(const std::vector<double>& a, const std::vector<double>& b,
                                 bool jackknife, bool axial = false)
{
    TRowValues ca = TRowValues::FromColumn(a);
    TRowValues cb = TRowValues::FromColumn(b);
    TStatsList samples;
    samples.Add(sampleOf(ca, "A", axial));
    samples.Add(sampleOf(cb, "B", axial));
    return TCircCircCorrTestResult(std::move(samples), jackknife, ca, cb);
}

TCircLinCorrTestResult circLin(const std::vector<double>& theta, const std::vector<double>& x)
{
    TRowValues c = TRowValues::FromColumn(theta);
    TRowValues l = TRowValues::FromColumn(x);
    TStatsList samples;
    samples.Add(sampleOf(c, "Theta"));
    return TCircLinCorrTestResult(std::move(samples), false, c, l, "Distance");
}

// ---- row values ----

TEST(RowValues, MissingAndTrailingRows)
{
    const std::vector<double> column = {10, kMissing, 30, kEmpty, 50, kMissing, kEmpty};
    const std::vector<bool> selected = {true, true, false, true, true, true, true};
    const TRowValues all = TRowValues::FromColumn(column);
    EXPECT_EQ(all.rows, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(all.values, (std::vector<double>{10, 30, 50}));
    EXPECT_EQ(all.effectiveLength, 5);  // trailing missing and empty rows do not count
    const TRowValues sub = TRowValues::FromColumn(column, selected);
    EXPECT_EQ(sub.rows, (std::vector<int>{1, 5}));
    EXPECT_EQ(sub.effectiveLength, 5);  // the length is the whole variable's
}

// ---- circular-circular ----

TEST(CircCircCorrelation, ZarExample27_20)
{
    // Zar, Biostatistical Analysis 5th ed., Ex. 27.20: r_aa = 0.8945 (tolerance 5e-5); the
    // jackknife interval 0.809..0.974 (independent values in CorrelationKernelsTest) excludes
    // zero.
    const auto a = ref("zar_D20_insect.txt");
    const auto b = ref("zar_D20_light.txt");
    const TCircCircCorrTestResult with = circCirc(a, b, true);
    EXPECT_EQ(with.Status(), TPairTestResult::kComputed);
    EXPECT_NEAR(with.Coefficient(), 0.8945, 5e-5);
    EXPECT_EQ(with.TotalN(), 5);
    EXPECT_EQ(with.P(), -1);
    EXPECT_EQ(with.PText(), "< 0.05");
    EXPECT_EQ(with.Option(), 1);
    EXPECT_NEAR(with.JackknifeDetail().lower, 0.8091632765103439, 1e-10);

    const TCircCircCorrTestResult without = circCirc(a, b, false);
    EXPECT_NEAR(without.Coefficient(), with.Coefficient(), 1e-15);
    EXPECT_EQ(without.P(), -1);
    EXPECT_EQ(without.PText(), "-");
}

TEST(CircCircCorrelation, IdenticalColumns)
{
    const auto a = ref("fisher_B21_wind0600.txt");
    const TCircCircCorrTestResult r = circCirc(a, a, true);
    EXPECT_NEAR(r.Coefficient(), 1.0, 1e-12);
    EXPECT_NEAR(r.JackknifeDetail().varLoo, 0.0, 1e-20);
    EXPECT_EQ(r.PText(), "< 0.05");
}

TEST(CircCircCorrelation, UncorrelatedWindsAreNotSignificant)
{
    // Fisher (1993) App. B.21: ρ = 0.19103 (independent computation, see
    // CorrelationKernelsTest); the jackknife interval contains zero.
    const TCircCircCorrTestResult r =
        circCirc(ref("fisher_B21_wind0600.txt"), ref("fisher_B21_wind1200.txt"), true);
    EXPECT_NEAR(r.Coefficient(), 0.19103419343618408, 1e-12);
    EXPECT_LT(r.JackknifeDetail().lower, 0.0);
    EXPECT_GT(r.JackknifeDetail().upper, 0.0);
    EXPECT_EQ(r.PText(), "ns");
}

TEST(CircCircCorrelation, PairsOnlyCompleteRows)
{
    // Zar Ex. 27.20 with two extra rows, each missing in one column: N counts the five
    // complete pairs and the coefficient is unchanged.
    std::vector<double> a = ref("zar_D20_insect.txt");
    std::vector<double> b = ref("zar_D20_light.txt");
    a.insert(a.begin() + 2, kMissing);
    b.insert(b.begin() + 2, 123.0);
    a.insert(a.begin() + 4, 77.0);
    b.insert(b.begin() + 4, kEmpty);
    const TCircCircCorrTestResult r = circCirc(a, b, true);
    EXPECT_EQ(r.Status(), TPairTestResult::kComputed);
    EXPECT_EQ(r.TotalN(), 5);
    EXPECT_NEAR(r.Coefficient(), 0.8945060857312269, 1e-12);
}

TEST(CircCircCorrelation, UnequalEffectiveLengths)
{
    std::vector<double> a(20), b(18);
    for (int i = 0; i < 20; ++i)
        a[i] = 13.0 * i;
    for (int i = 0; i < 18; ++i)
        b[i] = 17.0 * i;
    const TCircCircCorrTestResult r = circCirc(a, b, true);
    EXPECT_EQ(r.Status(), TPairTestResult::kUnequalLengths);
    EXPECT_EQ(r.Coefficient(), -999);
    EXPECT_EQ(r.P(), -999);
    EXPECT_EQ(r.PText(), "*****");

    // Trailing missing rows do not make a column longer.
    b.push_back(kMissing);
    b.push_back(kMissing);
    a.resize(18);
    EXPECT_EQ(circCirc(a, b, false).Status(), TPairTestResult::kComputed);
}

TEST(CircCircCorrelation, SubgroupRowsOnly)
{
    // Rows 1-5 are group "X" (Zar's pairs), rows 6-8 group "Y" (anything): the "X" samples
    // give Zar's coefficient.
    std::vector<double> a = ref("zar_D20_insect.txt");
    std::vector<double> b = ref("zar_D20_light.txt");
    a.insert(a.end(), {5, 100, 260});
    b.insert(b.end(), {300, 10, 90});
    const std::vector<bool> inX = {true, true, true, true, true, false, false, false};
    TRowValues ca = TRowValues::FromColumn(a, inX);
    TRowValues cb = TRowValues::FromColumn(b, inX);
    TStatsList samples;
    samples.Add(sampleOf(ca, "A", false, "X"));
    samples.Add(sampleOf(cb, "B", false, "X"));
    TCircCircCorrTestResult r(std::move(samples), false, ca, cb);
    EXPECT_TRUE(r.SubgroupSamples());
    EXPECT_EQ(r.TotalN(), 5);
    EXPECT_NEAR(r.Coefficient(), 0.8945060857312269, 1e-12);
}

TEST(CircCircCorrelation, AxialColumnsUseAxes)
{
    // Adding 180° to axial values describes the same axes: the coefficient is unchanged.
    std::vector<double> a = ref("zar_D20_insect.txt");
    std::vector<double> b = ref("zar_D20_light.txt");
    const double before = circCirc(a, b, false, true).Coefficient();
    for (double& v : a)
        v = std::fmod(v + 180, 360);
    EXPECT_NEAR(circCirc(a, b, false, true).Coefficient(), before, 1e-12);
}

TEST(CircCircCorrelation, AbortDuringTheJackknife)
{
    std::vector<double> a(5000), b(5000);
    for (int i = 0; i < 5000; ++i) {
        a[i] = std::fmod(i * 7.3, 360.0);
        b[i] = std::fmod(i * 11.9, 360.0);
    }
    TRowValues ca = TRowValues::FromColumn(a);
    TRowValues cb = TRowValues::FromColumn(b);
    TStatsList samples;
    samples.Add(sampleOf(ca, "A"));
    samples.Add(sampleOf(cb, "B"));
    struct Abort {};
    EXPECT_THROW(TCircCircCorrTestResult(std::move(samples), true, ca, cb, [] { throw Abort{}; }),
                 Abort);
}

// ---- circular-linear ----

// The F test of an ordinary least-squares regression x = b0 + b1 cos θ + b2 sin θ, solved from
// its normal equations: F = (explained SS / 2) / (residual SS / (n − 3)), and for 2 numerator
// degrees of freedom the upper tail has the closed form p = (1 + 2F/d)^(−d/2), d = n − 3.
struct TRegressionF {
    double f, p;
};

TRegressionF regressionF(const std::vector<double>& thetaDegrees, const std::vector<double>& x)
{
    const std::size_t n = x.size();
    std::vector<std::array<long double, 3>> rows(n);
    for (std::size_t i = 0; i < n; ++i) {
        const long double t = thetaDegrees[i] * std::acos(-1.0L) / 180;
        rows[i] = {1.0L, std::cos(t), std::sin(t)};
    }
    long double m[3][4] = {};
    for (std::size_t i = 0; i < n; ++i)
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += rows[i][r] * rows[i][c];
            m[r][3] += rows[i][r] * x[i];
        }
    for (int c = 0; c < 3; ++c)  // Gauss-Jordan elimination (the matrix is positive definite)
        for (int r = 0; r < 3; ++r)
            if (r != c) {
                const long double k = m[r][c] / m[c][c];
                for (int j = c; j < 4; ++j)
                    m[r][j] -= k * m[c][j];
            }
    long double mean = 0;
    for (double v : x)
        mean += v;
    mean /= n;
    long double residual = 0, total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        long double fitted = 0;
        for (int c = 0; c < 3; ++c)
            fitted += m[c][3] / m[c][c] * rows[i][c];
        residual += (x[i] - fitted) * (x[i] - fitted);
        total += (x[i] - mean) * (x[i] - mean);
    }
    const double d = static_cast<double>(n) - 3;
    const double f = static_cast<double>((total - residual) / 2 / (residual / d));
    return {f, std::pow(1 + 2 * f / d, -d / 2)};
}

TEST(CircLinCorrelation, FTestIsTheRegressionOnCosineAndSine)
{
    // Zar 5th ed., Ex. 27.21 gives r_al = 0.9854 (tolerance 5e-5). The other samples are a
    // significant one and one whose p (about 0.066) lies above 0.05 while twice its F would
    // read as significant (p about 0.012).
    struct Case {
        const char* name;
        std::vector<double> theta, x;
    };
    const std::vector<double> twelve = {10, 50, 90, 130, 170, 210, 250, 290, 330, 20, 80, 200};
    const Case cases[] = {
        {"Zar Ex. 27.21", ref("zar_D21_theta.txt"), ref("zar_D21_distance_km.txt")},
        {"strong", twelve, {5, 4, 2, 1, 1, 2, 6, 7, 6, 5, 3, 2.5}},
        {"not significant", twelve, {5, 4, 3, 1, 4, 2, 6, 3, 6, 4, 3, 2.5}},
    };
    for (const Case& c : cases) {
        const TCircLinCorrTestResult r = circLin(c.theta, c.x);
        const TRegressionF expected = regressionF(c.theta, c.x);
        const int n = static_cast<int>(c.x.size());
        EXPECT_EQ(r.Status(), TPairTestResult::kComputed) << c.name;
        EXPECT_EQ(r.TotalN(), n) << c.name;
        EXPECT_EQ(r.Df1(), 2) << c.name;
        EXPECT_EQ(r.Df2(), n - 3) << c.name;
        EXPECT_NEAR(r.F(), expected.f, 1e-9 * expected.f) << c.name;
        EXPECT_NEAR(r.P(), expected.p, 1e-9 * expected.p) << c.name;
    }
    const TCircLinCorrTestResult zar = circLin(cases[0].theta, cases[0].x);
    EXPECT_NEAR(zar.Coefficient(), 0.9854, 5e-5);
    EXPECT_EQ(zar.LinearLabel(), "Distance");
    EXPECT_EQ(zar.Option(), 1);
    EXPECT_GT(circLin(cases[2].theta, cases[2].x).P(), 0.05);
}

TEST(CircLinCorrelation, EdgeCases)
{
    struct Case {
        const char* name;
        std::vector<double> theta;
        std::vector<double> x;
        int status;
        double coefficient;  // −999, or NAN when any computed value will do
        double p;            // as above
    };
    const Case cases[] = {
        {"constant linear column", {10, 80, 150, 220, 290}, {4, 4, 4, 4, 4}, 0, -999, -999},
        {"three pairs: F = 0, p = 1", {10, 80, 150}, {1, 5, 2}, 0, NAN, 1.0},
        {"unequal lengths", {10, 80, 150, 220}, {1, 2, 3}, 6, -999, -999},
        {"one missing value each: pairs 1, 4, 5, 6",
         {10, kMissing, 150, 220, 290, 330},
         {1, 2, kMissing, 3, 7, 5},
         0,
         NAN,
         NAN},
    };
    for (const Case& c : cases) {
        const TCircLinCorrTestResult r = circLin(c.theta, c.x);
        EXPECT_EQ(r.Status(), c.status) << c.name;
        if (!std::isnan(c.coefficient)) {
            EXPECT_EQ(r.Coefficient(), c.coefficient) << c.name;
        }
        if (!std::isnan(c.p)) {
            EXPECT_EQ(r.P(), c.p) << c.name;
        }
    }
    EXPECT_EQ(circLin(cases[3].theta, cases[3].x).TotalN(), 4);
}

TEST(CircLinCorrelation, LinearSubgroupIsNotTested)
{
    // The circular sample is group "X" (rows 1-7, Zar's data); the linear column has values in
    // every row, including the "Y" rows 8-9. Only the circular sample's rows pair.
    std::vector<double> theta = ref("zar_D21_theta.txt");
    std::vector<double> x = ref("zar_D21_distance_km.txt");
    theta.insert(theta.end(), {10, 200});
    x.insert(x.end(), {500, 1});
    std::vector<bool> inX(9, true);
    inX[7] = inX[8] = false;
    TRowValues c = TRowValues::FromColumn(theta, inX);
    TRowValues l = TRowValues::FromColumn(x);
    TStatsList samples;
    samples.Add(sampleOf(c, "Theta", false, "X"));
    TCircLinCorrTestResult r(std::move(samples), false, c, l, "Distance");
    EXPECT_EQ(r.TotalN(), 7);
    EXPECT_NEAR(r.Coefficient(), 0.985356700043972, 1e-12);
}

}  // namespace
