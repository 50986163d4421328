// p-values of the table-based tests: the limiting distributions against the published
// upper-tail points the critical-value tables are built from, the Monte Carlo, bootstrap and
// exact methods against those tables, the uniformity of p under the null hypothesis, and the
// replicate runner's repeatability and abort.

#include <gtest/gtest.h>

#include "common/TestEnvironment.h"
#include "stats/GoodnessOfFit.h"
#include "stats/MultisampleKernels.h"
#include "stats/PValueMethods.h"
#include "stats/RaoSpacingTable.h"
#include "stats/TAziBasicStats.h"
#include "stats/TMonteCarlo.h"
#include "stats/TRandomStream.h"
#include "stats/TVonMisesSampler.h"
#include "stats/TVonMisesSeries.h"
#include "stats/WatsonU2GoodnessTable.h"
#include "stats/WatsonU2TwoSampleTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Monte Carlo p of N replicates lies within this many standard errors of the true p.
constexpr double kStandardErrors = 4;

double McTolerance(double p, std::int64_t replicates)
{
    return kStandardErrors * std::sqrt(p * (1 - p) / static_cast<double>(replicates));
}

std::vector<double> UniformSample(TRandomStream& stream, int n)
{
    std::vector<double> a(static_cast<std::size_t>(n));
    for (double& x : a)
        x = 360 * stream.Uniform();
    std::sort(a.begin(), a.end());
    return a;
}

// Kolmogorov-Smirnov distance of the p-values from the uniform distribution, over the p-values
// up to upTo (the whole range by default). Over part of the range the distance can only be
// smaller, so the whole range's critical value keeps its level.
double KsDistance(std::vector<double> p, double upTo = 1)
{
    std::sort(p.begin(), p.end());
    const double m = static_cast<double>(p.size());
    double d = 0;
    for (std::size_t i = 0; i < p.size() && p[i] <= upTo; ++i) {
        d = std::max(d, static_cast<double>(i + 1) / m - p[i]);
        d = std::max(d, p[i] - static_cast<double>(i) / m);
    }
    return d;
}

// The 1 % critical value of the Kolmogorov-Smirnov distance for m values.
double KsCritical(std::size_t m)
{
    return 1.63 / std::sqrt(static_cast<double>(m));
}

// ---- limiting distributions against the published percentage points ----

struct TailPoint {
    double statistic;
    double level;
};

TEST(LimitingDistributionTest, WatsonU2MatchesTheUniformTable)
{
    // Row 0 of the one-sample table: the points of the limiting distribution of U² (with
    // Stephens' modification), given to 3 decimals.
    using WatsonU2GoodnessTable::kTable;
    const double levels[8] = {0.5, 0.25, 0.15, 0.10, 0.05, 0.025, 0.01, 0.005};
    for (int c = 0; c < 8; ++c) {
        const double u = kTable[0][c + 1];
        // Half a unit of the third decimal moves p by at most this much.
        const double slack = WatsonU2UpperTail(u - 0.0005) - WatsonU2UpperTail(u + 0.0005);
        EXPECT_NEAR(WatsonU2UpperTail(u), levels[c], slack / 2 + 1e-4) << "U² = " << u;
    }
}

TEST(LimitingDistributionTest, WatsonU2MatchesTheTwoSampleLimitingRow)
{
    using WatsonU2TwoSampleTable::kLevels;
    using WatsonU2TwoSampleTable::kValues;
    const auto& row = kValues[WatsonU2TwoSampleTable::kRows - 1];
    // The printed median of the limiting row (0.0710) sits 0.0016 above the distribution's
    // (0.0694, as in the one-sample table), hence the wider tolerance at level 0.5.
    for (int c = 0; c < 9; ++c) {
        const double tolerance = c == 0 ? 0.02 : 0.02 * kLevels[c] + 1e-4;
        EXPECT_NEAR(WatsonU2UpperTail(row[c + 2]), kLevels[c], tolerance) << "U² = " << row[c + 2];
    }
}

TEST(LimitingDistributionTest, KuiperMatchesTheTable)
{
    // Stephens' points of the modified V, the thresholds of the p ranges.
    const TailPoint points[] = {
        {1.537, 0.15}, {1.620, 0.10}, {1.747, 0.05}, {1.862, 0.025}, {2.001, 0.01}};
    for (const TailPoint& point : points)
        EXPECT_NEAR(KuiperUpperTail(point.statistic), point.level, 0.01 * point.level)
            << "V = " << point.statistic;
}

TEST(LimitingDistributionTest, SeriesFormsMeetWhereTheySwitch)
{
    // Each distribution uses a second (theta) series below a switch point; the two forms of
    // one function must agree there, and the tails must be monotone and within [0, 1].
    EXPECT_NEAR(WatsonU2UpperTail(0.1 - 1e-12), WatsonU2UpperTail(0.1), 1e-9);
    EXPECT_NEAR(KuiperUpperTail(1 - 1e-12), KuiperUpperTail(1), 1e-9);
    double lastU2 = 1.0;
    double lastV = 1.0;
    for (int k = 1; k <= 400; ++k) {
        const double u2 = WatsonU2UpperTail(k * 0.002);
        const double v = KuiperUpperTail(k * 0.01);
        EXPECT_LE(u2, lastU2 + 1e-15);
        EXPECT_LE(v, lastV + 1e-15);
        lastU2 = u2;
        lastV = v;
    }
    EXPECT_EQ(WatsonU2UpperTail(0), 1);
    EXPECT_EQ(KuiperUpperTail(-1), 1);
    EXPECT_NEAR(WatsonU2UpperTail(0.01), 1, 1e-4);
    EXPECT_LT(WatsonU2UpperTail(0.8), 1e-6);
    EXPECT_LT(KuiperUpperTail(5), 1e-15);
}

TEST(LimitingDistributionTest, RaoNormalFormMatchesTheLargestTableRow)
{
    // n = 1000, the table's last row; the normal form serves the samples beyond it.
    const auto& row = RaoSpacingTable::kTable[RaoSpacingTable::kRows - 1];
    ASSERT_EQ(row[0], 1000);
    const double levels[7] = {0.01, 0.05, 0.10, 0.50, 0.90, 0.95, 0.99};
    for (int c = 0; c < 7; ++c)
        EXPECT_NEAR(RaoSpacingNormalUpperTail(1000, row[c + 1]), levels[c], 0.004)
            << "U = " << row[c + 1];
}

// ---- Monte Carlo and exact methods against the finite-sample tables ----

TEST(RaoPValueTest, CriticalValuesGiveTheirLevelsAcrossSampleSizes)
{
    using RaoSpacingTable::kTable;
    const double levels[7] = {0.01, 0.05, 0.10, 0.50, 0.90, 0.95, 0.99};
    for (int rowIndex = 0; rowIndex < RaoSpacingTable::kRows; ++rowIndex) {
        const auto& row = kTable[rowIndex];
        const int n = static_cast<int>(row[0]);
        if (n != 4 && n != 5 && n != 8 && n != 15 && n != 30 && n != 100 && n != 500)
            continue;
        for (int c = 0; c < 7; ++c) {
            // The large rows at three levels only, to keep the run short.
            if (n >= 100 && c != 1 && c != 3 && c != 5)
                continue;
            const TPValue p = RaoSpacingPValue(n, row[c + 1]);
            ASSERT_EQ(p.method, TPValue::Method::MonteCarlo);
            EXPECT_EQ(p.replicates, 9999);
            EXPECT_NEAR(p.value, levels[c], McTolerance(levels[c], 9999) + 0.002)
                << "n = " << n << ", U = " << row[c + 1];
        }
    }
    // Beyond the Monte Carlo range the normal form answers.
    EXPECT_EQ(RaoSpacingPValue(kRaoMonteCarloMaxN + 1, 137).method, TPValue::Method::Asymptotic);
    EXPECT_FALSE(RaoSpacingPValue(3, 100).Computed());
}

TEST(VonMisesBootstrapTest, CriticalValuesOfTheFittedTableGiveTheirLevels)
{
    // The von Mises rows of the U² table are the limiting points with mean and κ estimated;
    // a bootstrap of 200 angles at the row's κ must give p near the row's level.
    using WatsonU2GoodnessTable::kTable;
    const double levels[8] = {0.5, 0.25, 0.15, 0.10, 0.05, 0.025, 0.01, 0.005};
    for (const int rowIndex : {3, 5, 6}) {  // κ = 1, 2, 4
        for (const int c : {0, 3, 4, 6}) {  // levels 0.5, 0.10, 0.05, 0.01
            const double u2 = kTable[rowIndex][c + 1];
            const TVonMisesBootstrap boot =
                VonMisesBootstrapPValues(200, 1.0, kTable[rowIndex][0], u2, 0, true, false);
            ASSERT_EQ(boot.u2.method, TPValue::Method::Bootstrap);
            EXPECT_FALSE(boot.v.Computed());
            // Finite n and the table's 3 decimals: 15 % of the level besides the Monte Carlo
            // error.
            EXPECT_NEAR(boot.u2.value, levels[c],
                        McTolerance(levels[c], boot.u2.replicates) + 0.15 * levels[c])
                << "κ = " << kTable[rowIndex][0] << ", U² = " << u2;
        }
    }
}

TEST(VonMisesBootstrapTest, LargeSamplesUseFewerReplicates)
{
    EXPECT_EQ(BootstrapReplicates(100, 9999), 9999);
    const std::int64_t atThousand = BootstrapReplicates(1000, 9999);
    EXPECT_LT(atThousand, 9999);
    EXPECT_GE(atThousand, 199);
    EXPECT_EQ(BootstrapReplicates(1000000, 9999), 199);
    EXPECT_EQ(BootstrapReplicates(1000000, 99), 99);

    TPValueSettings settings;
    settings.replicates = 9999;
    const TVonMisesBootstrap boot =
        VonMisesBootstrapPValues(1000, 0.5, 2.0, 0.05, 1.0, true, true, settings);
    EXPECT_EQ(boot.u2.replicates, atThousand);
    EXPECT_TRUE(boot.u2.reduced);
    EXPECT_TRUE(boot.v.reduced);
    EXPECT_NE(boot.u2.MethodText().find("fewer"), std::string::npos) << boot.u2.MethodText();
}

struct TwoSampleSizes {
    int n1;
    int n2;
};

std::vector<double> Consecutive(int from, int count)
{
    std::vector<double> a;
    for (int k = 0; k < count; ++k)
        a.push_back(from + k);
    return a;
}

// The rows of the published two-sample table kept in tests/data/tables: sizes, then the
// critical values for the levels of kLevels.
std::vector<std::vector<double>> PublishedTwoSampleRows()
{
    std::ifstream in(TestEnvironment::dataPath("tables/watson_u2_two_sample.tsv").toStdString());
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        std::string field;
        while (fields >> field)
            row.push_back(field == "Inf" ? HUGE_VAL : std::stod(field));
        if (row.size() == 11)
            rows.push_back(row);
    }
    return rows;
}

TEST(TwoSampleU2PValueTest, ExactDistributionReproducesTheTable)
{
    // Rows 1–125 are exact critical values: the smallest value whose upper tail is at most the
    // level. At the critical value (less half a unit of its 4th decimal, so that rounding
    // does not skip the attained value) p is at most the level, and at the next value the
    // statistic attains below it p exceeds the level.
    using WatsonU2TwoSampleTable::kLevels;
    const std::vector<std::vector<double>> table = PublishedTwoSampleRows();
    ASSERT_EQ(table.size(), 138u);
    const TwoSampleSizes sizes[] = {{5, 5}, {5, 9}, {6, 8}, {7, 7}, {8, 8}, {9, 10}};
    for (const TwoSampleSizes& s : sizes) {
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const auto& r) { return r[0] == s.n1 && r[1] == s.n2; });
        ASSERT_NE(row, table.end());
        const std::vector<double> a = Consecutive(0, s.n1);
        const std::vector<double> b = Consecutive(s.n1, s.n2);
        for (int c = 0; c < 9; ++c) {
            const double crit = (*row)[static_cast<std::size_t>(c) + 2];
            if (crit >= 1)
                continue;  // the level cannot be reached at these sizes
            const TPValue at = WatsonU2TwoSampleExactPValue(a, b, crit - 5e-5);
            EXPECT_LE(at.value, kLevels[c] + 1e-12) << s.n1 << "," << s.n2 << " U² = " << crit;
            double below = at.value;
            for (double u = crit - 2.5e-4; below == at.value && u > 0; u -= 2e-4)
                below = WatsonU2TwoSampleExactPValue(a, b, u).value;
            EXPECT_GT(below, kLevels[c]) << s.n1 << "," << s.n2 << " U² = " << crit;
        }
    }
}

TEST(TwoSampleU2PValueTest, MethodFollowsTheSampleSizes)
{
    TRandomStream stream(7, 0);
    struct Case {
        int n1;
        int n2;
        TPValue::Method method;
    };
    const Case cases[] = {
        {5, 5, TPValue::Method::Exact},        {10, 10, TPValue::Method::Exact},
        {12, 14, TPValue::Method::MonteCarlo}, {20, 400, TPValue::Method::MonteCarlo},
        {40, 40, TPValue::Method::Asymptotic}, {10, 6000, TPValue::Method::Asymptotic},
    };
    for (const Case& c : cases) {
        const std::vector<double> a = UniformSample(stream, c.n1);
        const std::vector<double> b = UniformSample(stream, c.n2);
        TPValueSettings settings;
        settings.replicates = 199;
        const TPValue p = WatsonU2TwoSamplePValue(a, b, WatsonU2TwoSampleStatistic(a, b), settings);
        EXPECT_EQ(p.method, c.method) << c.n1 << "," << c.n2;
        EXPECT_GT(p.value, 0);
        EXPECT_LE(p.value, 1);
    }
    EXPECT_FALSE(WatsonU2TwoSamplePValue({}, std::vector<double>{1, 2}, 0.1).Computed());
}

TEST(TwoSampleU2PValueTest, LargeEqualSizesGiveTheTableLevels)
{
    // Rows 126–137: equal sizes 14 to 100, published to 3 decimals.
    using WatsonU2TwoSampleTable::kLevels;
    using WatsonU2TwoSampleTable::kValues;
    TRandomStream stream(11, 0);
    for (const int rowNumber : {129, 134}) {  // 20 + 20 (Monte Carlo), 50 + 50 (limiting)
        const auto& row = kValues[rowNumber - 1];
        const int n = static_cast<int>(row[0]);
        const std::vector<double> a = UniformSample(stream, n);
        const std::vector<double> b = UniformSample(stream, n);
        for (const int c : {1, 3, 5}) {  // levels 0.2, 0.05, 0.01
            const TPValue p = WatsonU2TwoSamplePValue(a, b, row[c + 2]);
            EXPECT_NEAR(p.value, kLevels[c], McTolerance(kLevels[c], 9999) + 0.1 * kLevels[c])
                << "n = " << n << ", U² = " << row[c + 2] << ", " << p.MethodText();
        }
    }
}

TEST(TwoSampleU2PValueTest, ExactAndMonteCarloAgree)
{
    // Samples with ties within and across the samples, and without.
    const std::vector<double> tiedA = {10, 10, 20, 35, 35, 40, 90, 200, 210};
    const std::vector<double> tiedB = {10, 35, 50, 60, 60, 95, 180, 220, 300, 310};
    TRandomStream stream(3, 0);
    const std::vector<double> plainA = UniformSample(stream, 8);
    const std::vector<double> plainB = UniformSample(stream, 11);
    for (const auto& [a, b] : {std::pair{tiedA, tiedB}, std::pair{plainA, plainB}}) {
        const double u2 = WatsonU2TwoSampleStatistic(a, b);
        const TPValue exact = WatsonU2TwoSampleExactPValue(a, b, u2);
        const TPValue mc = WatsonU2TwoSampleMonteCarloPValue(a, b, u2);
        ASSERT_EQ(exact.method, TPValue::Method::Exact);
        ASSERT_EQ(mc.method, TPValue::Method::MonteCarlo);
        EXPECT_NEAR(mc.value, exact.value, McTolerance(exact.value, 9999) + 1e-4) << "U² = " << u2;
        // Two sizes small enough to enumerate take the exact distribution.
        EXPECT_EQ(WatsonU2TwoSamplePValue(a, b, u2).value, exact.value);
    }
}

// ---- uniformity of p under the null hypothesis ----

TEST(NullDistributionTest, OneSampleUniformPValuesAreUniformInTheUpperTail)
{
    // Stephens' modifications fit the upper tail of U² and V (p up to 0.25) to the limiting
    // distributions; large p-values are only approximate (at n = 10 P(p <= 0.5) is 0.47).
    TAziStatsOptions options;
    options.WatsonsU2 = options.Kuipers = true;
    options.PValues = true;
    for (const int n : {10, 40}) {
        TRandomStream stream(1000 + n, 0);
        std::vector<double> watson;
        std::vector<double> kuiper;
        for (int k = 0; k < 2000; ++k) {
            const TAziBasicStats s(UniformSample(stream, n), false, 0, options, 0, 0, "x");
            ASSERT_EQ(s.WatsonU2PValue().method, TPValue::Method::Asymptotic);
            watson.push_back(s.WatsonU2PValue().value);
            kuiper.push_back(s.KuiperPValue().value);
        }
        EXPECT_LT(KsDistance(watson, 0.25), KsCritical(watson.size())) << "U², n = " << n;
        EXPECT_LT(KsDistance(kuiper, 0.25), KsCritical(kuiper.size())) << "V, n = " << n;
    }
}

TEST(NullDistributionTest, RaoMonteCarloPValuesAreUniform)
{
    TPValueSettings settings;
    settings.replicates = 999;
    for (const int n : {6, 50}) {
        TRandomStream stream(2000 + n, 0);
        std::vector<double> p;
        for (int k = 0; k < 400; ++k) {
            const std::vector<double> a = UniformSample(stream, n);
            p.push_back(RaoSpacingPValue(n, RaoSpacingStatistic(a), settings).value);
        }
        EXPECT_LT(KsDistance(p), KsCritical(p.size())) << "n = " << n;
    }
    // The normal form for large samples.
    TRandomStream stream(99, 0);
    std::vector<double> p;
    for (int k = 0; k < 400; ++k) {
        const std::vector<double> a = UniformSample(stream, 2000);
        p.push_back(RaoSpacingNormalUpperTail(2000, RaoSpacingStatistic(a)));
    }
    EXPECT_LT(KsDistance(p), KsCritical(p.size())) << "n = 2000";
}

TEST(NullDistributionTest, VonMisesBootstrapPValuesAreUniform)
{
    TPValueSettings settings;
    settings.replicates = 199;
    TAziStatsOptions options;
    options.WatsonsU2 = options.Kuipers = true;
    TRandomStream stream(4242, 0);
    std::vector<double> watson;
    std::vector<double> kuiper;
    constexpr int n = 30;
    for (int k = 0; k < 300; ++k) {
        std::vector<double> a(n);
        for (double& x : a)
            x = std::fmod(200 + stream.VonMises(2.0) * 180 / std::numbers::pi + 360, 360);
        const TAziBasicStats s(a, false, 0, options, TAziBasicStats::kVonMises, 0, "x");
        const double mu = s.MeanAngle() * std::numbers::pi / 180;
        const TVonMisesBootstrap boot = VonMisesBootstrapPValues(
            n, mu, s.Concentration(), s.WatsonU2(), s.KuiperV(), true, true, settings);
        watson.push_back(boot.u2.value);
        kuiper.push_back(boot.v.value);
    }
    EXPECT_LT(KsDistance(watson), KsCritical(watson.size()));
    EXPECT_LT(KsDistance(kuiper), KsCritical(kuiper.size()));
}

TEST(NullDistributionTest, TwoSampleRejectionRatesStayAtTheirLevels)
{
    // Exact and Monte Carlo p of a discrete statistic: P(p <= α) may not exceed α.
    TPValueSettings settings;
    settings.replicates = 199;
    for (const TwoSampleSizes sizes : {TwoSampleSizes{6, 7}, TwoSampleSizes{15, 20}}) {
        TRandomStream stream(500 + sizes.n1, 0);
        std::vector<double> p;
        for (int k = 0; k < 800; ++k) {
            const std::vector<double> a = UniformSample(stream, sizes.n1);
            const std::vector<double> b = UniformSample(stream, sizes.n2);
            p.push_back(
                WatsonU2TwoSamplePValue(a, b, WatsonU2TwoSampleStatistic(a, b), settings).value);
        }
        for (const double alpha : {0.05, 0.10, 0.25}) {
            const double rate = static_cast<double>(std::count_if(
                                    p.begin(), p.end(), [alpha](double x) { return x <= alpha; })) /
                                static_cast<double>(p.size());
            EXPECT_LE(rate, alpha + McTolerance(alpha, 800)) << sizes.n1 << "," << sizes.n2;
            EXPECT_GE(rate, alpha / 2) << sizes.n1 << "," << sizes.n2;
        }
    }
}

// ---- the replicate runner ----

TEST(MonteCarloTest, CountsDoNotDependOnTheThreads)
{
    auto makeWorker = [] {
        return [](TRandomStream& s) -> unsigned {
            return (s.Uniform() < 0.3 ? 1u : 0u) | (s.Uniform() < 0.7 ? 2u : 0u);
        };
    };
    const TMonteCarlo::Counts one = TMonteCarlo(5, 1).Count(5000, makeWorker, {});
    EXPECT_EQ(TMonteCarlo(5, 2).Count(5000, makeWorker, {}), one);
    EXPECT_EQ(TMonteCarlo(5, 3).Count(5000, makeWorker, {}), one);
    EXPECT_NE(TMonteCarlo(6, 2).Count(5000, makeWorker, {}), one);
    EXPECT_NEAR(static_cast<double>(one[0]) / 5000, 0.3, 0.03);
    EXPECT_NEAR(static_cast<double>(one[1]) / 5000, 0.7, 0.03);
}

TEST(MonteCarloTest, PValueIsNeverZero)
{
    const TPValue p = TPValue::FromReplicates(TPValue::Method::MonteCarlo, 0, 9999);
    EXPECT_DOUBLE_EQ(p.value, 1.0 / 10000);
    EXPECT_NEAR(p.stdError, std::sqrt(1e-4 * (1 - 1e-4) / 9999), 1e-12);
    EXPECT_EQ(TPValue::FromReplicates(TPValue::Method::Bootstrap, 9999, 9999).value, 1.0);
    EXPECT_EQ(p.MethodName(), "Monte Carlo");
    EXPECT_EQ(p.MethodText(), "Monte Carlo, 9999 replicates, SE 0.0001");
    TPValue asymptotic;
    asymptotic.method = TPValue::Method::Asymptotic;
    EXPECT_EQ(asymptotic.MethodText(), "asymptotic");
    EXPECT_EQ(TPValue{}.MethodName(), "");
}

TEST(MonteCarloTest, AbortAndErrorsEndTheRun)
{
    auto slow = [] {
        return [](TRandomStream& s) -> unsigned {
            volatile double x = 0;
            for (int k = 0; k < 20000; ++k)
                x = x + s.Uniform();
            return 0;
        };
    };
    // The hook is called at once, on the calling thread; throwing there stops every thread.
    int calls = 0;
    struct Aborted {};
    auto abortNow = [&calls] {
        ++calls;
        throw Aborted{};
    };
    EXPECT_THROW(TMonteCarlo(1, 2).Count(1000000, slow, abortNow), Aborted);
    EXPECT_EQ(calls, 1);
    // A failing replicate on any thread ends the run with its error.
    auto failing = [] {
        return [](TRandomStream& s) -> unsigned {
            if (s.Uniform() < 0.01)
                throw std::runtime_error("replicate failed");
            return 0;
        };
    };
    EXPECT_THROW(TMonteCarlo(1, 2).Count(100000, failing, {}), std::runtime_error);
}

TEST(VonMisesSamplerTest, DrawsFollowTheDistribution)
{
    // Kolmogorov-Smirnov of the draws' distribution-function values, for a spread, a middling
    // and a very concentrated distribution, and for both random draw methods.
    for (const double kappa : {0.0, 0.5, 2.0, 50.0}) {
        const TVonMisesSampler sampler(kappa);
        const TVonMisesSeries series(kappa);
        TRandomStream stream(31, 0);
        std::vector<double> table;
        std::vector<double> rejection;
        for (int k = 0; k < 20000; ++k) {
            const double theta = sampler.Draw(stream);
            ASSERT_GE(theta, -std::numbers::pi);
            ASSERT_LE(theta, std::numbers::pi);
            table.push_back(0.5 + series.S(theta));
            rejection.push_back(0.5 + series.S(stream.VonMises(kappa)));
        }
        EXPECT_LT(KsDistance(table), KsCritical(table.size())) << "κ = " << kappa;
        EXPECT_LT(KsDistance(rejection), KsCritical(rejection.size())) << "κ = " << kappa;
    }
}

// ---- through the sample's statistics ----

TEST(BasicStatsPValueTest, PValuesOnlyWhenAskedAndWhereTheTestApplies)
{
    TRandomStream stream(77, 0);
    const std::vector<double> angles = UniformSample(stream, 60);
    TAziStatsOptions options;
    options.RaoSpace = options.WatsonsU2 = options.Kuipers = true;
    {
        const TAziBasicStats s(angles, false, 0, options, 0, 0, "x");
        EXPECT_FALSE(s.RaoPValue().Computed());
        EXPECT_FALSE(s.WatsonU2PValue().Computed());
        EXPECT_FALSE(s.KuiperPValue().Computed());
    }
    options.PValues = true;
    {
        const TAziBasicStats s(angles, false, 0, options, 0, 0, "x");
        EXPECT_EQ(s.RaoPValue().method, TPValue::Method::MonteCarlo);
        EXPECT_EQ(s.WatsonU2PValue().method, TPValue::Method::Asymptotic);
        EXPECT_EQ(s.KuiperPValue().method, TPValue::Method::Asymptotic);
        EXPECT_DOUBLE_EQ(s.WatsonU2PValue().value, WatsonU2UpperTail(s.WatsonU2()));
        EXPECT_DOUBLE_EQ(s.KuiperPValue().value, KuiperUpperTail(s.KuiperV()));
        EXPECT_DOUBLE_EQ(s.RaoPValue().value, RaoSpacingPValue(60, s.RaoU()).value);
    }
    {
        const TAziBasicStats s(angles, false, 0, options, TAziBasicStats::kVonMises, 0, "x");
        // A sample this spread out has a small κ; the bootstrap still applies.
        ASSERT_GT(s.Concentration(), 0);
        EXPECT_EQ(s.WatsonU2PValue().method, TPValue::Method::Bootstrap);
        EXPECT_EQ(s.KuiperPValue().method, TPValue::Method::Bootstrap);
        EXPECT_EQ(s.RaoPValue().method, TPValue::Method::MonteCarlo);
    }
    {
        // Grouped data: no test, so no p-value.
        const TAziBasicStats s(angles, false, 10, options, 0, 0, "x");
        EXPECT_FALSE(s.RaoPValue().Computed());
        EXPECT_FALSE(s.WatsonU2PValue().Computed());
        EXPECT_FALSE(s.KuiperPValue().Computed());
    }
    {
        // Below ten values Watson's test is not computed, Kuiper's is.
        const std::vector<double> few(angles.begin(), angles.begin() + 8);
        const TAziBasicStats s(few, false, 0, options, 0, 0, "x");
        EXPECT_FALSE(s.WatsonU2PValue().Computed());
        EXPECT_TRUE(s.KuiperPValue().Computed());
    }
}

TEST(BasicStatsPValueTest, ConcentratedSampleIsSignificantAgainstUniform)
{
    TRandomStream stream(8, 0);
    std::vector<double> a(100);
    for (double& x : a)
        x = std::fmod(90 + stream.VonMises(3.0) * 180 / std::numbers::pi + 360, 360);
    TAziStatsOptions options;
    options.RaoSpace = options.WatsonsU2 = options.Kuipers = options.PValues = true;
    const TAziBasicStats s(a, false, 0, options, 0, 0, "x");
    EXPECT_EQ(s.RaoPValue().value, 1.0 / 10000);  // no replicate reaches U: (0 + 1)/(N + 1)
    EXPECT_LT(s.WatsonU2PValue().value, 1e-6);
    EXPECT_LT(s.KuiperPValue().value, 1e-6);
    // The same sample fits its own von Mises distribution.
    const TAziBasicStats fitted(a, false, 0, options, TAziBasicStats::kVonMises, 0, "x");
    EXPECT_GT(fitted.WatsonU2PValue().value, 0.01);
    EXPECT_GT(fitted.KuiperPValue().value, 0.01);
}

}  // namespace
