// The multisample result classes over TAziBasicStats samples: Watson-Williams F, chi-squared
// contingency, Mardia-Watson-Wheeler and two-sample U², with their status codes, and the
// sample list.

#include <gtest/gtest.h>

#include "common/TestEnvironment.h"
#include "stats/EAziInvalidMWWRAll.h"
#include "stats/MultisampleKernels.h"
#include "stats/TAziBasicStats.h"
#include "stats/TChiTestResult.h"
#include "stats/TFTestResult.h"
#include "stats/TMWWTestResult.h"
#include "stats/TStatsList.h"
#include "stats/TWatsonU2TestResult.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<double> ref(const char* name)
{
    return TestEnvironment::readNumbers(QString("refdata/") + name);
}

std::unique_ptr<TAziBasicStats> sample(std::vector<double> angles, const std::string& label,
                                       bool axial = false, double classWidth = 0,
                                       const std::string& group = {})
{
    return std::make_unique<TAziBasicStats>(std::move(angles), axial, classWidth, std::nullopt,
                                            TAziBasicStats::kUniform, 0.0, label, group);
}

TStatsList list(std::vector<std::unique_ptr<TAziBasicStats>> samples)
{
    TStatsList l;
    for (auto& s : samples)
        l.Add(std::move(s));
    return l;
}

TStatsList listOf(std::vector<std::vector<double>> samples)
{
    std::vector<std::unique_ptr<TAziBasicStats>> v;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::string name("S");
        name += std::to_string(i + 1);
        v.push_back(sample(samples[i], name));
    }
    return list(std::move(v));
}

std::vector<double> sizeN(int n, double start = 3.0, double step = 7.0)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(std::fmod(start + step * i, 360.0));
    return v;
}

// ---- TStatsList ----

TEST(StatsList, IsOneBasedAndClosesGaps)
{
    TStatsList l = listOf({{10, 20}, {30, 40, 50}, {60}});
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Items(1).VarLabel(), "S1");
    l.Delete(2);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Items(2).VarLabel(), "S3");
    l.Delete(3);  // above the count: ignored
    l.Delete(0);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_THROW(l.Items(3), std::out_of_range);
    EXPECT_THROW(l.Items(0), std::out_of_range);
}

// ---- Watson-Williams F ----

TEST(WatsonWilliams, ZarExample27_7)
{
    // Zar, Biostatistical Analysis 5th ed., Ex. 27.7: F = 1.61 (tolerance 5e-3). Independent
    // values from a separate script (sums of cosines and sines, the κ estimate and the
    // correction 1 + 3/(8κ̂)): F = 1.6127827026753, common mean 59.882857140353°; p from the
    // F(1, 18) tail written as a polynomial integral, 0.220273411906 (tolerances 1e-9).
    TFTestResult f(listOf({ref("zar_D10_ww_s1.txt"), ref("zar_D10_ww_s2.txt")}));
    EXPECT_EQ(f.Status(), TPairTestResult::kComputed);
    EXPECT_NEAR(f.F(), 1.61, 5e-3);
    EXPECT_NEAR(f.F(), 1.6127827026753137, 1e-9);
    EXPECT_EQ(f.Df1(), 1);
    EXPECT_EQ(f.Df2(), 18);
    EXPECT_EQ(f.TotalN(), 20);
    EXPECT_NEAR(f.P(), 0.22027341190614744, 1e-9);
    EXPECT_NEAR(f.CommonMean(), 59.882857140353046, 1e-9);
    EXPECT_TRUE(f.PooledKappaAboveOne());
    EXPECT_FALSE(f.Warning());
}

TEST(WatsonWilliams, ZarExample27_8ThreeSamples)
{
    // Zar 5th ed., Ex. 27.8: F = 1.86 (tolerance 5e-3). p for F(2, 16) in closed form,
    // (16/(16 + 2F))^8 = 0.18706369950 (independent; tolerance 1e-9).
    TFTestResult f(
        listOf({ref("zar_D11_ww_s1.txt"), ref("zar_D11_ww_s2.txt"), ref("zar_D11_ww_s3.txt")}));
    EXPECT_TRUE(f.Multisample());
    EXPECT_NEAR(f.F(), 1.86, 5e-3);
    EXPECT_NEAR(f.F(), 1.8648684248608316, 1e-9);
    EXPECT_EQ(f.Df1(), 2);
    EXPECT_EQ(f.Df2(), 16);
    EXPECT_NEAR(f.P(), 0.1870636995031923, 1e-9);
    EXPECT_NEAR(f.CommonMean(), 159.36856332684974, 1e-9);
}

TEST(WatsonWilliams, EqualMeansGiveZeroAndLowPooledKappaWarns)
{
    // Two copies of a widely spread sample: the means agree exactly, F = 0, p = 1; the pooled
    // κ̂ is below 1, so the entry is marked unreliable.
    const std::vector<double> spread = {0, 35, 80, 120, 170, 200, 250, 300, 330, 15, 60, 95};
    TFTestResult f(listOf({spread, spread}));
    const long double r = f.Samples().Items(1).VectorLength();
    ASSERT_LT(TAziBasicStats::EstimateConcentration(24, r), 1.0L);  // the premise
    EXPECT_EQ(f.F(), 0.0);
    EXPECT_EQ(f.P(), 1.0);
    EXPECT_FALSE(f.PooledKappaAboveOne());
    EXPECT_TRUE(f.Warning());
}

TEST(WatsonWilliams, AxialSamplesUseDoubledAnglesAndHalveTheMean)
{
    // An axial sample is the same whichever end of each axis is recorded.
    std::vector<double> a = ref("zar_D10_ww_s1.txt");
    std::vector<double> b = ref("zar_D10_ww_s2.txt");
    std::vector<std::unique_ptr<TAziBasicStats>> v1, v2;
    v1.push_back(sample(a, "A", true));
    v1.push_back(sample(b, "B", true));
    for (std::size_t i = 0; i < a.size(); i += 2)
        a[i] += 180;
    v2.push_back(sample(a, "A", true));
    v2.push_back(sample(b, "B", true));
    TFTestResult f1(list(std::move(v1)));
    TFTestResult f2(list(std::move(v2)));
    EXPECT_NEAR(f1.F(), f2.F(), 1e-9);
    EXPECT_GE(f1.CommonMean(), 0.0);
    EXPECT_LT(f1.CommonMean(), 180.0);
    EXPECT_NEAR(f1.CommonMean(), f2.CommonMean(), 1e-9);
}

struct FStatusCase {
    const char* name;
    std::vector<double> first;
    bool firstAxial;
    double firstWidth;
    std::vector<double> second;
    int status;
    double f;
    double p;
};

class WatsonWilliamsStatus : public ::testing::TestWithParam<FStatusCase> {};

TEST_P(WatsonWilliamsStatus, SetsStatusAndMarkers)
{
    const FStatusCase& c = GetParam();
    std::vector<std::unique_ptr<TAziBasicStats>> v;
    v.push_back(sample(c.first, "A", c.firstAxial, c.firstWidth));
    v.push_back(sample(c.second, "B"));
    TFTestResult f(list(std::move(v)));
    EXPECT_EQ(f.Status(), c.status);
    EXPECT_EQ(f.F(), c.f);
    EXPECT_EQ(f.P(), c.p);
    if (c.status != TPairTestResult::kComputed) {
        EXPECT_FALSE(TPairTestResult::StatusMessage(c.status).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatsonWilliamsStatus,
    ::testing::Values(
        FStatusCase{"MixedAxial", {10, 20, 30, 40}, true, 0, {15, 25, 35}, 7, -999, -999},
        // identical values: r = 1, κ cannot be estimated
        FStatusCase{"NoKappa", {10, 10, 10}, false, 0, {15, 25, 35}, 2, -999, -999},
        FStatusCase{"NoData", {}, false, 0, {15, 25, 35}, 1, -999, -999},
        FStatusCase{"Grouped15", {15, 45, 45, 75}, false, 15, {15, 25, 35}, 0, -998, -998}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PairTestStatus, Messages)
{
    const std::pair<int, const char*> messages[] = {
        {1, "One or both samples does not have any data"},
        {2, "Concentration cannot be calculated for one or both samples."},
        {3, "These grouped variables have different class widths"},
        {4, "Can't calculate; one or more samples have fewer than 10 observations"},
        {5, "Can't calculate; one or more samples have fewer than 5 observations"},
        {6, "Can't calculate; samples have different numbers of observations"},
        {7, "Can't calculate; the samples are a mixture of axial and vectorial types"},
    };
    for (const auto& [status, text] : messages)
        EXPECT_EQ(TPairTestResult::StatusMessage(status), text);
    EXPECT_EQ(TPairTestResult::StatusMessage(0), "");
}

TEST(PairTestStatus, EmptySampleZeroesN)
{
    TFTestResult f(listOf({{10, 20, 30}, {}}));
    EXPECT_EQ(f.Status(), TPairTestResult::kNoData);
    EXPECT_EQ(f.TotalN(), 0);
}

// ---- chi-squared ----

TEST(ChiSquared, ThreeSamplesWidth20)
{
    // Zar Ex. 27.8 data in classes of 20°: 18 classes, df = 17·2 = 34. Independent values
    // from a separate script that bins the values with ⌊v/20⌋ and forms the contingency χ²:
    // χ² = 5.3607142857143; p from the even-df closed form e^(−x/2)·Σ(x/2)^i/i!,
    // 0.99999999569977; 54 of the 54 cells have E < 5 (tolerances 1e-9).
    TChiTestResult chi(
        listOf({ref("zar_D11_ww_s1.txt"), ref("zar_D11_ww_s2.txt"), ref("zar_D11_ww_s3.txt")}),
        false, 20);
    EXPECT_EQ(chi.Status(), TPairTestResult::kComputed);
    EXPECT_NEAR(chi.ChiSquare(), 5.360714285714286, 1e-9);
    EXPECT_EQ(chi.Df1(), 34);
    EXPECT_NEAR(chi.P(), 0.9999999956997652, 1e-9);
    EXPECT_TRUE(chi.SmallExpected());
    EXPECT_TRUE(chi.Warning());
    // The class counts are kept with each sample.
    EXPECT_FALSE(chi.Samples().Items(1).ClassCounts().empty());
}

TEST(ChiSquared, DropEmptyClassesReducesDf)
{
    // 15 of the 18 classes of 20° are filled: dropping the 3 empty ones lowers df by 3(k − 1).
    std::vector<double> a, b;
    for (int i = 0; i < 15; ++i) {
        a.push_back(10 + 20 * i);
        b.push_back(15 + 20 * i);
    }
    TChiTestResult keep(listOf({a, b}), false, 20);
    TChiTestResult drop(listOf({a, b}), true, 20);
    EXPECT_EQ(keep.Df1(), 17);
    EXPECT_EQ(drop.Df1(), 14);
    EXPECT_EQ(keep.ChiSquare(), 0.0);
    EXPECT_EQ(keep.P(), 1.0);  // χ² = 0 gives p = 1

    // Zar Ex. 27.8 data: 13 classes of 20° are empty, df 34 − 13·2 = 8, χ² unchanged.
    TChiTestResult zar(
        listOf({ref("zar_D11_ww_s1.txt"), ref("zar_D11_ww_s2.txt"), ref("zar_D11_ww_s3.txt")}),
        true, 20);
    EXPECT_EQ(zar.Df1(), 8);
    EXPECT_NEAR(zar.ChiSquare(), 5.360714285714286, 1e-9);
}

TEST(ChiSquared, ClassWidthFromGroupedSamples)
{
    struct Case {
        const char* name;
        double width1, width2;
        bool axial;
        int status;
        int df;
    };
    const Case cases[] = {
        {"different widths", 10, 15, false, 3, 0},
        {"one grouped at 30: 12 classes", 30, 0, false, 0, 11},
        {"both grouped at 30", 30, 30, false, 0, 11},
        {"none grouped: the analysis's 20", 0, 0, false, 0, 17},
        {"axial, none grouped: 9 classes", 0, 0, true, 0, 8},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<TAziBasicStats>> v;
        v.push_back(sample({15, 45, 75, 105, 135}, "A", c.axial, c.width1));
        v.push_back(sample({15, 45, 45, 75, 165}, "B", c.axial, c.width2));
        TChiTestResult chi(list(std::move(v)), false, 20);
        EXPECT_EQ(chi.Status(), c.status) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(chi.Df1(), c.df) << c.name;
        }
    }
}

// ---- Mardia-Watson-Wheeler ----

TEST(MardiaWatsonWheeler, ZarExample27_11)
{
    // Zar 5th ed., Ex. 27.11: W = 3.862 (tolerance 5e-4). With 2 df the chi-squared tail is
    // e^(−W/2) = 0.144989816677 (independent; tolerance 1e-9).
    TMWWTestResult m(listOf({ref("zar_D12_s1.txt"), ref("zar_D12_s2.txt")}));
    EXPECT_EQ(m.Status(), TPairTestResult::kComputed);
    EXPECT_NEAR(m.W(), 3.862, 5e-4);
    EXPECT_NEAR(m.W(), 3.8621835376800053, 1e-9);
    EXPECT_EQ(m.Df1(), 2);
    EXPECT_NEAR(m.P(), 0.14498981667722938, 1e-9);
    EXPECT_TRUE(m.Note().empty());
}

TEST(MardiaWatsonWheeler, SmallSamplesAreRemovedWhileThreeRemain)
{
    TMWWTestResult m(listOf({sizeN(12), sizeN(8, 100), sizeN(15, 200)}));
    EXPECT_EQ(m.Status(), TPairTestResult::kComputed);
    EXPECT_EQ(m.Samples().Count(), 2);
    EXPECT_EQ(m.Samples().Items(2).Count(), 15);
    EXPECT_EQ(m.Df1(), 2);
    EXPECT_EQ(m.TotalN(), 27);
    EXPECT_EQ(m.Note(), "Some samples have fewer than 10 observations; these have been removed");

    TMWWTestResult two(listOf({sizeN(12), sizeN(8, 100)}));
    EXPECT_EQ(two.Status(), TPairTestResult::kTooFewForMWW);
    EXPECT_EQ(two.W(), -999);
    EXPECT_EQ(two.P(), -999);

    // Removing from the last sample down: 12 stays, the two of 5 go, then the first of 5
    // finds only two samples left.
    TMWWTestResult chain(listOf({sizeN(5), sizeN(5, 50), sizeN(5, 150), sizeN(12, 200)}));
    EXPECT_EQ(chain.Status(), TPairTestResult::kTooFewForMWW);
}

TEST(MardiaWatsonWheeler, GroupedSampleGivesNotApplicable)
{
    std::vector<std::unique_ptr<TAziBasicStats>> v;
    v.push_back(sample(sizeN(12), "A"));
    v.push_back(sample(sizeN(12, 100), "B", false, 5));
    TMWWTestResult m(list(std::move(v)));
    EXPECT_EQ(m.W(), -998);
    EXPECT_EQ(m.P(), -998);
}

TEST(MardiaWatsonWheeler, AxialSamplesEnterAsAngles0To180)
{
    // Recording the other end of some axes changes nothing.
    std::vector<double> a = ref("zar_D12_s1.txt");
    const std::vector<double> b = ref("zar_D12_s2.txt");
    std::vector<std::unique_ptr<TAziBasicStats>> v1, v2;
    v1.push_back(sample(a, "A", true));
    v1.push_back(sample(b, "B", true));
    for (std::size_t i = 0; i < a.size(); i += 3)
        a[i] += 180;
    v2.push_back(sample(a, "A", true));
    v2.push_back(sample(b, "B", true));
    TMWWTestResult m1(list(std::move(v1)));
    TMWWTestResult m2(list(std::move(v2)));
    EXPECT_NEAR(m1.W(), 3.8621835376800053, 1e-9);  // all values are below 180 already
    EXPECT_NEAR(m2.W(), m1.W(), 1e-12);
}

TEST(MardiaWatsonWheeler, TiedValuesAreRankedInSampleOrder)
{
    // Pooled and sorted, 10 10 | 10 | 20 | 30 from samples 1 1 | 2 | 1 | 2: ranks 1, 2, 4 go
    // to sample 1 and 3, 5 to sample 2, whatever order the values arrive in.
    const std::vector<double> s1 = {20, 10, 10};
    const std::vector<double> s2 = {30, 10};
    const TUniformScores got = MardiaWatsonWheelerScores({s1, s2});
    const double step = 2 * M_PI / 5;
    const double c1 = std::cos(step) + std::cos(2 * step) + std::cos(4 * step);
    const double sn1 = std::sin(step) + std::sin(2 * step) + std::sin(4 * step);
    const double c2 = std::cos(3 * step) + std::cos(5 * step);
    const double sn2 = std::sin(3 * step) + std::sin(5 * step);
    EXPECT_NEAR(got.sumCos[0], c1, 1e-12);
    EXPECT_NEAR(got.sumSin[0], sn1, 1e-12);
    EXPECT_NEAR(got.sumCos[1], c2, 1e-12);
    EXPECT_NEAR(got.sumSin[1], sn2, 1e-12);
    EXPECT_NEAR(got.w, 2 * ((c1 * c1 + sn1 * sn1) / 3 + (c2 * c2 + sn2 * sn2) / 2), 1e-12);
    EXPECT_NEAR(got.overallResultant, 0.0, 1e-12);

    // Many ties across three samples: repeated runs give the same W to the last bit.
    std::vector<double> a, b, c;
    for (int i = 0; i < 300; ++i) {
        a.push_back(10 * (i % 7));
        b.push_back(10 * (i % 5));
        c.push_back(10 * (i % 3));
    }
    const double w = MardiaWatsonWheelerScores({a, b, c}).w;
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(MardiaWatsonWheelerScores({a, b, c}).w, w);
}

TEST(MardiaWatsonWheeler, NonZeroOverallResultantRaises)
{
    EXPECT_NO_THROW(TMWWTestResult::CheckOverallResultant(1e-9));
    try {
        TMWWTestResult::CheckOverallResultant(0.5);
        FAIL() << "no exception";
    } catch (const EAziInvalidMWWRAll& e) {
        EXPECT_EQ(e.Resultant(), 0.5);
        EXPECT_STREQ(e.what(),
                     "The overall R for the uniform scores of the Mardia-Watson-Wheeler test "
                     "equals 0.5, not 0. This indicates a problem with the calculations.\r\n\r\n"
                     "Please report this to the authors (using the \"Report\" button). Thank you");
    }
    EXPECT_THROW(TMWWTestResult::CheckOverallResultant(2e-8), EAziInvalidMWWRAll);
}

// ---- two-sample U² ----

TEST(WatsonU2Result, ZarExample27_9)
{
    // Zar 5th ed., Ex. 27.9: U² = 0.1458 with 0.10 < P < 0.20 (sizes 10 and 11).
    TWatsonU2TestResult u(listOf({ref("zar_D12_s1.txt"), ref("zar_D12_s2.txt")}));
    EXPECT_NEAR(u.U2(), 0.1458, 1e-4);
    EXPECT_EQ(u.P(), -1);
    EXPECT_EQ(u.PText(), "0.2 > p > 0.1");
    EXPECT_EQ(u.Df1(), 10);
    EXPECT_EQ(u.Df2(), 11);
    EXPECT_EQ(u.Critical().row, 117);
}

TEST(WatsonU2Result, ZarExample27_10WithTies)
{
    // Zar 5th ed., Ex. 27.10: U² = 0.0612, P > 0.50 (sizes 12 and 10, given in that order).
    TWatsonU2TestResult u(listOf({ref("zar_D13_ties_s1.txt"), ref("zar_D13_ties_s2.txt")}));
    EXPECT_NEAR(u.U2(), 0.0612, 5e-5);
    EXPECT_EQ(u.PText(), "> 0.5");
    EXPECT_EQ(u.Df1(), 10);
    EXPECT_EQ(u.Df2(), 12);
}

TEST(WatsonU2Result, StatusAndMarkers)
{
    TWatsonU2TestResult few(listOf({sizeN(4), sizeN(12)}));
    EXPECT_EQ(few.Status(), TPairTestResult::kTooFewForU2);
    EXPECT_EQ(few.U2(), -999);
    EXPECT_EQ(few.PText(), "*****");

    std::vector<std::unique_ptr<TAziBasicStats>> v;
    v.push_back(sample(sizeN(12), "A", false, 10));
    v.push_back(sample(sizeN(12, 50), "B"));
    TWatsonU2TestResult grouped(list(std::move(v)));
    EXPECT_EQ(grouped.Status(), TPairTestResult::kComputed);
    EXPECT_EQ(grouped.U2(), -998);
    EXPECT_EQ(grouped.P(), -998);
    EXPECT_EQ(grouped.PText(), "-----");
}

TEST(WatsonU2Result, SizesSevenAndNineteenUseTheLimitingRow)
{
    TWatsonU2TestResult u(listOf({sizeN(7), sizeN(19, 40, 11)}));
    EXPECT_EQ(u.Critical().row, 138);
    EXPECT_EQ(u.PText(), WatsonU2TwoSamplePText(u.U2(), u.Critical().values));
}

}  // namespace
