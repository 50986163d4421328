#include "io/TDbfReader.h"

#include <shapefil.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "io/ImportErrors.h"
#include "model/DaySerial.h"

namespace {

struct TDbfHandle {
    DBFHandle handle = nullptr;
    ~TDbfHandle()
    {
        if (handle) {
            DBFClose(handle);
        }
    }
};

}  // namespace

void TDbfReader::Open(const QString& fileName)
{
    Close();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const QByteArray first = f.read(1);
    f.close();
    if (first.size() == 1 && first[0] == 2) {
        throw EImportError(DBase2RefusedText(fileName));
    }
    // The dBase library replaces any extension of the name by ".dbf", so a
    // table under another extension would be read from a different file: such
    // a table is opened through a link named ".dbf" in a temporary folder.
    QString openName = fileName;
    QTemporaryDir linkDir;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) != 0) {
        const QString link = linkDir.filePath(QStringLiteral("table.dbf"));
        if (!linkDir.isValid() || (!QFile::link(QFileInfo(fileName).absoluteFilePath(), link) &&
                                   !QFile::copy(fileName, link))) {
            throw EImportError(CannotOpenForImportText(fileName));
        }
        openName = link;
    }
    TDbfHandle h;
    h.handle = DBFOpen(QFile::encodeName(openName).constData(), "rb");
    if (!h.handle) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const int fields = DBFGetFieldCount(h.handle);
    const int records = DBFGetRecordCount(h.handle);
    std::vector<char> native(fields);
    std::vector<DBFFieldType> types(fields);
    for (int i = 0; i < fields; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        types[i] = DBFGetFieldInfo(h.handle, i, name, &width, &decimals);
        native[i] = DBFGetNativeFieldType(h.handle, i);
        columnNames_ << QString::fromLatin1(name).trimmed();
    }
    TImportSheet sheet;
    for (int r = 0; r < records; ++r) {
        if (DBFIsRecordDeleted(h.handle, r)) {
            continue;
        }
        std::vector<TImportCell> cells(fields);
        for (int i = 0; i < fields; ++i) {
            if (DBFIsAttributeNULL(h.handle, r, i)) {
                continue;
            }
            TImportCell& c = cells[i];
            const char* raw = DBFReadStringAttribute(h.handle, r, i);
            const QString text = QString::fromLatin1(raw ? raw : "").trimmed();
            if (text.isEmpty()) {
                continue;
            }
            if (native[i] == 'D') {
                double serial = 0;
                if (text.size() == 8 && TryEncodeDate(text.left(4).toInt(), text.mid(4, 2).toInt(),
                                                      text.mid(6, 2).toInt(), serial)) {
                    c.kind = ikDate;
                    c.number = serial;
                }
            } else if (types[i] == FTInteger || types[i] == FTDouble) {
                c.kind = ikNumber;
                c.number = DBFReadDoubleAttribute(h.handle, r, i);
            } else if (types[i] == FTLogical) {
                c.kind = ikText;
                c.text = QStringLiteral("TYty").contains(text[0]) ? QStringLiteral("TRUE")
                                                                  : QStringLiteral("FALSE");
                continue;
            } else {
                c.kind = ikText;
            }
            c.text = text;
        }
        sheet.rows.push_back(std::move(cells));
    }
    sheets_.push_back(std::move(sheet));
}
