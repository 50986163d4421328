#include "stats/CircularMedian.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <type_traits>

#include "stats/AngleFunctions.h"
#include "stats/VectorState.h"

namespace {

// GCC's 128-bit integers, marked as the extension they are so that pedantic builds accept them.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Two's complement integer of 64·N bits, with just the operations the sweep
// needs. Used when a sample's values span more bits than a 128-bit integer holds.
template <int N>
struct TFixedInt {
    std::uint64_t limb[N] = {};

    static TFixedInt FromShifted(std::uint64_t mantissa, int shift, bool negative)
    {
        TFixedInt r;
        const int word = shift / 64;
        const int bit = shift % 64;
        r.limb[word] = mantissa << bit;
        if (bit != 0 && word + 1 < N)
            r.limb[word + 1] = mantissa >> (64 - bit);
        return negative ? -r : r;
    }
    TFixedInt operator-() const
    {
        TFixedInt r;
        unsigned carry = 1;
        for (int i = 0; i < N; ++i) {
            const std::uint64_t v = ~limb[i] + carry;
            carry = (carry && v == 0) ? 1 : 0;
            r.limb[i] = v;
        }
        return r;
    }
    friend TFixedInt operator+(const TFixedInt& a, const TFixedInt& b)
    {
        TFixedInt r;
        unsigned carry = 0;
        for (int i = 0; i < N; ++i) {
            const std::uint64_t s = a.limb[i] + b.limb[i];
            const unsigned c1 = s < a.limb[i];
            r.limb[i] = s + carry;
            carry = c1 | (r.limb[i] < s);
        }
        return r;
    }
    friend TFixedInt operator-(const TFixedInt& a, const TFixedInt& b) { return a + (-b); }
    // Product with a count (|k| < 2^63).
    friend TFixedInt operator*(const TFixedInt& a, std::int64_t k)
    {
        const bool neg = a.Negative() != (k < 0);
        const TFixedInt m = a.Negative() ? -a : a;
        const std::uint64_t absK = k < 0 ? 0 - static_cast<std::uint64_t>(k) : k;
        TFixedInt r;
        UInt128 carry = 0;
        for (int i = 0; i < N; ++i) {
            const UInt128 p = static_cast<UInt128>(m.limb[i]) * absK + carry;
            r.limb[i] = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        return neg ? -r : r;
    }
    bool Negative() const { return (limb[N - 1] >> 63) != 0; }
    friend bool operator==(const TFixedInt& a, const TFixedInt& b)
    {
        return std::equal(a.limb, a.limb + N, b.limb);
    }
    friend bool operator<(const TFixedInt& a, const TFixedInt& b) { return (a - b).Negative(); }
};

// 64·18 = 1152 bits hold the sums of up to 2^31 values of magnitude below
// 2^10 at the finest double resolution 2^-1074.
using TBigInt = TFixedInt<18>;

// Integer mantissa and exponent of a finite v != 0: |v| = m·2^e with m odd.
void Decompose(double v, std::uint64_t& mantissa, int& exponent)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const int tz = std::countr_zero(m);
    mantissa = m >> tz;
    exponent = e + tz;
}

// A value v, an integer multiple of 2^q, as that integer, given scale = 2^−q.
// The caller checks that |v|·2^−q < 2^126; every step is then exact: the
// product is the integer itself, split into its multiples of 2^63 and the rest.
Int128 ScaledInt128(double v, double scale)
{
    const double y = v * scale;
    const auto high = static_cast<std::int64_t>(y * 0x1p-63);
    const auto low = static_cast<std::int64_t>(y - static_cast<double>(high) * 0x1p63);
    return (static_cast<Int128>(high) << 63) + low;
}

// The sorted values as exact 128-bit integers, formed when read rather than
// stored (a stored copy would be twice the size of the sample), and at index n a
// sentinel above every bound.
struct TScaledValues {
    const double* values;
    std::size_t n;
    double scale;

    Int128 operator[](std::size_t i) const
    {
        return i < n ? ScaledInt128(values[i], scale)
                     : static_cast<Int128>(~static_cast<UInt128>(0) >> 1);  // 2^127 − 1
    }
};

// Sum S(X) = Σ|H − |Tᵢ − X|| for every candidate X = T_j of the sorted values
// T (the first n of t), in one sweep: the terms are linear in Tᵢ on the four
// ranges split at X − H, X and X + H, whose bounds only move forward as X
// grows. With c₁..c₄ the counts and s₁..s₄ the sums of the ranges,
//   S = c₁(X−H) − s₁ + c₂(H−X) + s₂ + c₃(H+X) − s₃ + s₄ − c₄(X+H).
// The candidates are only compared with each other, so the exact sweep passes
// S − ΣT, which leaves out the sum of the whole sample.
template <class Int, class Values, class Visit>
void SweepSums(const Values& t, std::size_t n, const Int& h, const TStatsProgress& progress,
               Visit visit)
{
    constexpr bool rounded = std::is_floating_point_v<Int>;
    Int total{};
    if constexpr (rounded) {
        for (std::size_t i = 0; i < n; ++i)
            total = total + t[i];
    }
    std::size_t i1 = 0, i2 = 0, i3 = 0;  // #T < X−H, #T < X, #T <= X+H
    Int p1{}, p2{}, p3{};                // sums of T below each bound
    auto last = std::chrono::steady_clock::now();
    for (std::size_t j = 0; j < n; ++j) {
        if (progress && (j & 4095) == 4095) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last >= std::chrono::milliseconds(5)) {
                progress();
                ClearUpperVectorState();  // the hook may have run vector code
                last = now;
            }
        }
        const Int x = t[j];
        const Int lo = x - h;
        const Int hi = x + h;
        if constexpr (std::is_same_v<Int, Int128>) {
            // Between two candidates the outer bounds mostly pass 0 or 1
            // value: one step of each without a branch (t[n] stops the upper
            // one; the lower one stays below j), the loops take the rest.
            const bool below = t[i1] < lo;
            p1 += t[i1] & -static_cast<Int128>(below);
            i1 += below;
            const bool within = !(hi < t[i3]);
            p3 += t[i3] & -static_cast<Int128>(within);
            i3 += within;
        }
        while (i1 < n && t[i1] < lo)
            p1 = p1 + t[i1++];
        while (i2 < j && t[i2] < x)  // X itself is not below X
            p2 = p2 + t[i2++];
        while (i3 < n && !(hi < t[i3]))
            p3 = p3 + t[i3++];
        const auto c1 = static_cast<std::int64_t>(i1);
        const auto c2 = static_cast<std::int64_t>(i2 - i1);
        const auto c3 = static_cast<std::int64_t>(i3 - i2);
        const auto c4 = static_cast<std::int64_t>(n - i3);
        if constexpr (rounded) {
            Int s = x * (c1 + c3) + h * (c2 + c3) + p2 + p2 + total;
            s = s - x * (c2 + c4) - h * (c1 + c4) - p1 - p1 - p3 - p3;
            visit(j, s);
        } else {
            // s₁ = p₁, s₂ = p₂ − p₁, s₃ = p₃ − p₂, s₄ = ΣT − p₃.
            const Int twice = (p2 - p3) - p1;
            visit(j, x * (c1 - c2 + c3 - c4) + h * (c2 + c3 - c1 - c4) + twice + twice);
        }
    }
}

// The tie rules of the median on the exact sums S (a larger S is a smaller
// mean deviation).
template <class Int, class Values>
long double SelectMedian(const std::vector<double>& sorted, const Values& t, const Int& h,
                         bool axial, const TStatsProgress& progress)
{
    const std::size_t n = sorted.size();
    const bool even = n % 2 == 0;
    Int best{};
    bool any = false;
    double last = 0;
    double other = -1;
    int ties = 0;
    SweepSums(t, n, h, progress, [&](std::size_t j, const Int& s) {
        const double x = sorted[j];
        if (any && s < best)
            return;  // larger mean deviation
        if (any && s == best) {
            if (x != last) {
                ++ties;
                if (even)
                    other = last;
            }
        } else {
            ties = 0;
            if (even)
                other = x;
        }
        any = true;
        best = s;
        last = x;
    });
    if (!even)
        return ties > 0 ? -999.0L : (axial ? last / 2.0L : static_cast<long double>(last));
    long double a = last;
    long double b = other;
    if (axial) {
        a /= 2;
        b /= 2;
    }
    if (ties >= 2)
        return -999.0L;
    constexpr long double toRad = std::numbers::pi_v<long double> / 180.0L;
    const long double s = (std::sin(a * toRad) + std::sin(b * toRad)) / 2;
    const long double c = (std::cos(a * toRad) + std::cos(b * toRad)) / 2;
    const long double r = std::sqrt(s * s + c * c);
    // A tie between opposite directions has no direction halfway; their unit
    // vectors cancel up to the rounding of the sines and cosines.
    if (r < 1e-12L)
        return -999.0L;
    return Angle(s / r, c / r);
}

}  // namespace

long double CircularMedian(const std::vector<double>& sorted, bool axial,
                           const TStatsProgress& progress)
{
    if (progress)
        progress();
    ClearUpperVectorState();
    const std::size_t n = sorted.size();
    if (n == 0)
        return -999.0L;
    // Every value, 180 and 360 are integer multiples of 2^q.
    int q = 0;
    double maxAbs = 0;
    bool finite = true;
    for (double v : sorted) {
        if (!std::isfinite(v)) {
            finite = false;
            break;
        }
        if (v == 0)
            continue;
        std::uint64_t m;
        int e;
        Decompose(v, m, e);
        q = std::min(q, e);
        maxAbs = std::max(maxAbs, std::fabs(v));
    }
    // Bits of the largest sum: n·(H + 2·max|T|)·2^−q, plus the sign and a margin.
    const double bits =
        std::log2(static_cast<double>(n) + 1) + std::log2(180.0 + 2 * maxAbs + 1) - q + 3;
    if (finite && bits <= 126) {
        const double scale = std::ldexp(1.0, -q);
        return SelectMedian<Int128>(sorted, TScaledValues{sorted.data(), n, scale},
                                    ScaledInt128(180.0, scale), axial, progress);
    }
    if (finite && bits <= 64 * 18 - 2) {
        std::vector<TBigInt> t(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (sorted[i] == 0)
                continue;
            std::uint64_t m;
            int e;
            Decompose(sorted[i], m, e);
            t[i] = TBigInt::FromShifted(m, e - q, sorted[i] < 0);
        }
        return SelectMedian<TBigInt>(sorted, std::span<const TBigInt>(t),
                                     TBigInt::FromShifted(45, 2 - q, false), axial, progress);
    }
    // Values far outside the circle: rounded sums are all there is.
    const std::vector<long double> t(sorted.begin(), sorted.end());
    return SelectMedian<long double>(sorted, std::span<const long double>(t), 180.0L, axial,
                                     progress);
}
