/*
 * Turns export records into delimited text lines. Open keeps the columns and the output file,
 * writes the UTF-8 byte-order mark and, when asked, a names line. WriteRecord turns each cell into
 * a field by its state and its column's kind. Every line passes through writeLine and write, which
 * raise EExportError when a write fails. Close only forgets the file, so Open must come before any
 * record.
 */
#include "io/TDelimitedWriter.h"

#include <QStringList>

#include "io/ExportCellText.h"
#include "io/ExportErrors.h"
#include "shell/core/TSafeFile.h"

TDelimitedWriter::~TDelimitedWriter() = default;

void TDelimitedWriter::Open(TSafeFile& out, const std::vector<TExportColumn>& columns,
                            bool namesRow)
{
    columns_ = columns;
    out_ = &out;
    write(QByteArrayLiteral("\xEF\xBB\xBF"));
    if (namesRow) {
        QStringList names;
        for (const TExportColumn& c : columns_)
            names << quoted(c.name);
        writeLine(names);
    }
}

QString TDelimitedWriter::quoted(const QString& text) const
{
    // Only the comma separator quotes, e.g. the text a"b goes out as "a""b".
    if (separator_ != ',')
        return text;
    QString s = text;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void TDelimitedWriter::writeLine(const QStringList& fields)
{
    write((fields.join(QLatin1Char(separator_)) + QStringLiteral("\r\n")).toUtf8());
}

void TDelimitedWriter::write(const QByteArray& bytes)
{
    // A write after Close, with out_ null, raises the not-open message instead of using the
    // pointer.
    if (!out_ || !out_->Write(bytes))
        throw EExportError(out_ ? out_->ErrorText() : QStringLiteral("The file is not open."));
}

void TDelimitedWriter::WriteRecord(const std::vector<TExportCell>& cells)
{
    QStringList fields;
    for (size_t i = 0; i < columns_.size(); ++i) {
        // A record shorter than the columns is padded with missing cells, so each line has one
        // field per column; cells beyond the columns are ignored.
        const TExportCell cell = i < cells.size() ? cells[i] : TExportCell();
        if (cell.state == TExportCell::Missing) {
            fields << QString();
        } else if (cell.state == TExportCell::Text) {
            fields << quoted(cell.text);
        } else if (columns_[i].kind == TExportColumn::Date) {
            fields << ExportDateText(cell.number);
        } else if (columns_[i].kind == TExportColumn::Time) {
            fields << ExportTimeText(cell.number);
        } else {
            fields << ExportNumberText(cell.number);
        }
    }
    writeLine(fields);
}

void TDelimitedWriter::Close()
{
    out_ = nullptr;
}
