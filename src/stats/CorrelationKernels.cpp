#include "stats/CorrelationKernels.h"

#include "stats/TProgressThrottle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kMarker = -999;

// The terms of one pair (double angles by cos 2x = cos²x − sin²x, sin 2x = 2·sin x·cos x).
struct TTerms {
    double a, b, c, d, e, f, g, h;
};

TTerms pairTerms(double x, double y)
{
    const double ca = std::cos(x), sa = std::sin(x);
    const double cb = std::cos(y), sb = std::sin(y);
    return TTerms{ca * cb,           sa * sb,     ca * sb,           sa * cb,
                  ca * ca - sa * sa, 2 * sa * ca, cb * cb - sb * sb, 2 * sb * cb};
}

// The eight sums of the coefficient: A = Σcos a cos b, B = Σsin a sin b, C = Σcos a sin b,
// D = Σsin a cos b, E = Σcos 2a, F = Σsin 2a, G = Σcos 2b, H = Σsin 2b.
struct TSums {
    long double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;

    void Add(const TTerms& t)
    {
        a += t.a;
        b += t.b;
        c += t.c;
        d += t.d;
        e += t.e;
        f += t.f;
        g += t.g;
        h += t.h;
    }

    // These sums less one pair's terms.
    TSums Without(const TTerms& t) const
    {
        return TSums{a - t.a, b - t.b, c - t.c, d - t.d, e - t.e, f - t.f, g - t.g, h - t.h};
    }
};

double coefficient(const TSums& s, long double n)
{
    const long double n2 = n * n;
    const long double product = (n2 - s.e * s.e - s.f * s.f) * (n2 - s.g * s.g - s.h * s.h);
    if (!(product > 0))
        return 0;
    return static_cast<double>(4 * (s.a * s.b - s.c * s.d) / std::sqrt(product));
}

}  // namespace

double CorrelationAngle(double degrees, bool axial)
{
    if (!axial)
        return degrees * std::numbers::pi / 180.0;
    double twice = std::fmod(2 * degrees, 360.0);
    if (twice < 0)
        twice += 360.0;
    return twice * std::numbers::pi / 360.0;
}

double CircCircCoefficient(std::span<const double> a, std::span<const double> b)
{
    TSums sums;
    for (std::size_t i = 0; i < a.size(); ++i)
        sums.Add(pairTerms(a[i], b[i]));
    return coefficient(sums, static_cast<long double>(a.size()));
}

TCircCircJackknife CircCircJackknife(std::span<const double> a, std::span<const double> b,
                                     const TStatsProgress& progress)
{
    TProgressThrottle throttle(progress);
    const std::size_t n = a.size();
    // The terms of every pair are kept for the leave-one-out pass.
    std::vector<TTerms> terms(n);
    TSums all;
    for (std::size_t i = 0; i < n; ++i) {
        terms[i] = pairTerms(a[i], b[i]);
        all.Add(terms[i]);
    }
    TCircCircJackknife out;
    out.rho = coefficient(all, static_cast<long double>(n));

    // Leave-one-out coefficients: the full sums less the pair's own terms.
    std::vector<double> loo(n);
    long double sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
        throttle.Step();
        loo[j] = coefficient(all.Without(terms[j]), static_cast<long double>(n - 1));
        sum += loo[j];
    }
    const long double mean = sum / n;
    long double ss = 0;
    for (double r : loo)
        ss += (r - mean) * (r - mean);
    out.meanLoo = static_cast<double>(mean);
    out.varLoo = static_cast<double>(ss / n);
    out.estimate = static_cast<double>(n * static_cast<long double>(out.rho) - (n - 1) * mean);
    // The jackknife standard error: √((N − 1)/N · Σ(ρ₍₋ⱼ₎ − ρ̄)²) = √((N − 1)·v).
    out.stdError = std::sqrt(static_cast<double>(n - 1) * out.varLoo);
    out.lower = out.estimate - 1.96 * out.stdError;
    out.upper = out.estimate + 1.96 * out.stdError;
    out.significant = out.lower >= 0 || out.upper <= 0;
    return out;
}

double RunningPearson(std::span<const double> x, std::span<const double> y)
{
    long double sxx = 0, syy = 0, sxy = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double w = static_cast<long double>(i) / (i + 1);
        const long double dx = x[i] - mx;
        const long double dy = y[i] - my;
        sxx += dx * dx * w;
        syy += dy * dy * w;
        sxy += dx * dy * w;
        mx = (x[i] + i * mx) / (i + 1);
        my = (y[i] + i * my) / (i + 1);
    }
    const long double product = sxx * syy;
    if (product == 0)
        return kMarker;
    return static_cast<double>(sxy / std::sqrt(product));
}

TCircLinCoefficient CircLinCoefficient(std::span<const double> theta, std::span<const double> x)
{
    std::vector<double> cosines(theta.size());
    std::vector<double> sines(theta.size());
    for (std::size_t i = 0; i < theta.size(); ++i) {
        cosines[i] = std::cos(theta[i]);
        sines[i] = std::sin(theta[i]);
    }
    TCircLinCoefficient out;
    out.rxc = RunningPearson(x, cosines);
    out.rxs = RunningPearson(x, sines);
    out.rcs = RunningPearson(cosines, sines);
    if (out.rxc == kMarker || out.rxs == kMarker || out.rcs == kMarker)
        return out;
    const double denominator = 1 - out.rcs * out.rcs;
    if (!(denominator > 0))
        return out;  // the angles lie on one line through the centre: R cannot be formed
    const double r2 =
        (out.rxc * out.rxc + out.rxs * out.rxs - 2 * out.rxc * out.rxs * out.rcs) / denominator;
    out.r = std::sqrt(std::max(r2, 0.0));
    return out;
}
