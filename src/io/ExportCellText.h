#pragma once

#include <QString>

// Text forms of exported cells shared by the writers that store dates and
// times as text.

// "yyyy-MM-dd" of a day serial: the one form that reads back the same in every region.
QString ExportDateText(double serial);
// "yyyyMMdd" of a day serial (database date fields).
QString ExportDateDigits(double serial);
// "hh:mm:ss" of a day fraction.
QString ExportTimeText(double fraction);
// The shortest text that reads back as the same double ("." as decimal point).
QString ExportNumberText(double x);
