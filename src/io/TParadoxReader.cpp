/*
 * Reads a Paradox table into a single import sheet. checkedRecordCount first scans the raw file,
 * checking the header and walking the block chain to count records, and only then does pxlib open
 * it. Each record is fetched twice: once as raw bytes, to spot all-zero fields, and once as values
 * decoded by pxlib. Each field becomes a TImportCell chosen by its field type. When the declared
 * and counted record totals differ, a warning is added and the smaller total is read.
 */
#include "io/TParadoxReader.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <vector>

extern "C" {
#include <paradox.h>
}

#include "io/ImportErrors.h"
#include "io/TCodePage.h"
#include "model/DaySerial.h"

namespace {

// Day number of 30 December 1899 in pxlib's serial day numbers.
constexpr long SdnOfDayZero = 2415019;
// Paradox dates count days from 1 January of year 1 as day 1.
constexpr long SdnOfParadoxDayZero = 1721425;

// Handed to pxlib to silence its messages; failures are found from return values instead.
void QuietErrors(pxdoc_t*, int, const char*, void*) {}

// Owns the pxlib document; closes it on every path.
struct TPxDoc {
    pxdoc_t* doc = nullptr;
    // Set only after PX_open_file succeeds, so PX_close runs only on an opened document.
    bool open = false;
    ~TPxDoc()
    {
        if (doc) {
            if (open) {
                PX_close(doc);
            }
            PX_delete(doc);
        }
    }
};

// Frees a record the library allocated, with its own allocator.
void FreeRecord(pxdoc_t* doc, const pxfield_t* fields, pxval_t** values, int n)
{
    if (!values) {
        return;
    }
    // String-valued field types own a separate buffer that must be freed before the value itself.
    for (int i = 0; i < n; ++i) {
        if (values[i]) {
            const char t = fields[i].px_ftype;
            if ((t == pxfAlpha || t == pxfMemoBLOb || t == pxfBLOb || t == pxfFmtMemoBLOb ||
                 t == pxfGraphic || t == pxfOLE || t == pxfBCD || t == pxfBytes) &&
                values[i]->value.str.val) {
                doc->free(doc, values[i]->value.str.val);
            }
            doc->free(doc, values[i]);
        }
    }
    doc->free(doc, values);
}

// Maps Paradox day numbers to serials counted from 1899-12-30 by subtracting 693594: day 693594
// gives 0 and day 693595 gives 1.
double SerialOfParadoxDay(long days)
{
    return static_cast<double>(days + SdnOfParadoxDayZero - SdnOfDayZero);
}

// Checks the table's header and its chain of data blocks before pxlib reads
// them (pxlib follows the chain without looking for loops and trusts the
// header's sizes). Raises EImportError for what cannot be read; returns how
// many records the blocks hold.
qint64 checkedRecordCount(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const QByteArray bytes = f.readAll();
    const auto damaged = [&fileName](const QString& what) {
        return EImportError(QStringLiteral("%1 is damaged: %2.").arg(fileName, what));
    };
    const qint64 size = bytes.size();
    if (size < 0x58) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    // Header values are read at fixed byte offsets; the block size byte counts kilobytes.
    const qint64 recordSize = qFromLittleEndian<quint16>(b);
    const qint64 headerSize = qFromLittleEndian<quint16>(b + 2);
    const qint64 blockSize = qint64{b[5]} * 1024;
    const qint64 fileBlocks = qFromLittleEndian<quint16>(b + 0x0C);
    const qint64 firstBlock = qFromLittleEndian<quint16>(b + 0x0E);
    const qint64 fields = qFromLittleEndian<quint16>(b + 0x21);
    // Sizes outside these bounds are refused: a block size byte of 0 or above 32, or a record too
    // large for a block after its 6 header bytes.
    if (recordSize < 1 || headerSize < 0x58 || headerSize > size || blockSize < 1024 ||
        blockSize > 32 * 1024 || fields < 1 || fields > 255 || recordSize > blockSize - 6) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    // Whole blocks after the header: 10240 data bytes with 2048-byte blocks give 5.
    const qint64 present = (size - headerSize) / blockSize;
    if (fileBlocks > present) {
        throw damaged(QStringLiteral("its header counts %1 blocks, but it holds only %2")
                          .arg(fileBlocks)
                          .arg(present));
    }
    qint64 records = 0;
    // Indexed by block number, which starts at 1 while 0 ends the chain; meeting a block twice
    // means the chain loops.
    std::vector<bool> seen(static_cast<size_t>(present) + 1, false);
    for (qint64 block = firstBlock; block != 0;) {
        if (block > present || seen[static_cast<size_t>(block)]) {
            throw damaged(QStringLiteral("its chain of data blocks is broken"));
        }
        seen[static_cast<size_t>(block)] = true;
        // Block n starts (n-1)*blockSize after the header; its first two bytes name the next
        // block.
        const uchar* head = b + headerSize + (block - 1) * blockSize;
        const qint64 added = qFromLittleEndian<qint16>(head + 4);
        // The value counts bytes past the first record: recordSize 20 and value 40 give 3 records,
        // and a negative value means an empty block.
        if (added >= 0) {
            records += added / recordSize + 1;
        }
        block = qFromLittleEndian<quint16>(head);
    }
    return records;
}

}  // namespace

void TParadoxReader::Open(const QString& fileName)
{
    Close();
    RequireRegularFile(fileName);
    if (!QFile::exists(fileName)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    // The chain is checked before pxlib opens the file, so a looping or truncated table is refused
    // first.
    const qint64 held = checkedRecordCount(fileName);
    TPxDoc px;
    px.doc = PX_new2(QuietErrors, nullptr, nullptr, nullptr);
    if (!px.doc || PX_open_file(px.doc, QFile::encodeName(fileName).constData()) < 0) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    px.open = true;
    const int n = PX_get_num_fields(px.doc);
    const int declared = PX_get_num_records(px.doc);
    if (declared != held) {
        warnings_ << QStringLiteral(
                         "%1 declares %2 records, but its blocks hold %3; only those "
                         "in both were read.")
                         .arg(fileName)
                         .arg(declared)
                         .arg(held);
    }
    // A negative declared count reads nothing; declared 120 with 100 held reads 100.
    const int records = static_cast<int>(std::min<qint64>(std::max(declared, 0), held));
    pxfield_t* fields = PX_get_fields(px.doc);
    if (n <= 0 || !fields) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    std::vector<int> offsets(n + 1, 0);
    for (int i = 0; i < n; ++i) {
        columnNames_ << QString::fromLatin1(fields[i].px_fname);
        // offsets[i] is where field i starts in the raw record, with fields packed in order; a
        // negative length counts as 0.
        offsets[i + 1] = offsets[i] + std::max(fields[i].px_flen, 0);
    }
    // Refusing fields that run past the record keeps the raw-byte checks inside the record buffer.
    if (offsets[n] > px.doc->px_head->px_recordsize) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const int codePage = px.doc->px_head->px_doscodepage;
    // Code pages 1250-1258 map to windows-NNNN, any other to IBMNNNN, and 0 to IBM437: 850 gives
    // IBM850.
    TCodePage alpha(
        codePage >= 1250 && codePage <= 1258
            ? QByteArray("windows-" + QByteArray::number(codePage)).constData()
            : QByteArray("IBM" + QByteArray::number(codePage ? codePage : 437)).constData());
    std::vector<char> record(static_cast<size_t>(px.doc->px_head->px_recordsize));
    TImportSheet sheet;
    for (int r = 0; r < records; ++r) {
        // A field of zero bytes is blank in every field type; the library reads some of them
        // (numbers, dates, times) as values.
        if (!PX_get_record(px.doc, r, record.data())) {
            // Unreadable records are skipped rather than kept as blank rows, so later rows move
            // up.
            continue;
        }
        pxval_t** values = PX_retrieve_record(px.doc, r);
        if (!values) {
            continue;
        }
        std::vector<TImportCell> cells(n);
        for (int i = 0; i < n; ++i) {
            const pxval_t* v = values[i];
            const char* raw = record.data() + offsets[i];
            // All-zero raw bytes mark a blank field whatever pxlib decoded.
            if (!v || v->isnull ||
                std::all_of(raw, raw + (offsets[i + 1] - offsets[i]),
                            [](char b) { return b == 0; })) {
                continue;
            }
            TImportCell& c = cells[i];
            switch (fields[i].px_ftype) {
                case pxfAlpha:
                    // Text ends at its first NUL; blank text leaves the cell empty.
                    c.text = alpha.Decode(QByteArray(raw, offsets[i + 1] - offsets[i]))
                                 .section(QChar(0), 0, 0);
                    if (!c.text.trimmed().isEmpty()) {
                        c.kind = ikText;
                    }
                    break;
                case pxfShort:
                case pxfLong:
                case pxfAutoInc:
                    c.kind = ikNumber;
                    c.number = static_cast<double>(v->value.lval);
                    break;
                case pxfNumber:
                case pxfCurrency:
                    c.kind = ikNumber;
                    c.number = v->value.dval;
                    break;
                case pxfDate:
                    c.kind = ikDate;
                    c.number = SerialOfParadoxDay(v->value.lval);
                    break;
                case pxfTime:
                    c.kind = ikTime;
                    // Milliseconds since midnight as a day fraction: 43200000 gives 0.5.
                    c.number = static_cast<double>(v->value.lval) / 86400000.0;
                    break;
                case pxfTimestamp: {
                    // Milliseconds since the start of 1 January of year 1 (day 1).
                    const double ms = v->value.dval;
                    const long days = static_cast<long>(ms / 86400000.0);
                    c.kind = ikDateTime;
                    // Whole days and the remainder are split apart: 693595.25 days of milliseconds
                    // give serial 1.25.
                    c.number = SerialOfParadoxDay(days) + (ms - days * 86400000.0) / 86400000.0;
                    break;
                }
                case pxfLogical:
                    c.kind = ikText;
                    c.text = v->value.lval ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                    break;
                // Memo, BLOb, BCD, bytes, graphic and OLE fields stay empty.
                default:
                    break;
            }
        }
        // The cells hold their own values, so the record is freed before the row is kept.
        FreeRecord(px.doc, fields, values, n);
        sheet.rows.push_back(std::move(cells));
    }
    sheets_.push_back(std::move(sheet));
}
