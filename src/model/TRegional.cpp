#include "model/TRegional.h"

#include <QLocale>
#include <cmath>
#include <memory>

#include "model/DaySerial.h"

namespace {

std::unique_ptr<TRegional>& instance()
{
    static std::unique_ptr<TRegional> current;
    return current;
}

// Short names without a trailing abbreviation dot ("Jan." -> "Jan"), as the
// desktop's short names are spelt and as users type them.
QString shortName(QString s)
{
    if (s.size() > 1 && s.endsWith(QLatin1Char('.'))) {
        s.chop(1);
    }
    return s;
}

// The first separator character of a format outside quoted text: neither a letter
// nor a blank.
QChar firstSeparator(const QString& fmt, QChar fallback)
{
    bool quoted = false;
    for (QChar c : fmt) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && !c.isLetter() && !c.isSpace()) {
            return c;
        }
    }
    return fallback;
}

// Qt's short date letters to the letters of ShortDateFormat (see TRegional.h).
QString toDateLetters(const QString& fmt)
{
    QString out;
    int i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('\'')) {
            const int end = fmt.indexOf(QLatin1Char('\''), i + 1);
            const int stop = end < 0 ? fmt.size() : end + 1;
            out += fmt.mid(i, stop - i);
            i = stop;
            continue;
        }
        int n = 1;
        while (i + n < fmt.size() && fmt[i + n] == c) {
            ++n;
        }
        if (c == QLatin1Char('d')) {
            out += QString(qMin(n, 4), QLatin1Char('d'));
        } else if (c == QLatin1Char('M') || c == QLatin1Char('L')) {
            static const char* const months[4] = {"m", "mm", "MMM", "MMMM"};
            out += QLatin1String(months[qMin(n, 4) - 1]);
        } else if (c == QLatin1Char('y')) {
            out += QLatin1String("yyyy");
        } else {
            out += QString(n, c);
        }
        i += n;
    }
    return out;
}

// Qt's long time format without any time-zone field.
QString withoutTimeZone(const QString& fmt)
{
    QString out;
    bool quoted = false;
    for (QChar c : fmt) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        }
        if (quoted || c != QLatin1Char('t')) {
            out += c;
        }
    }
    return out.trimmed();
}

// ---- Scanner of the regional time conversion -------------------------------------

struct Scanner {
    const QString& s;
    int pos = 0;

    void blanks()
    {
        while (pos < s.size() && s[pos] == QLatin1Char(' ')) {
            ++pos;
        }
    }
    bool number(int& value)
    {
        blanks();
        int i = pos;
        int n = 0;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128 && n < 1000) {
            n = n * 10 + (s[i].unicode() - '0');
            ++i;
        }
        if (i == pos) {
            return false;
        }
        digits = i - pos;
        pos = i;
        value = n;
        return true;
    }
    bool character(QChar c)
    {
        blanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool string(const QString& symbol)
    {
        blanks();
        if (!symbol.isEmpty() &&
            s.mid(pos, symbol.size()).compare(symbol, Qt::CaseInsensitive) == 0) {
            pos += symbol.size();
            return true;
        }
        return false;
    }
    bool atEnd()
    {
        blanks();
        return pos >= s.size();
    }
    int digits = 0;
};

}  // namespace

const TRegional& TRegional::Current()
{
    auto& p = instance();
    if (!p) {
        p = std::make_unique<TRegional>();
        p->Load();
    }
    return *p;
}

void TRegional::Reload()
{
    auto& p = instance();
    if (!p) {
        p = std::make_unique<TRegional>();
    }
    p->Load();
}

void TRegional::Load()
{
    const QLocale loc;
    const QString point = loc.decimalPoint();
    DecimalSeparator = point.isEmpty() ? QChar(QLatin1Char('.')) : point.at(0);

    const QString qtDate = loc.dateFormat(QLocale::ShortFormat);
    ShortDateFormat = toDateLetters(qtDate);
    DateSeparator = firstSeparator(qtDate, QLatin1Char('/'));

    LongTimeFormat = withoutTimeZone(loc.timeFormat(QLocale::LongFormat));
    TimeSeparator = firstSeparator(LongTimeFormat, QLatin1Char(':'));
    TimeAMString = loc.amText();
    TimePMString = loc.pmText();

    ShortDayNames.clear();
    LongDayNames.clear();
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i;  // Qt counts Monday = 1 .. Sunday = 7
        ShortDayNames << shortName(loc.standaloneDayName(qtDay, QLocale::ShortFormat));
        LongDayNames << loc.standaloneDayName(qtDay, QLocale::LongFormat);
    }
    ShortMonthNames.clear();
    LongMonthNames.clear();
    for (int m = 1; m <= 12; ++m) {
        ShortMonthNames << shortName(loc.standaloneMonthName(m, QLocale::ShortFormat));
        LongMonthNames << loc.standaloneMonthName(m, QLocale::LongFormat);
    }
}

bool TRegional::StrToTime(const QString& text, double& dayFraction) const
{
    Scanner sc{text};
    int baseHour = -1;
    auto scanAmPm = [&]() {
        if (sc.string(TimeAMString) || sc.string(QStringLiteral("AM"))) {
            baseHour = 0;
        } else if (sc.string(TimePMString) || sc.string(QStringLiteral("PM"))) {
            baseHour = 12;
        }
    };
    scanAmPm();
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!sc.number(hour)) {
        return false;
    }
    if (sc.character(TimeSeparator)) {
        if (!sc.number(minute)) {
            return false;
        }
        if (sc.character(TimeSeparator)) {
            if (!sc.number(second)) {
                return false;
            }
            if (sc.character(DecimalSeparator) && !sc.number(msec)) {
                return false;
            }
        }
    }
    if (baseHour < 0) {
        scanAmPm();
    }
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12) {
            return false;
        }
        hour = (hour == 12 ? 0 : hour) + baseHour;
    }
    if (!sc.atEnd()) {
        return false;
    }
    return TryEncodeTime(hour, minute, second, msec, dayFraction);
}

TRegional::TDateOrder TRegional::DateOrder() const
{
    for (QChar c : ShortDateFormat) {
        const QChar u = c.toUpper();
        if (u == QLatin1Char('D')) {
            return doDMY;
        }
        if (u == QLatin1Char('E') || u == QLatin1Char('Y')) {
            return doYMD;
        }
        if (u == QLatin1Char('M')) {
            return doMDY;
        }
    }
    return doMDY;
}

bool TRegional::StrToDate(const QString& text, double& serial) const
{
    const TDateOrder order = DateOrder();
    Scanner sc{text};
    int n1 = 0, n2 = 0, n3 = 0, y = 0, m = 0, d = 0, yearDigits = 0;
    if (!sc.number(n1) || !sc.character(DateSeparator) || !sc.number(n2)) {
        return false;
    }
    if (sc.character(DateSeparator)) {
        if (!sc.number(n3)) {
            return false;
        }
        switch (order) {
            case doMDY:
                m = n1, d = n2, y = n3, yearDigits = sc.digits;
                break;
            case doDMY:
                d = n1, m = n2, y = n3, yearDigits = sc.digits;
                break;
            case doYMD:
                y = n1, m = n2, d = n3;
                yearDigits = 4;  // the first field is the year whatever its length
                break;
        }
    } else {
        y = CurrentYear();
        yearDigits = 4;
        if (order == doDMY) {
            d = n1, m = n2;
        } else {
            m = n1, d = n2;
        }
    }
    sc.character(DateSeparator);
    if (!sc.atEnd()) {
        return false;
    }
    if (y <= 99 && yearDigits <= 2) {
        // Two-digit years fall in the century window starting 50 years back.
        const int start = CurrentYear() - 50;
        y += start / 100 * 100;
        if (y < start) {
            y += 100;
        }
    }
    return TryEncodeDate(y, m, d, serial);
}

QString TRegional::FormatLongTime(double dayFraction, bool seconds) const
{
    int h = 0, mi = 0, s = 0, ms = 0;
    DecodeTime(dayFraction, h, mi, s, ms);
    const QString& fmt = LongTimeFormat;
    const bool twelve = fmt.contains(QLatin1Char('A')) || fmt.contains(QLatin1Char('a'));
    QString out;
    int i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('\'')) {
            const int end = fmt.indexOf(QLatin1Char('\''), i + 1);
            const int stop = end < 0 ? fmt.size() : end;
            out += fmt.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        int n = 1;
        while (i + n < fmt.size() && fmt[i + n] == c) {
            ++n;
        }
        const auto num = [&](int v) {
            return n >= 2 ? QString::asprintf("%02d", v) : QString::number(v);
        };
        switch (c.unicode()) {
            case 'h': {
                int hh = h;
                if (twelve) {
                    hh = h % 12 == 0 ? 12 : h % 12;
                }
                out += num(hh);
                break;
            }
            case 'H':
                out += num(h);
                break;
            case 'm':
                out += num(mi);
                break;
            case 's':
                if (seconds) {
                    out += num(s);
                } else if (!out.isEmpty() && !out.back().isLetterOrNumber()) {
                    out.chop(1);  // the separator before the seconds
                }
                break;
            case 'z':
                if (seconds) {
                    out += QString::asprintf("%03d", ms);
                }
                break;
            case 'A':
            case 'a': {
                // "AP", "A", "ap", "a": the AM/PM string, lower case for the small letters.
                if (i + n < fmt.size() && fmt[i + n].toUpper() == QLatin1Char('P')) {
                    ++n;
                }
                const QString t = h < 12 ? TimeAMString : TimePMString;
                out += c == QLatin1Char('a') ? t.toLower() : t;
                break;
            }
            default:
                out += QString(n, c);
        }
        i += n;
    }
    return out;
}

QString TRegional::FormatShortDate(double serial, bool numericMonths) const
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    const int dowSun = DayOfWeek(serial) - 1;  // 0 = Sunday
    const QString& fmt = ShortDateFormat;
    QString out;
    int i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = fmt.indexOf(c, i + 1);
            const int stop = end < 0 ? fmt.size() : end;
            out += fmt.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar u = c.toLower();
        int n = 1;
        while (i + n < fmt.size() && fmt[i + n].toLower() == u) {
            ++n;
        }
        if (u == QLatin1Char('d')) {
            if (n == 1) {
                out += QString::number(d);
            } else if (n == 2) {
                out += QString::asprintf("%02d", d);
            } else if (n == 3) {
                out += ShortDayNames.value(dowSun);
            } else {
                out += LongDayNames.value(dowSun);
            }
        } else if (u == QLatin1Char('m')) {
            if (n == 1) {
                out += QString::number(m);
            } else if (n == 2 || numericMonths) {
                out += QString::asprintf("%02d", m);
            } else if (n == 3) {
                out += ShortMonthNames.value(m - 1);
            } else {
                out += LongMonthNames.value(m - 1);
            }
        } else if (u == QLatin1Char('y')) {
            out += n <= 2 ? QString::asprintf("%02d", y % 100) : QString::asprintf("%04d", y);
        } else {
            out += QString(n, c);
        }
        i += n;
    }
    return out;
}

QStringList TRegional::LongDayNamesMonFirst() const
{
    return LongDayNames.mid(1) + LongDayNames.mid(0, 1);
}

QStringList TRegional::ShortDayNamesMonFirst() const
{
    return ShortDayNames.mid(1) + ShortDayNames.mid(0, 1);
}
