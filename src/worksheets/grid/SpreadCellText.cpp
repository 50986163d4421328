#include "worksheets/grid/SpreadCellText.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace {

TCellParse Stored(const QString& s)
{
    return {eeNone, s};
}

TCellParse Refused(TSpreadEditError e)
{
    return {e, QString()};
}

QString NumberValue(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool ReadDouble(const QString& text, const QLocale& locale, double& v)
{
    bool ok = false;
    v = locale.toDouble(text.trimmed(), &ok);
    if (!ok)
        v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v);
}

TCellParse CheckNumber(const TSpreadCellType& type, double v)
{
    if (v < type.Min || v > type.Max)
        return Refused(eeNumberRange);
    return Stored(NumberValue(v));
}

TCellParse CheckInteger(const TSpreadCellType& type, const QString& text, const QLocale& locale)
{
    bool ok = false;
    qint64 n = locale.toLongLong(text.trimmed(), &ok);
    if (!ok)
        n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return Refused(eeInvalid);
    if (n < type.IntMin || n > type.IntMax)
        return Refused(eeIntegerRange);
    return Stored(QString::number(n));
}

QString DateValue(const QDate& d)
{
    return d.toString(QStringLiteral("MMddyyyy"));
}

QDate DateFromValue(const QString& value)
{
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    if (!eight.match(value).hasMatch())
        return {};
    return QDate::fromString(value, QStringLiteral("MMddyyyy"));
}

QDate ReadDate(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    QDate d = DateFromValue(t);
    if (d.isValid())
        return d;
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    for (const QString& format :
         {ShortDateFormatOf(locale), shortFormat, QStringLiteral("yyyy-MM-dd")}) {
        d = locale.toDate(t, format);
        if (d.isValid()) {
            // Two-digit years: 00..49 are this century, 50..99 the last one.
            if (!format.contains(QLatin1String("yyyy")) && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QString TimeValue(const QTime& t)
{
    return t.toString(QStringLiteral("HHmmss"));
}

QTime TimeFromValue(const QString& value)
{
    static const QRegularExpression six(QStringLiteral("^\\d{6}$"));
    if (!six.match(value).hasMatch())
        return {};
    return QTime::fromString(value, QStringLiteral("HHmmss"));
}

QTime ReadTime(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    QTime time = TimeFromValue(t);
    if (time.isValid())
        return time;
    const QString sep = TimeSeparatorOf(locale);
    const QStringList formats = {
        "H" + sep + "mm" + sep + "ss",          "H" + sep + "mm",
        "h" + sep + "mm" + sep + "ss AP",       "h" + sep + "mm AP",
        "h" + sep + "mm" + sep + "ssAP",        "h" + sep + "mmAP",
        locale.timeFormat(QLocale::LongFormat), locale.timeFormat(QLocale::ShortFormat)};
    for (const QString& format : formats) {
        time = locale.toTime(t, format);
        if (!time.isValid())
            time = QLocale::c().toTime(t, format);
        if (time.isValid())
            return time;
    }
    return {};
}

int ListIndex(const TSpreadCellType& type, const QString& text)
{
    for (int i = 0; i < type.Items.size(); ++i)
        if (type.Items[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

QString TimeSeparatorOf(const QLocale& locale)
{
    const QString f = locale.timeFormat(QLocale::ShortFormat);
    for (int i = 0; i + 1 < f.size(); ++i)
        if ((f[i] == QLatin1Char('h') || f[i] == QLatin1Char('H')) && !f[i + 1].isLetter())
            return QString(f[i + 1]);
    return QStringLiteral(":");
}

QString ShortDateFormatOf(const QLocale& locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

TCellParse ParseCellText(const TSpreadCellType& type, const QString& text, const QLocale& locale)
{
    if (text.isEmpty())
        return Stored(QString());
    switch (type.Kind) {
        case TCellKind::Text:
            if (text.size() > type.MaxLength)
                return Refused(eeTooLong);
            return Stored(text);
        case TCellKind::Integer:
            return CheckInteger(type, text, locale);
        case TCellKind::Number: {
            double v = 0;
            if (!ReadDouble(text, locale, v))
                return Refused(eeInvalid);
            return CheckNumber(type, v);
        }
        case TCellKind::Date: {
            const QDate d = ReadDate(text, locale);
            return d.isValid() ? Stored(DateValue(d)) : Refused(eeInvalid);
        }
        case TCellKind::Time: {
            const QTime t = ReadTime(text, locale);
            return t.isValid() ? Stored(TimeValue(t)) : Refused(eeInvalid);
        }
        case TCellKind::List: {
            const int exact = ListIndex(type, text);
            if (exact >= 0)
                return Stored(type.Items[exact]);
            // Typing selects the first item that begins with the typed text.
            for (const QString& item : type.Items)
                if (!item.isEmpty() && item.startsWith(text, Qt::CaseInsensitive))
                    return Stored(item);
            if (type.EditableList)
                return Stored(text);
            return Refused(eeInvalid);
        }
    }
    return Refused(eeInvalid);
}

TCellParse ParseCellValue(const TSpreadCellType& type, const QString& value, const QLocale& locale)
{
    if (value.isEmpty())
        return Stored(QString());
    switch (type.Kind) {
        case TCellKind::Number: {
            bool ok = false;
            const double v = QLocale::c().toDouble(value.trimmed(), &ok);
            if (!ok || !std::isfinite(v))
                return Refused(eeInvalid);
            return CheckNumber(type, v);
        }
        case TCellKind::Integer: {
            bool ok = false;
            const qint64 n = value.trimmed().toLongLong(&ok);
            if (!ok)
                return Refused(eeInvalid);
            if (n < type.IntMin || n > type.IntMax)
                return Refused(eeIntegerRange);
            return Stored(QString::number(n));
        }
        case TCellKind::Date: {
            const QDate d = DateFromValue(value.trimmed());
            return d.isValid() ? Stored(DateValue(d)) : Refused(eeInvalid);
        }
        case TCellKind::Time: {
            const QTime t = TimeFromValue(value.trimmed());
            return t.isValid() ? Stored(TimeValue(t)) : Refused(eeInvalid);
        }
        case TCellKind::List: {
            bool ok = false;
            const int i = value.trimmed().toInt(&ok);
            if (ok && i >= 0 && i < type.Items.size())
                return Stored(type.Items[i]);
            return type.EditableList ? Stored(value) : Refused(eeInvalid);
        }
        case TCellKind::Text:
            return ParseCellText(type, value, locale);
    }
    return Refused(eeInvalid);
}

QString StoredToText(const TSpreadCellType& type, const QString& stored, const QLocale& locale)
{
    if (stored.isEmpty())
        return stored;
    switch (type.Kind) {
        case TCellKind::Number: {
            bool ok = false;
            const double v = QLocale::c().toDouble(stored, &ok);
            if (!ok)
                return stored;
            QLocale l = locale;
            l.setNumberOptions(type.Separators ? QLocale::DefaultNumberOptions
                                               : QLocale::OmitGroupSeparator);
            return l.toString(v, 'f', type.Decimals);
        }
        case TCellKind::Integer: {
            bool ok = false;
            const qint64 n = stored.toLongLong(&ok);
            QLocale l = locale;
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return ok ? l.toString(n) : stored;
        }
        case TCellKind::Date: {
            const QDate d = DateFromValue(stored);
            return d.isValid() ? locale.toString(d, ShortDateFormatOf(locale)) : stored;
        }
        case TCellKind::Time: {
            const QTime t = TimeFromValue(stored);
            if (!t.isValid())
                return stored;
            const QString sep = TimeSeparatorOf(locale);
            return t.toString(type.ShowSeconds ? "HH" + sep + "mm" + sep + "ss"
                                               : "HH" + sep + "mm");
        }
        case TCellKind::Text:
        case TCellKind::List:
            return stored;
    }
    return stored;
}

QString StoredToValue(const TSpreadCellType& type, const QString& stored)
{
    if (type.Kind == TCellKind::List && !stored.isEmpty()) {
        const int i = ListIndex(type, stored);
        return i >= 0 ? QString::number(i) : QString();
    }
    return stored;
}
