#include "stats/TVonMisesSeries.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "stats/SpecialFunctions.h"

TVonMisesSeries::TVonMisesSeries(long double kappa)
{
    const long double i0 = BesselI0(kappa);
    if (kappa == 0)
        return;  // I_p(0) = 0 for p >= 1: the uniform distribution
    const long double scale = 1.0L / (std::numbers::pi_v<long double> * i0);
    // The same upward recurrence as BesselIn, carried on from order to order.
    long double prev = i0;
    long double cur = BesselI1(kappa);
    bool negative = false;
    for (int p = 1;; ++p) {
        long double ip = 0;
        if (p == 1) {
            ip = cur;
        } else if (!negative) {
            const long double next = prev - (2.0L * (p - 1) / kappa) * cur;
            prev = cur;
            cur = next;
            if (next < 0)
                negative = true;  // the recurrence stops; later orders are 0
            ip = negative ? 0.0L : next;
        }
        const long double bound = ip / p;
        FCoef.push_back(static_cast<double>(bound * scale));
        if (bound < 1e-20L)
            break;
    }
    while (!FCoef.empty() && FCoef.back() == 0.0)
        FCoef.pop_back();
}

double TVonMisesSeries::S(double theta) const
{
    double sum = theta / (2.0 * std::numbers::pi);
    if (FCoef.empty())
        return sum;
    // sin(pθ) by rotating (cos pθ, sin pθ) by θ: the error grows only
    // linearly with p.
    const double c1 = std::cos(theta);
    const double s1 = std::sin(theta);
    double c = c1;
    double s = s1;
    double series = 0;
    const std::size_t n = FCoef.size();
    for (std::size_t p = 0;;) {
        series += FCoef[p] * s;
        if (++p == n)
            break;
        const double cn = c * c1 - s * s1;
        s = s * c1 + c * s1;
        c = cn;
    }
    return sum + series;
}

void TVonMisesSeries::SLanes(const double* theta, double* out, std::size_t count) const
{
    // The steps of S, lane by lane, in the same order: the same roundings.
    double c1[kLanes], s1[kLanes], c[kLanes], s[kLanes], series[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) {
        c1[k] = k < count ? std::cos(theta[k]) : 1.0;  // unused lanes at angle 0
        s1[k] = k < count ? std::sin(theta[k]) : 0.0;
        c[k] = c1[k];
        s[k] = s1[k];
        series[k] = 0;
    }
    const std::size_t n = FCoef.size();
    for (std::size_t p = 0;;) {
        for (std::size_t k = 0; k < kLanes; ++k)
            series[k] += FCoef[p] * s[k];
        if (++p == n)
            break;
        for (std::size_t k = 0; k < kLanes; ++k) {
            const double cn = c[k] * c1[k] - s[k] * s1[k];
            s[k] = s[k] * c1[k] + c[k] * s1[k];
            c[k] = cn;
        }
    }
    for (std::size_t k = 0; k < count; ++k)
        out[k] = theta[k] / (2.0 * std::numbers::pi) + series[k];
}

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double ModTwoPi(double x)
{
    double m = std::fmod(x, kTwoPi);
    if (m < 0)
        m += kTwoPi;
    return m;
}

}  // namespace

void TVonMisesSeries::CDF(double mu, std::span<const double> theta, std::span<double> out) const
{
    if (FCoef.empty()) {
        for (std::size_t i = 0; i < theta.size(); ++i)
            out[i] = CDF(mu, theta[i]);
        return;
    }
    // CDF(μ, θ) = S(arc(θ)) + offset(θ), with the offset S(μ mod 2π) above μ
    // and −S(−μ mod 2π) up to μ (see the single-value CDF).
    const double above = mu == 0 ? 0.0 : S(ModTwoPi(mu));
    const double below = mu == 0 ? 0.0 : S(ModTwoPi(-mu));
    double arcs[kLanes] = {};
    double values[kLanes];
    std::size_t index[kLanes];
    std::size_t pending = 0;
    const auto flush = [&] {
        if (pending == 0)
            return;
        SLanes(arcs, values, pending);
        for (std::size_t k = 0; k < pending; ++k) {
            const std::size_t i = index[k];
            if (mu == 0)
                out[i] = values[k];
            else if (mu >= theta[i])
                out[i] = values[k] - below;
            else
                out[i] = values[k] + above;
        }
        pending = 0;
    };
    // A value equal to the one before it (bit for bit) is copied at the end.
    const auto repeats = [&](std::size_t i) {
        return i > 0 &&
               std::bit_cast<std::uint64_t>(theta[i]) == std::bit_cast<std::uint64_t>(theta[i - 1]);
    };
    for (std::size_t i = 0; i < theta.size(); ++i) {
        if (repeats(i))
            continue;
        double arc = theta[i];
        if (mu != 0) {
            if (mu >= theta[i]) {
                arc = ModTwoPi(theta[i] - mu);
                if (arc == 0)
                    arc = kTwoPi;
            } else {
                arc = theta[i] - mu;
            }
        }
        arcs[pending] = arc;
        index[pending++] = i;
        if (pending == kLanes)
            flush();
    }
    flush();
    for (std::size_t i = 1; i < theta.size(); ++i)
        if (repeats(i))
            out[i] = out[i - 1];
}

double TVonMisesSeries::CDF(double mu, double theta) const
{
    constexpr double twoPi = kTwoPi;
    auto mod = [](double x) { return ModTwoPi(x); };
    if (mu == 0)
        return S(theta);
    if (mu >= theta) {
        double d = mod(theta - mu);
        if (d == 0)
            d = twoPi;
        const double e = mod(-mu);
        return S(d) - S(e);
    }
    return S(theta - mu) + S(mod(mu));
}
