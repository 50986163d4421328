#pragma once

#include <QLocale>
#include <QString>

#include "worksheets/grid/TSpreadCellType.h"

// Conversions between the three forms of a cell's content:
// - the text as shown and typed (regional signs and formats),
// - the value (unformatted: numbers with "." as decimal point, dates as
//   "MMDDYYYY", times as "hhmmss", list items by position from 0),
// - the stored form kept by the grid (as the value, except that lists keep the
//   item's text so that editable lists can hold free text).
// An empty text or value clears the cell and is never an error.

struct TCellParse {
    TSpreadEditError Error = eeNone;
    QString Stored;
    bool ok() const { return Error == eeNone; }
};

TCellParse ParseCellText(const TSpreadCellType& type, const QString& text, const QLocale& locale);
TCellParse ParseCellValue(const TSpreadCellType& type, const QString& value, const QLocale& locale);
QString StoredToText(const TSpreadCellType& type, const QString& stored, const QLocale& locale);
QString StoredToValue(const TSpreadCellType& type, const QString& stored);
// The regional time separator (":" when the locale's format has none).
QString TimeSeparatorOf(const QLocale& locale);
// The locale's short date format with a four-digit year.
QString ShortDateFormatOf(const QLocale& locale);
