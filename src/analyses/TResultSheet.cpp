#include "analyses/TResultSheet.h"

#include <algorithm>

#include "analyses/ResultFormat.h"
#include "model/AziConstants.h"
#include "model/AziText.h"
#include "stats/StatsMarkers.h"

namespace {

const QString kCannotCalcText = QString::fromLatin1(StatsMarkers::kCannotCalcText);
const QString kGroupedText = QString::fromLatin1(StatsMarkers::kNotForGroupedText);
const QString kDegree = QStringLiteral("\u00B0");

}  // namespace

QString TResultSheet::Caption(int analysisType)
{
    switch (analysisType) {
        case kStatistics:
            return QStringLiteral("Statistics");
        case kFTest:
            return QStringLiteral("F-test");
        case kChiSquared:
            return QStringLiteral("Chi-squared test");
        case kMardiaWatsonWheeler:
            return QStringLiteral("Mardia-Watson-Wheeler test");
        case kWatsonU2:
            return QStringLiteral("Watson's U\u00B2");
        case kCircCirc:
            return QStringLiteral("Circular-circular correlation");
        case kCircLin:
            return QStringLiteral("Circular-linear correlation");
        default:
            return QStringLiteral("Unknown");
    }
}

TResultSheet::TResultSheet(int analysisType, int decimals, bool showSeconds)
    : FName(Caption(analysisType)),
      FAnalysisType(analysisType),
      FDecimals(decimals),
      FShowSeconds(showSeconds)
{
}

void TResultSheet::Grow(int column)
{
    if (column > FColCount)
        FColCount = column;
}

void TResultSheet::Put(int column, TSheetCell cell)
{
    Grow(column);
    if (cell.Style == TSheetStyle::Struck)
        FStruck = true;
    FRows[FNextRow][column] = std::move(cell);
    FResultsAdded = true;
}

void TResultSheet::WriteCell(int column, const QString& text, TSheetStyle style,
                             TSheetCellKind kind, TSheetAlign align)
{
    TSheetCell cell;
    cell.Style = style;
    cell.Align = align;
    switch (kind) {
        case TSheetCellKind::Angle:
            cell.Kind = kind;
            cell.Text = text + kDegree;
            break;
        case TSheetCellKind::Time:
            cell.Kind = kind;
            cell.Value = text;
            cell.Text = TimeCellText(text, FShowSeconds);
            break;
        case TSheetCellKind::Date:
            cell.Kind = kind;
            cell.Value = text;
            cell.Text = DateCellText(text);
            break;
        case TSheetCellKind::Number:
            cell.Kind = text.contains(QLatin1Char('E')) && !text.contains(QLatin1String("E-"))
                            ? TSheetCellKind::Number
                            : TSheetCellKind::Text;
            cell.Text = text;
            break;
        case TSheetCellKind::Text:
            cell.Kind = kind;
            cell.Text = text;
            break;
    }
    Put(column, std::move(cell));
}

void TResultSheet::WriteText(int column, const QString& text, bool advance, TSheetStyle style)
{
    if (text == kCannotCalcText)
        FCannotCalc = true;
    else if (text == kGroupedText)
        FGrouped = true;
    WriteCell(column, text, style, TSheetCellKind::Text, TSheetAlign::Left);
    if (advance)
        NextRow();
}

void TResultSheet::WriteLine(int column, const QString& text, TSheetStyle style, bool advance)
{
    TSheetCell cell;
    cell.Text = text;
    cell.Style = style;
    cell.Align = TSheetAlign::Left;
    cell.Overflow = true;
    Put(column, std::move(cell));
    if (advance)
        NextRow();
}

void TResultSheet::WriteInteger(int column, long long n, bool advance)
{
    WriteCell(column, QString::number(n), TSheetStyle::Plain, TSheetCellKind::Number,
              TSheetAlign::Right);
    if (advance)
        NextRow();
}

void TResultSheet::WriteValue(int column, int varType, bool advance, double value,
                              TSheetStyle style)
{
    if (value == StatsMarkers::kCannotCalc || value == StatsMarkers::kNotForGrouped) {
        const bool cannot = value == StatsMarkers::kCannotCalc;
        (cannot ? FCannotCalc : FGrouped) = true;
        WriteCell(column, cannot ? kCannotCalcText : kGroupedText, style, TSheetCellKind::Text,
                  TSheetAlign::Right);
    } else if (varType == vtTime) {
        WriteCell(column, AngleToTimeDigits(value), style, TSheetCellKind::Time,
                  TSheetAlign::Right);
    } else if (varType == vtDate) {
        WriteCell(column, FormatCellDate(value), style, TSheetCellKind::Date, TSheetAlign::Right);
    } else if (IsCircularType(varType)) {
        WriteCell(column, FormatResultNumber(value, FDecimals), style, TSheetCellKind::Angle,
                  TSheetAlign::Right);
    } else {
        WriteCell(column, FormatResultNumber(value, FDecimals, varType == vtLinear), style,
                  TSheetCellKind::Number, TSheetAlign::Right);
    }
    if (advance)
        NextRow();
}

void TResultSheet::NextRow(int n)
{
    FNextRow += n;
    while (FNextRow >= FRowCount)
        FRowCount += 50;
}

void TResultSheet::SetNextRow(int row)
{
    FNextRow = row < 1 ? 1 : row;
    while (FNextRow >= FRowCount)
        FRowCount += 50;
}

int TResultSheet::DataColCount() const
{
    int last = 0;
    for (const auto& [row, cells] : FRows)
        if (!cells.empty())
            last = std::max(last, cells.rbegin()->first);
    return last;
}

int TResultSheet::DataRowCount() const
{
    for (auto it = FRows.rbegin(); it != FRows.rend(); ++it)
        if (!it->second.empty())
            return it->first;
    return 0;
}

const TSheetCell* TResultSheet::Cell(int column, int row) const
{
    const auto r = FRows.find(row);
    if (r == FRows.end())
        return nullptr;
    const auto c = r->second.find(column);
    return c == r->second.end() ? nullptr : &c->second;
}

QString TResultSheet::Text(int column, int row) const
{
    const TSheetCell* cell = Cell(column, row);
    return cell ? cell->Text : QString();
}

void TResultSheet::FitFirstColumn()
{
    qsizetype widest = 0;
    for (const auto& [row, cells] : FRows) {
        const auto c = cells.find(1);
        if (c != cells.end() && !c->second.Overflow)
            widest = std::max(widest, c->second.Text.size());
    }
    if (widest > 0)
        FFirstColWidth = static_cast<double>(widest);
}

void TResultSheet::FitColumns(double maxDataWidth)
{
    FitFirstColumn();
    qsizetype widest = 0;
    for (auto r = FRows.begin(); r != FRows.end() && r->first <= 300; ++r)
        for (auto c = r->second.lower_bound(2); c != r->second.end() && c->first <= 100; ++c)
            if (!c->second.Overflow)
                widest = std::max(widest, c->second.Text.size());
    if (widest > 0) {
        double width = 1.25 * static_cast<double>(widest);
        if (maxDataWidth > 0)
            width = std::min(width, maxDataWidth);
        FDataColWidth = width;
    }
    static constexpr struct {
        long long above;
        int width;
    } kHeader[] = {{999999999, 12}, {99999999, 11}, {9999999, 10}, {999999, 9},
                   {99999, 8},      {9999, 7},      {999, 6}};
    FRowHeaderWidth = 0;
    for (const auto& h : kHeader)
        if (FRowCount > h.above) {
            FRowHeaderWidth = h.width;
            break;
        }
}

QString TResultSheet::RangeText(bool comma) const
{
    const int cols = DataColCount();
    const int rows = DataRowCount();
    QString text;
    for (int r = 1; r <= rows; ++r) {
        const auto rowIt = FRows.find(r);
        for (int c = 1; c <= cols; ++c) {
            if (c > 1)
                text += comma ? QLatin1Char(',') : QLatin1Char('\t');
            if (rowIt == FRows.end())
                continue;
            const auto cellIt = rowIt->second.find(c);
            if (cellIt == rowIt->second.end())
                continue;
            QString cell = cellIt->second.Text;
            if (comma && !cell.isEmpty() &&
                (!cellIt->second.IsNumeric() || cell.contains(QLatin1Char(','))))
                cell = QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) +
                       QLatin1Char('"');
            text += cell;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString TResultSheet::TabText() const
{
    return RangeText(false);
}

QString TResultSheet::CommaText() const
{
    return RangeText(true);
}
