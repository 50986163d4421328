#include "PylChart/ChartScale.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Drops trailing zeros of the fraction, and the decimal point when nothing follows it.
QString stripZeros(QString text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString localised(QString text)
{
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

}  // namespace

TNiceScale NiceScale(int minIntervals, int maxIntervals, double a, double b)
{
    double hiV = std::max(a, b);
    double loV = std::min(a, b);
    if (hiV == loV) {
        hiV += 1;
        loV -= 1;
    }
    const double range = hiV - loV;
    int k = static_cast<int>(std::trunc(std::log10(range)));
    if (range < 1)
        k -= 1;
    double step = std::pow(10.0, k);
    // Halving and doubling settle within a few rounds; the bound only guards
    // against interval limits that no power-of-two multiple can meet.
    for (int round = 0; round < 200; ++round) {
        const double n = std::trunc(range / step);
        if (n < minIntervals)
            step /= 2;
        if (n > maxIntervals)
            step *= 2;
        if (n >= minIntervals && n <= maxIntervals)
            break;
    }
    TNiceScale s;
    s.step = step;
    s.low = std::trunc(loV / step) * step;
    s.high = std::trunc(hiV / step) * step;
    while (s.low > loV)
        s.low -= step;
    while (s.high < hiV)
        s.high += step;
    return s;
}

QString ScaleLabel(double value)
{
    const double size = std::fabs(value);
    if (value == 0 || (size >= 0.001 && size <= 1000000)) {
        QString text = stripZeros(QString::number(value, 'f', 3));
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
        return localised(text);
    }
    // Exponent form: mantissa with up to three significant digits.
    const QString e = QString::number(value, 'e', 2);  // d.ddE±xx
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    const QString mantissa = stripZeros(e.left(at));
    const int exponent = e.mid(at + 1).toInt();
    return localised(mantissa + QLatin1Char('E') + QString::number(exponent));
}
