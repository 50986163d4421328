#pragma once

#include <QString>
#include <QStringList>

class TAzi2Dat;

// Variable types decided from values: the guess made for pasted text and the
// check of the columns of a freshly imported data set.

// The type code of one text, the first test that holds: a number in 0..360
// Angles, another number Linear, a compass name Compass Direction, a regional
// date Date, a time Time, a day name Day of week, a month name Month of year,
// else Label. 0 for blank text.
int GuessTypeFromText(const QString& text);

// Number of sample lines for n lines: all up to 200, Trunc(n * 0.2) + 1 up to
// 1000, else Trunc(n * 0.05) + 1.
int GuessSampleCount(int lines);

// The column's type from its sample fields, first one first (empty fields are
// skipped after the first): a first Angles sample turns Linear on a Linear
// sample and Label on anything else that is not a number; a first Linear
// sample turns Label on anything but a number; any other first type turns
// Label on a different type. No first sample gives Label.
int GuessColumnType(const QStringList& samples);

// When whole numbers m..M lie in 1..53 asks (Yes/No) whether variable `index`
// (shown with `name`) holds days of the week (M <= 7), months (M <= 12) or
// weeks of the year; returns the type chosen, or 0 for No or other numbers.
int AskNumericCircularType(int index, const QString& name, double m, double M);

// Guesses the types of the data set's columns firstVar..lastVar from pasted
// lines of tab-separated fields (the first line holds the captions). Only
// Angles variables with every value missing are guessed; samples after the
// first are lines drawn at random.
void GuessTypes(TAzi2Dat& data, const QStringList& lines, int firstVar, int lastVar);

// The check after an import: Linear columns within 0..360 become Angles, or,
// with whole numbers in 1..53, Day of week, Month of year or Week of year when
// the user agrees; Label columns of only day, month or compass names become
// Day of week, Month of year or Compass Direction. Missing values are ignored.
void CheckImportedTypes(TAzi2Dat& data);
