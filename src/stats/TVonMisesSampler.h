#pragma once

#include <vector>

#include "stats/TRandomStream.h"

// Draws from the von Mises distribution of one concentration κ around 0 by its quantile
// function, tabulated at kCells + 1 equally spaced probabilities: each draw picks one of the
// kCells cells of equal probability and a uniform point within it. The cells carry exactly
// their probability, so the draws differ from the distribution only inside cells of 1/kCells
// probability; a draw costs a few nanoseconds, against the rejection method's logarithms and
// inverse cosine, which matters for bootstrap replicates of large samples.
class TVonMisesSampler {
public:
    static constexpr int kCells = 8192;

    explicit TVonMisesSampler(double kappa);

    // A deviate in radians on [−π, π].
    double Draw(TRandomStream& stream) const
    {
        const double u = stream.Uniform() * kCells;
        const auto cell = static_cast<int>(u);
        const double from = quantile_[static_cast<std::size_t>(cell)];
        return from + (u - cell) * (quantile_[static_cast<std::size_t>(cell) + 1] - from);
    }

private:
    std::vector<double> quantile_;  // kCells + 1 values from −π to π
};
