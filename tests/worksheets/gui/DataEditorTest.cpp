/*
 * Tests the data editor window opened through Edit Data over a data set in a desktop main window:
 * header rows, typing and committing cells, clipboard commands, row and column insertion and
 * deletion, find and replace, sorting, keyboard moves, virtual row loading and the desktop record.
 * In the grid, column 0 holds the case numbers, column j is variable j, row 1 shows types, row 2
 * names, and case i is grid row i + 2. Nearly every edit is followed by Undo, and often Redo,
 * through the editor's undo stack to check that the data set returns exactly. EditorFixture gives
 * the editor an in-memory clipboard and, on teardown, detaches it and clears the modified flag so
 * closing the workspace asks no questions.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "model/AziText.h"
#include "model/TAziGroup.h"
#include "model/TMemoryClipboard.h"
#include "shell/gui/DesktopTestSupport.h"
#include "worksheets/grid/TPylGridView.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TDataEditor.h"
#include "worksheets/gui/TDataEditorCommands.h"
#include "worksheets/gui/TDataEditorSearch.h"
#include "worksheets/gui/TFindReplaceDlg.h"
#include "worksheets/gui/TInsDelRowColDlg.h"

namespace {

// A main window with a data set of the given variables, the data editor's
// commands and the data editor open (through Edit Data).
class EditorFixture : public ::testing::Test {
protected:
    // Must run once per test before the helpers below, which dereference the editor and the data
    // set it attaches.
    void open(std::unique_ptr<TAzi2Dat> data)
    {
        f.frame->AttachDataSet(std::move(data), true);
        ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataEdit")));
        // Lets the window created by the command finish setting up before it is looked up.
        QApplication::processEvents();
        ed = editor();
        ASSERT_NE(ed, nullptr);
        // Copy, Cut and Paste then use clip instead of the system clipboard.
        ed->SetClipboard(&clip);
    }
    void TearDown() override
    {
        // clip is declared after f, so it is destroyed before the frame that owns the editor;
        // detaching it first keeps the editor from holding a pointer to a destroyed clipboard.
        if (ed)
            ed->SetClipboard(nullptr);
        // Closing without the save questions.
        if (TAzi2Dat* d = f.ws().DataSet())
            d->ClearModified();
        f.frame->Workspace().CloseAll();
    }
    // The main window's data editor (its commands are the main window's own).
    TDataEditor* editor() { return qobject_cast<TDataEditor*>(f.ws().DataEditor.data()); }
    TAzi2Dat& data() { return *f.ws().DataSet(); }
    TAziVariable& var(int j) { return *data().GetVariable(j); }
    TPylSpreadDLL& sheet() { return *ed->Sheet; }
    // Types text into a cell through the grid's own editor and presses Enter.
    void type(int col, int row, const QString& text)
    {
        // SetEditMode opens the cell editor, which must take the focus for the cast below to find
        // it.
        sheet().SetActiveCell(col, row);
        sheet().SetEditMode(true);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << "no cell editor at " << col << "," << row;
        edit->setText(text);
        // Return commits through the grid's normal entry path, so validation and undo run as for a
        // user.
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString statusText() const { return StatusCtrls().View()->StatusText(); }

    DesktopFixture f;
    TDataEditor* ed = nullptr;
    TMemoryClipboard clip;
};

// Angles 10, 20, ... in column 1 and Linear 1, 2, ... in column 2.
std::unique_ptr<TAzi2Dat> Numbered(int cases)
{
    auto data = std::make_unique<TAzi2Dat>();
    TAziVariable* a = data->AddVariable(vtAngles, QStringLiteral("Dir"));
    TAziVariable* b = data->AddVariable(vtLinear, QStringLiteral("Dist"));
    for (int i = 1; i <= cases; ++i) {
        a->SetAsFloat(i, 10.0 * (i % 36));
        b->SetAsFloat(i, i);
    }
    return data;
}

TEST_F(EditorFixture, EditDataOpensTheGridOverTheDataSetAndClosesIt)
{
    open(Numbered(3));
    QAction* edit = f.frame->Action(QStringLiteral("ActDataEdit"));
    EXPECT_TRUE(edit->isChecked());
    EXPECT_EQ(f.frame->ActiveKind(), TWindowKind::DataEditor);
    // Row 1 of column 0 reads "Type", row 2 "Name", and data rows show case numbers, so row 3
    // reads "1".
    EXPECT_EQ(sheet().GetText(0, 1), "Type");
    EXPECT_EQ(sheet().GetText(0, 2), "Name");
    EXPECT_EQ(sheet().GetText(1, 1), "Angles");
    EXPECT_EQ(sheet().GetText(2, 1), "Linear");
    EXPECT_EQ(sheet().GetText(2, 2), "Dist");
    EXPECT_EQ(sheet().GetText(0, 3), "1");
    // Only rows in view are filled, so row 5 (case 3) is scrolled into view before it is read; the
    // angle 30 shows three decimals.
    sheet().ShowCell(1, 5);
    QApplication::processEvents();
    EXPECT_EQ(sheet().GetText(1, 5), "30.000");
    EXPECT_EQ(sheet().MaxCols(), 2);
    // At least 20 data rows below the two header rows.
    EXPECT_EQ(sheet().GridRows(), 22);
    EXPECT_EQ(ed->ActiveCol(), 1);
    // The cursor starts on case 1 of variable 1.
    EXPECT_EQ(ed->ActiveRow(), 3);

    // Running Edit Data again closes the editor.
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataEdit")));
    // The window is deleted later, so posted deferred deletions are processed before the pointer
    // is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.ws().DataEditor, nullptr);
    f.frame->UpdateActions();
    EXPECT_FALSE(edit->isChecked());
    // Cleared so TearDown does not touch the deleted editor.
    ed = nullptr;
}

TEST_F(EditorFixture, TypingPastTheLastCaseAppendsCasesAndUndoRemovesThem)
{
    open(MakeData({vtAngles, vtAngles}, 0));
    EXPECT_EQ(sheet().GridRows(), 22);
    data().ClearModified();

    // Row 12 is case 10, so typing there into an empty data set creates cases 1 to 10, leaving the
    // others missing.
    type(1, 12, QStringLiteral("45"));
    EXPECT_EQ(data().GetCaseCount(), 10);
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(10), 45);
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(var(1).IsMissing(i)) << i;
    EXPECT_TRUE(var(2).IsMissing(10));
    EXPECT_EQ(sheet().GetText(1, 12), "45.000");
    EXPECT_TRUE(data().IsModified());
    TUndoActionState state;
    ed->UndoStack().GetUndoState(state);
    EXPECT_EQ(state.Caption, "&Undo editing");
    EXPECT_EQ(state.Hint, "Undo changing cell");
    EXPECT_FALSE(ed->UndoStack().Item(0)->Freeze());

    // Undo removes the appended cases and, since the flag was cleared before the edit, also clears
    // the modified flag.
    ed->Undo();
    EXPECT_EQ(data().GetCaseCount(), 0);
    EXPECT_FALSE(data().IsModified());
    EXPECT_TRUE(sheet().GetText(1, 12).isEmpty());
    ed->Redo();
    EXPECT_EQ(data().GetCaseCount(), 10);
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(10), 45);

    // Typing on the last grid row grows the grid by one row.
    type(1, 22, QStringLiteral("90"));
    EXPECT_EQ(data().GetCaseCount(), 20);
    EXPECT_EQ(sheet().GridRows(), 23);
}

TEST_F(EditorFixture, TypeAndNameRowsConvertAndRenameWithUndo)
{
    open(Numbered(3));
    // Row 2 is the name row, so this renames variable 2.
    type(2, 2, QStringLiteral("Range"));
    EXPECT_EQ(var(2).Name(), "Range");
    ed->Undo();
    EXPECT_EQ(var(2).Name(), "Dist");

    // The type row converts the variable; undo brings the old column back.
    sheet().CommitEdit(2, 1, QStringLiteral("Angles"));
    EXPECT_EQ(var(2).VarType(), vtAngles);
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(3), 3);
    ed->Undo();
    // Undo restores both the type and the name of the old column.
    EXPECT_EQ(var(2).VarType(), vtLinear);
    EXPECT_EQ(var(2).Name(), "Dist");
    EXPECT_EQ(sheet().GetText(2, 1), "Linear");
    ed->Redo();
    EXPECT_EQ(var(2).VarType(), vtAngles);

    // An empty text on the type row changes nothing.
    const int items = ed->UndoStack().Count();
    // An empty type text adds no undo item and keeps the type.
    sheet().CommitEdit(1, 1, QString());
    EXPECT_EQ(ed->UndoStack().Count(), items);
    EXPECT_EQ(var(1).VarType(), vtAngles);
    EXPECT_EQ(sheet().GetText(1, 1), "Angles");
}

TEST_F(EditorFixture, RefusedTextIsReadByTheProgramsReadersOrReported)
{
    auto data = std::make_unique<TAzi2Dat>();
    data->AddVariable(vtDate, QStringLiteral("When"));
    data->AddVariable(vtTime, QStringLiteral("At"));
    data->AddVariable(vtAngles, QStringLiteral("Dir"));
    open(std::move(data));

    // A month name is not a form of the grid's date cells; the program's
    // date reader takes it, and the cell shows the short form.
    type(1, 3, QStringLiteral("Apr 3 2005"));
    ASSERT_EQ(this->data().GetCaseCount(), 1);
    EXPECT_EQ(var(1).GetCellValue(1), FormatCellDate(ParseDateText(QStringLiteral("4/3/2005"))));
    EXPECT_EQ(sheet().GetText(1, 3), var(1).GetText(1));

    // "north" is not accepted by an angles variable, so the case stays missing, the status bar
    // reports it and the cell is emptied.
    type(3, 3, QStringLiteral("north"));
    EXPECT_TRUE(var(3).IsMissing(1));
    EXPECT_EQ(statusText(), "Invalid data entered");
    EXPECT_TRUE(sheet().GetText(3, 3).isEmpty());
}

TEST_F(EditorFixture, VirtualModeFillsOnlyTheRowsInViewOfAMillionCases)
{
    // A million cases give 1000002 grid rows, yet fewer than 400 rows are ever loaded.
    open(Numbered(1000000));
    EXPECT_EQ(sheet().GridRows(), 1000002);
    EXPECT_LT(sheet().LoadedRowCount(), 400);
    EXPECT_DOUBLE_EQ(sheet().ColWidth(0), 9);
    // Jumping to the last row loads it while the number of loaded rows stays under 400.
    sheet().SetActiveCell(2, 1000002);
    QApplication::processEvents();
    EXPECT_TRUE(sheet().IsRowLoaded(1000002));
    EXPECT_EQ(sheet().GetText(0, 1000002), "1000000");
    EXPECT_EQ(sheet().GetText(2, 1000002), "1000000.000");
    EXPECT_LT(sheet().LoadedRowCount(), 400);
}

TEST(DataEditorLayout, RowHeaderWidensWithEveryDigitFromAThousandCases)
{
    // The width is 5 up to 999 cases, then the digit count plus 2: 1000 has 4 digits giving 6,
    // 999999 has 6 giving 8, and 1000000000 has 10 giving 12.
    const struct {
        int cases, width;
    } cases[] = {{0, 5}, {999, 5}, {1000, 6}, {10000, 7}, {999999, 8}, {1000000000, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(TDataEditor::RowHeaderWidth(c.cases), c.width) << c.cases;
}

TEST_F(EditorFixture, CopyCutAndPasteGoThroughTheDataSetWithUndo)
{
    open(Numbered(3));
    // Arguments are column, row, column, row: both variables over rows 3 and 4, that is cases 1
    // and 2.
    sheet().SetSelBlock(1, 3, 2, 4);
    ed->Copy();
    // Cells are copied as shown, tab-separated with CRLF line ends, together with a clipboard
    // format carrying the variable types.
    EXPECT_EQ(clip.Text(), "10.000\t1.000\r\n20.000\t2.000\r\n");
    EXPECT_TRUE(clip.HasFormat(QStringLiteral("CF_AZIDATATYPES")));

    // Cut clears the cells but keeps the case count.
    ed->Cut();
    EXPECT_TRUE(var(1).IsMissing(1));
    EXPECT_TRUE(var(2).IsMissing(2));
    EXPECT_EQ(data().GetCaseCount(), 3);
    TUndoActionState state;
    ed->UndoStack().GetUndoState(state);
    EXPECT_EQ(state.Caption, "&Undo clearing");
    ed->Undo();
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(1), 10);
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(2), 2);

    // Pasting below the last case appends cases; undo takes them away.
    sheet().ClearSelection();
    // Row 6 is case 4, one past the last case, so the two copied rows become new cases 4 and 5.
    sheet().SetActiveCell(1, 6);
    ed->Paste();
    EXPECT_EQ(data().GetCaseCount(), 5);
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(4), 10);
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(5), 2);
    ed->UndoStack().GetUndoState(state);
    EXPECT_EQ(state.Caption, "&Undo pasting");
    ed->Undo();
    EXPECT_EQ(data().GetCaseCount(), 3);
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(3), 30);

    // Pasting wider than the data set adds variables; the type row target
    // moves to the name row.
    clip.Clear();
    // Text with no type format; pasted at the type row, the first line becomes names and the
    // second case 1.
    clip.SetText(QStringLiteral("A\tB\tC\r\n5\t6\t7\r\n"));
    sheet().SetActiveCell(2, 1);
    // Three columns from column 2 cover variables 2 to 4, so two variables are added.
    ed->Paste();
    EXPECT_EQ(ed->ActiveRow(), 2);
    ASSERT_EQ(data().GetVarCount(), 4);
    EXPECT_EQ(var(2).Name(), "A");
    EXPECT_EQ(var(4).Name(), "C");
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(1), 5);
    EXPECT_EQ(sheet().MaxCols(), 4);
    ed->Undo();
    EXPECT_EQ(data().GetVarCount(), 2);
    // Undo restores the two variables and the overwritten name and value.
    EXPECT_EQ(var(2).Name(), "Dist");
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(1), 1);
}

TEST_F(EditorFixture, DeleteClearsNamesAndCellsButNotTypes)
{
    open(Numbered(3));
    // Column 1 over rows 1 to 3 covers the type, the name and case 1.
    sheet().SetSelBlock(1, 1, 1, 3);
    ed->Delete();
    EXPECT_TRUE(var(1).Name().isEmpty());
    EXPECT_EQ(var(1).VarType(), vtAngles);
    EXPECT_TRUE(var(1).IsMissing(1));
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(2), 20);
    ed->Undo();
    EXPECT_EQ(var(1).Name(), "Dir");
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(1), 10);
}

TEST_F(EditorFixture, InsertAndDeleteWholeRowsAndColumnsWithUndo)
{
    open(Numbered(4));
    using TSel = TAziFrame::TRowColSelection;

    // Whole rows 4 and 5 are cases 2 and 3.
    sheet().SetSelBlock(-1, 4, -1, 5);
    EXPECT_EQ(f.frame->DataEditorSelection(), TSel::WholeRows);
    // Inserting before them adds two missing cases, so the old case 2 (angle 20) moves to case 4.
    ed->InsertRowCol();
    EXPECT_EQ(data().GetCaseCount(), 6);
    EXPECT_TRUE(var(1).IsMissing(2));
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(4), 20);
    ed->Undo();
    EXPECT_EQ(data().GetCaseCount(), 4);
    sheet().SetSelBlock(-1, 4, -1, 5);
    // Deleting cases 2 and 3 leaves 2 cases, the second being the old case 4 with distance 4.
    ed->DeleteRowCol();
    EXPECT_EQ(data().GetCaseCount(), 2);
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(2), 4);
    ed->Undo();
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(3), 3);

    // Row -1 selects whole columns; inserting before column 2 adds an empty variable and moves
    // Dist to column 3.
    sheet().SetSelBlock(2, -1, 2, -1);
    EXPECT_EQ(f.frame->DataEditorSelection(), TSel::WholeColumns);
    ed->InsertRowCol();
    ASSERT_EQ(data().GetVarCount(), 3);
    EXPECT_TRUE(var(2).IsAllMissing());
    EXPECT_EQ(var(3).Name(), "Dist");
    ed->Undo();
    sheet().SetSelBlock(2, -1, 2, -1);
    // Deleting column 2 leaves one variable and one grid column.
    ed->DeleteRowCol();
    ASSERT_EQ(data().GetVarCount(), 1);
    EXPECT_EQ(sheet().MaxCols(), 1);
    ed->Undo();
    EXPECT_EQ(var(2).Name(), "Dist");
    EXPECT_DOUBLE_EQ(var(2).GetAsFloat(4), 4);

    // Rows from the first grid row: the commands are off.
    sheet().SetSelBlock(-1, 1, -1, 4);
    EXPECT_EQ(f.frame->DataEditorSelection(), TSel::WholeRowsFromFirstRow);
    f.frame->UpdateActions();
    EXPECT_FALSE(f.frame->Action(QStringLiteral("ActEditInsRowCol"))->isEnabled());
    EXPECT_EQ(f.frame->Action(QStringLiteral("ActEditInsRowCol"))->text(), "&Insert Row(s)");
}

TEST_F(EditorFixture, DeletingEveryColumnOfAnEmptyDataSetLeavesOnePlaceholder)
{
    open(MakeData({vtLinear, vtLabel}, 0));
    sheet().SetSelBlock(1, -1, 2, -1);
    // Removing every variable leaves a single angles variable in their place; undo restores both
    // original variables.
    ed->DeleteRowCol();
    ASSERT_EQ(data().GetVarCount(), 1);
    EXPECT_EQ(var(1).VarType(), vtAngles);
    ed->Undo();
    ASSERT_EQ(data().GetVarCount(), 2);
    EXPECT_EQ(var(1).VarType(), vtLinear);
    EXPECT_EQ(var(2).VarType(), vtLabel);
}

TEST_F(EditorFixture, WithoutWholeRowsOrColumnsTheDialogAsks)
{
    open(Numbered(3));
    // With no whole rows or columns selected, the command opens the dialog.
    sheet().ClearSelection();
    sheet().SetActiveCell(1, 4);
    // The dialog: two columns at the end.
    ModalDriver<TInsDelRowColDlg> driver([](TInsDelRowColDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Insert Rows/Columns");
        d.SetRows(false);
        d.SetAtEnd(true);
        // Columns at the end, two of them, so Dist stays variable 2 and the count becomes 4.
        d.SetCount(2);
        d.accept();
    });
    ed->InsertRowCol();
    EXPECT_EQ(driver.runs, 1);
    EXPECT_EQ(data().GetVarCount(), 4);
    EXPECT_EQ(var(2).Name(), "Dist");

    // Deleting the last two rows, then rows at the cursor (case 2).
    ed->RowColQuery = [](bool deleting, TDataEditor::TRowColChoice& c) {
        EXPECT_TRUE(deleting);
        // Deleting the last two of three cases leaves one.
        c = {true, true, 2};
        return true;
    };
    ed->DeleteRowCol();
    EXPECT_EQ(data().GetCaseCount(), 1);
    ed->Undo();
    ed->RowColQuery = [](bool, TDataEditor::TRowColChoice& c) {
        // Five rows from the cursor at case 2 would run past case 3, so deletion stops at the last
        // case and only case 1 (angle 10) remains.
        c = {true, false, 5};
        return true;
    };
    ed->DeleteRowCol();
    // Cut at the last case.
    EXPECT_EQ(data().GetCaseCount(), 1);
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(1), 10);
}

TEST_F(EditorFixture, FindMatchesContainedTextUnlessWholeWordIsAsked)
{
    auto d = std::make_unique<TAzi2Dat>();
    TAziVariable* a = d->AddVariable(vtAngles);
    a->SetAsFloat(1, 30);
    a->SetAsFloat(2, 3);
    a->SetAsFloat(3, 100);
    open(std::move(d));
    // Angles show three decimals: "30.000" and "3.000".
    const struct {
        bool wholeWord;
        QString text;
        std::vector<int> rows;
    } cases[] = {{false, QStringLiteral("3"), {3, 4}}, {true, QStringLiteral("3.000"), {4}}};
    for (const auto& c : cases) {
        // Each search starts from case 1.
        sheet().SetActiveCell(1, 3);
        TDataEditorSearch& search = ed->Search();
        search.Begin();
        const TDataEditorSearch::TOptions options{c.text, c.wholeWord, false, true};
        for (int row : c.rows) {
            EXPECT_EQ(search.FindNext(options), TDataEditorSearch::srFound);
            EXPECT_EQ(search.FoundRow(), row);
            // The found cell shows the data-cell colours swapped.
            QColor back, fore;
            sheet().GetColor(1, row, back, fore);
            // The found cell's background takes the editor's normal foreground colour.
            EXPECT_EQ(back, ed->NormalFore());
        }
        f.messages.ClearRecords();
        // After the last match the next search wraps and reports that the whole file was searched.
        EXPECT_EQ(search.FindNext(options), TDataEditorSearch::srWrapped);
        ASSERT_EQ(f.messages.Records().size(), 1u);
        EXPECT_EQ(f.messages.Records()[0].text, "Entire file has been searched");
        search.End();
    }
    ed->Search().Begin();
    f.messages.ClearRecords();
    EXPECT_EQ(ed->Search().FindNext({QStringLiteral("7"), false, false, true}),
              TDataEditorSearch::srNotFound);
    // A text found nowhere reports not found, with the text quoted.
    EXPECT_EQ(f.messages.Records().at(0).text, "\"7\" not found");
}

TEST_F(EditorFixture, ReplaceCommitsValidTextAndReplaceAllCountsAsOneUndo)
{
    auto d = std::make_unique<TAzi2Dat>();
    TAziVariable* m = d->AddVariable(vtMonthOfYear, QStringLiteral("Month"));
    // Odd cases hold January and even cases June.
    for (int i = 1; i <= 4; ++i)
        m->SetText(i, i % 2 ? QStringLiteral("January") : QStringLiteral("June"));
    open(std::move(d));

    // Through the dialog: "June" -> "july" is stored as the list spells it.
    ed->Replace();
    TFindReplaceDlg* dialog = ed->ReplaceDialog1();
    ASSERT_NE(dialog, nullptr);
    dialog->SetFindText(QStringLiteral("June"));
    dialog->SetReplaceText(QStringLiteral("july"));
    // The first June is case 2, grid row 4.
    QTest::mouseClick(dialog->FindNextButton(), Qt::LeftButton);
    EXPECT_EQ(ed->Search().FoundRow(), 4);
    // The replacement is stored in the spelling of the month list, and the search moves on to the
    // next June at row 6 (case 4).
    QTest::mouseClick(dialog->ReplaceButton(), Qt::LeftButton);
    EXPECT_EQ(var(1).GetText(2), "July");
    EXPECT_EQ(ed->Search().FoundRow(), 6);

    // A result that is not a month is refused.
    dialog->SetReplaceText(QStringLiteral("Juno"));
    QTest::mouseClick(dialog->ReplaceButton(), Qt::LeftButton);
    EXPECT_EQ(var(1).GetText(4), "June");
    EXPECT_EQ(statusText(), "Replace text invalid for this variable");
    dialog->reject();

    ed->Replace();
    // "january" matches January, so this search ignores case; both January cases are replaced.
    dialog->SetFindText(QStringLiteral("january"));
    dialog->SetReplaceText(QStringLiteral("June"));
    f.messages.ClearRecords();
    QTest::mouseClick(dialog->ReplaceAllButton(), Qt::LeftButton);
    EXPECT_EQ(var(1).GetText(1), "June");
    EXPECT_EQ(var(1).GetText(3), "June");
    ASSERT_FALSE(f.messages.Records().empty());
    EXPECT_EQ(f.messages.Records().back().text,
              "Entire file has been searched; 2 replacements made.");
    TUndoActionState state;
    ed->UndoStack().GetUndoState(state);
    // Replace All is a single undo item: one Undo restores both cases but leaves the earlier July,
    // which was its own item.
    EXPECT_EQ(state.Caption, "&Undo replace all");
    ed->Undo();
    EXPECT_EQ(var(1).GetText(1), "January");
    EXPECT_EQ(var(1).GetText(2), "July");
    ed->Redo();
    EXPECT_EQ(var(1).GetText(3), "June");
    dialog->reject();
}

TEST_F(EditorFixture, UndoOfASortRestoresTheExactOrderOfEveryColumn)
{
    auto d = std::make_unique<TAzi2Dat>();
    TAziVariable* a = d->AddVariable(vtAngles);
    TAziVariable* b = d->AddVariable(vtLabel);
    // Angles 30, 10, 20, 10 with labels c, a, b, d; the two 10s make a tie.
    const double values[] = {30, 10, 20, 10};
    const char* labels[] = {"c", "a", "b", "d"};
    for (int i = 1; i <= 4; ++i) {
        a->SetAsFloat(i, values[i - 1]);
        b->SetText(i, QString::fromLatin1(labels[i - 1]));
    }
    open(std::move(d));
    // Key variable 1, no second key, both ascending; the tied rows keep their order a then d, and
    // c (30) goes last.
    ed->SortData(1, 0, true, true);
    EXPECT_EQ(var(2).GetText(1), "a");
    EXPECT_EQ(var(2).GetText(2), "d");
    EXPECT_EQ(var(2).GetText(4), "c");
    // Undo puts every column back in its original order, tied rows included.
    ed->Undo();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(var(1).GetAsFloat(i), values[i - 1]);
        EXPECT_EQ(var(2).GetText(i), QString::fromLatin1(labels[i - 1]));
    }
    ed->Redo();
    EXPECT_DOUBLE_EQ(var(1).GetAsFloat(4), 30);
}

TEST_F(EditorFixture, RightArrowOnTheLastColumnAddsAtMostOneColumnPer100ms)
{
    open(Numbered(2));
    // Column 2 is the last variable; the cursor is on case 1.
    sheet().SetActiveCell(2, 3);
    QTest::keyClick(sheet().MainView(), Qt::Key_Right);
    QTest::keyClick(sheet().MainView(), Qt::Key_Right);
    // Two quick presses add only one variable.
    EXPECT_EQ(data().GetVarCount(), 3);
    EXPECT_EQ(ed->ActiveCol(), 3);
    // After more than 100 ms another press adds a fourth variable.
    QTest::qWait(150);
    QTest::keyClick(sheet().MainView(), Qt::Key_Right);
    EXPECT_EQ(data().GetVarCount(), 4);
    // Home goes to the type row of the column, End to its last case.
    QTest::keyClick(sheet().MainView(), Qt::Key_Home);
    EXPECT_EQ(ed->ActiveRow(), 1);
    sheet().SetActiveCell(1, 3);
    QTest::keyClick(sheet().MainView(), Qt::Key_End);
    // End moves to the last case, case 2 at row 4.
    EXPECT_EQ(ed->ActiveRow(), 4);
}

TEST_F(EditorFixture, DesktopRecordRoundTrip)
{
    const QString file = f.writeData(QStringLiteral("data.azi"));
    f.desktop().OpenDataFile(file, false, false, true);
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActDataEdit")));
    ed = editor();
    ASSERT_NE(ed, nullptr);
    // Non-default decimals and seconds, so the reopened editor shows that they came from the
    // desktop.
    ed->SetDecimals(5);
    ed->SetShowSeconds(true);
    QByteArray record;
    {
        QDataStream s(&record, QIODevice::WriteOnly);
        // The record is written little-endian, the same way as the second record below, so the two
        // can be compared byte by byte.
        s.setByteOrder(QDataStream::LittleEndian);
        ed->SaveToStream(s);
    }
    const QString desk = f.path(QStringLiteral("work.adk"));
    f.desktop().SaveDesktop(desk);
    ASSERT_TRUE(QFileInfo::exists(desk));
    f.ws().CloseAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(editor(), nullptr);
    // The WindowsInfo section is erased before the desktop is opened again.
    IniFile().EraseSection(QStringLiteral("WindowsInfo"));

    f.desktop().OpenDesktop(desk, false);
    ed = editor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->Decimals(), 5);
    EXPECT_TRUE(ed->ShowSeconds());
    EXPECT_EQ(ed->Sheet->GetText(1, 3), var(1).GetText(1));
    QByteArray again;
    {
        QDataStream s(&again, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        ed->SaveToStream(s);
    }
    // Both records have the same size, so their layouts match.
    EXPECT_EQ(again.size(), record.size());
    // Past the placement: printer, decimals, font and seconds as written.
    EXPECT_EQ(again.mid(40), record.mid(40));
}

}  // namespace
