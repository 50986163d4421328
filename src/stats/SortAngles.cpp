#include "stats/SortAngles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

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

}  // namespace

void SortAngles(std::vector<double>& values)
{
    const std::size_t n = values.size();
    if (n < 4096) {
        std::sort(values.begin(), values.end());
        return;
    }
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
