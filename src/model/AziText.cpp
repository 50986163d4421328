#include "model/AziText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "model/AngleMapping.h"
#include "model/AziConstants.h"
#include "model/ModelErrors.h"
#include "model/TRegional.h"

// ---- Numbers ---------------------------------------------------------------------

namespace {

// Reads [blanks][sign]digits[point digits][E[sign]digits][blanks] with `point` as the
// decimal point; at least one mantissa digit.
bool readNumber(const QString& text, QChar point, double& value)
{
    QByteArray plain;
    int i = 0;
    const int n = text.size();
    const auto isDigit = [&](int k) {
        return k < n && text[k].unicode() >= '0' && text[k].unicode() <= '9';
    };
    while (i < n && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        plain += static_cast<char>(text[i].unicode());
        ++i;
    }
    int mantissaDigits = 0;
    while (isDigit(i)) {
        plain += static_cast<char>(text[i++].unicode());
        ++mantissaDigits;
    }
    if (i < n && text[i] == point) {
        plain += '.';
        ++i;
        while (isDigit(i)) {
            plain += static_cast<char>(text[i++].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            plain += static_cast<char>(text[i].unicode());
            ++i;
        }
        if (!isDigit(i)) {
            return false;
        }
        while (isDigit(i)) {
            plain += static_cast<char>(text[i++].unicode());
        }
    }
    while (i < n && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    if (i != n) {
        return false;
    }
    const double v = std::strtod(plain.constData(), nullptr);
    if (!std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

QChar pointChar(bool regional)
{
    return regional ? Regional().DecimalSeparator : QChar(QLatin1Char('.'));
}

QString withPoint(QString s, bool regional)
{
    if (regional) {
        s.replace(QLatin1Char('.'), Regional().DecimalSeparator);
    }
    return s;
}

// The 15 significant digits of v (no trailing zeros removed) and the decimal exponent
// of the first digit: v = 0.d1d2... * 10^(exp+1).
void significantDigits(double v, QByteArray& digits, int& exp)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    exp = std::atoi(p + 1);
}

}  // namespace

double ParseFloatToken(const QString& token)
{
    QString t = token;
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        t[comma] = QLatin1Char('.');
    }
    double v = 0.0;
    if (!readNumber(t, QLatin1Char('.'), v)) {
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
    }
    return v;
}

bool TextToFloat(const QString& text, double& value)
{
    return readNumber(text, Regional().DecimalSeparator, value);
}

bool TextToInt(const QString& text, int& value)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        ++i;
    }
    if (i == t.size()) {
        return false;
    }
    for (int k = i; k < t.size(); ++k) {
        if (t[k].unicode() < '0' || t[k].unicode() > '9') {
            return false;
        }
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const QString& text)
{
    int v = 0;
    if (!TextToInt(text, v)) {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return v;
}

QString FormatG(double v, bool regional)
{
    if (v == 0.0 || !std::isfinite(v)) {
        return v == 0.0 ? QStringLiteral("0") : QString::number(v);
    }
    QByteArray digits;
    int exp = 0;
    significantDigits(v, digits, exp);
    while (digits.size() > 1 && digits.endsWith('0')) {
        digits.chop(1);
    }
    QString out = v < 0 ? QStringLiteral("-") : QString();
    const QChar point = pointChar(regional);
    if (exp >= -5 && exp < 15) {
        if (exp < 0) {
            out += QLatin1Char('0') + QString(point) + QString(-exp - 1, QLatin1Char('0')) +
                   QString::fromLatin1(digits);
        } else if (digits.size() <= exp + 1) {
            out += QString::fromLatin1(digits) + QString(exp + 1 - digits.size(), QLatin1Char('0'));
        } else {
            out += QString::fromLatin1(digits.left(exp + 1)) + point +
                   QString::fromLatin1(digits.mid(exp + 1));
        }
    } else {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            out += point + QString::fromLatin1(digits.mid(1));
        }
        out += QLatin1Char('E') + QString::number(exp);
    }
    return out;
}

QString FormatFixed(double v, int decimals, bool regional)
{
    decimals = qBound(0, decimals, 18);
    const QChar point = pointChar(regional);
    if (v == 0.0 || !std::isfinite(v)) {
        if (v != 0.0) {
            return QString::number(v);
        }
        return decimals > 0
                   ? QLatin1Char('0') + QString(point) + QString(decimals, QLatin1Char('0'))
                   : QStringLiteral("0");
    }
    QByteArray digits;
    int exp = 0;
    significantDigits(v, digits, exp);
    if (exp >= 15) {
        return FormatG(v, regional);
    }
    // Digits of the integer part and of the fraction, with leading zeros for |v| < 1.
    QByteArray all = exp < 0 ? QByteArray(-exp - 1, '0') + digits : digits;
    const int intDigits = exp < 0 ? 0 : exp + 1;  // digits before the point in `all`
    const int keep = intDigits + decimals;
    if (all.size() > keep) {
        const bool up = all[keep] >= '5';
        all.truncate(keep);
        if (up) {
            int k = keep - 1;
            while (k >= 0 && all[k] == '9') {
                all[k--] = '0';
            }
            if (k >= 0) {
                all[k] = static_cast<char>(all[k] + 1);
            } else {
                all.prepend('1');
            }
        }
    } else {
        all += QByteArray(keep - all.size(), '0');
    }
    const int intLen = all.size() - decimals;
    QString intPart = intLen > 0 ? QString::fromLatin1(all.left(intLen)) : QStringLiteral("0");
    QString out;
    const bool allZero = !all.contains('1') && !all.contains('2') && !all.contains('3') &&
                         !all.contains('4') && !all.contains('5') && !all.contains('6') &&
                         !all.contains('7') && !all.contains('8') && !all.contains('9');
    if (v < 0 && !allZero) {
        out += QLatin1Char('-');
    }
    out += intPart;
    if (decimals > 0) {
        out += point + QString::fromLatin1(all.right(decimals));
    }
    return out;
}

QString FormatFileFloat(double v, int decimals)
{
    return QString::asprintf("%5.*f", qBound(0, decimals, 18), v).remove(QLatin1Char(' '));
}

QString FormatFloatF(double v, int decimals, bool regional)
{
    return withPoint(QString::asprintf("%.*f", qBound(0, decimals, 18), v), regional);
}

// ---- Times -----------------------------------------------------------------------

double ParseTimeText(const QString& text)
{
    const TRegional& r = Regional();
    const QString sep(r.TimeSeparator);
    QString s = text;
    if (!s.contains(r.TimeSeparator)) {
        if (s.size() <= 2) {
            s += sep + QStringLiteral("00");
        } else if (s.size() == 4) {
            s.insert(2, sep);
        } else if (s.size() == 6) {
            s.insert(4, sep);
            s.insert(2, sep);
        }
    }
    if (s.startsWith(QStringLiteral("24") + sep + QStringLiteral("00"))) {
        s.replace(0, 2, QStringLiteral("00"));
    }
    // `s` is the text whose characters decide below whether a zero is midnight.
    QString t = s;
    t.replace(QLatin1Char('.'), r.TimeSeparator).replace(QLatin1Char(':'), r.TimeSeparator);
    if (t.endsWith(r.TimeSeparator)) {
        t.chop(1);
    }
    double result = 0.0;
    if (!t.isEmpty() && !r.StrToTime(t, result)) {
        result = 0.0;
    }
    if (result == 0.0) {
        for (QChar c : s) {
            const bool allowed = c == r.TimeSeparator || c == QLatin1Char('0') ||
                                 c == QLatin1Char('1') || c == QLatin1Char('2') ||
                                 c == QLatin1Char(' ') ||
                                 r.TimeAMString.contains(c, Qt::CaseInsensitive);
            if (!allowed) {
                return MissingValue;
            }
        }
    }
    return result;
}

double CellTimeToAngle(const QString& text)
{
    const QChar sep = Regional().TimeSeparator;
    const int at = text.indexOf(sep);
    const QString hourText = at < 0 ? text : text.left(at);
    const QString rest = at < 0 ? QString() : text.mid(at + 1);
    int hour = 0, minute = 0, second = 0;
    if (!TextToInt(hourText, hour)) {
        return MissingValue;
    }
    if (rest.size() >= 2 && !TextToInt(rest.left(2), minute)) {
        return MissingValue;
    }
    if (rest.size() >= 5 && rest[2] == sep && !TextToInt(rest.mid(3, 2), second)) {
        return MissingValue;
    }
    // 12 p is noon and 12 a is midnight; other hours gain 12 in the afternoon.
    if (text.contains(QLatin1Char('p'))) {
        if (hour != 12) {
            hour += 12;
        }
    } else if (text.contains(QLatin1Char('a')) && hour == 12) {
        hour = 0;
    }
    double fraction = 0.0;
    if (!TryEncodeTime(hour, minute, second, 0, fraction)) {
        return MissingValue;
    }
    return fraction * 360.0;
}

namespace {

void angleToHms(double a, int& h, int& m, int& s)
{
    int ms = 0;
    DecodeTime(AngleToTime(a), h, m, s, ms);
}

}  // namespace

QString AngleToTimeText(double a)
{
    int h = 0, m = 0, s = 0;
    angleToHms(a, h, m, s);
    return QString::asprintf("%.2d:%.2d:%.2d", h, m, s);
}

QString AngleToTimeDigits(double a)
{
    int h = 0, m = 0, s = 0;
    angleToHms(a, h, m, s);
    return QString::asprintf("%.2d%.2d%.2d", h, m, s);
}

double ParseFileTimeToken(const QString& token)
{
    int h = 0, m = 0, s = 0;
    double fraction = 0.0;
    const bool ok =
        TextToInt(token.mid(0, 2), h) && (token.size() < 4 || TextToInt(token.mid(3, 2), m)) &&
        (token.size() < 7 || TextToInt(token.mid(6, 2), s)) && TryEncodeTime(h, m, s, 0, fraction);
    if (!ok) {
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(token));
    }
    return fraction;
}

// ---- Dates -----------------------------------------------------------------------

double ParseDateText(const QString& text)
{
    const TRegional& r = Regional();
    const QChar ds = r.DateSeparator;

    // 1. Upper case, every blank, dash and slash becomes the date separator.
    QString s = text.trimmed().toUpper();
    for (QChar& c : s) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
            c == QLatin1Char('\\')) {
            c = ds;
        }
    }
    while (s.startsWith(ds)) {
        s.remove(0, 1);
    }
    while (s.endsWith(ds)) {
        s.chop(1);
    }
    if (s.isEmpty()) {
        return 0.0;
    }

    // 2. Month names become two-digit numbers between separators.
    TRegional::TDateOrder order = TRegional::doMDY;
    bool orderFixed = false;
    for (int m = 1; m <= 12; ++m) {
        const QString name = r.ShortMonthNames.value(m - 1).toUpper();
        if (name.isEmpty()) {
            continue;
        }
        const int at = s.indexOf(name);
        if (at < 0) {
            continue;
        }
        QString number = QString::asprintf("%02d", m);
        const int after = at + name.size();
        if (after < s.size() && s[after] != ds) {
            number += ds;
        }
        if (at > 0 && s[at - 1] != ds) {
            number.prepend(ds);
        }
        s.replace(at, name.size(), number);
        if (at == 0) {
            orderFixed = true;  // a leading month name: month-day-year
        }
    }

    // 3. Only digits and separators remain.
    QString rest;
    for (QChar c : s) {
        if (c == ds || (c.unicode() >= '0' && c.unicode() <= '9')) {
            rest += c;
        }
    }

    // 4. Date order of the regional short date format.
    if (!orderFixed) {
        order = r.DateOrder();
    }

    // 5. Fields of at most k digits (all digits up to a separator seen early).
    const auto field = [&](int k) {
        const int sepAt = rest.left(5).indexOf(ds);
        const int len = sepAt >= 0 ? sepAt : qMin(k, static_cast<int>(rest.size()));
        QString digits = rest.left(len);
        digits.remove(ds);
        rest.remove(0, len);
        while (rest.startsWith(ds)) {
            rest.remove(0, 1);
        }
        return digits.isEmpty() ? 0 : digits.toInt();
    };
    int day = 0, month = 0, year = 0;
    switch (order) {
        case TRegional::doDMY:
            day = field(2), month = field(2), year = field(4);
            break;
        case TRegional::doYMD:
            // A short text has a two-digit year (05/04/03, 050403); eight digits without
            // separators are a compact yyyymmdd date.
            year = field(rest.size() < 9 && !(rest.size() == 8 && !rest.contains(ds)) ? 2 : 4);
            month = field(2), day = field(2);
            break;
        default:
            month = field(2), day = field(2), year = field(4);
            break;
    }

    // 6. Missing month or year: the current one.
    if (month == 0) {
        month = CurrentMonth();
    }
    if (year == 0) {
        year = CurrentYear();
    }
    // 7. A year typed in the day or month place.
    if (day > 1000 && year <= 31) {
        std::swap(day, year);
    }
    if (month > 1000 && year <= 12) {
        std::swap(month, year);
    }
    // 8. Two-digit years: 00-19 are 2000-2019, 20-99 are 1920-1999.
    if (year < 100) {
        year += year + 1900 >= 1920 ? 1900 : 2000;
    }
    // 9. Eight digits read in the wrong order (20041231, 31122004).
    if (year < 1900 || year > 2100) {
        const int e = day * 100 + month;
        if (e >= 1900 && e <= 2100) {
            const int old = year;
            year = e;
            month = old / 100;
            day = old % 100;
        }
    }
    // 10. The date itself.
    double serial = 0.0;
    if (!TryEncodeDate(year, month, day, serial)) {
        return 0.0;
    }
    return serial;
}

bool IsDayZeroText(const QString& text)
{
    const QString december = Regional().ShortMonthNames.value(11);
    return text.contains(QLatin1String("30")) && text.contains(QLatin1String("1899")) &&
           (text.contains(QLatin1String("12")) ||
            (!december.isEmpty() && text.contains(december, Qt::CaseInsensitive)));
}

double DateTextToValue(const QString& text)
{
    const double d = ParseDateText(text);
    return (d == 0.0 && !IsDayZeroText(text)) ? MissingValue : d;
}

QString FormatFileDate(double serial)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    return QString::asprintf("%04d-%02d-%02d", y, m, d);
}

double ParseFileDateToken(const QString& token)
{
    int y = 0, m = 0, d = 0;
    double serial = 0.0;
    const bool ok = TextToInt(token.mid(0, 4), y) && TextToInt(token.mid(5, 2), m) &&
                    TextToInt(token.mid(8, 2), d) && TryEncodeDate(y, m, d, serial);
    if (!ok) {
        throw EConvertError(
            QStringLiteral("'%1' is not a valid ISO date (should be in the format yyyy-mm-dd)")
                .arg(token));
    }
    return serial;
}

QString FormatCellDate(double serial)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    return QString::asprintf("%02d%02d%04d", m, d, y);
}

// ---- Day and month names ---------------------------------------------------------

namespace {

int findPrefix(const QString& text, const QStringList& shortNames, const QStringList& longNames)
{
    if (text.isEmpty()) {
        return 0;
    }
    const QString t = text.toUpper();
    for (const QStringList* names : {&shortNames, &longNames}) {
        for (int i = 0; i < names->size(); ++i) {
            if (names->at(i).toUpper().left(t.size()) == t) {
                return i + 1;
            }
        }
    }
    return 0;
}

}  // namespace

int FindDayName(const QString& text)
{
    return findPrefix(text, Regional().ShortDayNames, Regional().LongDayNames);
}

int FindMonthName(const QString& text)
{
    return findPrefix(text, Regional().ShortMonthNames, Regional().LongMonthNames);
}

QString LongDayName(int dow)
{
    return (dow >= 1 && dow <= 7) ? Regional().LongDayNames.value(dow % 7) : QString();
}

QString ShortDayName(int dow)
{
    return (dow >= 1 && dow <= 7) ? Regional().ShortDayNames.value(dow % 7) : QString();
}

QString LongMonthName(int month)
{
    return Regional().LongMonthNames.value(month - 1);
}

QString ShortMonthName(int month)
{
    return Regional().ShortMonthNames.value(month - 1);
}

// ---- Compass names ---------------------------------------------------------------

const char* const CompassNames[17] = {"",  "N",   "NNE", "NE",  "ENE", "E",   "ESE", "SE", "SSE",
                                      "S", "SSW", "SW",  "WSW", "W",   "WNW", "NW",  "NNW"};

const char* const CompassNamesAlpha[17] = {"",  "E",  "ENE", "ESE", "N",  "NE", "NNE", "NNW", "NW",
                                           "S", "SE", "SSE", "SSW", "SW", "W",  "WNW", "WSW"};

namespace {

const int AlphaToNumber[17] = {0, 5, 4, 6, 1, 3, 2, 16, 15, 9, 7, 8, 10, 11, 13, 14, 12};

}  // namespace

int CompassAlphaToNumber(int p)
{
    return (p >= 0 && p <= 16) ? AlphaToNumber[p] : 0;
}

int CompassNumberToAlpha(int n)
{
    for (int p = 0; p <= 16; ++p) {
        if (AlphaToNumber[p] == n) {
            return p;
        }
    }
    return 0;
}

QString CompassName(int n)
{
    return (n >= 1 && n <= 16) ? QString::fromLatin1(CompassNames[n]) : QString();
}

int CompassStrToCompass(const QString& text)
{
    const QString t = text.toUpper();
    for (int n = 0; n <= 16; ++n) {
        if (t == QLatin1String(CompassNames[n])) {
            return n;
        }
    }
    throw EAziError(
        QStringLiteral("Invalid compass direction string (%1) passed to CompassStrToCompass")
            .arg(text));
}

double CompassNameToAngle(const QString& text)
{
    const QString t = text.toUpper();
    for (int n = 1; n <= 16; ++n) {
        if (t == QLatin1String(CompassNames[n])) {
            return CompassToAngle(n);
        }
    }
    return MissingValue;
}

// ---- Predicates ------------------------------------------------------------------

bool IsDateText(const QString& text)
{
    double serial = 0.0;
    return Regional().StrToDate(text, serial) && serial != 0.0;
}

bool IsTimeText(const QString& text)
{
    return ParseTimeText(text) != MissingValue;
}

bool IsIntegerText(const QString& text)
{
    int v = 0;
    return TextToInt(text, v);
}

bool IsAngleText(const QString& text)
{
    double v = 0.0;
    return TextToFloat(text, v) && v >= 0.0 && v <= 360.0;
}

bool IsCompassText(const QString& text)
{
    return CompassNameToAngle(text) != MissingValue;
}

bool IsDayName(const QString& text)
{
    return FindDayName(text) > 0;
}

bool IsMonthName(const QString& text)
{
    return FindMonthName(text) > 0;
}

bool IsYearDayText(const QString& text)
{
    int v = 0;
    return TextToInt(text, v) && v >= 1 && v <= 366;
}

bool IsWeekText(const QString& text)
{
    int v = 0;
    return TextToInt(text, v) && v >= 1 && v <= 53;
}

bool IsFloatText(const QString& text)
{
    double v = 0.0;
    return TextToFloat(text, v);
}

// ---- Name lists ------------------------------------------------------------------

namespace {

TNameLists& storedLists()
{
    static TNameLists lists;
    return lists;
}

bool& listsBuilt()
{
    static bool built = false;
    return built;
}

QString dropDown(const QStringList& items)
{
    return QLatin1Char('\t') + items.join(QLatin1Char('\t'));
}

}  // namespace

const TNameLists& BuildNameLists()
{
    const TRegional& r = Regional();
    TNameLists& l = storedLists();
    l = TNameLists();
    l.CalendarShortDays = r.ShortDayNames.join(QLatin1Char('\t'));
    l.CalendarLongDays = r.LongDayNames.join(QLatin1Char('\t'));
    l.CalendarShortMonths = r.ShortMonthNames.join(QLatin1Char('\t'));
    l.CalendarLongMonths = r.LongMonthNames.join(QLatin1Char('\t'));
    l.LongDays = dropDown(r.LongDayNamesMonFirst());
    l.ShortDays = dropDown(r.ShortDayNamesMonFirst());
    l.LongMonths = dropDown(r.LongMonthNames);
    l.ShortMonths = dropDown(r.ShortMonthNames);
    QStringList compass;
    for (int p = 1; p <= 16; ++p) {
        compass << QString::fromLatin1(CompassNamesAlpha[p]);
    }
    l.Compass = dropDown(compass);
    listsBuilt() = true;
    return l;
}

const TNameLists& NameLists()
{
    if (!listsBuilt()) {
        return BuildNameLists();
    }
    return storedLists();
}
