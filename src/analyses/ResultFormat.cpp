#include "analyses/ResultFormat.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstdio>

#include <algorithm>
#include "shell/core/TPylIniFile.h"
#include "stats/StatsMarkers.h"
#include "stats/TPValue.h"

namespace {

QString Regional(QString text)
{
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

QString PlainForm(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::nearbyint(value * scale) / scale;
    if (rounded == 0)
        rounded = 0;  // no "-0"
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    QString s = QString::fromLatin1(text);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

QString ExponentForm(double value, int decimals)
{
    const int digits = decimals < 1 ? 1 : decimals;
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    QString s = QString::fromLatin1(text);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    const QString mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QString::number(std::abs(exponent));
}

QString TimeSeparator()
{
    const QString f = QLocale().timeFormat(QLocale::ShortFormat);
    for (qsizetype i = 0; i + 1 < f.size(); ++i)
        if ((f[i] == QLatin1Char('h') || f[i] == QLatin1Char('H')) && !f[i + 1].isLetter())
            return QString(f[i + 1]);
    return QStringLiteral(":");
}

}  // namespace

int ResultsDecimals()
{
    return IniFile().ReadInteger(QStringLiteral("WindowsInfo"), QStringLiteral("TResultsWin_Deci"),
                                 3);
}

QString PValueText(const TPValue& p, int decimals)
{
    if (!p.Computed())
        return QString::fromLatin1(StatsMarkers::kCannotCalcText);
    return QStringLiteral("%1 (%2)").arg(FormatResultNumber(p.value, std::max(decimals, 4), true),
                                         QString::fromStdString(p.MethodText()));
}

QString FormatResultNumber(double value, int decimals, bool probabilityRule)
{
    if (probabilityRule && std::fabs(value) < 1e-12)
        return QStringLiteral("< 1E-12");
    const double magnitude = std::fabs(value);
    if (value == 0 ||
        (magnitude >= std::pow(10.0, -decimals) && magnitude <= std::pow(10.0, 2 * decimals)))
        return Regional(PlainForm(value, decimals));
    if (!std::isfinite(value))
        return QString::number(value);
    return Regional(ExponentForm(value, decimals));
}

QString ProbabilityText(double p, const std::string& text, int decimals)
{
    if (p == StatsMarkers::kCannotCalc)
        return QString::fromLatin1(StatsMarkers::kCannotCalcText);
    if (p == StatsMarkers::kNotForGrouped)
        return QString::fromLatin1(StatsMarkers::kNotForGroupedText);
    if (p >= 0)
        return FormatResultNumber(p, decimals, true);
    return QString::fromStdString(text);
}

QString TimeCellText(const QString& hhmmss, bool showSeconds)
{
    const QTime t = QTime::fromString(hhmmss, QStringLiteral("HHmmss"));
    if (!t.isValid())
        return hhmmss;
    const QString sep = TimeSeparator();
    return t.toString(showSeconds ? "HH" + sep + "mm" + sep + "ss" : "HH" + sep + "mm");
}

QString DateCellText(const QString& mmddyyyy)
{
    const QDate d = QDate::fromString(mmddyyyy, QStringLiteral("MMddyyyy"));
    if (!d.isValid())
        return mmddyyyy;
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(d, f);
}
