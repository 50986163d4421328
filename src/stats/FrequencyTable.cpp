#include "stats/FrequencyTable.h"

#include <cmath>

#include "stats/StatsErrors.h"

namespace {

constexpr double kMissingValue = 3.4e38;
constexpr double kMissingIntValue = 2147483646.0;
constexpr std::int64_t kMissingGroup = 2147483646LL + 1;  // group number of a missing code
constexpr std::int64_t kZeroGroup = 2147483637LL + 1;     // group number of the zero code

double PositiveMod(double x, double m)
{
    double r = std::fmod(x, m);
    if (r < 0)
        r += m;
    return r;
}

}  // namespace

TPyl2dDynArrayDouble BuildFrequencyTable(int rows, bool doubleRange, bool axial, bool skipZero,
                                         double origin, int selectedGroup,
                                         std::span<const double> values,
                                         std::span<const std::int32_t> groupCodes,
                                         double classWidth)
{
    const double w = classWidth;
    const int k360 = static_cast<int>(std::lround(360.0 / w));
    const int k180 = static_cast<int>(std::lround(180.0 / w));
    const int classes = static_cast<int>(std::lround((doubleRange ? 720.0 : 360.0) / w));
    TPyl2dDynArrayDouble table(static_cast<std::size_t>(rows),
                               std::vector<double>(static_cast<std::size_t>(classes), 0.0));
    const bool hasCodes = !groupCodes.empty();
    bool counted = false;

    // A width that does not divide the circle can push the last class one
    // past the table's end; such a count wraps round to the start.
    auto add = [&](std::vector<double>& row, int cls) {
        row[static_cast<std::size_t>(cls % classes)] += 1;
        counted = true;
    };

    for (std::size_t i = 0; i < values.size(); ++i) {
        double v = values[i];
        std::int64_t g = hasCodes ? static_cast<std::int64_t>(groupCodes[i]) + 1 : -1;
        if (v == kMissingValue || v == kMissingIntValue)
            continue;
        if (g == kMissingGroup)
            continue;
        if (skipZero && g == kZeroGroup)
            continue;
        if (g == kZeroGroup)
            g = 1;
        if (rows == 1 && g != selectedGroup)
            continue;
        if (axial)
            v = PositiveMod(2 * v, 360.0) / 2;
        int row = 0;
        if (rows != 1)
            row = (g >= 1 && g <= rows) ? static_cast<int>(g - 1) : rows - 1;
        int cls = 0;
        if (!(v <= 0 || v >= 360))
            cls = static_cast<int>(std::floor((PositiveMod(v + origin, 360.0) + w) / w)) - 1;
        auto& counts = table[static_cast<std::size_t>(row)];
        add(counts, cls);
        if (doubleRange)
            add(counts, cls + k360);
        if (axial) {
            int opposite = cls + k180;
            if (origin != 0 && cls == k180)
                opposite = 0;
            add(counts, opposite);
            if (doubleRange)
                add(counts, opposite + k360);
        }
    }
    if (!counted)
        throw EAziStatsError(
            "A problem has occurred creating the frequency table; all elements are 0");
    return table;
}
