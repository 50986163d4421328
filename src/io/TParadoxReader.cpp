#include "io/TParadoxReader.h"

#include <QFile>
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

void QuietErrors(pxdoc_t*, int, const char*, void*) {}

// Owns the pxlib document; closes it on every path.
struct TPxDoc {
    pxdoc_t* doc = nullptr;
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

double SerialOfParadoxDay(long days)
{
    return static_cast<double>(days + SdnOfParadoxDayZero - SdnOfDayZero);
}

}  // namespace

void TParadoxReader::Open(const QString& fileName)
{
    Close();
    if (!QFile::exists(fileName)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    TPxDoc px;
    px.doc = PX_new2(QuietErrors, nullptr, nullptr, nullptr);
    if (!px.doc || PX_open_file(px.doc, QFile::encodeName(fileName).constData()) < 0) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    px.open = true;
    const int n = PX_get_num_fields(px.doc);
    const int records = PX_get_num_records(px.doc);
    pxfield_t* fields = PX_get_fields(px.doc);
    if (n <= 0 || !fields) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    std::vector<int> offsets(n + 1, 0);
    for (int i = 0; i < n; ++i) {
        columnNames_ << QString::fromLatin1(fields[i].px_fname);
        offsets[i + 1] = offsets[i] + std::max(fields[i].px_flen, 0);
    }
    if (offsets[n] > px.doc->px_head->px_recordsize) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    const int codePage = px.doc->px_head->px_doscodepage;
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
            if (!v || v->isnull ||
                std::all_of(raw, raw + (offsets[i + 1] - offsets[i]),
                            [](char b) { return b == 0; })) {
                continue;
            }
            TImportCell& c = cells[i];
            switch (fields[i].px_ftype) {
                case pxfAlpha:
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
                    c.number = static_cast<double>(v->value.lval) / 86400000.0;
                    break;
                case pxfTimestamp: {
                    // Milliseconds since the start of 1 January of year 1 (day 1).
                    const double ms = v->value.dval;
                    const long days = static_cast<long>(ms / 86400000.0);
                    c.kind = ikDateTime;
                    c.number = SerialOfParadoxDay(days) + (ms - days * 86400000.0) / 86400000.0;
                    break;
                }
                case pxfLogical:
                    c.kind = ikText;
                    c.text = v->value.lval ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                    break;
                default:
                    break;
            }
        }
        FreeRecord(px.doc, fields, values, n);
        sheet.rows.push_back(std::move(cells));
    }
    sheets_.push_back(std::move(sheet));
}
