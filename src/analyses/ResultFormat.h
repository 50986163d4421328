#pragma once

#include <QString>
#include <string>

// Text forms of the numbers the results window writes.

// The results window's decimal places: "TResultsWin_Deci" of section "WindowsInfo" (default 3).
int ResultsDecimals();

// A result value with d decimals. With the probability rule a value within 1E-12 of zero reads
// "< 1E-12". Zero and magnitudes from 10^-d to 10^2d (inclusive) are rounded to d decimals (ties
// to even) and written in the shortest plain form with the regional decimal sign; anything else
// in exponent form with d significant digits and a signed exponent of as few digits as needed
// (d = 3: 0.0000123 gives "1.23E-5", 12345678 gives "1.23E+7").
QString FormatResultNumber(double value, int decimals, bool probabilityRule = false);

// A p-value of the table-based tests with its method, e.g. "0.0132 (Monte Carlo, 9999
// replicates, SE 0.0011)": the value with at least 4 decimals by FormatResultNumber's
// probability rule; "*****" when it was not computed.
struct TPValue;
QString PValueText(const TPValue& p, int decimals);

// The shown p of a test or correlation result: a probability (p ≥ 0) as the sheet writes it,
// "*****" for −999 (cannot calculate), "-----" for −998 (grouped data), and the result's own
// text (a range read from a table, a significance) otherwise.
QString ProbabilityText(double p, const std::string& text, int decimals);

// The shown text of a time cell from its value "hhmmss": hours, minutes and (when seconds are
// shown) seconds with the regional time separator.
QString TimeCellText(const QString& hhmmss, bool showSeconds);
// The shown text of a date cell from its value "MMDDYYYY": the regional short date with a
// four-digit year.
QString DateCellText(const QString& mmddyyyy);
