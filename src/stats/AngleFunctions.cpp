#include "stats/AngleFunctions.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "stats/StatsErrors.h"

long double Angle(long double sinValue, long double cosValue)
{
    constexpr long double toDeg = 180.0L / std::numbers::pi_v<long double>;
    if (cosValue > 0 && sinValue > 0)
        return std::atan(sinValue / cosValue) * toDeg;
    if (cosValue > 0 && sinValue < 0) {
        // A direction a hair below north can round up to 360: that is north.
        const long double a = std::atan(sinValue / cosValue) * toDeg + 360;
        return a < 360 ? a : 0;
    }
    if (cosValue < 0)
        return std::atan(sinValue / cosValue) * toDeg + 180;
    if (sinValue == 1 && cosValue == 0)
        return 90;
    if (sinValue == -1 && cosValue == 0)
        return 270;
    if (sinValue == 0 && cosValue == 1)
        return 0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Invalid sine (%g) and cosine (%g) pair passed to Angle function",
                  static_cast<double>(sinValue), static_cast<double>(cosValue));
    throw EAziMathError(text);
}
