#include "model/DaySerial.h"

#include <QDate>
#include <QString>
#include <cmath>

#include "model/ModelErrors.h"

namespace {

constexpr long long MSecsPerDay = 86400000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long daysFromCivil(long long y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const long long DayZero = daysFromCivil(1899, 12, 30);

long long datePart(double serial)
{
    return static_cast<long long>(std::trunc(serial));
}

}  // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return (month == 2 && IsLeapYear(year)) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, double& serial)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return false;
    }
    serial = static_cast<double>(daysFromCivil(year, month, day) - DayZero);
    return true;
}

double EncodeDate(int year, int month, int day)
{
    double serial = 0.0;
    if (!TryEncodeDate(year, month, day, serial)) {
        throw EAziError(QStringLiteral("Invalid Date %1-%2-%3").arg(year).arg(month).arg(day));
    }
    return serial;
}

void DecodeDate(double serial, int& year, int& month, int& day)
{
    civilFromDays(datePart(serial) + DayZero, year, month, day);
}

bool IsDateSerialInRange(double serial)
{
    // 1 January of year 1 and the day after 31 December 9999.
    static const double first = EncodeDate(1, 1, 1);
    static const double after = EncodeDate(9999, 12, 31) + 1.0;
    return std::isfinite(serial) && serial > first - 1.0 && serial < after;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, double& fraction)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999) {
        return false;
    }
    fraction = ((hour * 60 + minute) * 60 + second) * 1000.0 + msec;
    fraction /= static_cast<double>(MSecsPerDay);
    return true;
}

void DecodeTime(double t, int& hour, int& minute, int& second, int& msec)
{
    long long ms = std::llround(std::fabs(t) * static_cast<double>(MSecsPerDay)) % MSecsPerDay;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

double ComposeDateTime(double date, double time)
{
    date = std::trunc(date);
    return date >= 0.0 ? date + time : date - time;
}

int DayOfTheWeek(double serial)
{
    // Day 0 (30 December 1899) was a Saturday.
    long long k = (datePart(serial) + 5) % 7;
    if (k < 0) {
        k += 7;
    }
    return static_cast<int>(k) + 1;
}

int DayOfWeek(double serial)
{
    return DayOfTheWeek(serial) % 7 + 1;
}

int DayOfYear(double serial)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    return static_cast<int>(datePart(serial) - (daysFromCivil(y, 1, 1) - DayZero)) + 1;
}

int WeeksInYear(int year)
{
    const int jan1 = DayOfTheWeek(static_cast<double>(daysFromCivil(year, 1, 1) - DayZero));
    return (jan1 == 4 || (jan1 == 3 && IsLeapYear(year))) ? 53 : 52;
}

double MondayOfIsoWeek(int year, int week)
{
    const double jan4 = static_cast<double>(daysFromCivil(year, 1, 4) - DayZero);
    return jan4 - (DayOfTheWeek(jan4) - 1) + 7.0 * (week - 1);
}

int WeekOfYear(double serial)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    const double date = static_cast<double>(datePart(serial));
    const double week1 = MondayOfIsoWeek(y, 1);
    if (date < week1) {
        return WeeksInYear(y - 1);
    }
    const int w = static_cast<int>((date - week1) / 7.0) + 1;
    return w > WeeksInYear(y) ? 1 : w;
}

double DateOfWeekday(int dow, double reference)
{
    const double date = static_cast<double>(datePart(reference));
    return date - (DayOfTheWeek(date) - 1) + (dow - 1);
}

double DateOfYearDay(int year, int day)
{
    return EncodeDate(year, 1, 1) + day - 1;
}

double Today()
{
    const QDate d = QDate::currentDate();
    return EncodeDate(d.year(), d.month(), d.day());
}

int CurrentYear()
{
    return QDate::currentDate().year();
}

int CurrentMonth()
{
    return QDate::currentDate().month();
}
