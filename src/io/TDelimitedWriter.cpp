#include "io/TDelimitedWriter.h"

#include <QStringList>

#include "io/ExportCellText.h"
#include "io/ExportErrors.h"

TDelimitedWriter::~TDelimitedWriter() = default;

void TDelimitedWriter::Open(const QString& fileName, const std::vector<TExportColumn>& columns,
                            bool namesRow)
{
    columns_ = columns;
    file_ = std::make_unique<QFile>(fileName);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString reason = file_->errorString();
        file_.reset();
        throw EExportError(QStringLiteral("Cannot create file %1: %2").arg(fileName, reason));
    }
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
    if (file_->write(bytes) != bytes.size())
        throw EExportError(QStringLiteral("Error writing file %1: %2")
                               .arg(file_->fileName(), file_->errorString()));
}

void TDelimitedWriter::WriteRecord(const std::vector<TExportCell>& cells)
{
    QStringList fields;
    for (size_t i = 0; i < columns_.size(); ++i) {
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
    if (file_) {
        file_->close();
        file_.reset();
    }
}
