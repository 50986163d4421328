/*
 * Reads every worksheet of an .xls workbook into import sheets in two passes. The first opens the
 * file with freexl and converts each cell through CellOf, each row holding cells only up to its
 * last non-empty one. The second, ApplyCellScan, reads the whole file with TBiffCellScan and lays
 * its cells over those of the sheet with the same name. Date, time and date-time cells come from
 * freexl as text and are parsed back by DateFromText and TimeFromText; text that does not parse
 * stays text.
 */
#include "io/TXlsReader.h"

#include <freexl.h>
#include <QFile>
#include <QRegularExpression>

#include "io/ImportErrors.h"
#include "io/TBiffCellScan.h"
#include "model/DaySerial.h"

namespace {

// Closes the freexl handle on every path.
struct TFreexlHandle {
    // Set by freexl_open; null while nothing is open.
    const void* handle = nullptr;
    ~TFreexlHandle()
    {
        if (handle) {
            freexl_close(handle);
        }
    }
};

// Anchored at the start only, so it also reads the date part of a date-time text such as
// "2020-01-02 03:04:05".
bool DateFromText(const QString& text, double& serial)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const QRegularExpressionMatch m = iso.match(text);
    return m.hasMatch() && TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(),
                                         m.captured(3).toInt(), serial);
}

bool TimeFromText(const QString& text, double& fraction)
{
    // Anchored at the end only, so it reads the time at the end of a date-time text; each part
    // needs two digits.
    static const QRegularExpression time(QStringLiteral("(\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = time.match(text);
    return m.hasMatch() && TryEncodeTime(m.captured(1).toInt(), m.captured(2).toInt(),
                                         m.captured(3).toInt(), 0, fraction);
}

// Int and double cells become numbers; a type not listed below leaves the default cell.
TImportCell CellOf(const FreeXL_CellValue& v)
{
    TImportCell c;
    switch (v.type) {
        case FREEXL_CELL_INT:
            c.kind = ikNumber;
            c.number = v.value.int_value;
            break;
        case FREEXL_CELL_DOUBLE:
            c.kind = ikNumber;
            c.number = v.value.double_value;
            break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            c.text = QString::fromUtf8(v.value.text_value);
            // An empty text gives an empty cell, which Open then does not store.
            if (!c.text.isEmpty()) {
                c.kind = ikText;
            }
            break;
        case FREEXL_CELL_DATE: {
            c.text = QString::fromUtf8(v.value.text_value);
            double d = 0;
            if (DateFromText(c.text, d)) {
                c.kind = ikDate;
                c.number = d;
                c.format = QStringLiteral("yyyy-mm-dd");
            } else {
                // A date text that does not parse is kept as text with the same characters.
                c.kind = ikText;
            }
            break;
        }
        case FREEXL_CELL_TIME: {
            c.text = QString::fromUtf8(v.value.text_value);
            double t = 0;
            if (TimeFromText(c.text, t)) {
                c.kind = ikTime;
                c.number = t;
                c.format = QStringLiteral("hh:mm:ss");
            } else {
                c.kind = ikText;
            }
            break;
        }
        case FREEXL_CELL_DATETIME: {
            c.text = QString::fromUtf8(v.value.text_value);
            double d = 0;
            double t = 0;
            // Both parts must parse: "2020-01-02 03:04:05" gives the date serial and the day
            // fraction of 03:04:05, joined by ComposeDateTime.
            if (DateFromText(c.text, d) && TimeFromText(c.text, t)) {
                c.kind = ikDateTime;
                c.number = ComposeDateTime(d, t);
                c.format = QStringLiteral("yyyy-mm-dd hh:mm:ss");
            } else {
                c.kind = ikText;
            }
            break;
        }
        default:
            break;
    }
    return c;
}

}  // namespace

void TXlsReader::Open(const QString& fileName)
{
    Close();
    RequireRegularFile(fileName);
    // Reset before any check, so a failed open leaves Version at 0.
    version_ = 0;
    if (!QFile::exists(fileName)) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    // From here on every throw closes the freexl handle through h's destructor.
    TFreexlHandle h;
    const QByteArray path = QFile::encodeName(fileName);
    if (freexl_open(path.constData(), &h.handle) != FREEXL_OK || !h.handle) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    unsigned int info = 0;
    // A workbook whose version cannot be read is still imported with Version 0; a missing sheet
    // count stops the import.
    if (freexl_get_info(h.handle, FREEXL_BIFF_VERSION, &info) == FREEXL_OK) {
        version_ = static_cast<int>(info);
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(h.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        throw EImportError(CannotOpenForImportText(fileName));
    }
    for (unsigned short s = 0; s < sheetCount; ++s) {
        TImportSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h.handle, s, &name) == FREEXL_OK && name) {
            sheet.name = QString::fromUtf8(name);
        }
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(h.handle, s) != FREEXL_OK ||
            freexl_worksheet_dimensions(h.handle, &rows, &cols) != FREEXL_OK) {
            throw EImportError(CannotOpenForImportText(fileName));
        }
        // Every row is stored, even an empty one, so row indices keep their place; a row reaches
        // only to its last non-empty column: values in columns 0 and 3 give four cells, 1 and 2
        // default.
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<TImportCell> cells;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                // A cell freexl cannot read is left empty.
                if (freexl_get_cell_value(h.handle, r, c, &v) != FREEXL_OK) {
                    continue;
                }
                TImportCell cell = CellOf(v);
                if (!cell.IsEmpty()) {
                    cells.resize(c + 1);
                    cells[c] = std::move(cell);
                }
            }
            sheet.rows.push_back(std::move(cells));
        }
        // Only trailing empty rows are dropped; empty rows between others stay.
        while (!sheet.rows.empty() && sheet.rows.back().empty()) {
            sheet.rows.pop_back();
        }
        sheets_.push_back(std::move(sheet));
    }
    // Runs after all sheets exist, so the scan can find any of them by name.
    ApplyCellScan(fileName);
}

void TXlsReader::ApplyCellScan(const QString& fileName)
{
    // If the file cannot be read again or the scan fails, the freexl cells are kept as they are.
    QFile f(fileName);
    TBiffCellScan scan;
    if (!f.open(QIODevice::ReadOnly) || !scan.Read(f.readAll())) {
        return;
    }
    for (const TBiffCellScan::TSheet& scanned : scan.Sheets()) {
        for (TImportSheet& sheet : sheets_) {
            // Sheets are matched by name; the first import sheet with that name takes the cells,
            // and the break below ends the search.
            if (sheet.name != scanned.name) {
                continue;
            }
            for (const TBiffCellScan::TCell& c : scanned.cells) {
                if (sheet.rows.size() <= static_cast<std::size_t>(c.row)) {
                    // An empty scanned cell below the last row is skipped, so it never adds rows;
                    // inside existing rows even an empty scanned cell replaces freexl's cell.
                    if (c.cell.IsEmpty()) {
                        continue;
                    }
                    sheet.rows.resize(c.row + 1);
                }
                std::vector<TImportCell>& row = sheet.rows[c.row];
                if (row.size() <= static_cast<std::size_t>(c.col)) {
                    row.resize(c.col + 1);
                }
                row[c.col] = c.cell;
            }
            break;
        }
    }
}
