/*
 * Turns libwps's spreadsheet callbacks into rows of TImportCell. openSheetCell records a cell's
 * position, repeat count and typed value, and the insert calls collect its text while the cell is
 * open. closeSheetCell then stores the cell into the last sheet, growing rows and cells as needed.
 * Row and column counters advance by themselves whenever libwps gives no explicit position.
 */
#include "io/TLotusSheetSink.h"

#include <algorithm>

#include "model/DaySerial.h"

namespace {

// Returns fallback when the property is absent, so positions keep their running values.
int IntProp(const librevenge::RVNGPropertyList& props, const char* name, int fallback)
{
    const librevenge::RVNGProperty* p = props[name];
    return p ? p->getInt() : fallback;
}

}  // namespace

void TLotusSheetSink::openSheet(const RVNGPropertyList& props)
{
    TImportSheet sheet;
    if (const librevenge::RVNGProperty* p = props["librevenge:sheet-name"]) {
        sheet.name = QString::fromUtf8(p->getStr().cstr());
    }
    // Unnamed sheets are numbered by position: a third sheet with no name becomes "Sheet3".
    if (sheet.name.isEmpty()) {
        sheet.name = QStringLiteral("Sheet%1").arg(sheets.size() + 1);
    }
    sheets.push_back(std::move(sheet));
    inSheet_ = true;
    row_ = 0;
}

void TLotusSheetSink::closeSheet()
{
    inSheet_ = false;
}

void TLotusSheetSink::openSheetRow(const RVNGPropertyList& props)
{
    row_ = IntProp(props, "librevenge:row", row_);
    col_ = 0;
}

void TLotusSheetSink::closeSheetRow()
{
    ++row_;
}

void TLotusSheetSink::openSheetCell(const RVNGPropertyList& props)
{
    inCell_ = true;
    text_.clear();
    cell_ = TImportCell{};
    row_ = IntProp(props, "librevenge:row", row_);
    col_ = IntProp(props, "librevenge:column", col_);
    // A repeat count below 1 becomes 1, so the cell is stored once and col_ still advances.
    repeat_ = std::max(1, IntProp(props, "table:number-columns-repeated", 1));
    const librevenge::RVNGProperty* type = props["librevenge:value-type"];
    const QString kind = type ? QString::fromUtf8(type->getStr().cstr()) : QString();
    if (kind == QLatin1String("date")) {
        double serial = 0;
        // Missing date parts default to 1899-12-30; if encoding fails the cell stays empty and may
        // still become text from its paragraphs.
        if (TryEncodeDate(IntProp(props, "librevenge:year", 1899),
                          IntProp(props, "librevenge:month", 12),
                          IntProp(props, "librevenge:day", 30), serial)) {
            cell_.kind = ikDate;
            cell_.number = serial;
        }
    } else if (kind == QLatin1String("time")) {
        double t = 0;
        if (TryEncodeTime(IntProp(props, "librevenge:hours", 0),
                          IntProp(props, "librevenge:minutes", 0),
                          IntProp(props, "librevenge:seconds", 0), 0, t)) {
            cell_.kind = ikTime;
            cell_.number = t;
        }
    } else if (kind == QLatin1String("boolean") || kind == QLatin1String("bool")) {
        const librevenge::RVNGProperty* v = props["librevenge:value"];
        cell_.kind = ikText;
        cell_.text = (v && v->getDouble() != 0) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (!kind.isEmpty() && kind != QLatin1String("string") &&
               kind != QLatin1String("text")) {
        if (const librevenge::RVNGProperty* v = props["librevenge:value"]) {
            cell_.kind = ikNumber;
            cell_.number = v->getDouble();
        }
    }
}

void TLotusSheetSink::closeSheetCell()
{
    if (inSheet_ && !sheets.empty()) {
        // Untyped cells with visible text become text; typed cells keep their paragraph text
        // beside the number, and boolean cells keep "TRUE"/"FALSE".
        if (cell_.kind == ikEmpty && !text_.trimmed().isEmpty()) {
            cell_.kind = ikText;
            cell_.text = text_;
        } else if (cell_.kind != ikText) {
            cell_.text = text_;
        }
        if (cell_.kind != ikEmpty) {
            auto& rows = sheets.back().rows;
            if (static_cast<int>(rows.size()) <= row_) {
                rows.resize(row_ + 1);
            }
            auto& cells = rows[row_];
            // Example: col_ 2 with repeat_ 3 fills columns 2, 3 and 4, so the row needs at least 5
            // cells.
            if (static_cast<int>(cells.size()) < col_ + repeat_) {
                cells.resize(col_ + repeat_);
            }
            for (int k = 0; k < repeat_; ++k) {
                cells[col_ + k] = cell_;
            }
        }
    }
    // Columns advance even for empty cells, so the next cell without a column property lands after
    // this one.
    col_ += repeat_;
    inCell_ = false;
}

void TLotusSheetSink::insertTab()
{
    if (inCell_) {
        text_ += QLatin1Char('\t');
    }
}

void TLotusSheetSink::insertSpace()
{
    if (inCell_) {
        text_ += QLatin1Char(' ');
    }
}

void TLotusSheetSink::insertText(const RVNGString& text)
{
    if (inCell_) {
        text_ += QString::fromUtf8(text.cstr());
    }
}

void TLotusSheetSink::insertLineBreak()
{
    if (inCell_) {
        text_ += QLatin1Char('\n');
    }
}
