/*
 * Turns delimited text into one import sheet: the bytes are decoded, split into fields and lines
 * by a single pass over the characters, and each field is then typed by ParseField. The pass keeps
 * the field being built, the fields of the current line and three flags: inside quotes, the field
 * began with a quote, and the line has content. ParseField tries number, date and time in that
 * order, so a field that reads as a number is never taken as a date.
 */
#include "io/TTextTableReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "io/ImportErrors.h"
#include "model/DaySerial.h"
#include "model/TRegional.h"

TTextTableReader::TTextTableReader(const TTextImportOptions& options, int format)
    : options_(options), format_(format)
{
}

namespace {

QString DecodeBytes(const QByteArray& bytes)
{
    // A decoding error anywhere makes the whole text Latin-1, which cannot fail; a leading byte
    // order mark is removed in either case.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

bool ParseNumber(QString t, QChar decimalPoint, double& value)
{
    // With ',' as the decimal point a dot rejects the field, so "1.5" stays text while "1,5"
    // becomes "1.5" and reads 1.5; with '.', any comma rejects it, so "1,000" is not a number.
    if (decimalPoint == QLatin1Char(',')) {
        if (t.contains(QLatin1Char('.'))) {
            return false;
        }
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.contains(QLatin1Char(','))) {
        return false;
    }
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch()) {
        return false;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

bool ParseDate(const QString& t, double& serial)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // d.m.yyyy: "3.4.2020" is day 3 of month 4 of 2020; it gets here because two points fail the
    // number pattern.
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    QRegularExpressionMatch m = iso.match(t);
    if (m.hasMatch()) {
        // Out-of-range parts such as month 13 are left to TryEncodeDate, whose result decides.
        return TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                             serial);
    }
    m = dotted.match(t);
    if (m.hasMatch()) {
        return TryEncodeDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(),
                             serial);
    }
    // The regional form needs a separator between three parts.
    if (t.count(Regional().DateSeparator) == 2 && Regional().StrToDate(t, serial)) {
        return true;
    }
    return false;
}

bool ParseTime(const QString& t, double& fraction)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{2})(:(\\d{2}))?$"));
    const QRegularExpressionMatch m = time.match(t);
    if (!m.hasMatch()) {
        return false;
    }
    // Seconds are optional and 0 when absent: "7:05" gives 7 hours, 5 minutes, 0 seconds.
    return TryEncodeTime(m.captured(1).toInt(), m.captured(2).toInt(),
                         m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), 0, fraction);
}

}  // namespace

TImportCell TTextTableReader::ParseField(const QString& field, const TTextImportOptions& options)
{
    TImportCell cell;
    const QString t = field.trimmed();
    if (t.isEmpty()) {
        return cell;
    }
    // The text kept is the untrimmed field; only the tests use the trimmed one.
    cell.text = field;
    double v = 0;
    if (ParseNumber(t, options.decimalPoint, v)) {
        cell.kind = ikNumber;
    } else if (ParseDate(t, v)) {
        cell.kind = ikDate;
    } else if (ParseTime(t, v)) {
        cell.kind = ikTime;
    } else {
        cell.kind = ikText;
        return cell;
    }
    cell.number = v;
    return cell;
}

QChar TTextTableReader::GuessDelimiter(const QString& firstLine)
{
    // The first one present in this order wins, not the most frequent: "a;b,c" gives ';'.
    for (QChar c : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(','), QLatin1Char(' ')}) {
        if (firstLine.contains(c)) {
            return c;
        }
    }
    return QChar();
}

QString TTextTableReader::ReadFirstLine(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Only the first 10000 bytes are read, so a longer first line comes back cut.
    QString text = DecodeBytes(f.read(10000));
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

void TTextTableReader::Open(const QString& fileName)
{
    Close();
    RequireRegularFile(fileName);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    ReadText(DecodeBytes(f.readAll()));
}

void TTextTableReader::ReadText(const QString& text)
{
    Close();
    TImportSheet sheet;
    std::vector<QString> fields;
    QString field;
    bool inQuotes = false;
    bool quoted = false;  // the current field began with a quote
    bool lineHasContent = false;
    const QChar delim = options_.delimiter;
    const QChar quote = options_.quote;

    // Ending a field also clears quoted, so the next field may open with a quote again.
    auto endField = [&]() {
        fields.push_back(field);
        field.clear();
        quoted = false;
    };
    auto endLine = [&]() {
        endField();
        // A line holding only spaces adds no row; a line with only a delimiter has content and
        // gives a row of two empty cells.
        if (lineHasContent) {
            std::vector<TImportCell> row;
            row.reserve(fields.size());
            for (const QString& f : fields) {
                row.push_back(ParseField(f, options_));
            }
            sheet.rows.push_back(std::move(row));
        }
        fields.clear();
        lineHasContent = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == quote) {
                // Inside quotes a doubled quote is one quote character and any other quote ends
                // the quoted part; line breaks are kept as field text.
                if (i + 1 < n && text[i + 1] == quote) {
                    field += quote;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field, spaces before it ignored, and only
        // once per field: in ab"c it is kept as a character, "ab"c gives abc, and a further quote
        // after that is kept too.
        if (!quote.isNull() && c == quote && field.trimmed().isEmpty() && !quoted) {
            // Drops the spaces that came before the opening quote.
            field.clear();
            inQuotes = true;
            quoted = true;
            lineHasContent = true;
        } else if (!delim.isNull() && c == delim) {
            endField();
            lineHasContent = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A \r\n pair counts as one line end.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            endLine();
        } else {
            field += c;
            // Spaces alone do not give a line content.
            if (!c.isSpace()) {
                lineHasContent = true;
            }
        }
    }
    // The last line counts even without a closing line break.
    if (lineHasContent || !field.isEmpty()) {
        endLine();
    }
    // Each call gives exactly one sheet, with no rows for empty text.
    sheets_.push_back(std::move(sheet));
}
