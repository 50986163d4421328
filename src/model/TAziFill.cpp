#include "model/TAziFill.h"

#include <QVariant>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <utility>

#include "model/AngleMapping.h"
#include "model/AziConstants.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/ModelErrors.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziVariable.h"
#include "model/TRegional.h"
#include "shell/core/TBusyBracket.h"
#include "shell/core/TProcScope.h"

namespace {

// ---- Reading the parameter texts --------------------------------------------------

double strToFloat(const QString& text)
{
    double x = 0;
    if (!TextToFloat(text, x))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return x;
}

// A time text as an angle. An unreadable time is refused here: carried on as
// the missing marker it would never come below the wrap limit.
double timeTextToAngle(const QString& text)
{
    const double t = ParseTimeText(text);
    if (IsMissingDouble(t))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return TimeToAngle(t);
}

// A date text as a serial; an unreadable date is refused rather than taken as
// 30 December 1899.
double dateTextToSerial(const QString& text)
{
    const double d = DateTextToValue(text);
    if (IsMissingDouble(d))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

// Day number with Monday = 1 of a day name (0 and below for no day name, which
// the angle conversion refuses).
int dayNumber(const QString& text)
{
    const int sundayFirst = FindDayName(text);
    return sundayFirst == 1 ? 7 : sundayFirst - 1;
}

// ---- Ranges -----------------------------------------------------------------------

// v reduced by whole multiples of `top` while it exceeds it (a value in (0, top]
// afterwards); values up to `top`, and those below the range, are kept.
double wrapTop(double v, double top)
{
    if (!(v > top))
        return v;
    const double r = std::fmod(v, top);
    return r == 0 ? top : r;
}

long long wrapTop(long long n, long long top)
{
    return n > top ? (n - 1) % top + 1 : n;
}

// Time of day of a serial (|Frac| for serials before day 0).
double timeOfDay(double serial)
{
    return std::fabs(serial - std::trunc(serial));
}

// The whole part of an increment, limited so that the calendar arithmetic
// cannot overflow (a result that far out fails as an invalid date anyway).
long long wholePart(double increment)
{
    return static_cast<long long>(std::clamp(std::trunc(increment), -1e8, 1e8));
}

// ---- Random numbers ---------------------------------------------------------------

TUniformSource uniformFrom(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // 53 random bits scaled into [0, 1): never 1.
    return [engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; };
}

// A whole number in lo..hi (lo <= hi), each equally likely.
double uniformWhole(const TUniformSource& uniform, double lo, double hi)
{
    const double n = hi - lo + 1;
    const double k = std::min(std::floor(uniform() * n), n - 1);
    return lo + k;
}

double uniformReal(const TUniformSource& uniform, double lo, double hi)
{
    return lo + uniform() * (hi - lo);
}

// A number bound counts as whole when its fractional part is within 1E-12 of
// zero and its text has no decimal separator (10.0 is not whole).
bool isWholeBound(double value, const QString& text)
{
    return std::fabs(value - std::trunc(value)) <= 1e-12 &&
           !text.contains(TRegional::Current().DecimalSeparator);
}

// ---- Label counter ----------------------------------------------------------------

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The decimal text of (the number written by `digits`) + increment, for a run
// of any length.
QString addToDigits(const QString& digits, int increment)
{
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits[lead] == QLatin1Char('0'))
        ++lead;
    const QString significant = digits.mid(lead);
    if (significant.size() <= 18)
        return QString::number(significant.toLongLong() + increment);
    // At least 10^18, so far above any increment: carry or borrow digit by digit.
    QString out = significant;
    long long carry = increment;
    for (qsizetype i = out.size() - 1; i >= 0 && carry != 0; --i) {
        const long long d = out[i].unicode() - '0' + carry;
        const long long digit = ((d % 10) + 10) % 10;
        carry = (d - digit) / 10;
        out[i] = QChar(static_cast<char16_t>('0' + digit));
    }
    if (carry > 0)
        out.prepend(QString::number(carry));
    return out;
}

}  // namespace

// ---- Public helpers ------------------------------------------------------------------

TUniformSource TAziFill::SeededUniform(std::uint64_t seed)
{
    return uniformFrom(seed);
}

TUniformSource TAziFill::ClockUniform()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return uniformFrom(static_cast<std::uint64_t>(ticks));
}

QString TAziFill::NextLabel(const QString& text, int increment)
{
    const auto firstDigit = std::find_if(text.begin(), text.end(), isDigit);
    if (firstDigit != text.end()) {
        const qsizetype start = firstDigit - text.begin();
        qsizetype end = start;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const qsizetype width = end - start;
        QString number = addToDigits(text.mid(start, width), increment);
        // Zero-padded to the old run's width, after the sign of a negative count.
        const bool negative = number.startsWith(QLatin1Char('-'));
        QString magnitude = negative ? number.mid(1) : number;
        if (magnitude.size() < width)
            magnitude.prepend(QString(width - magnitude.size(), QLatin1Char('0')));
        number = negative ? QLatin1Char('-') + magnitude : magnitude;
        return text.left(start) + number + text.mid(end);
    }
    if (text.isEmpty())
        return text;

    // Letters count like a column name in A..Z or a..z.
    const bool upper = text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z');
    const char16_t first = upper ? u'A' : u'a';
    const char16_t top = upper ? u'Z' : u'z';
    QString out = text;
    int add = increment & 0xFF;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        const int code = out[i].unicode() + add;
        if (code <= top) {
            out[i] = QChar(static_cast<char16_t>(code));
            return out;
        }
        out[i] = QChar(first);
        add = 1;
    }
    return QChar(first) + out;
}

double TAziFill::IncMonths(double serial, double increment)
{
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(serial, year, month, day);
    const long long months = static_cast<long long>(year) * 12 + (month - 1) + wholePart(increment);
    // Floor division keeps the month in 1..12 for years carried backwards.
    long long newYear = months / 12;
    long long newMonth = months % 12;
    if (newMonth < 0) {
        newMonth += 12;
        --newYear;
    }
    const int y = static_cast<int>(std::clamp(newYear, -1LL, 10000LL));
    const int m = static_cast<int>(newMonth) + 1;
    const int d = std::min(day, std::max(DaysInMonth(y, m), 1));
    const double fraction = increment - std::trunc(increment);
    return ComposeDateTime(EncodeDate(y, m, d), timeOfDay(serial)) + fraction * 30;
}

double TAziFill::IncYears(double serial, double increment)
{
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(serial, year, month, day);
    const int y = static_cast<int>(std::clamp(year + wholePart(increment), -1LL, 10000LL));
    if (month == 2 && day == 29 && !IsLeapYear(y))
        day = 28;
    const double fraction = increment - std::trunc(increment);
    return ComposeDateTime(EncodeDate(y, month, day), timeOfDay(serial)) + fraction * 365.25;
}

// ---- The fill ----------------------------------------------------------------------

void TAziFill::Run(const TFillDataParams& params)
{
    if (params.EndRow < params.StartRow)
        return;
    TAziVariable* v = data_.GetVariable(params.Variable);
    if (!v)
        throw ERangeError(QStringLiteral("Variable index out of range (index is %1, max is %2)")
                              .arg(params.Variable)
                              .arg(data_.GetVarCount()));
    TProcScope scope(QStringLiteral("Data.Fill"));
    try {
        TBusyBracket bracket(QStringLiteral("Filling with data..."),
                             static_cast<qint64>(params.EndRow) - params.StartRow);
        switch (params.Kind) {
            case fkIdentical:
            case fkIncrementing:
                FillSequence(*v, params);
                break;
            case fkRandom:
                FillRandom(*v, params, source_ ? source_ : ClockUniform());
                break;
            case fkVonMisesRandom:
                FillVonMises(*v, params, source_ ? source_ : ClockUniform());
                break;
            case fkDateByDay:
            case fkDateByWeekday:
            case fkDateByMonth:
            case fkDateByYear:
                FillDates(*v, params);
                break;
            default:
                throw EAziError(QStringLiteral("Unknown fill kind %1").arg(params.Kind));
        }
    } catch (...) {
        data_.NotifyDataChanged();
        throw;
    }
    data_.NotifyDataChanged();
}

void TAziFill::Put(TAziVariable& v, int i, const QVariant& value)
{
    v.SetAsVariant(i, value);
    StatusCtrls().StepProgress(1);
}

void TAziFill::FillSequence(TAziVariable& v, const TFillDataParams& p)
{
    const bool counting = p.Kind == fkIncrementing;
    const QString& start = p.StartText;
    const QString& second = p.SecondText;

    // Types that count whole numbers up to a top that wraps to 1.
    auto countWhole = [&](long long n, long long top, auto&& value) {
        const long long step = counting ? StrToInt(second) : 0;
        for (int i = p.StartRow; i <= p.EndRow; ++i) {
            Put(v, i, value(n));
            n = wrapTop(n + step, top);
        }
    };
    // Types that carry a real number, wrapping above `top` when it is set.
    auto countReal = [&](double x, double step, bool wraps) {
        for (int i = p.StartRow; i <= p.EndRow; ++i) {
            Put(v, i, x);
            if (counting) {
                x += step;
                if (wraps)
                    x = wrapTop(x, 360.0);
            }
        }
    };
    // Range errors of the angle conversions name the number as an int.
    auto asInt = [](long long n) {
        return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };

    switch (v.VarType()) {
        case vtAngles:
        case vtAxial:
            countReal(strToFloat(start), counting ? strToFloat(second) : 0, true);
            return;
        case vtLinear:
            countReal(strToFloat(start), counting ? strToFloat(second) : 0, false);
            return;
        case vtTime:
            countReal(timeTextToAngle(start), counting ? timeTextToAngle(second) : 0, true);
            return;
        case vtDate:
            countReal(dateTextToSerial(start), counting ? strToFloat(second) : 0, false);
            return;
        case vtDayOfWeek:
            countWhole(dayNumber(start), 7, [&](long long n) { return DayToAngle(asInt(n)); });
            return;
        case vtMonthOfYear:
            countWhole(FindMonthName(start), 12,
                       [&](long long n) { return MonthToAngle(asInt(n)); });
            return;
        case vtWeekOfYear:
            countWhole(StrToInt(start), 52, [](long long n) { return static_cast<double>(n); });
            return;
        case vtDayOfYear:
            countWhole(StrToInt(start), 365, [](long long n) { return static_cast<double>(n); });
            return;
        case vtCompass:
            countWhole(CompassStrToCompass(start), 16,
                       [&](long long n) { return CompassToAngle(asInt(n)); });
            return;
        case vtLabel: {
            const int step = counting ? StrToInt(second) : 0;
            QString t = start;
            for (int i = p.StartRow; i <= p.EndRow; ++i) {
                Put(v, i, t);
                if (counting)
                    t = NextLabel(t, step);
            }
            return;
        }
        case vtSubgroup:
            for (int i = p.StartRow; i <= p.EndRow; ++i)
                Put(v, i, start);
            return;
        default:
            return;
    }
}

void TAziFill::FillRandom(TAziVariable& v, const TFillDataParams& p, const TUniformSource& uniform)
{
    double lo = 0;
    double hi = 0;
    bool whole = true;
    // Stored value of a drawn number (the number itself unless set).
    double (*store)(int) = nullptr;

    switch (v.VarType()) {
        case vtTime:
            lo = timeTextToAngle(p.StartText);
            hi = timeTextToAngle(p.SecondText);
            whole = false;
            break;
        case vtDate:
            lo = dateTextToSerial(p.StartText);
            hi = dateTextToSerial(p.SecondText);
            whole = false;
            break;
        case vtDayOfWeek:
            lo = dayNumber(p.StartText);
            hi = dayNumber(p.SecondText);
            store = DayToAngle;
            break;
        case vtMonthOfYear:
            lo = FindMonthName(p.StartText);
            hi = FindMonthName(p.SecondText);
            store = MonthToAngle;
            break;
        case vtCompass:
            lo = CompassStrToCompass(p.StartText);
            hi = CompassStrToCompass(p.SecondText);
            store = CompassToAngle;
            break;
        case vtWeekOfYear:
        case vtDayOfYear: {
            // Week 53 and day 366 may be asked for; beyond them the top is the
            // common year's (52, 365).
            const bool week = v.VarType() == vtWeekOfYear;
            auto bound = [&](const QString& text) {
                const int n = StrToInt(text);
                return n < 1 ? 1 : n > (week ? 53 : 366) ? (week ? 52 : 365) : n;
            };
            lo = bound(p.StartText);
            hi = bound(p.SecondText);
            break;
        }
        case vtAngles:
        case vtAxial:
        case vtLinear: {
            lo = strToFloat(p.StartText);
            hi = strToFloat(p.SecondText);
            if (v.VarType() != vtLinear) {
                lo = std::clamp(lo, 0.0, 360.0);
                hi = std::clamp(hi, 0.0, 360.0);
            }
            whole = isWholeBound(lo, p.StartText) && isWholeBound(hi, p.SecondText);
            if (whole) {
                lo = std::round(lo);
                hi = std::round(hi);
            }
            break;
        }
        default:
            // Labels and subgroups get no random values.
            return;
    }
    if (lo > hi)
        std::swap(lo, hi);

    for (int i = p.StartRow; i <= p.EndRow; ++i) {
        const double x = whole ? uniformWhole(uniform, lo, hi) : uniformReal(uniform, lo, hi);
        Put(v, i, store ? store(static_cast<int>(x)) : x);
    }
}

void TAziFill::FillVonMises(TAziVariable& v, const TFillDataParams& p,
                            const TUniformSource& uniform)
{
    constexpr double pi = std::numbers::pi;
    const double mu = strToFloat(p.StartText) * pi / 180;
    const double kappa = strToFloat(p.SecondText);
    // Circular variables take the angle through SetAngle, which turns it into
    // a week or day number for those two types (their cells hold numbers, not
    // degrees); for the other types it is the plain value.
    auto* circular = dynamic_cast<TAziCircular*>(&v);
    for (int i = p.StartRow; i <= p.EndRow; ++i) {
        double a = std::fmod(VonMisesRandom(kappa, uniform) + mu, 2 * pi);
        if (a < 0)
            a += 2 * pi;
        const double degrees = a * 180 / pi;
        if (circular) {
            circular->SetAngle(i, degrees);
            StatusCtrls().StepProgress(1);
        } else {
            Put(v, i, degrees);
        }
    }
}

void TAziFill::FillDates(TAziVariable& v, const TFillDataParams& p)
{
    double x = dateTextToSerial(p.StartText);
    const double step = strToFloat(p.SecondText);
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    DecodeDate(x, startYear, startMonth, startDay);

    for (int i = p.StartRow; i <= p.EndRow; ++i) {
        Put(v, i, x);
        switch (p.Kind) {
            case fkDateByDay:
                x += step;
                break;
            case fkDateByWeekday:
                x += step;
                if (DayOfWeek(x) == 7)  // Saturday
                    x += 2;
                if (DayOfWeek(x) == 1)  // Sunday
                    x += 1;
                break;
            case fkDateByMonth: {
                x = IncMonths(x, step);
                // Back to the start's day of month where the shorter month
                // before clamped it (31 January, 28 February, 31 March).
                int y = 0;
                int m = 0;
                int d = 0;
                DecodeDate(x, y, m, d);
                const int length = DaysInMonth(y, m);
                if (d != startDay && d < length)
                    x = EncodeDate(y, m, std::min(startDay, length));
                break;
            }
            case fkDateByYear:
                x = IncYears(x, step);
                break;
            default:
                break;
        }
    }
}
