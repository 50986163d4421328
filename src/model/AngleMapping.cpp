#include "model/AngleMapping.h"

#include <cmath>

#include "model/AziConstants.h"
#include "model/AziText.h"
#include "model/ModelErrors.h"

namespace {

// Trunc(x) + Trunc(Frac(x)*2) kept in floating point, so huge arguments cannot overflow.
long double roundHalfUpD(long double x)
{
    const long double t = std::trunc(x);
    return t + std::trunc((x - t) * 2.0L);
}

bool outsideCircle(double a)
{
    return !(a >= 0.0 && a <= 360.0);
}

[[noreturn]] void raiseAngle(double a, const char* what)
{
    throw EConvertError(QStringLiteral("An attempt was made to convert an invalid angle (%1) to %2")
                            .arg(FormatG(a), QLatin1String(what)));
}

[[noreturn]] void raiseNumber(const char* what, int n, const char* range)
{
    throw EConvertError(QStringLiteral("An attempt was made to convert an invalid %1 number (%2) "
                                       "to an angle. The number should be between %3")
                            .arg(QLatin1String(what))
                            .arg(n)
                            .arg(QLatin1String(range)));
}

}  // namespace

int RoundHalfUp(double x)
{
    return static_cast<int>(roundHalfUpD(x));
}

double TimeToAngle(double t)
{
    if (IsMissingDouble(t)) {
        return MissingValue;
    }
    return std::fabs(t - std::trunc(t)) * 360.0;
}

double AngleToTime(double a)
{
    if (outsideCircle(a)) {
        raiseAngle(a, "a time");
    }
    return a / 360.0;
}

double DayToAngle(int d)
{
    if (d < 1 || d > 7) {
        raiseNumber("day of week", d, "1 and 7");
    }
    return d * (360.0 / 7.0) - 360.0 / 14.0;
}

int AngleToDay(double a)
{
    if (outsideCircle(a)) {
        raiseAngle(a, "a day of the week");
    }
    if (a == 360.0) {
        return 1;
    }
    return static_cast<int>(roundHalfUpD((a + 360.0L / 14.0L) / (360.0L / 7.0L)));
}

double MonthToAngle(int m)
{
    if (m < 1 || m > 12) {
        raiseNumber("month of the year", m, "1 and 12");
    }
    return 30.0 * m - 15.0;
}

int AngleToMonth(double a)
{
    if (outsideCircle(a)) {
        raiseAngle(a, "a month of the year");
    }
    if (a == 360.0 || std::fabs(a) <= 1E-12) {
        return 1;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint((a + 15.0) / 30.0 - 0.005));
}

namespace {

// Centre of slot k of n equal slots around the circle, and the slot of an angle.
double slotToAngle(int k, int n)
{
    return k * (360.0 / n) - 360.0 / n / 2.0;
}

int angleToSlot(int n, double a, const char* what)
{
    if (outsideCircle(a)) {
        raiseAngle(a, what);
    }
    if (a == 360.0) {
        return 1;
    }
    const long double c = 360.0L / n;
    return static_cast<int>(roundHalfUpD((a + c / 2.0L) / c));
}

}  // namespace

double WeekToAngle(int w, int n)
{
    if (w < 1 || w > 53) {
        raiseNumber("week of the year", w, "1 and 52 (or 53)");
    }
    return slotToAngle(w, n);
}

int AngleToWeek(int n, double a)
{
    return angleToSlot(n, a, "a week of the year");
}

double YearDayToAngle(int d, int n)
{
    if (d < 1 || d > 366) {
        raiseNumber("day of the year", d, "1 and 365 (or 366)");
    }
    return slotToAngle(d, n);
}

int AngleToYearDay(int n, double a)
{
    return angleToSlot(n, a, "a day of the year");
}

double CompassToAngle(int n)
{
    if (n < 1 || n > 16) {
        raiseNumber("compass direction", n, "1 and 16");
    }
    return (n - 1) * 22.5;
}

int AngleToCompass(double a)
{
    // The small guard against representation error is added to the angle (in degrees),
    // so a sector boundary such as 11.25 still goes to the next point while 11.2499
    // stays with N.
    const long double r = roundHalfUpD((a + 0.00001L) / 22.5L);
    return static_cast<int>(std::fmod(r, 16.0L)) + 1;
}

double DoubleAngle(double a)
{
    const double b = 2.0 * a;
    return b - 360.0 * std::trunc(b / 360.0);
}
