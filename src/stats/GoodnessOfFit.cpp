#include "stats/GoodnessOfFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "stats/TVonMisesSeries.h"

TGoodnessOfFitStatistics GoodnessOfFitStatistics(std::span<const double> angles,
                                                 const TVonMisesSeries* series, double mu,
                                                 bool watson, bool kuiper)
{
    constexpr long double kToRad = std::numbers::pi_v<long double> / 180.0L;
    const bool vonMises = series != nullptr;
    const auto n = static_cast<long double>(angles.size());
    long double sumU = 0;
    long double sumSq = 0;
    long double dPlus = -1e307L;
    long double dMinus = -1e307L;
    long double below = 0;  // (i − 1)/n
    constexpr std::size_t kBlock = 512;
    double theta[kBlock];
    double f[kBlock];
    for (std::size_t first = 0; first < angles.size(); first += kBlock) {
        const std::size_t m = std::min(kBlock, angles.size() - first);
        if (vonMises) {
            for (std::size_t k = 0; k < m; ++k)
                theta[k] = static_cast<double>(angles[first + k] * kToRad);
            series->CDF(mu, {theta, m}, {f, m});
        } else {
            for (std::size_t k = 0; k < m; ++k)
                f[k] = angles[first + k] / 360.0;
        }
        // The two tests in separate loops keep their sums in the x87 registers.
        // i counts in long double: exact, and no integer conversion per value.
        const auto index = static_cast<long double>(first);
        if (watson) {
            long double i = index;
            for (std::size_t k = 0; k < m; ++k) {
                i += 1;
                // A von Mises value below 0 (rounding near θ = 0) counts as 0.
                const long double ui = std::max(f[k], 0.0);
                sumU += ui;
                const long double d = ui - (2.0L * i - 1) / (2 * n);
                sumSq += d * d;
            }
        }
        if (kuiper) {
            long double i = index;
            for (std::size_t k = 0; k < m; ++k) {
                i += 1;
                const long double fi = f[k];
                const long double upTo = i / n;
                dPlus = std::max(dPlus, upTo - fi);
                dMinus = std::max(dMinus, fi - below);
                below = upTo;
            }
        }
    }

    TGoodnessOfFitStatistics result;
    if (watson) {
        const long double uBar = sumU / n;
        long double u2 = sumSq - n * (uBar - 0.5L) * (uBar - 0.5L) + 1 / (12 * n);
        if (!vonMises)
            u2 = (u2 - 0.1L / n + 0.1L / (n * n)) * (1 + 0.8L / n);
        result.u2 = static_cast<double>(u2);
    }
    if (kuiper) {
        const long double sq = std::sqrt(n);
        result.v = static_cast<double>((dPlus + dMinus) * (sq + 0.155L + 0.24L / sq));
    }
    return result;
}

double RaoSpacingStatistic(std::span<const double> a)
{
    const std::size_t n = a.size();
    const long double spacing = 360.0L / static_cast<long double>(n);
    long double sum = 0;
    for (std::size_t i = 0; i + 1 < n; ++i)
        sum += std::fabs(static_cast<long double>(a[i + 1]) - a[i] - spacing);
    sum += std::fabs(static_cast<long double>(a[0]) + 360 - a[n - 1] - spacing);
    return static_cast<double>(sum / 2);
}
