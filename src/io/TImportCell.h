#pragma once

#include <QString>

// Kinds of an imported value; the codes are those of a column's type
// (1 number, 2 text, 4 date, 8 time, 16 date and time).
enum TImportKind : int {
    ikEmpty = 0,
    ikNumber = 1,
    ikText = 2,
    ikDate = 4,
    ikTime = 8,
    ikDateTime = 16,
};

// One cell of a foreign table as a reader delivers it.
struct TImportCell {
    TImportKind kind = ikEmpty;
    // ikNumber: the number; ikDate: the day serial (whole days since 30 December
    // 1899); ikTime: the day fraction; ikDateTime: serial plus fraction.
    double number = 0;
    // ikText: the text (booleans as "TRUE"/"FALSE"); other kinds: the text the
    // file shows for the value when it keeps one, else empty.
    QString text;
    // The cell's display format string when the file has one (spreadsheets),
    // e.g. "yyyy\-mm\-dd"; empty otherwise.
    QString format;

    bool IsEmpty() const { return kind == ikEmpty; }
};
