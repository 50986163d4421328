/*
 * Formats dates, times and numbers as fixed text that does not depend on locale, for export
 * writers that store these values as strings.
 */
#include "io/ExportCellText.h"

#include <QLocale>
#include <cmath>

#include "model/DaySerial.h"

QString ExportDateText(double serial)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    return QString::asprintf("%.4d-%.2d-%.2d", y, m, d);
}

QString ExportDateDigits(double serial)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    return QString::asprintf("%.4d%.2d%.2d", y, m, d);
}

QString ExportTimeText(double fraction)
{
    // Whole seconds: the export passes times without their milliseconds.
    const long total = std::lround(fraction * 86400.0) % 86400;
    // Example: fraction 0.5 gives 43200 seconds, "12:00:00". A fraction that rounds to 86400 wraps
    // to "00:00:00".
    return QString::asprintf("%.2ld:%.2ld:%.2ld", total / 3600, total / 60 % 60, total % 60);
}

QString ExportNumberText(double x)
{
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}
