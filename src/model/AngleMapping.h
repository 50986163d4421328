#pragma once

// Mapping between the stored values of the circular types and angles in degrees.
// Every function raises EConvertError (model/ModelErrors.h) for an argument outside
// its domain.

// Trunc(x) + Trunc(Frac(x)*2): round to nearest with halves up, for the
// non-negative arguments of the conversions below.
int RoundHalfUp(double x);

// Day fraction (or full date-time) to angle: Frac(t)*360; MissingValue stays.
// The time part of a date-time before 1899-12-30 is |Frac(t)|.
double TimeToAngle(double t);
// Angle 0..360 to day fraction.
double AngleToTime(double a);

// Day of week 1 (Monday) .. 7 (Sunday).
double DayToAngle(int d);
int AngleToDay(double a);

// Month 1..12.
double MonthToAngle(int m);
// 0 for angles strictly between 0 and 0.15 (below the first month's range).
int AngleToMonth(double a);

// Week 1..53 of a year of n weeks (52 or 53).
double WeekToAngle(int w, int n);
int AngleToWeek(int n, double a);

// Day 1..366 of a year of n days (365 or 366).
double YearDayToAngle(int d, int n);
int AngleToYearDay(int n, double a);

// Compass number 1 (N), 2 (NNE) .. 16 (NNW).
double CompassToAngle(int n);
int AngleToCompass(double a);

// 2a reduced into [0, 360) (axial values doubled for analysis).
double DoubleAngle(double a);
