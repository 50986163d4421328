#pragma once

#include <QChar>

// Options of delimited text import.
struct TTextImportOptions {
    // Field delimiter; a null character sets none (each line one field).
    QChar delimiter = QLatin1Char('\t');
    // Quote character around fields holding the delimiter.
    QChar quote = QLatin1Char('"');
    // Decimal point of numbers in the file ('.' or ',').
    QChar decimalPoint = QLatin1Char('.');
};
