#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The regional settings that the text forms of values follow, read from the default
// QLocale (QLocale::setDefault pins it in tests; call TRegional::Reload() after changing it).
//
// ShortDateFormat uses these letters (case ignored): d, dd (day), ddd, dddd (day names),
// m, mm (month number), MMM, MMMM (short, long month name), yy, yyyy (year), text between
// single quotes as it stands, any other character as it stands. Years are always four digits.
// LongTimeFormat uses Qt's time letters: h, hh, H, HH, m, mm, s, ss, AP/ap (AM/PM strings),
// text between single quotes as it stands; it never names a time zone.
class TRegional {
public:
    QChar DecimalSeparator;
    QChar DateSeparator;
    QChar TimeSeparator;
    QString ShortDateFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    // Index 0 is Sunday.
    QStringList ShortDayNames;
    QStringList LongDayNames;
    // Index 0 is January.
    QStringList ShortMonthNames;
    QStringList LongMonthNames;

    // The settings in force (loaded on first use).
    static const TRegional& Current();
    // Re-read the settings from the default QLocale.
    static void Reload();

    // Order of the date fields: the first of the letters D, E, Y, M (case ignored) in
    // ShortDateFormat; D gives day-month-year, E or Y year-month-day, M or none
    // month-day-year.
    enum TDateOrder { doMDY, doDMY, doYMD };
    TDateOrder DateOrder() const;

    // Regional time conversion: hour[sep minute[sep second[decimal msec]]] with an
    // optional AM/PM string (regional or English, letter case ignored) before or after;
    // blanks allowed between parts. False when the text is not a valid time.
    bool StrToTime(const QString& text, double& dayFraction) const;
    // Regional date conversion: two or three numbers separated by DateSeparator, in the
    // order of ShortDateFormat (two numbers: current year); two-digit years fall in the
    // 100 years starting 50 years before the current year. False when not a date.
    bool StrToDate(const QString& text, double& serial) const;

    // The regional long time text of a day fraction; without seconds when `seconds`
    // is false (the seconds field and the separator before it are left out).
    QString FormatLongTime(double dayFraction, bool seconds = true) const;
    // The regional short date text of a serial; month names replaced by two-digit
    // month numbers when `numericMonths` is set.
    QString FormatShortDate(double serial, bool numericMonths = false) const;

    // Long and short day names with Monday first (index 0 = Monday).
    QStringList LongDayNamesMonFirst() const;
    QStringList ShortDayNamesMonFirst() const;

private:
    void Load();
};

// Shorthand for TRegional::Current().
inline const TRegional& Regional()
{
    return TRegional::Current();
}
