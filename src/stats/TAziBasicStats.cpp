#include "stats/TAziBasicStats.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "stats/AngleFunctions.h"
#include "stats/CircularMedian.h"
#include "stats/FrequencyTable.h"
#include "stats/GoodnessOfFit.h"
#include "stats/PValueMethods.h"
#include "stats/RaoSpacingTable.h"
#include "stats/SortAngles.h"
#include "stats/SpecialFunctions.h"
#include "stats/StatsErrors.h"
#include "stats/StatsMarkers.h"
#include "stats/TVonMisesSeries.h"
#include "stats/VectorState.h"
#include "stats/WatsonU2GoodnessTable.h"

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kToRad = kPi / 180.0L;
constexpr long double kToDeg = 180.0L / kPi;
constexpr double kNA = StatsMarkers::kCannotCalc;
constexpr double kGrouped = StatsMarkers::kNotForGrouped;
const std::string kNAText = StatsMarkers::kCannotCalcText;
const std::string kGroupedText = StatsMarkers::kNotForGroupedText;

// An r above 1 by no more than this comes from rounding the sums of unit
// vectors whose angles are all equal.
constexpr long double kUnitRoundingSlack = 8 * DBL_EPSILON;

}  // namespace

TAziBasicStats::TAziBasicStats(std::vector<double> angles, bool axial, double classWidth,
                               std::optional<TAziStatsOptions> options, int testDistribution,
                               double expectedMean, std::string varLabel, std::string groupLabel,
                               int varType, bool forceMedian, TStatsProgress progress)
    : FWork(std::move(angles)),
      FAxial(axial),
      FClassWidth(classWidth),
      FOptions(options),
      FTestDistribution(testDistribution),
      FExpectedMean(expectedMean),
      FVarLabel(std::move(varLabel)),
      FGroupLabel(groupLabel == "AZIMissing" ? std::string("No group") : std::move(groupLabel)),
      FVarType(varType),
      FForceMedian(forceMedian),
      FProgress(std::move(progress))
{
    ClearUpperVectorState();
    SortAngles(FWork);
    if (FAxial) {
        FDoubled.resize(FWork.size());
        for (std::size_t i = 0; i < FWork.size(); ++i) {
            const double x = FWork[i];
            FDoubled[i] = 2 * x - 360 * std::floor(2 * x / 360);
        }
        SortAngles(FDoubled);
    }
    Calculate();
}

int TAziBasicStats::ClassCount() const
{
    if (FClassWidth == 0)
        return 0;
    return static_cast<int>(std::lround((FAxial ? 180.0 : 360.0) / FClassWidth));
}

bool TAziBasicStats::ConfIntUnreliable() const
{
    const long double k = FConcentration;
    const int n = FCount;
    return k < 0.4L || (k < 1 && n < 25) || (k < 1.5L && n < 15) || (k < 2 && n < 10);
}

std::string TAziBasicStats::TestDistName() const
{
    return FTestDistribution == kVonMises ? "von Mises" : "Uniform";
}

long double TAziBasicStats::EstimateConcentration(int n, long double r)
{
    if (r > 1 && r <= 1 + kUnitRoundingSlack)
        r = 1;
    if (!(r >= 0 && r <= 1))
        throw EAziStatsError("Illegal R value in concentration");
    if (std::fabs(r - 1) <= 1e-12L)
        return kNA;
    long double k;
    if (r < 0.53L)
        k = 2 * r + r * r * r + 5 * std::pow(r, 5) / 6;
    else if (r < 0.85L)
        k = -0.4L + 1.39L * r + 0.43L / (1 - r);
    else
        k = 1 / (r * r * r - 4 * r * r + 3 * r);
    if (n <= 15) {
        if (k < 2)
            k = std::max(k - 2 / (n * k), 0.0L);
        else
            k = std::pow(static_cast<long double>(n - 1), 3) * k /
                (std::pow(static_cast<long double>(n), 3) + n);
    }
    if (!std::isfinite(k) || k > 10000)
        return kNA;
    return k;
}

void TAziBasicStats::Calculate()
{
    FMeanAngle = FVectorLength = FConcentration = FSinMean = FCosMean = kNA;
    FCircVariance = FCircStdDev = FStdError = FConfInt95 = FConfInt99 = FMedianAngle = kNA;
    FRayleighP = kNA;
    FRayleighZ = FVTestU = FVTestV = FVTestP = FRaoU = FWatsonU2 = FKuiperV = kNA;
    FChiSquare = FChiSquareP = kNA;
    FRaoP = FWatsonU2P = FKuiperP = kNAText;

    const std::size_t n = FWork.size();
    // The work copy is sorted: an angle above 360 shows at its end, and the
    // first one is reported. Only a NaN at the end needs the whole scan.
    if (n > 0 && !(FWork.back() <= 360)) {
        const auto bad = std::find_if(FWork.begin(), FWork.end(), [](double x) { return x > 360; });
        if (bad != FWork.end()) {
            char text[80];
            std::snprintf(text, sizeof text, "Invalid angle encountered (%g)", *bad);
            throw EAziStatsError(text);
        }
    }
    long double sumCos = 0;
    long double sumSin = 0;
    for (const double x : AnalysisAngles()) {
        const double rad = static_cast<double>(x * kToRad);
        double s, c;
        ::sincos(rad, &s, &c);
        sumCos += c;
        sumSin += s;
    }
    FSumCos = sumCos;
    FSumSin = sumSin;
    FCount = static_cast<int>(n);
    if (n == 0)
        return;

    const long double cBar = sumCos / n;
    const long double sBar = sumSin / n;
    long double r = std::sqrt(cBar * cBar + sBar * sBar);
    if (r == 0)
        return;
    FSinMean = sBar / r;
    FCosMean = cBar / r;
    FMeanAngle = Angle(FSinMean, FCosMean);
    if (FAxial)
        FMeanAngle /= 2;

    if (FClassWidth != 0 && FClassWidth >= 30) {
        const long double w = FClassWidth * kToRad;
        r *= (w / 2) / std::sin(w / 2);
        if (r > 1)
            r = 1;
    }
    FVectorLength = r;

    FConcentration = EstimateConcentration(FCount, r);
    const long double halve = FAxial ? 2 : 1;
    if (FConcentration != kNA) {
        FCircVariance = (1 - r) / halve;
        FCircStdDev = std::sqrt(-2 * std::log(r)) * kToDeg / halve;
    }
    if (FConcentration > 0) {
        FStdError = 1 / std::sqrt(FCount * r * FConcentration) * kToDeg / halve;
        FConfInt95 = 1.9604L * FStdError;
        FConfInt99 = 2.5762L * FStdError;
        if (FConfInt95 > 360)
            FStdError = FConfInt95 = FConfInt99 = kNA;
    }

    if (FForceMedian || (FOptions && FOptions->MedianAng))
        CalcMedian();
    if (FOptions) {
        if (FOptions->Rayl)
            CalcRayleigh();
        if (FOptions->VTest)
            CalcVTest();
        if (FOptions->RaoSpace)
            CalcRao();
        if (FOptions->WatsonsU2 || FOptions->Kuipers)
            CalcGoodnessOfFit();
        if (FOptions->ChiSq)
            CalcChiSquare();
    }
    FDirty = false;
}

void TAziBasicStats::CalcMedian()
{
    FMedianAngle = CircularMedian(AnalysisAngles(), FAxial, FProgress);
}

void TAziBasicStats::CalcRayleigh()
{
    const long double n = FCount;
    const long double z = n * FVectorLength * FVectorLength;
    long double p;
    if (FCount >= 50)
        p = std::exp(-z);
    else
        p = std::exp(-z) *
            (1 + (2 * z - z * z) / (4 * n) -
             (24 * z - 132 * z * z + 76 * z * z * z - 9 * z * z * z * z) / (288 * n * n));
    if (!std::isfinite(z) || !std::isfinite(p)) {
        FRayleighZ = kNA;
        FRayleighP = kNA;
        return;
    }
    FRayleighZ = static_cast<double>(z);
    FRayleighP = p < 0 ? 0 : p;
}

void TAziBasicStats::CalcVTest()
{
    const long double n = FCount;
    const long double v = FVectorLength * std::cos((FMeanAngle - FExpectedMean) * kToRad);
    const long double u = v * std::sqrt(2 * n);
    const long double twoTail = NormalTwoTail(static_cast<double>(u));
    const long double phi = u > 0 ? 1 - twoTail / 2 : twoTail / 2;
    const long double u3 = u * u * u;
    const long double u5 = u3 * u * u;
    const long double u7 = u5 * u * u;
    long double p = 1 - phi +
                    NormalDensity(u) * ((3 * u - u3) / (16 * n) +
                                        (15 * u + 305 * u3 - 125 * u5 + 9 * u7) / (4608 * n * n));
    // The series correction can overshoot for tiny samples; p stays a probability.
    p = std::clamp(p, 0.0L, 1.0L);
    FVTestV = static_cast<double>(v);
    FVTestU = static_cast<double>(u);
    FVTestP = static_cast<double>(p);
}

void TAziBasicStats::CalcRao()
{
    if (IsGrouped()) {
        FRaoU = kGrouped;
        FRaoP = kGroupedText;
        return;
    }
    const int n = FCount;
    if (n < 4)
        return;
    FRaoU = RaoSpacingStatistic(AnalysisAngles());
    FRaoP = RaoPRange(n, FRaoU);
    if (FOptions->PValues)
        FRaoPValue = RaoSpacingPValue(n, FRaoU, {}, FProgress);
}

void TAziBasicStats::CalcGoodnessOfFit()
{
    const bool kuiper = FOptions->Kuipers;
    if (IsGrouped()) {
        if (FOptions->WatsonsU2) {
            FWatsonU2 = kGrouped;
            FWatsonU2P = kGroupedText;
        }
        if (kuiper) {
            FKuiperV = kGrouped;
            FKuiperP = kGroupedText;
        }
        return;
    }
    const bool vonMises = FTestDistribution == kVonMises;
    if (vonMises && (FConcentration == kNA || FConcentration == 0))
        return;
    const bool watson = FOptions->WatsonsU2 && FCount >= 10;
    if (!watson && !kuiper)
        return;

    // F(θᵢ): θ/360, or the von Mises distribution function at θ.
    std::optional<TVonMisesSeries> series;
    double mu = 0;
    if (vonMises) {
        series.emplace(FConcentration);
        mu = static_cast<double>(Angle(FSinMean, FCosMean) * kToRad);
    }
    const TGoodnessOfFitStatistics stats =
        GoodnessOfFitStatistics(AnalysisAngles(), series ? &*series : nullptr, mu, watson, kuiper);
    if (watson) {
        FWatsonU2 = stats.u2;
        FWatsonU2P = WatsonU2PRange(FTestDistribution, FConcentration, FWatsonU2);
    }
    if (kuiper) {
        FKuiperV = stats.v;
        FKuiperP = KuiperPRange(FKuiperV);
    }
    if (!FOptions->PValues)
        return;
    if (vonMises) {
        const TVonMisesBootstrap boot = VonMisesBootstrapPValues(
            FCount, mu, FConcentration, FWatsonU2, FKuiperV, watson, kuiper, {}, FProgress);
        FWatsonU2PValue = boot.u2;
        FKuiperPValue = boot.v;
    } else {
        if (watson)
            FWatsonU2PValue = WatsonU2UniformPValue(FWatsonU2);
        if (kuiper)
            FKuiperPValue = KuiperUniformPValue(FKuiperV);
    }
}

void TAziBasicStats::CalcChiSquare()
{
    if (!IsGrouped())
        return;
    const int k = ClassCount();
    if (k <= 0 || static_cast<double>(FCount) / k < 2)
        return;
    FClassCounts = BuildFrequencyTable(1, false, FAxial, false, 0, -1, FWork, {}, FClassWidth);
    const long double e = static_cast<long double>(FCount) / k;
    long double chi = 0;
    for (int j = 0; j < k; ++j) {
        const long double d = FClassCounts[0][static_cast<std::size_t>(j)] - e;
        chi += d * d / e;
    }
    FChiSquare = static_cast<double>(chi);
    FChiSquareP = chi == 0 ? 1.0 : ChiSquareUpper(k - 1, FChiSquare);
}

std::string TAziBasicStats::RaoPRange(int n, double u)
{
    using RaoSpacingTable::kRows;
    using RaoSpacingTable::kTable;
    double crit[8];
    int k = kRows - 1;
    if (n > kTable[kRows - 1][0]) {
        std::copy(kTable[k], kTable[k] + 8, crit);
    } else {
        while (k > 0 && n < kTable[k][0])
            --k;
        if (n == kTable[k][0]) {
            std::copy(kTable[k], kTable[k] + 8, crit);
        } else {
            const double f =
                (1.0 / kTable[k][0] - 1.0 / n) / (1.0 / kTable[k][0] - 1.0 / kTable[k + 1][0]);
            for (int c = 1; c <= 7; ++c)
                crit[c] = kTable[k][c] + f * (kTable[k + 1][c] - kTable[k][c]);
        }
    }
    static const char* const texts[8] = {"",
                                         "< 0.01",
                                         "< 0.05",
                                         "0.10 > p > 0.05",
                                         "0.50 > p > 0.10",
                                         "0.90 > p > 0.50",
                                         "0.95 > p > 0.90",
                                         "0.99 > p > 0.95"};
    int c = 1;
    while (c < 7 && crit[c] > u)
        ++c;
    return crit[c] > u ? "> 0.99" : texts[c];
}

std::string TAziBasicStats::WatsonU2PRange(int testDistribution, long double kappa, double u2)
{
    using WatsonU2GoodnessTable::kTable;
    double crit[9];
    if (testDistribution != kVonMises) {
        std::copy(kTable[0], kTable[0] + 9, crit);
    } else {
        int k = 7;
        while (k > 1 && kappa < kTable[k][0])
            --k;
        if (kappa == kTable[k][0] || k == 7) {
            std::copy(kTable[k], kTable[k] + 9, crit);
        } else {
            const long double f = (1 / static_cast<long double>(kTable[k][0]) - 1 / kappa) /
                                  (1 / static_cast<long double>(kTable[k][0]) -
                                   1 / static_cast<long double>(kTable[k + 1][0]));
            for (int c = 1; c <= 8; ++c)
                crit[c] = static_cast<double>(kTable[k][c] + f * (kTable[k + 1][c] - kTable[k][c]));
        }
    }
    static const char* const texts[9] = {
        "",       "0.5 > p > 0.25", "0.25 > p > 0.15", "0.15 > p > 0.1", "0.1 > p > 0.05",
        "< 0.05", "< 0.025",        "< 0.01",          "< 0.005"};
    int c = 8;
    while (c > 1 && crit[c] > u2)
        --c;
    return crit[c] > u2 ? "> 0.5" : texts[c];
}

std::string TAziBasicStats::KuiperPRange(double v)
{
    if (v < 1.537)
        return "> 0.15";
    else if (v < 1.620)
        return "0.15 > p > 0.10";
    else if (v < 1.747)
        return "0.10 > p > 0.05";
    else if (v < 1.862)
        return "< 0.05";
    else if (v < 2.001)
        return "< 0.025";
    else
        return "< 0.01";
}
