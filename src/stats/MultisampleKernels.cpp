#include "stats/MultisampleKernels.h"

#include "stats/WatsonU2TwoSampleTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

std::vector<double> sortedCopy(std::span<const double> values)
{
    std::vector<double> sorted(values.begin(), values.end());
    if (!std::is_sorted(sorted.begin(), sorted.end()))
        std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::array<double, 9> criticalOfRow(int row)
{
    std::array<double, 9> values{};
    for (int c = 0; c < 9; ++c)
        values[c] = WatsonU2TwoSampleTable::kValues[row - 1][c + 2];
    return values;
}

// Rows 126..137 hold equal sizes 14..100.
constexpr int kFirstEqualRow = 126;
constexpr int kLastEqualRow = 137;
constexpr int kLimitingRow = 138;

}  // namespace

double WatsonU2TwoSampleStatistic(std::span<const double> first, std::span<const double> second)
{
    const std::vector<double> a = sortedCopy(first);
    const std::vector<double> b = sortedCopy(second);
    const std::size_t n1 = a.size();
    const std::size_t n2 = b.size();
    const long double total = static_cast<long double>(n1 + n2);
    std::size_t i = 0;
    std::size_t j = 0;
    long double sumTD = 0;
    long double sumTD2 = 0;
    while (i < n1 || j < n2) {
        // The next distinct value of the merged list.
        double v;
        if (i < n1 && j < n2)
            v = std::min(a[i], b[j]);
        else
            v = i < n1 ? a[i] : b[j];
        std::size_t t = 0;
        while (i < n1 && a[i] == v) {
            ++i;
            ++t;
        }
        while (j < n2 && b[j] == v) {
            ++j;
            ++t;
        }
        // Cumulative relative frequencies after this value.
        const long double d = static_cast<long double>(i) / n1 - static_cast<long double>(j) / n2;
        sumTD += t * d;
        sumTD2 += t * d * d;
    }
    const long double factor = static_cast<long double>(n1) * n2 / (total * total);
    return static_cast<double>(factor * (sumTD2 - sumTD * sumTD / total));
}

TU2CriticalValues WatsonU2TwoSampleCritical(int n1, int n2)
{
    using WatsonU2TwoSampleTable::kValues;
    const int m = std::min(n1, n2);
    const int bigM = std::max(n1, n2);
    TU2CriticalValues result;
    result.row = kLimitingRow;
    if (m < 13) {
        for (int row = 1; row < kFirstEqualRow; ++row) {
            if (kValues[row - 1][0] == m && kValues[row - 1][1] == bigM) {
                result.row = row;
                break;
            }
        }
    } else if (m <= 100) {
        int k = 0;
        for (int row = kLastEqualRow; row >= kFirstEqualRow; --row) {
            if (kValues[row - 1][0] <= m) {
                k = row;
                break;
            }
        }
        if (k != 0) {
            result.row = k;
            const double nk = kValues[k - 1][0];
            if (nk != m) {
                const double nNext = kValues[k][0];
                result.nextRow = k + 1;
                result.fraction = (1.0 / nk - 1.0 / m) / (1.0 / nk - 1.0 / nNext);
            }
        }
    }
    result.values = criticalOfRow(result.row);
    if (result.nextRow != 0) {
        const std::array<double, 9> next = criticalOfRow(result.nextRow);
        for (int c = 0; c < 9; ++c)
            result.values[c] += result.fraction * (next[c] - result.values[c]);
    }
    return result;
}

std::string WatsonU2TwoSamplePText(double u2, const std::array<double, 9>& critical)
{
    static const char* const kTexts[9] = {"0.5 > p > 0.2", "0.2 > p > 0.1", "0.1 > p > 0.05",
                                          "< 0.05",        "< 0.02",        "< 0.01",
                                          "< 0.005",       "< 0.002",       "< 0.001"};
    int c = 8;
    while (c > 0 && critical[c] > u2)
        --c;
    if (critical[c] > u2)
        return "> 0.5";
    return kTexts[c];
}

TUniformScores MardiaWatsonWheelerScores(const std::vector<std::span<const double>>& samples)
{
    const std::size_t k = samples.size();
    std::size_t total = 0;
    for (const auto& s : samples)
        total += s.size();

    // Pool (value, sample) in sample order, each sample sorted, then merge the sorted runs
    // one after another. Merging is stable, so tied values keep the sample order.
    std::vector<std::pair<double, int>> pool;
    pool.reserve(total);
    std::vector<std::size_t> runEnd;
    const auto byValue = [](const auto& x, const auto& y) { return x.first < y.first; };
    for (std::size_t s = 0; s < k; ++s) {
        const auto runBegin = pool.size();
        for (double v : samples[s])
            pool.emplace_back(v, static_cast<int>(s));
        if (!std::is_sorted(pool.begin() + runBegin, pool.end(), byValue))
            std::stable_sort(pool.begin() + runBegin, pool.end(), byValue);
        if (s > 0)
            std::inplace_merge(pool.begin(), pool.begin() + runBegin, pool.end(), byValue);
    }

    std::vector<long double> c(k, 0.0L);
    std::vector<long double> s(k, 0.0L);
    const double step = 2.0 * std::numbers::pi / static_cast<double>(total);
    for (std::size_t r = 0; r < total; ++r) {
        const double score = step * static_cast<double>(r + 1);
        c[pool[r].second] += std::cos(score);
        s[pool[r].second] += std::sin(score);
    }

    TUniformScores result;
    result.sumCos.resize(k);
    result.sumSin.resize(k);
    long double allC = 0;
    long double allS = 0;
    long double w = 0;
    for (std::size_t i = 0; i < k; ++i) {
        result.sumCos[i] = static_cast<double>(c[i]);
        result.sumSin[i] = static_cast<double>(s[i]);
        allC += c[i];
        allS += s[i];
        w += (c[i] * c[i] + s[i] * s[i]) / static_cast<long double>(samples[i].size());
    }
    result.overallResultant = static_cast<double>(std::sqrt(allC * allC + allS * allS));
    result.w = static_cast<double>(2 * w);
    return result;
}
