#include "graphs/IntervalScale.h"

#include <algorithm>
#include <cmath>

namespace {

// The units 12, 15, 20, 25, 30, 40, 50, 60, 80, 100, then the same ten times
// larger (120, 150, 200, ...).
double unit(int i)
{
    static const double base[10] = {12, 15, 20, 25, 30, 40, 50, 60, 80, 100};
    return base[i % 10] * std::pow(10.0, i / 10);
}

}  // namespace

std::optional<TIntervalScale> IntervalScale(int n, double min, double max)
{
    if (max < min || n < 2 || n > 10000)
        return std::nullopt;
    if (max - min <= 5e-6 * std::max(std::fabs(min), std::fabs(max))) {
        if (max < 0)
            max = 0;
        else if (max != 0)
            min = 0;
        else
            max = 1;
    }
    const double m = n;
    double o = (max - min) * 1.00002 / m;
    int e = 0;
    while (o <= 10) {
        ++e;
        o *= 10;
    }
    while (o > 100) {
        --e;
        o /= 10;
    }
    int i = 0;
    while (i < 11 && o > unit(i))
        ++i;
    // Each unit offers its step and the whole divisions of it; a larger unit
    // is tried when the divisions would waste too much of the range.
    for (int guard = 0; guard < 100; ++guard, ++i) {
        const double u = unit(i);
        const double step = u * std::pow(10.0, -e);
        bool nextUnit = false;
        for (int v = 1; v <= static_cast<int>(u + 0.1) && !nextUnit; ++v) {
            if (!(u - 0.1 <= v * std::trunc((u + 0.1) / v)))
                continue;
            const double width = step / v;
            const double q = min / width;
            double start = width * std::trunc(q);
            if (q < 0 && std::fabs(q - std::round(q)) > 5e-6)
                start -= width;
            if (max < m * step + start)
                return TIntervalScale{start, step};
            if (u / unit(i + 1) * (1 - 1 / (m * v)) >= 0.7)
                nextUnit = true;
        }
    }
    return std::nullopt;
}
