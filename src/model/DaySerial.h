#pragma once

// Calendar arithmetic on day serials: whole days since 30 December 1899 (day 0),
// proleptic Gregorian calendar; the fraction is the time of day. For serials
// before day 0 the time of day is |Frac(serial)| (-1.25 is 29 December 1899, 6:00).

bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Serial of a date; raises EAziError "Invalid Date y-m-d" for year 0 or >= 10000,
// month outside 1..12 or a day outside the month.
double EncodeDate(int year, int month, int day);
// As EncodeDate without raising; false when the date does not exist.
bool TryEncodeDate(int year, int month, int day, double& serial);
// Year, month and day of the date part of a serial.
void DecodeDate(double serial, int& year, int& month, int& day);
// The serial is a date of the years 1 to 9999 (with any time of day), the
// only ones the program can write and read back; NaN and infinities are not.
bool IsDateSerialInRange(double serial);

// Day fraction of a time; false when a part is out of range (hour 0..23,
// minute and second 0..59, msec 0..999).
bool TryEncodeTime(int hour, int minute, int second, int msec, double& fraction);
// Hour, minute, second and millisecond of the time part (rounded to the millisecond).
void DecodeTime(double t, int& hour, int& minute, int& second, int& msec);
// Date serial plus time of day, following the sign convention above.
double ComposeDateTime(double date, double time);

// Day of the week of a serial, Monday = 1 .. Sunday = 7.
int DayOfTheWeek(double serial);
// Day of the week of a serial, Sunday = 1 .. Saturday = 7.
int DayOfWeek(double serial);

// Day of the year, 1 January = 1.
int DayOfYear(double serial);
// ISO 8601 week number 1..53.
int WeekOfYear(double serial);
// 53 when 1 January is a Thursday, or a Wednesday in a leap year; else 52.
int WeeksInYear(int year);

// Serial of the Monday of ISO week `week` of `year` (week 1 contains 4 January).
double MondayOfIsoWeek(int year, int week);
// The date of weekday `dow` (Monday = 1) in the Monday-based week containing `reference`.
double DateOfWeekday(int dow, double reference);
// Serial of 1 January of `year` + `day` - 1.
double DateOfYearDay(int year, int day);

// Today's date (whole serial) and the current year and month from the system clock.
double Today();
int CurrentYear();
int CurrentMonth();
