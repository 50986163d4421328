#include "io/TDbfWriter.h"

#include <shapefil.h>

#include <QFile>
#include <algorithm>

#include "io/ExportCellText.h"
#include "io/ExportErrors.h"
#include "io/ExportFieldNames.h"

namespace {

DBFHandle handle(void* p)
{
    return static_cast<DBFHandle>(p);
}

}  // namespace

TDbfWriter::~TDbfWriter()
{
    Close();
}

void TDbfWriter::Open(const QString& fileName, const std::vector<TExportColumn>& columns,
                      bool /*namesRow*/)
{
    fileName_ = fileName;
    columns_ = columns;
    QFile::remove(fileName);
    dbf_ = DBFCreateEx(QFile::encodeName(fileName).constData(), "LDID/87");
    if (!dbf_)
        throw EExportError(QStringLiteral("Cannot create file %1").arg(fileName));
    QStringList names;
    for (const TExportColumn& c : columns_)
        names << c.name;
    const QStringList fields = UniqueFieldNames(names, MaxFieldName, true);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TExportColumn& c = columns_[i];
        const QByteArray name = fields.at(static_cast<int>(i)).toLatin1();
        int ok = -1;
        switch (c.kind) {
            case TExportColumn::Number: {
                const int decimals = std::clamp(c.decimals, 0, 15);
                const int width = std::clamp(c.width, decimals + 2, 255);
                ok = DBFAddField(handle(dbf_), name.constData(),
                                 decimals > 0 ? FTDouble : FTInteger, width, decimals);
                break;
            }
            case TExportColumn::Date:
                ok = DBFAddNativeFieldType(handle(dbf_), name.constData(), 'D', 8, 0);
                break;
            case TExportColumn::Time:
                ok = DBFAddField(handle(dbf_), name.constData(), FTString, 8, 0);
                break;
            default:
                ok = DBFAddField(handle(dbf_), name.constData(), FTString,
                                 std::clamp(c.width, 1, 254), 0);
        }
        if (ok < 0)
            throw EExportError(
                QStringLiteral("Cannot add the field %1 to %2").arg(fields.at(int(i)), fileName));
    }
    record_ = 0;
}

void TDbfWriter::WriteRecord(const std::vector<TExportCell>& cells)
{
    if (!dbf_)
        throw EExportError(QStringLiteral("The table is not open."));
    const int r = record_++;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TExportCell cell = i < cells.size() ? cells[i] : TExportCell();
        const int field = static_cast<int>(i);
        int ok = 1;
        if (cell.state == TExportCell::Missing && columns_[i].kind == TExportColumn::Date) {
            ok = DBFWriteNULLAttribute(handle(dbf_), r, field);  // "00000000"
        } else if (cell.state == TExportCell::Missing) {
            // A blank field (an empty value is padded with spaces): other readers take the
            // library's asterisks for a missing number as the number 0.
            char blank[] = "";
            ok = DBFWriteAttributeDirectly(handle(dbf_), r, field, blank);
        } else if (cell.state == TExportCell::Text) {
            const QByteArray bytes = codePage_.Encode(cell.text);
            DBFWriteStringAttribute(handle(dbf_), r, field, bytes.constData());
            // A text longer than its field is cut, which the table allows.
            ok = 1;
        } else if (columns_[i].kind == TExportColumn::Date) {
            QByteArray digits = ExportDateDigits(cell.number).toLatin1();
            ok = DBFWriteAttributeDirectly(handle(dbf_), r, field, digits.data());
        } else if (columns_[i].kind == TExportColumn::Time) {
            ok = DBFWriteStringAttribute(handle(dbf_), r, field,
                                         ExportTimeText(cell.number).toLatin1().constData());
        } else {
            ok = DBFWriteDoubleAttribute(handle(dbf_), r, field, cell.number);
            if (!ok)
                throw EExportError(
                    QStringLiteral("The value %1 does not fit the field %2 of %3")
                        .arg(ExportNumberText(cell.number), columns_[i].name, fileName_));
        }
        if (!ok)
            throw EExportError(QStringLiteral("Error writing file %1").arg(fileName_));
    }
}

void TDbfWriter::Close()
{
    if (dbf_) {
        DBFClose(handle(dbf_));
        dbf_ = nullptr;
    }
}
