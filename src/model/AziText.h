#pragma once

#include <QString>
#include <QStringList>

#include "model/DaySerial.h"

// Text forms of values shared by the variables, the data editor, the results window
// and the import: times, dates, day, month and compass names, numbers.
// Errors: EConvertError and EAziError from model/ModelErrors.h.

// ---- Times ---------------------------------------------------------------------

// User text to a day fraction, or MissingValue ("930" missing, "1230" 12:30, "24:00" 0,
// "12.45" 12:45, "abc" missing, "0" 0).
double ParseTimeText(const QString& text);
// Text of a grid time cell to an angle, or MissingValue.
double CellTimeToAngle(const QString& text);
// "hh:mm:ss" of the time a/360; raises EConvertError
// "An attempt was made to convert an invalid angle (%g) to a time" outside 0..360.
QString AngleToTimeText(double a);
// "hhmmss" of the same time.
QString AngleToTimeDigits(double a);
// Data-file time token "hh:mm:ss" (minutes from 4 characters on, seconds from 7) to a
// day fraction; raises EConvertError "'%s' is not a valid time".
double ParseFileTimeToken(const QString& token);

// ---- Dates ---------------------------------------------------------------------

// Flexible user date to a serial, or 0 when it cannot be read (3/4/2005, Apr 3 2005,
// 20050403, ...), following the regional date order and names.
double ParseDateText(const QString& text);
// True when the text names 30 December 1899 (the date whose serial is 0 itself):
// contains "30", "1899" and "12" or the regional short name of December.
bool IsDayZeroText(const QString& text);
// ParseDateText giving MissingValue for unreadable text (keeps 30 December 1899).
double DateTextToValue(const QString& text);
// "yyyy-mm-dd" of a serial.
QString FormatFileDate(double serial);
// Data-file date token "yyyy-mm-dd" to a serial; raises EConvertError
// "'%s' is not a valid ISO date (should be in the format yyyy-mm-dd)".
double ParseFileDateToken(const QString& token);
// "MMDDYYYY" of a serial (the grid's date cell value).
QString FormatCellDate(double serial);

// ---- Day and month names -----------------------------------------------------

// 0 for none, else 1 (Sunday) .. 7 (Saturday): the text is a prefix (letter case
// ignored) of a short, then a long day name.
int FindDayName(const QString& text);
// 0 for none, else 1 (January) .. 12.
int FindMonthName(const QString& text);
// Regional long and short day names, Monday = 1 .. Sunday = 7 (empty text outside).
QString LongDayName(int dow);
QString ShortDayName(int dow);
// Regional long and short month names, January = 1 (empty text outside 1..12).
QString LongMonthName(int month);
QString ShortMonthName(int month);

// ---- Compass names -------------------------------------------------------------

// Index 0 blank, then "N", "NNE", ... "NNW": entry n is compass number n.
extern const char* const CompassNames[17];
// Index 0 blank, then "E", "ENE", ... "WSW": the grid's drop-down order.
extern const char* const CompassNamesAlpha[17];
// Alphabetical position p (1..16) to compass number n and back; 0 gives 0.
int CompassAlphaToNumber(int p);
int CompassNumberToAlpha(int n);
// Compass name of a number 1..16 (empty text otherwise).
QString CompassName(int n);
// Upper-cased text equal to a direction-order entry gives its index (blank gives 0);
// otherwise EAziError "Invalid compass direction string (%s) passed to CompassStrToCompass".
int CompassStrToCompass(const QString& text);
// CompassToAngle of a compass name (letter case ignored), else MissingValue.
double CompassNameToAngle(const QString& text);

// ---- Numbers -------------------------------------------------------------------

// Data-file number: the first "," becomes "." and the token is read with "." as decimal
// point; raises EConvertError "'%s' is not a valid floating point value" (with the
// comma replaced). The caller handles "." (missing) and the empty token.
double ParseFloatToken(const QString& token);
// Regional number reading (DecimalSeparator; optional sign and exponent, blanks around).
bool TextToFloat(const QString& text, double& value);
// Whole number (optional sign, blanks around) within int range.
bool TextToInt(const QString& text, int& value);
// As TextToInt; raises EConvertError "'%s' is not a valid integer value".
int StrToInt(const QString& text);

// Fixed notation with `decimals` decimals and up to 15 significant digits (scientific
// when the integer part has more than 15 digits); regional decimal separator when
// `regional`, else ".".
QString FormatFixed(double v, int decimals, bool regional = true);
// Data-file form: fixed with `decimals` decimals, "." as decimal point, no spaces.
QString FormatFileFloat(double v, int decimals);
// "%.<decimals>f" with the regional decimal separator (or "." when not regional).
QString FormatFloatF(double v, int decimals, bool regional = true);
// "%g": the shortest text with up to 15 significant digits, fixed for magnitudes from
// 1E-5 up to 15 integer digits, else scientific as 3.4E38 or 1E-6.
QString FormatG(double v, bool regional = true);

// ---- Predicates (import type guessing, paste) ------------------------------

bool IsDateText(const QString& text);     // regional date conversion gives a non-zero date
bool IsTimeText(const QString& text);     // ParseTimeText gives a value
bool IsIntegerText(const QString& text);  // a whole number
bool IsAngleText(const QString& text);    // a (regional) number in 0..360
bool IsCompassText(const QString& text);  // one of the 16 compass names
bool IsDayName(const QString& text);      // FindDayName > 0
bool IsMonthName(const QString& text);    // FindMonthName > 0
bool IsYearDayText(const QString& text);  // a whole number 1..366
bool IsWeekText(const QString& text);     // a whole number 1..53
bool IsFloatText(const QString& text);    // a (regional) number

// ---- Name lists for the grid -------------------------------------------------

struct TNameLists {
    // Drop-down lists: items separated by tabs, beginning with a tab (blank first item).
    QString LongDays;     // Monday first
    QString ShortDays;    // Monday first
    QString LongMonths;   // January first
    QString ShortMonths;  // January first
    QString Compass;      // alphabetical order
    // Calendar texts of the grid's date cells: tab-separated, no leading tab.
    QString CalendarShortDays;  // Sunday first
    QString CalendarLongDays;   // Sunday first
    QString CalendarShortMonths;
    QString CalendarLongMonths;
    QString CalendarOk = QStringLiteral("OK");
    QString CalendarCancel = QStringLiteral("Cancel");
};

// Build the lists from the current regional settings and keep them for NameLists().
const TNameLists& BuildNameLists();
// The lists last built (built on first use).
const TNameLists& NameLists();
