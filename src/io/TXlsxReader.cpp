#include "io/TXlsxReader.h"

#include <zip.h>
#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>

#include "io/ImportErrors.h"
#include "model/DaySerial.h"

namespace {

// The parts of the package, read whole; closes the archive on every path.
class TZipPackage {
public:
    explicit TZipPackage(const QString& fileName)
    {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    }
    ~TZipPackage()
    {
        if (zip_) {
            zip_close(zip_);
        }
    }
    bool IsOpen() const { return zip_ != nullptr; }
    bool Read(const QString& part, QByteArray& bytes) const
    {
        zip_stat_t st;
        const QByteArray name = part.toUtf8();
        if (zip_stat(zip_, name.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            return false;
        }
        if (st.size > static_cast<zip_uint64_t>(TXlsxReader::MaxPartBytes)) {
            throw EImportError(
                QStringLiteral("The part %1 of the workbook unpacks to %2 bytes, more "
                               "than the %3 an import reads.")
                    .arg(part)
                    .arg(st.size)
                    .arg(TXlsxReader::MaxPartBytes));
        }
        zip_file_t* f = zip_fopen(zip_, name.constData(), 0);
        if (!f) {
            return false;
        }
        bytes.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t n = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        return n == static_cast<zip_int64_t>(st.size);
    }

private:
    zip_t* zip_ = nullptr;
};

QString BuiltInFormat(int id)
{
    switch (id) {
        case 14:
            return QStringLiteral("mm-dd-yy");
        case 15:
            return QStringLiteral("d-mmm-yy");
        case 16:
            return QStringLiteral("d-mmm");
        case 17:
            return QStringLiteral("mmm-yy");
        case 18:
            return QStringLiteral("h:mm AM/PM");
        case 19:
            return QStringLiteral("h:mm:ss AM/PM");
        case 20:
            return QStringLiteral("h:mm");
        case 21:
            return QStringLiteral("h:mm:ss");
        case 22:
            return QStringLiteral("m/d/yy h:mm");
        case 45:
            return QStringLiteral("mm:ss");
        case 46:
            return QStringLiteral("[h]:mm:ss");
        case 47:
            return QStringLiteral("mmss.0");
        default:
            return QStringLiteral("General");
    }
}

// "A1" -> column 0; "AB12" -> 27. False for anything but one to three letters
// A-Z and one to seven digits; the caller checks the sheet's limits.
bool CellRef(const QString& ref, int& row, int& col)
{
    int i = 0;
    col = 0;
    while (i < ref.size() && i < 4 && ref[i].isLetter()) {
        const char16_t c = ref[i].toUpper().unicode();
        if (c < u'A' || c > u'Z') {
            return false;
        }
        col = col * 26 + (c - 'A' + 1);
        ++i;
    }
    const qsizetype digits = ref.size() - i;
    if (i < 1 || i > 3 || digits < 1 || digits > 7) {
        return false;
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok) - 1;
    --col;
    return ok && row >= 0 && col >= 0;
}

// The text of the current element and its <t> children, up to its end.
QString ReadRichText(QXmlStreamReader& xml)
{
    QString text;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t")) {
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("rPh")) {
            xml.skipCurrentElement();  // phonetic runs are not part of the text
        } else if (xml.isEndElement() && xml.name() == end) {
            break;
        }
    }
    return text;
}

}  // namespace

TImportKind TXlsxReader::KindOfFormat(const QString& format)
{
    QString letters;
    bool quoted = false;
    bool bracket = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            // Elapsed-time brackets ([h], [mm]) count; colours and conditions do not.
            const qsizetype close = format.indexOf(QLatin1Char(']'), i);
            const QString inside = format.mid(i + 1, close - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size() &&
                QStringLiteral("hms").contains(inside[0])) {
                letters += inside[0];
            }
            bracket = close >= 0;
            if (bracket) {
                i = static_cast<int>(close);
            }
        } else {
            letters += c.toLower();
        }
    }
    const bool date = letters.contains(QLatin1Char('d')) || letters.contains(QLatin1Char('y'));
    const bool time = letters.contains(QLatin1Char('h')) || letters.contains(QLatin1Char('s'));
    const bool month = letters.contains(QLatin1Char('m'));
    if (date && time) {
        return ikDateTime;
    }
    if (date || (month && !time && letters.contains(QLatin1Char('e')) == false &&
                 !letters.contains(QLatin1Char('0')) && !letters.contains(QLatin1Char('#')))) {
        return ikDate;
    }
    if (time) {
        return ikTime;
    }
    return ikNumber;
}

void TXlsxReader::ReadSharedStrings(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            shared_ << ReadRichText(xml);
        }
    }
}

void TXlsxReader::ReadStyles(const QByteArray& bytes)
{
    QMap<int, QString> custom;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                custom[xml.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    xml.attributes().value(QLatin1String("formatCode")).toString();
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                styleFormats_ << (custom.contains(id) ? custom[id] : BuiltInFormat(id));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
}

TImportSheet TXlsxReader::ReadSheet(const QString& name, const QByteArray& bytes)
{
    int outside = 0;
    int badDates = 0;
    qint64 usedRows = 0;
    qint64 usedCols = 0;
    TImportSheet sheet;
    sheet.name = name;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("c")) {
            continue;
        }
        int row = 0;
        int col = 0;
        if (!CellRef(xml.attributes().value(QLatin1String("r")).toString(), row, col)) {
            xml.skipCurrentElement();
            continue;
        }
        if (row >= MaxRows || col >= MaxColumns) {
            ++outside;
            xml.skipCurrentElement();
            continue;
        }
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        const int style = xml.attributes().value(QLatin1String("s")).toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                inlineText = ReadRichText(xml);
                hasInline = true;
            } else if (xml.isStartElement()) {
                xml.skipCurrentElement();  // formulas and extensions
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        TImportCell cell;
        if (type == QLatin1String("s")) {
            const int k = value.toInt();
            if (k >= 0 && k < shared_.size()) {
                cell.text = shared_[k];
            }
            cell.kind = ikText;
        } else if (type == QLatin1String("inlineStr") || hasInline) {
            cell.text = inlineText;
            cell.kind = ikText;
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            cell.text = value;
            cell.kind = ikText;
        } else if (type == QLatin1String("b")) {
            cell.text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                              : QStringLiteral("FALSE");
            cell.kind = ikText;
        } else if (!value.isEmpty()) {
            bool ok = false;
            cell.number = value.toDouble(&ok);
            if (!ok) {
                continue;
            }
            cell.format = style >= 0 && style < styleFormats_.size() ? styleFormats_[style]
                                                                     : QStringLiteral("General");
            cell.kind = KindOfFormat(cell.format);
            if (cell.kind != ikNumber && cell.kind != ikTime && date1904_) {
                cell.number += 1462;
            }
            if ((cell.kind == ikDate || cell.kind == ikDateTime) &&
                !IsDateSerialInRange(cell.number)) {
                ++badDates;
                continue;
            }
        }
        if (cell.kind == ikText && cell.text.isEmpty()) {
            continue;
        }
        if (cell.kind == ikEmpty) {
            continue;
        }
        // The used range grows with every cell: refused before it is allocated
        // when the data set could not hold it.
        usedRows = std::max<qint64>(usedRows, row + 1);
        usedCols = std::max<qint64>(usedCols, col + 1);
        if (usedRows * usedCols > MaxSheetCells) {
            throw EImportError(
                QStringLiteral("The sheet %1 uses %2 rows and %3 columns, more than the %4 cells "
                               "an import can hold.")
                    .arg(name)
                    .arg(usedRows)
                    .arg(usedCols)
                    .arg(MaxSheetCells));
        }
        if (static_cast<int>(sheet.rows.size()) <= row) {
            sheet.rows.resize(row + 1);
        }
        auto& cells = sheet.rows[row];
        if (static_cast<int>(cells.size()) <= col) {
            cells.resize(col + 1);
        }
        cells[col] = std::move(cell);
    }
    if (outside > 0) {
        warnings_ << QStringLiteral(
                         "%1 cell(s) of the sheet %2 lie outside the sheet's %3 rows "
                         "and %4 columns and were not read.")
                         .arg(outside)
                         .arg(name)
                         .arg(MaxRows)
                         .arg(MaxColumns);
    }
    if (badDates > 0) {
        warnings_ << QStringLiteral(
                         "%1 date(s) of the sheet %2 lie outside the years 1 to 9999 "
                         "and were not read.")
                         .arg(badDates)
                         .arg(name);
    }
    return sheet;
}

void TXlsxReader::Open(const QString& fileName)
{
    Close();
    RequireRegularFile(fileName);
    shared_.clear();
    styleFormats_.clear();
    date1904_ = false;
    TZipPackage zip(fileName);
    QByteArray workbook;
    QByteArray rels;
    if (!zip.IsOpen() || !zip.Read(QStringLiteral("xl/workbook.xml"), workbook) ||
        !zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    QByteArray bytes;
    if (zip.Read(QStringLiteral("xl/sharedStrings.xml"), bytes)) {
        ReadSharedStrings(bytes);
    }
    if (zip.Read(QStringLiteral("xl/styles.xml"), bytes)) {
        ReadStyles(bytes);
    }

    QMap<QString, QString> targets;
    QXmlStreamReader relXml(rels);
    while (!relXml.atEnd()) {
        relXml.readNext();
        if (relXml.isStartElement() && relXml.name() == QLatin1String("Relationship")) {
            QString target = relXml.attributes().value(QLatin1String("Target")).toString();
            target = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                         : QStringLiteral("xl/") + target;
            targets[relXml.attributes().value(QLatin1String("Id")).toString()] = target;
        }
    }
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("workbookPr")) {
            const QString v = xml.attributes().value(QLatin1String("date1904")).toString();
            date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            QString id;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name() == QLatin1String("id")) {
                    id = a.value().toString();
                }
            }
            QByteArray sheetXml;
            if (!targets.contains(id) || !zip.Read(targets[id], sheetXml)) {
                throw EImportError(CannotOpenForImportText(fileName));
            }
            sheets_.push_back(ReadSheet(name, sheetXml));
        }
    }
    if (xml.hasError() || sheets_.empty()) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
}
