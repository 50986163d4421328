#include "worksheets/gui/TDataDialogCommands.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <memory>

#include "model/TAzi2Dat.h"
#include "shell/core/MessageServices.h"
#include "shell/gui/TAziFrame.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TChangeLayoutDlg.h"
#include "worksheets/gui/TChangeVarType.h"
#include "worksheets/gui/TDataEditor.h"
#include "worksheets/gui/TFillDialog.h"
#include "worksheets/gui/TFreqModeEdit.h"
#include "worksheets/gui/TSSChangeLayoutUndoItem.h"
#include "worksheets/gui/TSSChangeVarTypeUndoItem.h"
#include "worksheets/gui/TSSFillDataUndoItem.h"
#include "worksheets/gui/TSSFreqDataEditUndoItem.h"
#include "worksheets/gui/TSortDialog.h"

namespace {

const char* const Commands[] = {"ActDataSort", "ActDataFill", "ActDataVarChange", "ActDatLayout",
                                "ActDataFreq"};

constexpr int FirstDataRow = TDataEditor::HeaderRows + 1;
// Rows of the grid's data area at least (the editor shows 20 empty rows).
constexpr int MinDataRows = 20;

}  // namespace

TDataDialogCommands::TDataDialogCommands(TAziFrame& frame) : frame_(frame)
{
    const auto editorActive = [this] {
        return frame_.ActiveKind() == TWindowKind::DataEditor && Editor();
    };
    frame_.SetCommandHandler(
        QStringLiteral("ActDataSort"), [this] { SortClick(); }, editorActive);
    frame_.SetCommandHandler(
        QStringLiteral("ActDataFill"), [this] { FillClick(); }, editorActive);
    frame_.SetCommandHandler(
        QStringLiteral("ActDataVarChange"), [this] { VarChangeClick(); }, editorActive);
    frame_.SetCommandHandler(
        QStringLiteral("ActDatLayout"), [this] { LayoutClick(); }, editorActive);
    frame_.SetCommandHandler(
        QStringLiteral("ActDataFreq"), [this] { FreqClick(); }, editorActive);
}

TDataDialogCommands::~TDataDialogCommands()
{
    for (const char* name : Commands)
        frame_.SetCommandHandler(QString::fromLatin1(name), {});
}

TDataEditor* TDataDialogCommands::Editor() const
{
    return qobject_cast<TDataEditor*>(frame_.Workspace().DataEditor.data());
}

void TDataDialogCommands::SortClick()
{
    TDataEditor* editor = Editor();
    editor->CommitEdit();
    TSortDialog dialog(editor->Data(), editor->ActiveCol(), editor);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor->SortData(dialog.Key(), dialog.SecondKey(), dialog.KeyAscending(),
                     dialog.SecondAscending());
}

void TDataDialogCommands::PresetFill(const TDataEditor& editor, TFillDialog& dialog)
{
    TPylSpreadDLL* sheet = editor.Sheet;
    int c1, r1, c2, r2;
    if (sheet->GetSelBlock(0, c1, r1, c2, r2)) {
        const int cases = editor.Data().GetCaseCount();
        const int start = r1 < FirstDataRow ? 1 : r1 - TDataEditor::HeaderRows;
        // Whole columns run to the last row of the data area.
        const int last = r1 == -1 ? std::max(cases, MinDataRows) : r2 - TDataEditor::HeaderRows;
        dialog.SetStartRow(start);
        dialog.SetNumRows(std::max(last - start + 1, 1));
        return;
    }
    const int col = editor.ActiveCol();
    const int row = editor.ActiveRow();
    if (row >= FirstDataRow) {
        dialog.SetStartRow(row - TDataEditor::HeaderRows);
        dialog.SetStartValue(sheet->GetText(col, row));
    }
}

void TDataDialogCommands::FillClick()
{
    TDataEditor* editor = Editor();
    editor->CommitEdit();
    TFillDialog dialog(editor->Data(), editor->ActiveCol(), editor);
    PresetFill(*editor, dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor->PushItem(std::make_unique<TSSFillDataUndoItem>(
        editor, editor->Data(), editor->ActiveCol(), editor->ActiveRow(), dialog.Params()));
}

void TDataDialogCommands::VarChangeClick()
{
    TDataEditor* editor = Editor();
    editor->CommitEdit();
    TChangeVarType dialog(editor->Data(), editor->ActiveCol(), editor);
    if (dialog.exec() != QDialog::Accepted || dialog.Variable() < 1)
        return;
    // Without a grouping choice the grouping is left for the data to show.
    const double width = dialog.GroupingApplies() ? dialog.GroupWidth() : -1;
    editor->PushItem(std::make_unique<TSSChangeVarTypeUndoItem>(
        editor, editor->Data(), editor->ActiveCol(), editor->ActiveRow(), dialog.Variable(),
        dialog.NewType(), dialog.Grouped(), width, dialog.CreateNewVariable()));
}

void TDataDialogCommands::LayoutClick()
{
    TDataEditor* editor = Editor();
    editor->CommitEdit();
    TAzi2Dat& data = editor->Data();
    TChangeLayoutDlg dialog(data, editor);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto item = std::make_unique<TSSChangeLayoutUndoItem>(editor, data, editor->ActiveCol(),
                                                          editor->ActiveRow());
    const int marks = data.ModifiedCount();
    if (dialog.Consolidate())
        data.ConsolidateSamples();
    else
        data.SeparateSubgroups();
    // The item's Do marks the change once, so that undoing it leaves the data
    // set as modified as it was (the layout change may mark it on its own,
    // for example when it clears the subgrouping).
    while (data.ModifiedCount() > marks)
        data.ChangeModified(false);
    editor->PushItem(std::move(item));
}

void TDataDialogCommands::PlaceBelowHeader(const TDataEditor& editor, int col, QWidget& window)
{
    const TPylSpreadDLL* sheet = editor.Sheet;
    int x = sheet->ColWidthToPixels(sheet->ColWidth(0));
    for (int c = 1; c < col; ++c)
        x += sheet->ColWidthToPixels(sheet->ColWidth(c));
    int y = 0;
    for (int r = 0; r <= TDataEditor::HeaderRows; ++r)
        y += sheet->RowHeightToPixels(sheet->RowHeight(r));
    QPoint pos = sheet->mapToGlobal(QPoint(x, y));
    if (const QScreen* screen = QGuiApplication::screenAt(pos) ? QGuiApplication::screenAt(pos)
                                                               : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        pos.setX(std::max(area.left(), std::min(pos.x(), area.right() - window.width())));
    }
    window.move(pos);
}

void TDataDialogCommands::FreqClick()
{
    TDataEditor* editor = Editor();
    editor->CommitEdit();
    TAzi2Dat& data = editor->Data();
    const int col = editor->ActiveCol();
    const TAziVariable* v = data.GetVariable(col);
    if (!v)
        return;
    if (!data.AllSameType() &&
        AskWithDontShow(QStringLiteral("Warning - Editing data in frequency mode can change the "
                                       "order of your data values. The values of this variable "
                                       "are written back sorted, so they may no longer match "
                                       "the other variables case by case.\r\n\r\nDo you wish to "
                                       "continue?"),
                        QStringLiteral("FreqEditWarning"), mtWarning, mbYes | mbNo) == mrNo)
        return;
    TFreqModeEdit edit(*v, editor);
    PlaceBelowHeader(*editor, col, edit);
    if (!edit.Execute())
        return;
    editor->PushItem(std::make_unique<TSSFreqDataEditUndoItem>(
        editor, data, col, editor->ActiveRow(), col, edit.Result()));
}
