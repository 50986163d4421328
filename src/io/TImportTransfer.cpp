/*
 * Moves the cells of an opened TImportReader into a TAzi2Dat data set, or into a table of preview
 * texts. Excel files go cell by cell through ImportByCells, which changes a variable's type as the
 * cell kinds and display formats require; all other formats go column by column through
 * ImportByColumns, which types each variable from ColumnKind first. FirstDataRow and ColumnNames
 * turn the user's choices into the row where data starts and the variable names. Each pass sets
 * columns_ and rowsRead_, and a pass that finds no data rows raises EImportError.
 */
#include "io/TImportTransfer.h"

#include <cmath>

#include "io/ImportErrors.h"
#include "io/ImportFormats.h"
#include "io/TImportReader.h"
#include "model/AziText.h"
#include "model/DaySerial.h"
#include "model/TAzi2Dat.h"
#include "model/TRegional.h"
#include "model/TypeGuessing.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TProcScope.h"
#include "shell/core/TStatusCtrls.h"

namespace {

// Pushes a status text and pops it on every way out.
class TStatusText {
public:
    // The text is popped in the destructor, so it is removed even when an import throws.
    explicit TStatusText(const QString& text) { StatusCtrls().PushStatus(text); }
    ~TStatusText() { StatusCtrls().PopStatus(); }
    TStatusText(const TStatusText&) = delete;
    TStatusText& operator=(const TStatusText&) = delete;
};

QString CaseText(int n)
{
    return QStringLiteral("Importing data, case %1").arg(n);
}

QString DateText(double serial)
{
    int y = 0;
    int m = 0;
    int d = 0;
    DecodeDate(serial, y, m, d);
    // Month and day are padded to two digits, e.g. 5 March 2021 gives 03/05/2021.
    return QStringLiteral("%1/%2/%3")
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(y);
}

QString TimeText(double t)
{
    int h = 0;
    int m = 0;
    int s = 0;
    int ms = 0;
    // Only the day fraction is decoded, so a serial with a date part yields just its time of day;
    // milliseconds are dropped.
    DecodeTime(t - std::floor(t), h, m, s, ms);
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

// The text a cell shows in the preview.
QString PreviewText(const TImportCell& c)
{
    switch (c.kind) {
        case ikNumber:
            return FormatG(c.number);
        case ikText:
            return c.text;
        case ikDate:
            return Regional().FormatShortDate(c.number);
        case ikTime:
            // The whole days are cut off, e.g. 1.5 shows as midday.
            return Regional().FormatLongTime(c.number - std::floor(c.number));
        case ikDateTime:
            return Regional().FormatShortDate(std::floor(c.number)) + QLatin1Char(' ') +
                   Regional().FormatLongTime(c.number - std::floor(c.number));
        default:
            return {};
    }
}

int TypeOfKind(int kind)
{
    // Both time and date-and-time columns become time variables; text and empty columns become
    // labels.
    switch (kind) {
        case ikNumber:
            return vtLinear;
        case ikDate:
            return vtDate;
        case ikTime:
        case ikDateTime:
            return vtTime;
        default:
            return vtLabel;
    }
}

bool Has(const QString& format, char a, char b)
{
    // Case-insensitive check that both letters occur anywhere, e.g. "hh:mm" has h and m,
    // "dd/mm/yyyy" has d and m.
    const QString f = format.toLower();
    return f.contains(QLatin1Char(a)) && f.contains(QLatin1Char(b));
}

// Stores a cell of the column-typed formats into variable v. A label column keeps the text the
// file holds for a number, date or time rather than a form of its own.
void StoreByKind(TAziVariable& v, int d, const TImportCell& c)
{
    // ownText stays empty unless the variable is a label, so only label variables take the file's
    // own text for numbers, dates and times.
    const QString ownText = v.VarType() == vtLabel ? c.text : QString();
    switch (c.kind) {
        case ikEmpty:
            v.ClearValue(d);
            break;
        case ikNumber:
            if (ownText.isEmpty())
                v.SetAsVariant(d, c.number);
            else
                v.SetText(d, ownText);
            break;
        case ikText:
            v.SetText(d, c.text);
            break;
        case ikDate:
            if (v.VarType() == vtDate) {
                v.SetAsDateTime(d, c.number);
            } else {
                // Without a file text, a date in a non-date variable is written as mm/dd/yyyy.
                v.SetText(d, ownText.isEmpty() ? DateText(c.number) : ownText);
            }
            break;
        case ikTime:
        case ikDateTime:
            if (v.VarType() == vtTime) {
                // A time variable keeps only the fraction, so a date-and-time cell loses its date.
                v.SetAsDateTime(d, c.number - std::floor(c.number));
            } else {
                v.SetText(d, ownText.isEmpty() ? TimeText(c.number) : ownText);
            }
            break;
    }
}

}  // namespace

TImportTransfer::TImportTransfer(TImportReader& reader, const TImportChoices& choices)
    : reader_(reader), choices_(choices)
{
}

QString TImportTransfer::PreviewLimitText(int n)
{
    return QStringLiteral(
               "Only %1 rows of imported data will be previewed. \r\nThe whole file "
               "will be imported when the OK button on the preview dialog is pressed.")
        .arg(n);
}

bool TImportTransfer::UsesCellTypes() const
{
    return reader_.FormatCode() == ifExcel;
}

int TImportTransfer::FirstDataRow() const
{
    if (reader_.IsSpreadsheet()) {
        // namesRow is 1-based and the data start right after it, at row 1 at least; e.g. namesRow
        // 3 gives data from 0-based row 3, names in row 2. With made-up names all rows are data.
        return choices_.makeUpNames ? 0 : std::max(choices_.namesRow, 1);
    }
    if (IsTextFormat(reader_.FormatCode())) {
        // Text files have a names line only when textNamesRow1 is set.
        return choices_.textNamesRow1 ? 1 : 0;
    }
    return 0;
}

QStringList TImportTransfer::ColumnNames(int columns) const
{
    QStringList names;
    // Database tables take the reader's field names; other formats take the row just before the
    // data, or C1, C2, ... when the data start at row 0.
    const bool tables = !reader_.IsSpreadsheet() && !IsTextFormat(reader_.FormatCode());
    const int first = FirstDataRow();
    for (int c = 0; c < columns; ++c) {
        QString name;
        if (tables) {
            // value gives an empty string for a column beyond the field names.
            name = reader_.ColumnNames().value(c);
        } else if (first > 0) {
            name = PreviewText(reader_.Cell(first - 1, c)).trimmed();
        } else {
            name = QStringLiteral("C%1").arg(c + 1);
        }
        names << name;
    }
    return names;
}

void TImportTransfer::Import(TAzi2Dat& data)
{
    TStatusText status(QStringLiteral("Preparing to import data, please wait..."));
    if (UsesCellTypes()) {
        TProcScope scope(QStringLiteral("Import.FillGridXLS"));
        ImportByCells(data);
    } else {
        TProcScope scope(QStringLiteral("Import.FillGridOEX"));
        ImportByColumns(data);
    }
    // Both passes leave rowsRead_ at 0 when there are no columns or no data rows.
    if (rowsRead_ < 1) {
        throw EImportError(NoDataFoundText());
    }
    CheckImportedTypes(data);
}

void TImportTransfer::ImportByColumns(TAzi2Dat& data)
{
    const int first = FirstDataRow();
    columns_ = reader_.ColumnCount();
    const int rows = std::max(reader_.RowCount() - first, 0);
    rowsRead_ = 0;
    data.ClearVariables();
    if (columns_ < 1) {
        return;
    }
    const QStringList names = ColumnNames(columns_);
    for (int c = 0; c < columns_; ++c) {
        // ColumnKind looks only from the first data row on, so the names row can't turn a column
        // into text.
        TAziVariable* v = data.AddVariable(TypeOfKind(reader_.ColumnKind(c, first)));
        // An empty name leaves the name AddVariable gave.
        if (!names[c].isEmpty()) {
            v->SetName(names[c]);
        }
        v->SetCapacity(rows, rows);
    }
    // Variable rows count from 1: row r holds reader row first + r - 1.
    for (int r = 1; r <= rows; ++r) {
        if (r % 100 == 0) {
            TStatusText progress(CaseText(r));
        }
        for (int c = 0; c < columns_; ++c) {
            StoreByKind(*data.GetVariable(c + 1), r, reader_.Cell(first + r - 1, c));
        }
        rowsRead_ = r;
    }
}

void TImportTransfer::ImportByCells(TAzi2Dat& data)
{
    const int offset = FirstDataRow();
    columns_ = reader_.ColumnCount();
    const int rows = std::max(reader_.RowCount() - offset, 0);
    rowsRead_ = 0;
    data.ClearVariables();
    if (columns_ < 1) {
        return;
    }
    for (int c = 1; c <= columns_; ++c) {
        // Every variable starts as a linear number and the cell loop changes its type when the
        // cells need it; without made-up names the name is a single space until the names row sets
        // it.
        TAziVariable* v = data.AddVariable(
            vtLinear, choices_.makeUpNames ? QStringLiteral("C%1").arg(c) : QStringLiteral(" "));
        v->SetCapacity(rows, rows);
    }
    for (int row = 0; row < reader_.RowCount(); ++row) {
        const int d = row - offset + 1;
        // With namesRow 2, offset is 2: reader row 1 is the names row with d 0, and reader row 2
        // becomes data row 1.
        const bool namesRow = !choices_.makeUpNames && choices_.namesRow == row + 1;
        // Rows above the data, other than the names row, are skipped.
        if (d < 1 && !namesRow) {
            continue;
        }
        for (int col = 0; col < reader_.ColumnCountInRow(row); ++col) {
            const TImportCell cell = reader_.Cell(row, col);
            const int c = col + 1;
            if (namesRow) {
                if (!cell.IsEmpty()) {
                    data.SetVarName(c, PreviewText(cell).trimmed());
                }
                continue;
            }
            TAziVariable* v = data.GetVariable(c);
            switch (cell.kind) {
                case ikEmpty:
                    break;
                case ikNumber:
                    // Infinite and NaN numbers are stored as missing.
                    if (std::isfinite(cell.number)) {
                        v->SetAsVariant(d, cell.number);
                    } else {
                        v->ClearValue(d);
                    }
                    break;
                case ikText:
                    // Blank texts count as missing and don't turn a column into a label.
                    if (cell.text.trimmed().isEmpty()) {
                        v->ClearValue(d);
                        break;
                    }
                    // One real text makes the whole column a label; v is fetched again so the text
                    // goes to the variable the data set now holds for column c.
                    if (v->VarType() != vtLabel) {
                        data.ChangeVarType(c, vtLabel, -1, false, false);
                        v = data.GetVariable(c);
                    }
                    v->SetText(d, cell.text);
                    break;
                default:
                    // Once a column is a label, later dates and times go in as their preview text.
                    if (v->VarType() == vtLabel) {
                        v->SetText(d, PreviewText(cell));
                        break;
                    }
                    // Time is tested before date because m occurs in both, e.g. "mm/dd/yy" has
                    // neither h nor s, so it makes the column a date, while "h:mm" makes it a
                    // time.
                    if (Has(cell.format, 'h', 'm') || Has(cell.format, 'm', 's')) {
                        if (v->VarType() != vtTime) {
                            data.ChangeVarType(c, vtTime, -1, false, false);
                            v = data.GetVariable(c);
                        }
                        v->SetAsDateTime(d, cell.number - std::floor(cell.number));
                    } else if (Has(cell.format, 'd', 'm') || Has(cell.format, 'm', 'y')) {
                        if (v->VarType() != vtDate) {
                            data.ChangeVarType(c, vtDate, -1, false, false);
                            v = data.GetVariable(c);
                        }
                        v->SetAsDateTime(d, cell.number);
                    } else {
                        // With none of these letters the value goes in as it is and the column
                        // keeps its type.
                        v->SetAsDateTime(d, cell.number);
                    }
                    break;
            }
        }
        // Names and skipped rows have d of 0 or less, so only data rows raise rowsRead_.
        rowsRead_ = std::max(rowsRead_, d);
    }
}

TImportPreviewTable TImportTransfer::Preview()
{
    TStatusText status(QStringLiteral("Preparing to import data, please wait..."));
    TImportPreviewTable table;
    const int first = FirstDataRow();
    columns_ = reader_.ColumnCount();
    const int rows = std::max(reader_.RowCount() - first, 0);
    // Excel headers come straight from the names row, blank cells as a single space; namesRow 0
    // asks for row -1, which Cell gives as empty.
    if (UsesCellTypes() && !choices_.makeUpNames) {
        table.headers = QStringList();
        for (int c = 0; c < columns_; ++c) {
            const TImportCell n = reader_.Cell(choices_.namesRow - 1, c);
            table.headers << (n.IsEmpty() ? QStringLiteral(" ") : PreviewText(n).trimmed());
        }
    } else {
        table.headers = ColumnNames(columns_);
    }
    // At most maxPreview rows and at least one when there are any, e.g. 500 data rows with
    // maxPreview 100 show 100 and bring up the limit message.
    const int shown = std::min(rows, std::max(choices_.maxPreview, 1));
    for (int r = 0; r < shown; ++r) {
        QStringList texts;
        for (int c = 0; c < columns_; ++c) {
            texts << PreviewText(reader_.Cell(first + r, c));
        }
        table.rows.push_back(texts);
    }
    // rowsRead_ here counts the shown rows, not the file's.
    rowsRead_ = shown;
    if (rows > shown) {
        table.stoppedAtLimit = true;
        AskWithDontShow(PreviewLimitText(shown), QStringLiteral("MaxPreview"), mtInformation, mbOK);
    }
    // No data rows or no columns raise the no-data error.
    if (rowsRead_ < 1 || columns_ < 1) {
        throw EImportError(NoDataFoundText());
    }
    return table;
}
