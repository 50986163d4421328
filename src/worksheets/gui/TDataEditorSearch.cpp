#include "worksheets/gui/TDataEditorSearch.h"

#include <QApplication>
#include <algorithm>

#include "model/AziConstants.h"
#include "model/AziText.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/core/WaitCursor.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TDataEditor.h"
#include "worksheets/gui/TSSChangeCellUndoItem.h"
#include "worksheets/gui/TSSReplaceAllUndoItem.h"

namespace {

constexpr int FirstDataRow = TDataEditor::HeaderRows + 1;

void ShowStatusLine(const QString& text)
{
    if (TStatusView* view = StatusCtrls().View())
        view->SetStatusText(text);
}

// The entry of a list equal to text (letter case ignored), or empty.
QString ListSpelling(const QString& text, int count, QString (*name)(int))
{
    for (int k = 1; k <= count; ++k)
        if (name(k).compare(text, Qt::CaseInsensitive) == 0)
            return name(k);
    return QString();
}

}  // namespace

TDataEditorSearch::TDataEditorSearch(TDataEditor& editor) : FEditor(editor) {}

QString TDataEditorSearch::NotFoundText(const QString& text)
{
    return QLatin1Char('"') + text + QStringLiteral("\" not found");
}

QString TDataEditorSearch::WrappedText(bool selection)
{
    return selection ? QStringLiteral("Entire selected area has been searched")
                     : QStringLiteral("Entire file has been searched");
}

bool TDataEditorSearch::Matches(const QString& cellText, const TOptions& options)
{
    const Qt::CaseSensitivity cs = options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (options.WholeWord)
        return cellText.compare(options.Text, cs) == 0;
    return cellText.contains(options.Text, cs);
}

bool TDataEditorSearch::ValidReplacement(const TAziVariable& variable, QString& text)
{
    if (text.isEmpty())
        return true;
    int n = 0;
    double x = 0;
    switch (variable.VarType()) {
        case vtLabel:
        case vtSubgroup:
            return true;
        case vtTime:
            return ParseTimeText(text) != MissingValue;
        case vtWeekOfYear:
            return TextToInt(text, n) && n >= 1 && n <= 53;
        case vtDayOfYear:
            return TextToInt(text, n) && n >= 1 && n <= 366;
        case vtDate:
            return DateTextToValue(text) != MissingValue;
        case vtDayOfWeek: {
            const QString name = ListSpelling(text, 7, LongDayName);
            if (name.isEmpty())
                return false;
            text = name;
            return true;
        }
        case vtMonthOfYear: {
            const QString name = ListSpelling(text, 12, LongMonthName);
            if (name.isEmpty())
                return false;
            text = name;
            return true;
        }
        case vtCompass:
            for (int k = 1; k < 17; ++k)
                if (text.compare(QLatin1String(CompassNames[k]), Qt::CaseInsensitive) == 0) {
                    text = QLatin1String(CompassNames[k]);
                    return true;
                }
            return false;
        default:
            return TextToFloat(text, x);
    }
}

void TDataEditorSearch::Begin()
{
    FEditor.Grid()->GetActiveCell(FStartCol, FStartRow);
    FStartRow = std::max(FStartRow, FirstDataRow);
    FFoundCol = FFoundRow = -1;
    FWrapped = false;
    FHighlighted = false;
}

bool TDataEditorSearch::BlockSelected() const
{
    int c1, r1, c2, r2;
    // A block of the active cell alone is no block.
    return FEditor.Grid()->GetSelBlock(0, c1, r1, c2, r2) && !(c1 == c2 && r1 == r2);
}

TDataEditorSearch::TArea TDataEditorSearch::Area() const
{
    TPylSpreadDLL* grid = FEditor.Grid();
    const int lastRow = grid->GridRows();
    const int lastCol = std::max(1, FEditor.Data().GetVarCount());
    int c1, r1, c2, r2;
    if (BlockSelected() && grid->GetSelBlock(0, c1, r1, c2, r2)) {
        if (c1 < 0) {
            c1 = 1;
            c2 = lastCol;
        }
        if (r1 < 0) {
            r1 = FirstDataRow;
            r2 = lastRow;
        }
        return {std::max(c1, 1), std::max(r1, FirstDataRow), std::min(c2, lastCol),
                std::max(std::max(r1, FirstDataRow), r2)};
    }
    return {1, FirstDataRow, lastCol, std::max(lastRow, FirstDataRow)};
}

bool TDataEditorSearch::Test(int col, int row, const TOptions& options) const
{
    const TAziVariable* v = FEditor.Data().GetVariable(col);
    const int i = row - TDataEditor::HeaderRows;
    if (!v || i < 1 || i > v->Count() || v->IsMissing(i))
        return false;
    return Matches(v->GetEditText(i), options);
}

void TDataEditorSearch::Step(int& col, int& row, const TArea& area, bool down) const
{
    const auto lastRowOf = [&](int c) {
        const TAziVariable* v = FEditor.Data().GetVariable(c);
        const int last = v ? v->Count() + TDataEditor::HeaderRows : area.Row1;
        return std::max(area.Row1, std::min(area.Row2, last));
    };
    if (down) {
        ++row;
        const TAziVariable* v = FEditor.Data().GetVariable(col);
        if (row > area.Row2 || !v || row - TDataEditor::HeaderRows > v->Count()) {
            row = area.Row1;
            if (++col > area.Col2)
                col = area.Col1;
        }
        return;
    }
    --row;
    if (row < area.Row1) {
        if (--col < area.Col1)
            col = area.Col2;
        row = lastRowOf(col);
    }
}

void TDataEditorSearch::Highlight(bool on)
{
    if (FFoundCol < 0 || on == FHighlighted)
        return;
    TPylSpreadDLL* grid = FEditor.Grid();
    if (on) {
        grid->SetColor(FFoundCol, FFoundRow, FEditor.NormalFore(), FEditor.NormalBack());
        grid->ShowCell(FFoundCol, FFoundRow);
    } else {
        grid->SetColor(FFoundCol, FFoundRow, FEditor.NormalBack(), FEditor.NormalFore());
    }
    FHighlighted = on;
}

TDataEditorSearch::TResult TDataEditorSearch::Seek(const TOptions& options, bool highlight)
{
    if (options.Text.isEmpty())
        return srNotFound;
    const TArea area = Area();
    int col, row;
    const bool first = FFoundCol < 0;
    if (first) {
        col = std::clamp(FStartCol, area.Col1, area.Col2);
        row = std::clamp(FStartRow, area.Row1, area.Row2);
        FStartCol = col;
        FStartRow = row;
    } else {
        Highlight(false);
        col = FFoundCol;
        row = FFoundRow;
    }
    const int stepCol = col, stepRow = row;
    bool found = first && Test(col, row, options);
    // Every cell of the area once at most, then the search has wrapped.
    const qint64 limit = qint64(area.Col2 - area.Col1 + 1) * qint64(area.Row2 - area.Row1 + 1) + 1;
    bool wrapped = false;
    for (qint64 n = 0; !found && !wrapped; ++n) {
        Step(col, row, area, options.Down);
        if ((col == FStartCol && row == FStartRow) || n >= limit)
            wrapped = true;
        else if (col == stepCol && row == stepRow)
            found = true;
        else
            found = Test(col, row, options);
    }
    if (wrapped) {
        const bool anything = FFoundCol >= 0 || FWrapped;
        FWrapped = true;
        FFoundCol = FFoundRow = -1;
        return anything ? srWrapped : srNotFound;
    }
    FFoundCol = col;
    FFoundRow = row;
    if (highlight)
        Highlight(true);
    return srFound;
}

TDataEditorSearch::TResult TDataEditorSearch::FindNext(const TOptions& options)
{
    const TResult result = Seek(options, true);
    if (result == srNotFound) {
        ShowInfo(NotFoundText(options.Text));
    } else if (result == srWrapped) {
        ShowInfo(WrappedText(BlockSelected()));
        FWrapped = false;
    }
    return result;
}

TDataEditorSearch::TResult TDataEditorSearch::Replace(const TOptions& options, const QString& with)
{
    if (FFoundCol < 0)
        return FindNext(options);
    TAzi2Dat& data = FEditor.Data();
    const TAziVariable* v = data.GetVariable(FFoundCol);
    const int i = FFoundRow - TDataEditor::HeaderRows;
    if (v && i >= 1 && i <= v->Count()) {
        QString text = v->GetEditText(i);
        text.replace(options.Text, with, Qt::CaseInsensitive);
        if (ValidReplacement(*v, text)) {
            Highlight(false);
            FEditor.PushItem(
                std::make_unique<TSSChangeCellUndoItem>(&FEditor, data, FFoundCol, FFoundRow, text),
                false);
        } else {
            QApplication::beep();
            ShowStatusLine(QStringLiteral("Replace text invalid for this variable"));
        }
    }
    return FindNext(options);
}

int TDataEditorSearch::ReplaceAll(const TOptions& options, const QString& with)
{
    if (Seek(options, false) != srFound) {
        FFoundCol = FFoundRow = -1;
        FWrapped = false;
        ShowInfo(NotFoundText(options.Text));
        return 0;
    }
    FStartCol = FFoundCol;
    FStartRow = FFoundRow;
    TAzi2Dat& data = FEditor.Data();
    auto item = std::make_unique<TSSReplaceAllUndoItem>(&FEditor, data, FFoundCol, FFoundRow);
    int made = 0, invalid = 0;
    BeginWait();
    try {
        do {
            TAziVariable* v = data.GetVariable(FFoundCol);
            const int i = FFoundRow - TDataEditor::HeaderRows;
            QString text = v->GetEditText(i);
            text.replace(options.Text, with, Qt::CaseInsensitive);
            if (ValidReplacement(*v, text)) {
                if (text.isEmpty())
                    v->SetMissing(i);
                else
                    v->SetText(i, text);
                ++made;
            } else {
                ++invalid;
            }
        } while (Seek(options, false) == srFound);
    } catch (...) {
        EndWait();
        throw;
    }
    EndWait();
    FWrapped = false;
    if (invalid > 0)
        ShowStatusLine(
            QStringLiteral("%1 replacements were invalid for their variable").arg(invalid));
    ShowInfo(WrappedText(BlockSelected()) + QStringLiteral("; %1 replacements made.").arg(made));
    FEditor.PushItem(std::move(item), true);
    return made;
}

void TDataEditorSearch::End()
{
    if (FFoundCol >= 0) {
        Highlight(false);
        FEditor.Grid()->SetActiveCell(FFoundCol, FFoundRow);
    }
    FFoundCol = FFoundRow = -1;
    FWrapped = false;
    FHighlighted = false;
}
