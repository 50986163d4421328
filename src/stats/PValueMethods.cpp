#include "stats/PValueMethods.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "stats/GoodnessOfFit.h"
#include "stats/TAziBasicStats.h"
#include "stats/TProgressThrottle.h"
#include "stats/TVonMisesSampler.h"
#include "stats/TVonMisesSeries.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kE = std::numbers::e;

// A replicate's statistic counts as at least as extreme as the sample's one when it is no
// more than this relative amount below it: equal arrangements must count however the sums
// were rounded.
constexpr double kTieTolerance = 1e-10;

bool AtLeast(double replicate, double observed)
{
    return replicate >= observed - kTieTolerance * std::max(1.0, std::fabs(observed));
}

TPValue Asymptotic(double p)
{
    TPValue result;
    result.method = TPValue::Method::Asymptotic;
    result.value = std::clamp(p, 0.0, 1.0);
    return result;
}

// The pooled values of two samples, sorted, as runs of equal values.
struct TPooledRuns {
    std::vector<int> size;   // values in each run
    std::vector<int> runOf;  // run of each pooled position (ascending order)
    int n1 = 0;
    int n2 = 0;
};

TPooledRuns PoolRuns(std::span<const double> first, std::span<const double> second)
{
    std::vector<double> pooled(first.begin(), first.end());
    pooled.insert(pooled.end(), second.begin(), second.end());
    std::sort(pooled.begin(), pooled.end());
    TPooledRuns runs;
    runs.n1 = static_cast<int>(first.size());
    runs.n2 = static_cast<int>(second.size());
    runs.runOf.reserve(pooled.size());
    for (std::size_t k = 0; k < pooled.size(); ++k) {
        if (k == 0 || pooled[k] != pooled[k - 1])
            runs.size.push_back(0);
        ++runs.size.back();
        runs.runOf.push_back(static_cast<int>(runs.size.size()) - 1);
    }
    return runs;
}

// Running sums of Watson's two-sample U² over the runs of the pooled values, in the same
// arithmetic as WatsonU2TwoSampleStatistic.
struct TU2Sums {
    long double sumTD = 0;
    long double sumTD2 = 0;

    void Add(int t, int i, int j, int n1, int n2)
    {
        const long double d = static_cast<long double>(i) / n1 - static_cast<long double>(j) / n2;
        sumTD += t * d;
        sumTD2 += t * d * d;
    }
    double U2(int n1, int n2) const
    {
        const auto total = static_cast<long double>(n1 + n2);
        const long double factor = static_cast<long double>(n1) * n2 / (total * total);
        return static_cast<double>(factor * (sumTD2 - sumTD * sumTD / total));
    }
};

double Binomial(int n, int k)
{
    double c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// Depth-first enumeration of the arrangements: how many values of each run belong to the
// first sample, weighted by the number of ways to choose them.
class TU2Enumeration {
public:
    TU2Enumeration(const TPooledRuns& runs, double u2, const TStatsProgress& progress)
        : runs_(runs), u2_(u2), throttle_(progress)
    {
        remainingAfter_.assign(runs.size.size() + 1, 0);
        for (std::size_t g = runs.size.size(); g-- > 0;)
            remainingAfter_[g] = remainingAfter_[g + 1] + runs.size[g];
    }

    void Visit(std::size_t g, int i, int j, TU2Sums sums, double weight)
    {
        throttle_.Step();
        if (g == runs_.size.size()) {
            total_ += weight;
            if (AtLeast(sums.U2(runs_.n1, runs_.n2), u2_))
                exceed_ += weight;
            return;
        }
        const int t = runs_.size[g];
        const int needFirst = runs_.n1 - i;
        const int after = remainingAfter_[g + 1];
        const int lo = std::max(0, needFirst - after);
        const int hi = std::min(t, needFirst);
        for (int a = lo; a <= hi; ++a) {
            TU2Sums next = sums;
            next.Add(t, i + a, j + t - a, runs_.n1, runs_.n2);
            Visit(g + 1, i + a, j + t - a, next, weight * Binomial(t, a));
        }
    }

    double Exceed() const { return exceed_; }
    double Total() const { return total_; }

private:
    const TPooledRuns& runs_;
    double u2_;
    TProgressThrottle throttle_;
    std::vector<int> remainingAfter_;
    double exceed_ = 0;
    double total_ = 0;
};

}  // namespace

double WatsonU2UpperTail(double u2)
{
    if (!(u2 > 0))
        return 1;
    if (u2 < 0.1) {
        // P(U² <= u) = 2 (2πu)^(−1/2) Σ_{k>=0} exp(−(2k + 1)²/(8u)).
        double sum = 0;
        for (int k = 0; k < 50; ++k) {
            const double term = std::exp(-(2.0 * k + 1) * (2.0 * k + 1) / (8 * u2));
            sum += term;
            if (term < 1e-18 * sum)
                break;
        }
        return std::clamp(1 - 2 * sum / std::sqrt(2 * kPi * u2), 0.0, 1.0);
    }
    double sum = 0;
    for (int j = 1; j < 100; ++j) {
        const double term = std::exp(-2.0 * j * j * kPi * kPi * u2);
        sum += (j % 2 == 1) ? term : -term;
        if (term < 1e-18)
            break;
    }
    return std::clamp(2 * sum, 0.0, 1.0);
}

double KuiperUpperTail(double v)
{
    if (!(v > 0))
        return 1;
    if (v < 1) {
        // P(V <= v) = (√2 π^(5/2)/v³) Σ_{k>=1} k² exp(−π² k²/(2v²)).
        double sum = 0;
        for (int k = 1; k < 50; ++k) {
            const double term = k * k * std::exp(-kPi * kPi * k * k / (2 * v * v));
            sum += term;
            if (term < 1e-18 * sum)
                break;
        }
        const double cdf = std::sqrt(2.0) * std::pow(kPi, 2.5) / (v * v * v) * sum;
        return std::clamp(1 - cdf, 0.0, 1.0);
    }
    double sum = 0;
    for (int j = 1; j < 100; ++j) {
        const double x = 2.0 * j * j * v * v;
        const double term = (2 * x - 1) * std::exp(-x);
        sum += term;
        if (std::fabs(term) < 1e-18)
            break;
    }
    return std::clamp(2 * sum, 0.0, 1.0);
}

double RaoSpacingNormalUpperTail(int n, double u)
{
    const double mean = 360 * std::pow(1 - 1.0 / n, n);
    const double sd = 360 * std::sqrt((2 * kE - 5) / (kE * kE * n));
    return 0.5 * std::erfc((u - mean) / (sd * std::sqrt(2.0)));
}

TPValue RaoSpacingPValue(int n, double u, const TPValueSettings& settings,
                         const TStatsProgress& progress)
{
    if (n < 4)
        return {};
    if (n > kRaoMonteCarloMaxN)
        return Asymptotic(RaoSpacingNormalUpperTail(n, u));
    // The n spacings of n uniform angles are n standard exponentials divided by their sum.
    auto makeWorker = [n, u]() -> TMonteCarlo::Replicate {
        return [n, u, e = std::vector<double>(static_cast<std::size_t>(n))](
                   TRandomStream& stream) mutable -> unsigned {
            double sum = 0;
            for (double& x : e) {
                x = stream.Exponential();
                sum += x;
            }
            const double spacing = 1.0 / n;
            double deviation = 0;
            for (const double x : e)
                deviation += std::fabs(x / sum - spacing);
            return AtLeast(180 * deviation, u) ? 1u : 0u;
        };
    };
    const TMonteCarlo runner(settings.seed, settings.threads);
    const auto counts = runner.Count(settings.replicates, makeWorker, progress);
    return TPValue::FromReplicates(TPValue::Method::MonteCarlo, counts[0], settings.replicates);
}

TPValue WatsonU2UniformPValue(double modifiedU2)
{
    return Asymptotic(WatsonU2UpperTail(modifiedU2));
}

TPValue KuiperUniformPValue(double modifiedV)
{
    return Asymptotic(KuiperUpperTail(modifiedV));
}

std::int64_t BootstrapReplicates(int n, std::int64_t requested)
{
    // Values drawn and fitted over all replicates; about a quarter of a second on two cores.
    constexpr double kBudget = 2.5e6;
    if (static_cast<double>(n) * static_cast<double>(requested) <= kBudget)
        return requested;
    for (const std::int64_t count : {4999, 1999, 999, 499, 199}) {
        if (count < requested && static_cast<double>(n) * static_cast<double>(count) <= kBudget)
            return count;
    }
    return std::min<std::int64_t>(requested, 199);
}

TVonMisesBootstrap VonMisesBootstrapPValues(int n, double mu, long double kappa, double u2,
                                            double v, bool watson, bool kuiper,
                                            const TPValueSettings& settings,
                                            const TStatsProgress& progress)
{
    TVonMisesBootstrap result;
    if (n < 2 || !(kappa >= 0) || (!watson && !kuiper))
        return result;
    const TVonMisesSampler sampler(static_cast<double>(kappa));
    auto makeWorker = [=, &sampler]() -> TMonteCarlo::Replicate {
        return [=, &sampler, angles = std::vector<double>(static_cast<std::size_t>(n))](
                   TRandomStream& stream) mutable -> unsigned {
            constexpr double toDeg = 180 / kPi;
            double sumCos = 0;
            double sumSin = 0;
            for (double& a : angles) {
                double theta = std::fmod(mu + sampler.Draw(stream), 2 * kPi);
                if (theta < 0)
                    theta += 2 * kPi;
                double s;
                double c;
                ::sincos(theta, &s, &c);
                sumCos += c;
                sumSin += s;
                a = std::min(theta * toDeg, 360.0);
            }
            std::sort(angles.begin(), angles.end());
            const double r = std::min(1.0, std::hypot(sumCos, sumSin) / n);
            const long double kappaStar = TAziBasicStats::EstimateConcentration(n, r);
            // A replicate whose κ cannot be estimated (all values equal) counts as extreme.
            if (kappaStar < 0)
                return 3u;
            double muStar = std::atan2(sumSin, sumCos);
            if (muStar < 0)
                muStar += 2 * kPi;
            const TVonMisesSeries series(kappaStar);
            const TGoodnessOfFitStatistics s =
                GoodnessOfFitStatistics(angles, &series, muStar, watson, kuiper);
            return (watson && AtLeast(s.u2, u2) ? 1u : 0u) | (kuiper && AtLeast(s.v, v) ? 2u : 0u);
        };
    };
    const std::int64_t replicates = BootstrapReplicates(n, settings.replicates);
    const TMonteCarlo runner(settings.seed, settings.threads);
    const auto counts = runner.Count(replicates, makeWorker, progress);
    const bool reduced = replicates < settings.replicates;
    if (watson) {
        result.u2 = TPValue::FromReplicates(TPValue::Method::Bootstrap, counts[0], replicates);
        result.u2.reduced = reduced;
    }
    if (kuiper) {
        result.v = TPValue::FromReplicates(TPValue::Method::Bootstrap, counts[1], replicates);
        result.v.reduced = reduced;
    }
    return result;
}

TPValue WatsonU2TwoSampleExactPValue(std::span<const double> first, std::span<const double> second,
                                     double u2, const TStatsProgress& progress)
{
    const TPooledRuns runs = PoolRuns(first, second);
    TU2Enumeration enumeration(runs, u2, progress);
    enumeration.Visit(0, 0, 0, {}, 1.0);
    TPValue result;
    result.method = TPValue::Method::Exact;
    result.value = enumeration.Exceed() / enumeration.Total();
    return result;
}

TPValue WatsonU2TwoSampleMonteCarloPValue(std::span<const double> first,
                                          std::span<const double> second, double u2,
                                          const TPValueSettings& settings,
                                          const TStatsProgress& progress)
{
    const TPooledRuns runs = PoolRuns(first, second);
    const int total = runs.n1 + runs.n2;
    auto makeWorker = [&runs, total, u2]() -> TMonteCarlo::Replicate {
        return [&runs, total, u2, order = std::vector<int>(static_cast<std::size_t>(total)),
                inFirst =
                    std::vector<int>(runs.size.size())](TRandomStream& stream) mutable -> unsigned {
            // A random choice of the first sample's positions (partial Fisher-Yates from the
            // identity, so the replicate depends on its stream only).
            for (int k = 0; k < total; ++k)
                order[static_cast<std::size_t>(k)] = k;
            std::fill(inFirst.begin(), inFirst.end(), 0);
            for (int k = 0; k < runs.n1; ++k) {
                const auto pick =
                    k + static_cast<int>(stream.Below(static_cast<std::uint64_t>(total - k)));
                std::swap(order[static_cast<std::size_t>(k)],
                          order[static_cast<std::size_t>(pick)]);
                ++inFirst[static_cast<std::size_t>(
                    runs.runOf[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])])];
            }
            TU2Sums sums;
            int i = 0;
            int j = 0;
            for (std::size_t g = 0; g < runs.size.size(); ++g) {
                i += inFirst[g];
                j += runs.size[g] - inFirst[g];
                sums.Add(runs.size[g], i, j, runs.n1, runs.n2);
            }
            return AtLeast(sums.U2(runs.n1, runs.n2), u2) ? 1u : 0u;
        };
    };
    const TMonteCarlo runner(settings.seed, settings.threads);
    const auto counts = runner.Count(settings.replicates, makeWorker, progress);
    return TPValue::FromReplicates(TPValue::Method::MonteCarlo, counts[0], settings.replicates);
}

TPValue WatsonU2TwoSamplePValue(std::span<const double> first, std::span<const double> second,
                                double u2, const TPValueSettings& settings,
                                const TStatsProgress& progress)
{
    const int n1 = static_cast<int>(first.size());
    const int n2 = static_cast<int>(second.size());
    if (n1 == 0 || n2 == 0 || !std::isfinite(u2))
        return {};
    if (Binomial(n1 + n2, std::min(n1, n2)) <= kU2ExactMaxArrangements)
        return WatsonU2TwoSampleExactPValue(first, second, u2, progress);
    if (std::min(n1, n2) < kU2AsymptoticMinN && n1 + n2 <= kU2MonteCarloMaxN)
        return WatsonU2TwoSampleMonteCarloPValue(first, second, u2, settings, progress);
    return Asymptotic(WatsonU2UpperTail(u2));
}
