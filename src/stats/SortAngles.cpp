#include "stats/SortAngles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Monotone map of a double's bit pattern to an unsigned key.
std::uint64_t Key(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63);
}

double FromKey(std::uint64_t key)
{
    return std::bit_cast<double>((key >> 63) ? key & ~(std::uint64_t{1} << 63) : ~key);
}

// The order of the keys: by value, -0 before +0.
bool Before(double a, double b)
{
    return a < b || (a == b && std::signbit(a) && !std::signbit(b));
}

// LSD radix sort of the bit patterns: O(n) for any values.
void RadixSort(double* values, std::size_t n)
{
    constexpr int kBits = 11;
    constexpr int kPasses = (64 + kBits - 1) / kBits;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<std::uint64_t> keys(n);
    std::vector<std::uint64_t> buffer(n);
    std::vector<std::array<std::uint32_t, kBuckets>> counts(kPasses);
    for (auto& c : counts)
        c.fill(0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t k = Key(values[i]);
        keys[i] = k;
        for (int p = 0; p < kPasses; ++p)
            ++counts[p][(k >> (p * kBits)) & (kBuckets - 1)];
    }
    for (int p = 0; p < kPasses; ++p) {
        auto& c = counts[p];
        // A digit shared by every key leaves the order as it is.
        if (c[(keys[0] >> (p * kBits)) & (kBuckets - 1)] == n)
            continue;
        std::uint32_t sum = 0;
        for (auto& v : c) {
            const std::uint32_t t = v;
            v = sum;
            sum += t;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t k = keys[i];
            buffer[c[(k >> (p * kBits)) & (kBuckets - 1)]++] = k;
        }
        keys.swap(buffer);
    }
    for (std::size_t i = 0; i < n; ++i)
        values[i] = FromKey(keys[i]);
}

// Equal values in order: only zeros differ, -0 first.
void CopyEqual(const double* src, std::size_t m, double* dst)
{
    const auto negatives = static_cast<std::size_t>(
        std::count_if(src, src + m, [](double v) { return std::signbit(v); }));
    const double v = src[0];
    if (v != 0 || negatives == 0 || negatives == m) {
        std::fill(dst, dst + m, v);
        return;
    }
    std::fill(dst, dst + negatives, -0.0);
    std::fill(dst + negatives, dst + m, 0.0);
}

void InsertionSort(double* a, std::size_t n)
{
    for (std::size_t i = 1; i < n; ++i) {
        const double v = a[i];
        std::size_t j = i;
        for (; j > 0 && Before(v, a[j - 1]); --j)
            a[j] = a[j - 1];
        a[j] = v;
    }
}

// Sorts the m values of src (all within [lo, hi]) into dst: sub-buckets of
// about one value each, then insertion sort. count has room for m + 1 entries.
void SortBucket(const double* src, std::size_t m, double lo, double hi, double* dst,
                std::uint32_t* count)
{
    if (lo == hi) {
        CopyEqual(src, m, dst);
        return;
    }
    const double scale = static_cast<double>(m - 1) / (hi - lo);
    if (!std::isfinite(scale)) {
        std::copy(src, src + m, dst);
        std::sort(dst, dst + m, Before);
        return;
    }
    // The index (v − lo)·scale is monotone in v and below m.
    const auto index = [lo, scale](double v) { return static_cast<std::size_t>((v - lo) * scale); };
    std::fill(count, count + m + 1, 0);
    for (std::size_t i = 0; i < m; ++i)
        ++count[index(src[i]) + 1];
    for (std::size_t k = 0; k < m; ++k)
        count[k + 1] += count[k];
    for (std::size_t i = 0; i < m; ++i)
        dst[count[index(src[i])]++] = src[i];
    // count[k] is now the end of sub-bucket k.
    std::size_t begin = 0;
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t end = count[k];
        double* const a = dst + begin;
        const std::size_t size = end - begin;
        if (size > 32) {
            // Too many for insertion: one repeated value or a cluster.
            const auto [low, high] = std::minmax_element(a, a + size);
            if (*low == *high)
                CopyEqual(a, size, a);
            else
                std::sort(a, a + size, Before);
        } else if (size > 1) {
            InsertionSort(a, size);
        }
        begin = end;
    }
}

}  // namespace

void SortAngles(std::vector<double>& values)
{
    const std::size_t n = values.size();
    if (n < 4096) {
        std::sort(values.begin(), values.end());
        return;
    }
    double lo = values[0];
    double hi = values[0];
    bool nan = false;
    for (const double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        nan |= v != v;
    }
    constexpr std::size_t kMaxBuckets = 2048;
    const std::size_t buckets = std::min(kMaxBuckets, n / 64);
    const double scale = static_cast<double>(buckets - 1) / (hi - lo);
    if (nan || !(hi > lo) || !std::isfinite(hi - lo) || !std::isfinite(scale)) {
        RadixSort(values.data(), n);
        return;
    }
    // First level: buckets of equal width over [lo, hi], copied out in order.
    const auto index = [lo, scale](double v) { return static_cast<std::size_t>((v - lo) * scale); };
    std::array<std::uint32_t, kMaxBuckets + 1> start{};
    std::array<double, kMaxBuckets> bucketLo;
    std::array<double, kMaxBuckets> bucketHi;
    bucketLo.fill(hi);
    bucketHi.fill(lo);
    for (const double v : values) {
        const std::size_t b = index(v);
        ++start[b + 1];
        bucketLo[b] = std::min(bucketLo[b], v);
        bucketHi[b] = std::max(bucketHi[b], v);
    }
    std::size_t largest = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        largest = std::max<std::size_t>(largest, start[b + 1]);
        start[b + 1] += start[b];
    }
    const auto buffer = std::make_unique_for_overwrite<double[]>(n);
    std::array<std::uint32_t, kMaxBuckets> next;
    std::copy(start.begin(), start.begin() + buckets, next.begin());
    for (const double v : values)
        buffer[next[index(v)]++] = v;
    // Second level: each bucket back into place, sorted in cache.
    const auto count = std::make_unique_for_overwrite<std::uint32_t[]>(largest + 1);
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::size_t m = start[b + 1] - start[b];
        if (m > 0)
            SortBucket(buffer.get() + start[b], m, bucketLo[b], bucketHi[b],
                       values.data() + start[b], count.get());
    }
}
