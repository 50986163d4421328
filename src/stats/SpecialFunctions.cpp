#include "stats/SpecialFunctions.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "stats/StatsErrors.h"
#include "stats/TVonMisesSeries.h"

namespace {

using namespace boost::math::policies;
using ErrnoPolicy = policy<domain_error<errno_on_error>, pole_error<errno_on_error>,
                           overflow_error<errno_on_error>, evaluation_error<errno_on_error>>;

constexpr double kMinLog = -708.3964185322641;
constexpr double kMaxGammaArg = 171.624376956302;
constexpr double kMaxNum = 1.797693134862315e308;
constexpr double kMachEp = 1.11022302462515654e-16;

bool IsNonPositiveInteger(double x)
{
    return x <= 0 && x == std::floor(x);
}

}  // namespace

long double BesselI0(long double x)
{
    const long double ax = std::fabs(x);
    if (ax < 3.75L) {
        const long double t = x / 3.75L;
        const long double y = t * t;
        return 1.0L +
               y * (3.5156229L +
                    y * (3.0899424L +
                         y * (1.2067492L + y * (0.2659732L + y * (0.0360768L + y * 0.0045813L)))));
    }
    const long double s = 3.75L / ax;
    return (std::exp(ax) / std::sqrt(ax)) *
           (0.39894228L +
            s * (0.01328592L +
                 s * (0.00225319L +
                      s * (-0.00157565L +
                           s * (0.00916281L +
                                s * (-0.02057706L +
                                     s * (0.02635537L + s * (-0.01647633L + s * 0.00392377L))))))));
}

long double BesselI1(long double x)
{
    const long double ax = std::fabs(x);
    if (ax < 3.75L) {
        const long double t = x / 3.75L;
        const long double y = t * t;
        return x *
               (0.5L + y * (0.87890594L +
                            y * (0.51498869L +
                                 y * (0.15084934L +
                                      y * (0.02658733L + y * (0.00301532L + y * 0.00032411L))))));
    }
    // I1 is odd: the large-argument expansion holds for |x|.
    const long double s = 3.75L / ax;
    const long double v =
        (std::exp(ax) / std::sqrt(ax)) *
        (0.39894228L +
         s * (-0.03988024L +
              s * (-0.00362018L +
                   s * (0.00163801L +
                        s * (-0.01031555L +
                             s * (0.02282967L +
                                  s * (-0.02895312L + s * (0.01787654L + s * -0.00420059L))))))));
    return x < 0 ? -v : v;
}

long double BesselIn(int n, long double x)
{
    if (n == 0)
        return BesselI0(x);
    if (n == 1)
        return BesselI1(x);
    if (x == 0)
        return 0;  // I_n(0) = 0 for n >= 1
    long double prev = BesselI0(x);
    long double cur = BesselI1(x);
    for (int k = 1; k <= n - 1; ++k) {
        const long double next = prev - (2.0L * k / x) * cur;
        prev = cur;
        cur = next;
        if (next < 0)
            break;
    }
    return cur < 0 ? 0.0L : cur;
}

long double VonMisesCDF(long double kappa, long double mu, long double theta)
{
    const TVonMisesSeries series(kappa);
    return series.CDF(static_cast<double>(mu), static_cast<double>(theta));
}

long double VonMisesInvCDF(long double kappa, long double mu, long double c)
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    if (c <= 0)
        return mu - pi;
    if (c >= 1)
        return mu + pi;
    const TVonMisesSeries series(kappa);
    long double lo = 0;
    long double hi = 2 * pi;
    long double fLo = 0;
    long double mid = 0;
    for (int i = 0; i < 1000; ++i) {
        mid = (lo + hi) / 2;
        const long double f = series.CDF(static_cast<double>(mu), static_cast<double>(mid));
        const long double e = f - c;
        if (std::fabs(e) < 1e-9L)
            break;
        if (std::signbit(e) == std::signbit(fLo - c)) {
            lo = mid;
            fLo = f;
        } else {
            hi = mid;
        }
    }
    return mid;
}

double ProgramUniform()
{
    static std::mt19937_64 engine{std::random_device{}()};
    static std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(engine);
}

double VonMisesRandom(long double kappa)
{
    return VonMisesRandom(kappa, ProgramUniform);
}

double VonMisesRandom(long double kappa, const TUniformSource& uniform)
{
    if (kappa < 0 || std::floor(2 * kappa + 1) > 201)
        throw EAziMathError("Invalid Value");
    constexpr double pi = std::numbers::pi;
    const double k = static_cast<double>(kappa);

    // Strips across which κ(1 − cos θ) rises by 1.
    std::vector<double> bounds;
    std::vector<double> prob;
    if (k > 0.5) {
        const int n = static_cast<int>(std::floor(2 * k + 1));
        bounds.resize(n + 1);
        bounds[0] = 0;
        for (int i = 1; i < n; ++i)
            bounds[i] = std::acos(1 - i / k);
        bounds[n] = pi;
        static constexpr double nodes[6] = {-0.9324695142, -0.6612093865, -0.2386191861,
                                            0.2386191861,  0.6612093865,  0.9324695142};
        static constexpr double weights[6] = {0.1713244924, 0.3607615730, 0.4679139346,
                                              0.4679139346, 0.3607615730, 0.1713244924};
        double total = 0;
        for (int i = 1; i <= n; ++i) {
            const double half = (bounds[i] - bounds[i - 1]) / 2;
            const double centre = (bounds[i] + bounds[i - 1]) / 2;
            double sum = 0;
            for (int j = 0; j < 6; ++j)
                sum += weights[j] * std::exp(k * std::cos(centre + half * nodes[j]));
            prob.push_back(sum * half);
            total += sum * half;
        }
        for (double& p : prob)
            p /= total;
    } else {
        bounds = {0.0, pi};
        prob = {1.0};
    }
    const int strips = static_cast<int>(prob.size());

    // Choose the strip and the position in it.
    double u = uniform();
    int d = 0;
    for (; d < strips; ++d) {
        u -= prob[d];
        if (u < 0)
            break;
    }
    double w;
    if (d == strips) {  // rounding left u just above the total: the last strip's end
        d = strips - 1;
        w = 1;
    } else {
        w = -u / prob[d];
    }
    for (;;) {
        const double theta = bounds[d] + w * (bounds[d + 1] - bounds[d]);
        const double g = k * (1 - std::cos(theta)) - d;
        // Comparison run: accept with probability exp(−G).
        double r = g;
        int runs = 1;
        double v;
        for (;;) {
            v = uniform();
            if (v > r)
                break;
            r = v;
            ++runs;
        }
        if (runs % 2 == 1)
            return ((v - r) / (1 - r) - 0.5 < 0) ? -theta : theta;
        w = uniform();
    }
}

long double NormalDensity(long double x)
{
    return std::exp(-x * x / 2) * 0.39894228040143267795L;
}

double NormalTwoTail(double x)
{
    const double a = std::fabs(x);
    if (a == 0)
        return 1;
    const double y = a / std::numbers::sqrt2;
    return a >= 1 ? Erfc(y) : 1 - Erf(y);
}

double ChiSquareUpper(int nu, double x)
{
    if (nu <= 0 || x <= 0)
        return 0;
    return IncGammaQ(nu / 2.0, x / 2.0);
}

double FUpper(int nu1, int nu2, double x)
{
    if (nu1 <= 0 || nu2 <= 0 || x <= 0)
        return 0;
    const double z = nu2 / (nu2 + nu1 * x);
    return IncBeta(nu2 / 2.0, nu1 / 2.0, z);
}

double IncGammaP(double a, double x)
{
    if (x <= 0 || a <= 0)
        return 0;
    if (a * std::log(x) - x - LnGamma(a) < kMinLog)
        // The factor x^a·e^−x/Γ(a) underflows: P is 0 where it would be summed
        // directly and 1 where it is 1 − Q.
        return (x > 1 && x > a) ? 1.0 : 0.0;
    return boost::math::gamma_p(a, x, ErrnoPolicy());
}

double IncGammaQ(double a, double x)
{
    if (x <= 0 || a <= 0)
        return 1;
    if (a * std::log(x) - x - LnGamma(a) < kMinLog)
        return (x < 1 || x < a) ? 1.0 : 0.0;
    return boost::math::gamma_q(a, x, ErrnoPolicy());
}

double IncBeta(double a, double b, double x)
{
    if (a <= 0 || b <= 0)
        return 0;
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    if (b * x <= 1 && x <= 0.95)
        return boost::math::ibeta(a, b, x, ErrnoPolicy());
    if (x > a / (a + b)) {
        // Evaluated through the complement, as 1 − I_{1−x}(b, a).
        const double w = boost::math::ibetac(a, b, x, ErrnoPolicy());
        return w <= kMachEp ? 0.9999999999999998 : 1 - w;
    }
    return boost::math::ibeta(a, b, x, ErrnoPolicy());
}

double Erf(double x)
{
    const double p = IncGammaP(0.5, x * x);
    return x < 0 ? -p : p;
}

double Erfc(double x)
{
    return x >= 0 ? IncGammaQ(0.5, x * x) : 1 + IncGammaP(0.5, x * x);
}

double GammaFn(double x)
{
    if (std::fabs(x) > kMaxGammaArg || IsNonPositiveInteger(x))
        return kMaxNum;
    return boost::math::tgamma(x, ErrnoPolicy());
}

double LnGamma(double x)
{
    if (IsNonPositiveInteger(x))
        return kMaxNum;
    return boost::math::lgamma(x, ErrnoPolicy());
}

double SumSqDev(std::span<const double> values, int first, int last, double m)
{
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        const double d = values[static_cast<std::size_t>(i)] - m;
        sum += d * d;
    }
    return sum;
}

double PopVariance(std::span<const double> values, int first, int last, double m)
{
    return SumSqDev(values, first, last, m) / (last - first + 1);
}
