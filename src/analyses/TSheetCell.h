#pragma once

#include <QString>

// What a results-sheet cell holds, as the results window shows it.
enum class TSheetCellKind {
    Angle,   // a number with "°" appended
    Time,    // a time cell; Value holds "hhmmss"
    Date,    // a date cell; Value holds "MMDDYYYY"
    Number,  // a number cell (exponent forms such as "1.23E+7")
    Text,
};

enum class TSheetAlign { Default, Left, Center, Right };

// The style of a written cell: plain, bold (labels, headings) or struck through (values that
// may be unreliable).
enum class TSheetStyle { Plain, Bold, Struck };

struct TSheetCell {
    QString Text;   // the text as shown (and exported)
    QString Value;  // time and date cells: the unformatted value; empty otherwise
    TSheetCellKind Kind = TSheetCellKind::Text;
    TSheetStyle Style = TSheetStyle::Plain;
    TSheetAlign Align = TSheetAlign::Default;
    // Headings, footnotes and notes run across the cells to their right: the column fitting
    // does not measure them.
    bool Overflow = false;

    // Numeric cells: exported without quotes in comma-separated text.
    bool IsNumeric() const
    {
        return Kind == TSheetCellKind::Angle || Kind == TSheetCellKind::Number;
    }
};
