#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

// A small, fast pseudo-random stream (xoshiro256**) for Monte Carlo and bootstrap replicates.
// Each replicate seeds its own stream from the run's seed and the replicate's number, so a
// replicate draws the same numbers whichever thread runs it and however many threads there are.
class TRandomStream {
public:
    TRandomStream(std::uint64_t seed, std::uint64_t replicate)
    {
        std::uint64_t x = seed ^ (replicate * 0xD1B54A32D192ED03ULL);
        for (auto& word : state_)
            word = SplitMix(x);
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    // Uniform on the open interval (0, 1).
    double Uniform() { return (static_cast<double>(Next() >> 11) + 0.5) * 0x1.0p-53; }

    // Standard exponential.
    double Exponential() { return -std::log(Uniform()); }

    // Uniform index in [0, n).
    std::uint64_t Below(std::uint64_t n)
    {
        const auto i = static_cast<std::uint64_t>(Uniform() * static_cast<double>(n));
        return i < n ? i : n - 1;
    }

    // A von Mises deviate of concentration kappa around 0, in radians on (-π, π] (the
    // rejection method of Best and Fisher, 1979). kappa = 0 gives the uniform distribution.
    double VonMises(double kappa)
    {
        constexpr double pi = std::numbers::pi;
        if (kappa < 1e-8)
            return pi * (2 * Uniform() - 1);
        const double tau = 1 + std::sqrt(1 + 4 * kappa * kappa);
        const double rho = (tau - std::sqrt(2 * tau)) / (2 * kappa);
        const double r = (1 + rho * rho) / (2 * rho);
        for (;;) {
            const double z = std::cos(pi * Uniform());
            const double f = (1 + r * z) / (r + z);
            const double c = kappa * (r - f);
            const double u2 = Uniform();
            if (c * (2 - c) - u2 > 0 || std::log(c / u2) + 1 - c >= 0) {
                const double theta = std::acos(std::fmax(-1.0, std::fmin(1.0, f)));
                return Uniform() > 0.5 ? theta : -theta;
            }
        }
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t SplitMix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_[4];
};
