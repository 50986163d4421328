// Single-sample statistics: published worked examples (the source of each
// value is quoted beside it), independent computations and the edge cases of
// the calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestEnvironment.h"
#include "stats/SpecialFunctions.h"
#include "stats/StatsErrors.h"
#include "stats/TAziBasicStats.h"

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

std::vector<double> Ref(const char* name)
{
    return TestEnvironment::readNumbers(QString("refdata/") + name);
}

TAziBasicStats Stats(std::vector<double> angles, bool axial = false, double width = 0,
                     int dist = TAziBasicStats::kUniform, double expectedMean = 0)
{
    return TAziBasicStats(std::move(angles), axial, width, TAziStatsOptions::All(), dist,
                          expectedMean, "x");
}

// d of the uncorrected κ estimate and its small-sample correction, written
// out from the textbook formulas (Fisher 1993, eqs. 4.40-4.41).
double KappaByFormula(int n, double r)
{
    double k = r < 0.53   ? 2 * r + r * r * r + 5 * std::pow(r, 5) / 6
               : r < 0.85 ? -0.4 + 1.39 * r + 0.43 / (1 - r)
                          : 1 / (r * r * r - 4 * r * r + 3 * r);
    if (n <= 15)
        k = k < 2 ? std::max(k - 2 / (n * k), 0.0) : std::pow(n - 1.0, 3) * k / (n * n * n + n);
    return k;
}

}  // namespace

// Published means and mean resultant lengths.
TEST(BasicStatsPublishedTest, MeanDirectionAndLength)
{
    struct Case {
        const char* file;
        bool axial;
        double width;
        int n;
        double mean, meanTol;
        double r, rTol;
        const char* source;
    };
    const Case cases[] = {
        {"zar_D1_trees.txt", false, 0, 8, 99, 0.5, 0.82522, 5e-6,
         "Zar (2010) Ex. 26.4: a = 99 deg, r = 0.82522"},
        {"zar_D3_axial.txt", true, 0, 15, 48, 0.5, 0.948, 5e-4,
         "Zar (2010) Ex. 26.7 (axial, angles doubled): a = 48 deg, r = 0.948"},
        {"zar_D2_grouped_midpoints.txt", false, 30, 105, 162, 0.5, 0.5570, 5e-5,
         "Zar (2010) Ex. 26.5: a = 162 deg, corrected r_c = 1.0115 x 0.55064 = 0.5570"},
        {"js_p23.txt", false, 0, 6, 0.8487044 * kDeg, 1e-4 * kDeg, 1 - 0.1635635, 1e-6,
         "Jammalamadaka & SenGupta (2001) p. 23 (R CircStats): mean 0.8487044 rad, "
         "circular variance 0.1635635"},
        {"astropy_vmml10.txt", false, 0, 10, 3.006514 * kDeg, 1e-5 * kDeg, 0.5913275, 1e-6,
         "R CircStats vm.ml in a published test suite: mu = 3.006514 rad"},
        {"astropy_rayleigh10.txt", false, 0, 10, 176.12, 0.01, 0.774055, 1e-6,
         "R CircStats r.test in a published test suite: rbar = 0.774055"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const TAziBasicStats s = Stats(Ref(c.file), c.axial, c.width);
        EXPECT_EQ(s.Count(), c.n);
        EXPECT_NEAR(static_cast<double>(s.MeanAngle()), c.mean, c.meanTol);
        EXPECT_NEAR(static_cast<double>(s.VectorLength()), c.r, c.rTol);
    }
}

TEST(BasicStatsPublishedTest, CircularVarianceAndDeviation)
{
    // Jammalamadaka & SenGupta p. 23 (R CircStats): circular variance 0.1635635.
    const TAziBasicStats js = Stats(Ref("js_p23.txt"));
    EXPECT_NEAR(static_cast<double>(js.CircVariance()), 0.1635635, 1e-6);
    // Zar (2010) Ex. 26.4: circular standard deviation s0 = 36 deg (to whole degrees).
    const TAziBasicStats zar = Stats(Ref("zar_D1_trees.txt"));
    EXPECT_NEAR(static_cast<double>(zar.CircStdDev()), 36, 0.5);
}

// R CircStats vm.ml (bias = FALSE) gives κ = 1.474132 for this sample: the
// estimate without the small-sample correction. Our κ applies the correction
// for n <= 15, so the sample's κ is checked against the corrected formula and
// the uncorrected estimator against the published value.
TEST(BasicStatsPublishedTest, ConcentrationOfVonMisesSample)
{
    const TAziBasicStats s = Stats(Ref("astropy_vmml10.txt"));
    const long double r = s.VectorLength();
    EXPECT_NEAR(static_cast<double>(TAziBasicStats::EstimateConcentration(100, r)), 1.474132, 1e-5);
    const double raw = 1.474132;
    EXPECT_NEAR(static_cast<double>(s.Concentration()), raw - 2 / (10 * raw), 1e-5);
}

TEST(BasicStatsPublishedTest, RayleighTest)
{
    // R CircStats r.test (published test suite): p = 0.0009917748 with the same
    // small-sample series; the data are given to 10 decimals.
    const TAziBasicStats a = Stats(Ref("astropy_rayleigh10.txt"));
    EXPECT_NEAR(static_cast<double>(a.RayleighP()), 0.0009917748, 1e-9);
    // Zar (2010) Ex. 27.1: z = 5.448 and 0.001 < P < 0.002.
    const TAziBasicStats z = Stats(Ref("zar_D1_trees.txt"));
    EXPECT_NEAR(z.RayleighZ(), 5.448, 5e-4);
    EXPECT_GT(z.RayleighP(), 0.001L);
    EXPECT_LT(z.RayleighP(), 0.002L);
}

// Zar (2010) Ex. 27.2-27.3: V test against 90 deg, u = 4.25 (Zar's V = R·cos is
// n times ours, u is the same) and P < 0.0005.
TEST(BasicStatsPublishedTest, VTest)
{
    const TAziBasicStats s = Stats(Ref("zar_D7_vtest.txt"), false, 0, 0, 90);
    EXPECT_NEAR(s.VTestU(), 4.25, 0.005);
    EXPECT_NEAR(s.VTestV() * 10, 9.498, 0.001);
    // The series correction (−1.14e−5) exceeds 1 − Φ(u) = 1.08e−5 here
    // (evaluated by hand from the formula); p is clamped at 0.
    EXPECT_EQ(s.VTestP(), 0.0);
}

// Zar (2010) Ex. 26.3/26.5 data: chi-squared over the 12 classes of 30 deg,
// computed here from the published frequency table with Boost's chi-squared
// distribution (11 degrees of freedom).
TEST(BasicStatsPublishedTest, ChiSquaredOfGroupedData)
{
    std::ifstream in(TestEnvironment::dataPath("refdata/zar_D2_grouped_freq.tsv").toStdString());
    std::string line;
    std::getline(in, line);
    std::vector<double> freq;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double lo, hi, mid, f;
        fields >> lo >> hi >> mid >> f;
        freq.push_back(f);
    }
    ASSERT_EQ(freq.size(), 12u);
    const double e = 105.0 / 12;
    double chi = 0;
    for (double o : freq)
        chi += (o - e) * (o - e) / e;
    const double p = boost::math::cdf(boost::math::complement(boost::math::chi_squared(11), chi));

    const TAziBasicStats s = Stats(Ref("zar_D2_grouped_midpoints.txt"), false, 30);
    EXPECT_NEAR(s.ChiSquare(), chi, 1e-12);
    EXPECT_NEAR(s.ChiSquareP(), p, 1e-12 + 1e-10 * p);
    ASSERT_EQ(s.ClassCounts().size(), 1u);
    for (std::size_t j = 0; j < 12; ++j)
        EXPECT_EQ(s.ClassCounts()[0][j], freq[j]) << j;
    // Grouped data: Rao, U² and Kuiper do not apply.
    EXPECT_EQ(s.RaoU(), -998);
    EXPECT_EQ(s.RaoP(), "-----");
    EXPECT_EQ(s.WatsonU2(), -998);
    EXPECT_EQ(s.WatsonU2P(), "-----");
    EXPECT_EQ(s.KuiperV(), -998);
    EXPECT_EQ(s.KuiperP(), "-----");
}

// Variance, deviation, standard error and intervals from r and κ by the
// formulas (radians converted to degrees, halved for axial data).
TEST(BasicStatsTest, DerivedStatisticsFollowFromRAndKappa)
{
    struct Case {
        const char* file;
        bool axial;
    };
    for (const Case& c : {Case{"zar_D1_trees.txt", false}, Case{"zar_D3_axial.txt", true},
                          Case{"fisher_B6_set2.txt", false}, Case{"fisher_B5_axial.txt", true},
                          Case{"mj_ex1_1.txt", false}, Case{"kanji96_pigeons.txt", false}}) {
        SCOPED_TRACE(c.file);
        const std::vector<double> data = Ref(c.file);
        const TAziBasicStats s = Stats(data, c.axial);
        // r from the data directly (doubled for axial data).
        double cs = 0, sn = 0;
        for (double x : data) {
            const double a = (c.axial ? 2 * x : x) / kDeg;
            cs += std::cos(a);
            sn += std::sin(a);
        }
        const int n = static_cast<int>(data.size());
        const double r = std::hypot(cs, sn) / n;
        const double h = c.axial ? 2 : 1;
        ASSERT_NEAR(static_cast<double>(s.VectorLength()), r, 1e-14);
        const double k = KappaByFormula(n, r);
        EXPECT_NEAR(static_cast<double>(s.Concentration()), k, 1e-12 * std::max(1.0, k));
        EXPECT_NEAR(static_cast<double>(s.CircVariance()), (1 - r) / h, 1e-14);
        EXPECT_NEAR(static_cast<double>(s.CircStdDev()), std::sqrt(-2 * std::log(r)) * kDeg / h,
                    1e-10);
        if (k > 0) {
            const double se = kDeg / std::sqrt(n * r * k) / h;
            EXPECT_NEAR(static_cast<double>(s.StdError()), se, 1e-10);
            EXPECT_NEAR(static_cast<double>(s.ConfInt95()), 1.9604 * se, 1e-9);
            EXPECT_NEAR(static_cast<double>(s.ConfInt99()), 2.5762 * se, 1e-9);
        }
    }
}

TEST(BasicStatsTest, ConcentrationEstimateBranches)
{
    struct Case {
        int n;
        double r;
    };
    // Every range of r, with and without the small-sample correction (both
    // of its branches), against the formulas.
    for (const Case& c :
         {Case{30, 0.1}, Case{30, 0.5299}, Case{30, 0.5301}, Case{30, 0.8499}, Case{30, 0.8501},
          Case{30, 0.99}, Case{5, 0.3}, Case{5, 0.9}, Case{15, 0.8}, Case{16, 0.8}}) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.r);
        const double k = KappaByFormula(c.n, c.r);
        EXPECT_NEAR(static_cast<double>(TAziBasicStats::EstimateConcentration(c.n, c.r)), k,
                    1e-12 * std::max(1.0, k));
    }
    // A small sample of low r is corrected down to 0, not below.
    EXPECT_EQ(TAziBasicStats::EstimateConcentration(3, 0.2), 0.0L);
    // r = 1 (to 1e-12) and κ above 10000 cannot be estimated.
    EXPECT_EQ(TAziBasicStats::EstimateConcentration(30, 1.0), -999.0L);
    EXPECT_EQ(TAziBasicStats::EstimateConcentration(30, 1.0 - 1e-13), -999.0L);
    EXPECT_EQ(TAziBasicStats::EstimateConcentration(30, 0.99999), -999.0L);
}

// An r above 1 only by rounding is r = 1 (κ not estimable); anything further
// outside [0, 1] is an error.
TEST(BasicStatsTest, IllegalVectorLength)
{
    const long double justAbove = 1.0L + 2 * DBL_EPSILON;
    EXPECT_EQ(TAziBasicStats::EstimateConcentration(5, justAbove), -999.0L);
    for (long double r : {1.0001L, 1.2L, -0.1L}) {
        try {
            TAziBasicStats::EstimateConcentration(5, r);
            ADD_FAILURE() << "no error for r = " << static_cast<double>(r);
        } catch (const EAziStatsError& e) {
            EXPECT_STREQ(e.what(), "Illegal R value in concentration");
        }
    }
    // Samples of one repeated angle: whatever the rounding of the sums, r is 1
    // and κ, variance and deviation are not estimable.
    for (double a : {0.0, 37.3, 99.9, 123.456, 271.1, 359.99}) {
        SCOPED_TRACE(a);
        std::vector<double> same(7, a);
        std::optional<TAziBasicStats> s;
        ASSERT_NO_THROW(s.emplace(same, false, 0, TAziStatsOptions::All(), 0, 0, "x"));
        EXPECT_EQ(s->Concentration(), -999.0L);
        EXPECT_EQ(s->CircVariance(), -999.0L);
        EXPECT_EQ(s->StdError(), -999.0L);
    }
}

TEST(BasicStatsTest, ConfidenceIntervalReliability)
{
    // The flag depends on κ and n only; samples of chosen r give the κ.
    struct Case {
        double r;
        int n;
    };
    for (const Case& c : {Case{0.15, 100}, Case{0.35, 100}, Case{0.35, 20}, Case{0.55, 20},
                          Case{0.55, 12}, Case{0.65, 12}, Case{0.65, 8}, Case{0.9, 8}}) {
        // A sample of n angles ±d around 0 has r = cos d.
        const double d = std::acos(c.r) * kDeg;
        std::vector<double> data;
        for (int i = 0; i < c.n; ++i)
            data.push_back(i % 2 ? d : 360 - d);
        if (c.n % 2)
            data.back() = 0;
        const TAziBasicStats s = Stats(data);
        const long double k = s.Concentration();
        const bool expected =
            k < 0.4L || (k < 1 && c.n < 25) || (k < 1.5L && c.n < 15) || (k < 2 && c.n < 10);
        EXPECT_EQ(s.ConfIntUnreliable(), expected) << c.r << " " << c.n;
    }
    EXPECT_TRUE(Stats({10}).ConfIntUnreliable());  // κ = −999
}

TEST(BasicStatsTest, EdgeSamples)
{
    // One value: r = 1, κ and its consequences not estimable, Rayleigh still runs.
    const TAziBasicStats one = Stats({42});
    EXPECT_EQ(one.Count(), 1);
    EXPECT_NEAR(static_cast<double>(one.VectorLength()), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(one.MeanAngle()), 42, 1e-12);
    EXPECT_EQ(one.Concentration(), -999.0L);
    EXPECT_EQ(one.CircStdDev(), -999.0L);
    EXPECT_EQ(one.StdError(), -999.0L);
    EXPECT_EQ(one.ConfInt95(), -999.0L);
    EXPECT_NEAR(one.RayleighZ(), 1.0, 1e-14);
    EXPECT_FALSE(one.IsDirty());

    // 15 and 195 deg: the unit vectors cancel exactly, r = 0, everything but n
    // stays −999 and the object stays dirty.
    const TAziBasicStats zero = Stats({15, 195});
    EXPECT_EQ(zero.Count(), 2);
    EXPECT_EQ(zero.VectorLength(), -999.0L);
    EXPECT_EQ(zero.MeanAngle(), -999.0L);
    EXPECT_EQ(zero.MedianAngle(), -999.0L);
    EXPECT_EQ(zero.RayleighP(), -999.0L);
    EXPECT_EQ(zero.RaoP(), "*****");
    EXPECT_TRUE(zero.IsDirty());

    const TAziBasicStats empty = Stats({});
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.MeanAngle(), -999.0L);
    EXPECT_TRUE(empty.IsDirty());

    // Axial 10 and 190 double to 20 and 20: r = 1, mean 10.
    const TAziBasicStats axial = Stats({190, 10}, true);
    EXPECT_NEAR(static_cast<double>(axial.VectorLength()), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(axial.MeanAngle()), 10, 1e-12);
    EXPECT_EQ(axial.SortedAngle(1), 20);
    EXPECT_EQ(axial.SortedAngle(2), 20);
    EXPECT_EQ(axial.WorkAngles(), (std::vector<double>{10, 190}));

    try {
        Stats({10, 360.5});
        ADD_FAILURE() << "no error";
    } catch (const EAziStatsError& e) {
        EXPECT_STREQ(e.what(), "Invalid angle encountered (360.5)");
    }
    EXPECT_NO_THROW(Stats({10, 360}));
}

TEST(BasicStatsTest, GroupingCorrection)
{
    const std::vector<double> data = {10, 40, 40, 70, 100, 130};
    const TAziBasicStats plain = Stats(data);
    // Width 10: no correction.
    EXPECT_EQ(Stats(data, false, 10).VectorLength(), plain.VectorLength());
    // Width 30: r·(π/12)/sin(π/12), the factor 1.0115 of Zar (2010) Ex. 26.5.
    const long double factor =
        (std::numbers::pi_v<long double> / 12) / std::sin(std::numbers::pi_v<long double> / 12);
    EXPECT_NEAR(static_cast<double>(factor), 1.0115, 5e-5);
    EXPECT_NEAR(static_cast<double>(Stats(data, false, 30).VectorLength()),
                static_cast<double>(plain.VectorLength() * factor), 1e-15);
    // Capped at 1.
    EXPECT_EQ(Stats({45, 45, 45}, false, 30).VectorLength(), 1.0L);
    EXPECT_EQ(Stats({45, 45, 45, 75}, false, 90).VectorLength(), 1.0L);
}

TEST(BasicStatsTest, ChiSquaredRequirements)
{
    // Width 10: 36 classes, n/k >= 2 needs 72 values.
    std::vector<double> data;
    for (int i = 0; i < 71; ++i)
        data.push_back((i * 37) % 355 + 2.0);
    EXPECT_EQ(Stats(data, false, 10).ChiSquare(), -999);
    data.push_back(185);
    const TAziBasicStats s = Stats(data, false, 10);
    EXPECT_GE(s.ChiSquare(), 0);
    EXPECT_GT(s.ChiSquareP(), 0);
    // Ungrouped data: −999 (not −998).
    EXPECT_EQ(Stats(data).ChiSquare(), -999);
    EXPECT_EQ(Stats(data).ChiSquareP(), -999);
    // Perfectly even counts: χ² = 0 and p = 1.
    std::vector<double> even;
    for (int i = 0; i < 24; ++i)
        even.push_back(15 + 30 * (i % 12));
    const TAziBasicStats e = Stats(even, false, 30);
    EXPECT_EQ(e.ChiSquare(), 0);
    EXPECT_EQ(e.ChiSquareP(), 1);
    // Axial: k = round(180/w) classes over the folded values.
    std::vector<double> axial;
    for (int i = 0; i < 12; ++i)
        axial.push_back(15 + 30 * (i % 6) + (i % 2 ? 180 : 0));
    const TAziBasicStats a = Stats(axial, true, 30);
    EXPECT_EQ(a.ClassCount(), 6);
    EXPECT_EQ(a.ChiSquare(), 0);
}

TEST(BasicStatsTest, WithoutOptionsOnlyBasicsAreComputed)
{
    const std::vector<double> data = Ref("zar_D1_trees.txt");
    const TAziBasicStats s(data, false, 0, std::nullopt, 0, 0, "Trees");
    EXPECT_NE(s.Concentration(), -999.0L);
    EXPECT_NE(s.ConfInt95(), -999.0L);
    EXPECT_EQ(s.MedianAngle(), -999.0L);
    EXPECT_EQ(s.RayleighP(), -999.0L);
    EXPECT_EQ(s.RaoP(), "*****");
    EXPECT_EQ(s.KuiperP(), "*****");
    const TAziBasicStats forced(data, false, 0, std::nullopt, 0, 0, "Trees", "", 1, true);
    EXPECT_NE(forced.MedianAngle(), -999.0L);
    EXPECT_EQ(forced.RayleighP(), -999.0L);

    TAziStatsOptions only;
    only.Kuipers = true;
    const TAziBasicStats k(data, false, 0, only, 0, 0, "Trees");
    EXPECT_NE(k.KuiperV(), -999);
    EXPECT_EQ(k.RayleighZ(), -999);
    EXPECT_EQ(k.VTestP(), -999);
}

TEST(BasicStatsTest, LabelsAndNames)
{
    const TAziBasicStats s({1, 2, 3}, false, 0, std::nullopt, 1, 0, "Dir", "AZIMissing", 3);
    EXPECT_EQ(s.GroupLabel(), "No group");
    EXPECT_TRUE(s.HasGroup());
    EXPECT_EQ(s.VarLabel(), "Dir");
    EXPECT_EQ(s.VarType(), 3);
    EXPECT_EQ(s.TestDistName(), "von Mises");
    EXPECT_EQ(Stats({1, 2}).TestDistName(), "Uniform");
    EXPECT_FALSE(Stats({1, 2}).HasGroup());
}

TEST(RayleighTest, LargeSamplesUseTheExponential)
{
    // n >= 50: p = e^−Z exactly.
    std::vector<double> data;
    for (int i = 0; i < 50; ++i)
        data.push_back(i * 3.0);
    const TAziBasicStats s = Stats(data);
    EXPECT_NEAR(static_cast<double>(s.RayleighP()), std::exp(-s.RayleighZ()), 1e-15);
}

TEST(VTestTest, ProbabilityIsClampedToOne)
{
    // Six angles opposite the expected mean: u = −√12; the series correction
    // would give p = 1.0000298 (evaluated by hand from the formula).
    const TAziBasicStats s = Stats({270, 270, 270, 270, 270, 270}, false, 0, 0, 90);
    EXPECT_NEAR(s.VTestU(), -std::sqrt(12.0), 1e-12);
    EXPECT_EQ(s.VTestP(), 1.0);
}

TEST(RaoTest, StatisticOfSpacings)
{
    // n − 1 spacings of δ and one large gap: U = (n − 1)(360/n − δ).
    const int n = 20;
    const double delta = 5;
    std::vector<double> data;
    for (int i = 0; i < n; ++i)
        data.push_back(100 + i * delta);
    const TAziBasicStats s = Stats(data);
    EXPECT_NEAR(s.RaoU(), (n - 1) * (360.0 / n - delta), 1e-10);
    // Evenly spread values: U = 0.
    std::vector<double> even;
    for (int i = 0; i < 12; ++i)
        even.push_back(i * 30.0);
    EXPECT_NEAR(Stats(even).RaoU(), 0, 1e-12);
    EXPECT_EQ(Stats(even).RaoP(), "> 0.99");
    // Fewer than four values.
    EXPECT_EQ(Stats({1, 2, 3}).RaoU(), -999);
    EXPECT_EQ(Stats({1, 2, 3}).RaoP(), "*****");
}

// Table lookup: the critical values quoted from the table rows for n = 4, 45,
// 50, 60 and 1000; between rows linear in 1/n.
TEST(RaoTest, CriticalValueLookup)
{
    struct Case {
        int n;
        double u;
        const char* expected;
    };
    const double f55 = (1.0 / 50 - 1.0 / 55) / (1.0 / 50 - 1.0 / 60);  // 0.5454...
    const double c05at55 = 151.70 + f55 * (150.12 - 151.70);
    const double c10at55 = 147.05 + f55 * (145.88 - 147.05);
    const Case cases[] = {
        {4, 221.14, "< 0.01"},            // row n = 4, at the 0.01 value
        {4, 221.13, "< 0.05"},            //
        {4, 27.86, "0.99 > p > 0.95"},    //
        {4, 27.85, "> 0.99"},             //
        {45, 152.68, "< 0.05"},           // row n = 45 without interpolation
        {45, 152.67, "0.10 > p > 0.05"},  //
        {45, 130.76, "0.50 > p > 0.10"},  //
        {45, 114.38, "0.90 > p > 0.50"},  //
        {45, 109.87, "0.95 > p > 0.90"},  //
        {55, c05at55 + 1e-9, "< 0.05"},   // interpolated between n = 50 and 60
        {55, c05at55 - 1e-9, "0.10 > p > 0.05"},
        {55, c10at55 - 1e-9, "0.50 > p > 0.10"},
        {1000, 136.94, "< 0.05"},           // last row
        {1001, 136.94, "< 0.05"},           // beyond: last row, no extrapolation
        {1001, 136.93, "0.10 > p > 0.05"},  //
        {5000, 125.97, "0.99 > p > 0.95"},
    };
    EXPECT_NEAR(f55, 0.5454545, 1e-7);
    for (const Case& c : cases)
        EXPECT_EQ(TAziBasicStats::RaoPRange(c.n, c.u), c.expected) << c.n << " " << c.u;
}

TEST(WatsonU2Test, CriticalValueLookup)
{
    struct Case {
        int dist;
        double kappa;
        double u2;
        const char* expected;
    };
    const double f3 = (1.0 / 2 - 1.0 / 3) / (1.0 / 2 - 1.0 / 4);  // 2/3
    const double c05k3 = 0.101 + f3 * (0.113 - 0.101);
    const Case cases[] = {
        {0, 0, 0.068, "> 0.5"},
        {0, 0, 0.069, "0.5 > p > 0.25"},
        {0, 0, 0.187, "< 0.05"},
        {0, 0, 0.186, "0.1 > p > 0.05"},
        {0, 0, 0.304, "< 0.005"},
        {0, 0, 5.0, "< 0.005"},
        {1, 2.0, 0.101, "< 0.05"},  // κ = 2: its own row
        {1, 2.0, 0.100, "0.1 > p > 0.05"},
        {1, 3.0, c05k3 + 1e-9, "< 0.05"},  // κ = 3: between rows 2 and 4, f = 2/3
        {1, 3.0, c05k3 - 1e-9, "0.1 > p > 0.05"},
        {1, 0.25, 0.0355, "0.5 > p > 0.25"},  // between κ = 0 (1e−15) and 0.5
        {1, 1e6, 0.117, "< 0.05"},            // between κ = 4 and infinity
        {1, 1e6, 0.116, "0.1 > p > 0.05"},
    };
    EXPECT_NEAR(f3, 2.0 / 3, 1e-15);
    for (const Case& c : cases)
        EXPECT_EQ(TAziBasicStats::WatsonU2PRange(c.dist, c.kappa, c.u2), c.expected)
            << c.dist << " " << c.kappa << " " << c.u2;
}

// Evenly spread values θᵢ = (i − ½)·360/n match the uniform distribution as
// closely as n values can: uᵢ = (2i − 1)/(2n), so U² = 1/(12n) before the
// small-sample modification, and D⁺ = D⁻ = 1/(2n).
TEST(WatsonU2Test, UniformStatisticOfEvenSample)
{
    const int n = 24;
    std::vector<double> data;
    for (int i = 1; i <= n; ++i)
        data.push_back((i - 0.5) * 360 / n);
    const TAziBasicStats s = Stats(data);
    const double raw = 1.0 / (12 * n);
    EXPECT_NEAR(s.WatsonU2(), (raw - 0.1 / n + 0.1 / (n * n)) * (1 + 0.8 / n), 1e-15);
    EXPECT_EQ(s.WatsonU2P(), "> 0.5");
    EXPECT_NEAR(s.KuiperV(), (1.0 / n) * (std::sqrt(n) + 0.155 + 0.24 / std::sqrt(n)), 1e-14);
    EXPECT_EQ(s.KuiperP(), "> 0.15");
    // Fewer than 10 values: no U², but Kuiper has no minimum.
    data.resize(9);
    EXPECT_EQ(Stats(data).WatsonU2(), -999);
    EXPECT_EQ(Stats(data).WatsonU2P(), "*****");
    EXPECT_NE(Stats(data).KuiperV(), -999);
}

// Against the von Mises distribution, with the fitted distribution function
// computed here by numerical integration of the density (Boost's I0).
TEST(WatsonU2Test, VonMisesStatisticsAgreeWithIntegratedDistribution)
{
    const std::vector<double> data = Ref("fisher_B6_set2.txt");
    const TAziBasicStats s = Stats(data, false, 0, TAziBasicStats::kVonMises);
    const double kappa = static_cast<double>(s.Concentration());
    const double mu = static_cast<double>(s.MeanAngle()) / kDeg;
    ASSERT_GT(kappa, 0);
    auto cdf = [&](double theta) {
        const int steps = 4000;
        const double h = theta / steps;
        double sum = 0;
        for (int i = 0; i <= steps; ++i)
            sum += ((i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2)) *
                   std::exp(kappa * std::cos(i * h - mu));
        return sum * h / 3 / (2 * std::numbers::pi * boost::math::cyl_bessel_i(0, kappa));
    };
    std::vector<double> sorted = data;
    std::sort(sorted.begin(), sorted.end());
    const int n = static_cast<int>(sorted.size());
    double sumU = 0, sumSq = 0, dPlus = -1, dMinus = -1;
    for (int i = 1; i <= n; ++i) {
        const double u = cdf(sorted[i - 1] / kDeg);
        sumU += u;
        sumSq += std::pow(u - (2.0 * i - 1) / (2 * n), 2);
        dPlus = std::max(dPlus, double(i) / n - u);
        dMinus = std::max(dMinus, u - double(i - 1) / n);
    }
    const double u2 = sumSq - n * std::pow(sumU / n - 0.5, 2) + 1.0 / (12 * n);
    // Tolerance: the Bessel approximations give the series about 6 digits.
    EXPECT_NEAR(s.WatsonU2(), u2, 1e-4);
    EXPECT_EQ(s.WatsonU2P(), TAziBasicStats::WatsonU2PRange(1, kappa, s.WatsonU2()));
    const double v = (dPlus + dMinus) * (std::sqrt(n) + 0.155 + 0.24 / std::sqrt(n));
    EXPECT_NEAR(s.KuiperV(), v, 1e-4);
    EXPECT_EQ(s.TestDistName(), "von Mises");
    // κ not estimable: no von Mises fit.
    const TAziBasicStats same = Stats(std::vector<double>(12, 30.0), false, 0, 1);
    EXPECT_EQ(same.WatsonU2(), -999);
    EXPECT_EQ(same.KuiperV(), -999);
    EXPECT_EQ(same.KuiperP(), "*****");
}

// Samples long enough to span several blocks of the pass that serves both
// tests, against U² and V summed here value by value from the distribution
// function (the same arithmetic, so they agree to rounding); and each test
// asked for alone gives what it gives beside the other.
TEST(WatsonU2Test, SharedPassMatchesTheValueByValueSums)
{
    std::mt19937_64 engine(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const TUniformSource source = [&] { return unit(engine); };
    constexpr long double toRad = std::numbers::pi_v<long double> / 180.0L;
    for (int dist : {TAziBasicStats::kUniform, TAziBasicStats::kVonMises}) {
        for (int n : {9, 1500}) {
            SCOPED_TRACE(testing::Message() << dist << " " << n);
            std::vector<double> data(static_cast<std::size_t>(n));
            for (double& x : data)
                x = std::fmod(VonMisesRandom(2.0, source) * kDeg + 560, 360);
            const TAziBasicStats s = Stats(data, false, 0, dist);

            std::vector<double> sorted = data;
            std::sort(sorted.begin(), sorted.end());
            const long double kappa = s.Concentration();
            const long double mu = s.MeanAngle() * toRad;
            const long double ln = n;
            long double sumU = 0, sumSq = 0, dPlus = -1, dMinus = -1;
            for (int i = 1; i <= n; ++i) {
                const double x = sorted[static_cast<std::size_t>(i - 1)];
                const long double u = dist == TAziBasicStats::kVonMises
                                          ? VonMisesCDF(kappa, mu, static_cast<double>(x * toRad))
                                          : x / 360.0;
                sumU += std::max(u, 0.0L);
                sumSq += std::pow(std::max(u, 0.0L) - (2.0L * i - 1) / (2 * ln), 2);
                dPlus = std::max(dPlus, i / ln - u);
                dMinus = std::max(dMinus, u - (i - 1) / ln);
            }
            long double u2 = sumSq - ln * std::pow(sumU / ln - 0.5L, 2) + 1 / (12 * ln);
            if (dist == TAziBasicStats::kUniform)
                u2 = (u2 - 0.1L / ln + 0.1L / (ln * ln)) * (1 + 0.8L / ln);
            const long double v =
                (dPlus + dMinus) * (std::sqrt(ln) + 0.155L + 0.24L / std::sqrt(ln));
            if (n >= 10) {
                EXPECT_NEAR(s.WatsonU2(), static_cast<double>(u2), 1e-12);
            } else {
                EXPECT_EQ(s.WatsonU2(), -999);
            }
            EXPECT_NEAR(s.KuiperV(), static_cast<double>(v), 1e-12);

            TAziStatsOptions watsonOnly;
            watsonOnly.WatsonsU2 = true;
            TAziStatsOptions kuiperOnly;
            kuiperOnly.Kuipers = true;
            const TAziBasicStats w(data, false, 0, watsonOnly, dist, 0, "x");
            const TAziBasicStats k(data, false, 0, kuiperOnly, dist, 0, "x");
            EXPECT_EQ(w.WatsonU2(), s.WatsonU2());
            EXPECT_EQ(w.KuiperV(), -999);
            EXPECT_EQ(k.KuiperV(), s.KuiperV());
            EXPECT_EQ(k.WatsonU2(), -999);
        }
    }
}

TEST(KuiperTest, PRangeThresholdsAreStrict)
{
    struct Case {
        double v;
        const char* expected;
    };
    for (const Case& c :
         {Case{1.536, "> 0.15"}, Case{1.537, "0.15 > p > 0.10"}, Case{1.620, "0.10 > p > 0.05"},
          Case{1.747, "< 0.05"}, Case{1.861, "< 0.05"}, Case{1.862, "< 0.025"},
          Case{2.001, "< 0.01"}, Case{9, "< 0.01"}})
        EXPECT_EQ(TAziBasicStats::KuiperPRange(c.v), c.expected) << c.v;
}
