#include "stats/TVonMisesSeries.h"

#include <cmath>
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

double TVonMisesSeries::CDF(double mu, double theta) const
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    auto mod = [](double x) {
        double m = std::fmod(x, twoPi);
        if (m < 0)
            m += twoPi;
        return m;
    };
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
