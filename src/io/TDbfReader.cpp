#include "io/TDbfReader.h"

#include <shapefil.h>

#include <algorithm>
#include <climits>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <utility>
#include <vector>

#include "io/ImportErrors.h"
#include "io/TCodePage.h"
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

// The code page a table names: its language driver byte ("LDID/n") or the text of a .cpg file
// beside it. Empty when it names none.
QByteArray NamedCodePage(const char* named)
{
    const QByteArray name = QByteArray(named ? named : "").trimmed();
    if (name.startsWith("LDID/")) {
        switch (name.mid(5).toInt()) {
            case 0:
                return {};
            case 0x01:
                return "IBM437";
            case 0x02:
                return "IBM850";
            case 0x64:
                return "IBM852";
            case 0x65:
                return "IBM866";
            case 0x66:
                return "IBM865";
            case 0xC8:
                return "windows-1250";
            case 0xC9:
                return "windows-1251";
            case 0xCB:
                return "windows-1253";
            case 0xCA:
                return "windows-1254";
            default:
                return "windows-1252";
        }
    }
    bool number = false;
    const int n = name.toInt(&number);
    if (number) {
        if (n == 65001) {
            return "UTF-8";
        }
        return (n >= 1250 && n <= 1258 ? "windows-" : "IBM") + QByteArray::number(n);
    }
    return name;
}

// The texts of a table in its code page; a table that names none is read as UTF-8 when every
// text is UTF-8, else in code page 1252.
std::vector<QString> DecodeTexts(const std::vector<QByteArray>& raw, QByteArray codePage)
{
    if (codePage.isEmpty()) {
        codePage = "UTF-8";
        for (const QByteArray& bytes : raw) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8.decode(bytes);
            if (utf8.hasError()) {
                codePage = "windows-1252";
                break;
            }
        }
    }
    TCodePage decoder(codePage.constData());
    std::vector<QString> texts;
    texts.reserve(raw.size());
    for (const QByteArray& bytes : raw) {
        texts.push_back(decoder.Decode(bytes).trimmed());
    }
    return texts;
}

}  // namespace

void TDbfReader::Open(const QString& fileName)
{
    Close();
    RequireRegularFile(fileName);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const QByteArray head = f.read(32);
    const qint64 size = f.size();
    f.close();
    if (!head.isEmpty() && head[0] == 2) {
        throw EImportError(DBase2RefusedText(fileName));
    }
    // The header's record count, checked against the bytes that follow it
    // before the library is trusted with it.
    if (head.size() < 32) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const auto* h8 = reinterpret_cast<const uchar*>(head.constData());
    const qint64 declared = qFromLittleEndian<quint32>(h8 + 4);
    const qint64 headerLength = qFromLittleEndian<quint16>(h8 + 8);
    const qint64 recordLength = qFromLittleEndian<quint16>(h8 + 10);
    if (headerLength < 33 || headerLength > size || recordLength < 1) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    // A table may end with one end-of-file byte (0x1A) after its records.
    const qint64 body = size - headerLength;
    const qint64 whole = body / recordLength;
    int records = static_cast<int>(std::min<qint64>({declared, whole, INT_MAX}));
    if (declared > whole) {
        warnings_ << QStringLiteral(
                         "%1 declares %2 records but holds only %3; the missing "
                         "records could not be read.")
                         .arg(fileName)
                         .arg(declared)
                         .arg(whole);
    } else if (whole > declared) {
        warnings_ << QStringLiteral(
                         "%1 holds %2 more records than the %3 its header declares; "
                         "they were not read.")
                         .arg(fileName)
                         .arg(whole - declared)
                         .arg(declared);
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
    // Every field takes at least one byte of a record after its deletion flag.
    if (fields < 1 || fields > recordLength - 1) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    records = std::min(records, DBFGetRecordCount(h.handle));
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
    // Character fields keep their bytes until the code page is known.
    std::vector<QByteArray> raw;
    std::vector<std::pair<size_t, int>> rawCells;  // row and field of each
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
            const char* value = DBFReadStringAttribute(h.handle, r, i);
            const QString text = QString::fromLatin1(value ? value : "").trimmed();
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
                raw.emplace_back(value);
                rawCells.emplace_back(sheet.rows.size(), i);
            }
            c.text = text;
        }
        sheet.rows.push_back(std::move(cells));
    }
    const std::vector<QString> texts = DecodeTexts(raw, NamedCodePage(DBFGetCodePage(h.handle)));
    for (size_t k = 0; k < texts.size(); ++k) {
        sheet.rows[rawCells[k].first][static_cast<size_t>(rawCells[k].second)].text = texts[k];
    }
    sheets_.push_back(std::move(sheet));
}
