#include "stats/TVonMisesSampler.h"

#include <algorithm>
#include <numbers>

#include "stats/TVonMisesSeries.h"

TVonMisesSampler::TVonMisesSampler(double kappa) : quantile_(kCells + 1)
{
    constexpr double pi = std::numbers::pi;
    // The distribution function on a grid finer than the cells, inverted by linear
    // interpolation between its points: F(θ) = 1/2 + S(θ) on [−π, π], S odd.
    constexpr int kGrid = 8 * kCells;
    const TVonMisesSeries series(kappa);
    std::vector<double> f(kGrid + 1);
    for (int j = 0; j <= kGrid; ++j)
        f[static_cast<std::size_t>(j)] = 0.5 + series.S(-pi + 2 * pi * j / kGrid);
    f.front() = 0;
    f.back() = 1;
    for (int j = 1; j <= kGrid; ++j)  // rounding must not make F decrease
        f[static_cast<std::size_t>(j)] =
            std::max(f[static_cast<std::size_t>(j)], f[static_cast<std::size_t>(j) - 1]);
    std::size_t j = 0;
    for (int k = 0; k <= kCells; ++k) {
        const double p = static_cast<double>(k) / kCells;
        while (j + 1 < f.size() && f[j + 1] < p)
            ++j;
        if (j + 1 >= f.size()) {
            quantile_[static_cast<std::size_t>(k)] = pi;
            continue;
        }
        const double width = f[j + 1] - f[j];
        const double t = width > 0 ? (p - f[j]) / width : 0;
        quantile_[static_cast<std::size_t>(k)] =
            -pi + 2 * pi * (static_cast<double>(j) + std::clamp(t, 0.0, 1.0)) / kGrid;
    }
    quantile_.front() = -pi;
    quantile_.back() = pi;
}
