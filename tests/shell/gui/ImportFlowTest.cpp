// The import preview dialog and the Import command from the open dialog to a
// new data set, on the shared sample files.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "DesktopTestSupport.h"
#include "common/TestEnvironment.h"
#include "io/ImportFormats.h"
#include "model/TAzi2Dat.h"
#include "shell/core/TPylIniFile.h"
#include "shell/gui/TImportCommands.h"
#include "shell/gui/TImportPreview.h"
#include "shell/gui/TPylNewFileDlg.h"

namespace {

// Sample("angles.csv") asks TestEnvironment::dataPath for "samples/angles.csv".
QString Sample(const char* name)
{
    return TestEnvironment::dataPath(QStringLiteral("samples/") + name);
}

TEST(ImportPreview, SemicolonFileChoosesItsDelimiterAndShowsTheRows)
{
    DesktopFixture f;
    TImportPreview preview(f.frame.get(), ifText, Sample("angles_semicolon_decimal_comma.csv"));
    // Delimiter detection on the semicolon file must pick button id 1.
    EXPECT_EQ(preview.FieldDelim->checkedId(), 1);  // "&Semicolon"
    preview.DecimalPoint->setCurrentIndex(1);       // ","
    preview.show();
    EXPECT_EQ(preview.windowTitle(),
              QStringLiteral("Import preview - ") + Sample("angles_semicolon_decimal_comma.csv"));
    // The sheet list has nothing to offer for a text file.
    EXPECT_FALSE(preview.SSPage->isEnabled());
    // Button1 is clicked before the labels and grid are read; the grid then shows "45.5" from the
    // file meant for decimal commas.
    preview.Button1->click();
    EXPECT_EQ(preview.RowsLabel->text(), QStringLiteral("Rows: 5"));
    EXPECT_EQ(preview.ColsLabel->text(), QStringLiteral("Columns: 4"));
    EXPECT_EQ(preview.FileTypeLabel->text(), QStringLiteral("File type: Text"));
    ASSERT_EQ(preview.DataGrid2->columnCount(), 4);
    EXPECT_EQ(preview.DataGrid2->horizontalHeaderItem(0)->text(), QStringLiteral("Angle"));
    EXPECT_EQ(preview.DataGrid2->item(1, 0)->text(), QStringLiteral("45.5"));
    EXPECT_EQ(preview.DataGrid2->item(3, 1)->text(), QStringLiteral("West, windy"));
}

// A rejected preview must leave the MaxPreview setting at its read default of 500, and an accepted
// one writes both MaxPreview and ColumnName.
TEST(ImportPreview, WorkbookListsSheetsAndKeepsChoicesOnlyAfterOk)
{
    DesktopFixture f;
    {
        TImportPreview preview(f.frame.get(), ifExcel, Sample("angles.xlsx"));
        preview.show();
        preview.RefillGrid();
        ASSERT_EQ(preview.SSPage->count(), 3);  // blank, "Angles", "Second sheet"
        EXPECT_EQ(preview.SSPage->itemText(2), QStringLiteral("Second sheet"));
        preview.SSPage->setCurrentIndex(2);
        preview.ColumnNamesChoice->button(1)->setChecked(true);  // "&Make up names"
        preview.UpdatePrevBtn->click();
        EXPECT_EQ(preview.DataGrid2->horizontalHeaderItem(0)->text(), QStringLiteral("C1"));
        EXPECT_EQ(preview.DataGrid2->item(0, 0)->text(), QStringLiteral("x"));
        EXPECT_FALSE(preview.NamesRow->isEnabled());
        preview.MaxPreview->setValue(3);
        // Rejected with MaxPreview set to 3, which must not reach the settings.
        preview.reject();
    }
    EXPECT_EQ(
        IniFile().ReadInteger(QStringLiteral("ImportExport"), QStringLiteral("MaxPreview"), 500),
        500);
    TImportPreview again(f.frame.get(), ifExcel, Sample("angles.xlsx"));
    again.MaxPreview->setValue(3);
    again.ColumnNamesChoice->button(1)->setChecked(true);
    again.show();
    again.RefillGrid();
    // With a limit of 3 the rows label marks that the preview was cut short.
    EXPECT_EQ(again.RowsLabel->text(), QStringLiteral("Rows: 3 (max.preview)"));
    again.accept();
    EXPECT_EQ(
        IniFile().ReadInteger(QStringLiteral("ImportExport"), QStringLiteral("MaxPreview"), 500),
        3);
    EXPECT_EQ(
        IniFile().ReadInteger(QStringLiteral("ImportExport"), QStringLiteral("ColumnName"), 0), 1);
}

// The command shows the file dialog through the OnFileDialogShown hook, then exactly one preview,
// and ends with a new, modified data set of 4 variables and 5 cases.
TEST(ImportFlow, CommandImportsTheChosenFileIntoANewDataSet)
{
    DesktopFixture f;
    TImportCommands commands(*f.frame);
    // A stored input file type is set before the command, yet the preview must still report ifText
    // for the chosen .csv file.
    IniFile().WriteInteger(QStringLiteral("ImportExport"), QStringLiteral("InFileType"), 8);
    commands.OnFileDialogShown = [&](TPylNewFileDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import data"));
        d.SetFileNameText(Sample("angles.csv"));
        d.accept();
    };
    int previews = 0;
    // Counts every preview the command opens, so a second dialog would show up as previews == 2.
    ModalDriver<TImportPreview> ok([&](TImportPreview& p) {
        ++previews;
        EXPECT_EQ(p.Format(), ifText);
        EXPECT_EQ(p.FieldDelim->checkedId(), 2);  // "&Comma" from the first line
        p.accept();
    });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileImport")));
    EXPECT_EQ(previews, 1);
    TAzi2Dat* data = f.ws().DataSet();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVarCount(), 4);
    EXPECT_EQ(data->GetCaseCount(), 5);
    // Variables are numbered from 1 here: the first and fourth of the four columns.
    EXPECT_EQ(data->GetVariable(1)->VarType(), vtAngles);
    EXPECT_EQ(data->GetVariable(4)->VarType(), vtTime);
    EXPECT_TRUE(data->IsModified());
}

TEST(ImportFlow, CancelInThePreviewKeepsTheOpenData)
{
    DesktopFixture f;
    f.desktop().OpenDataFile(f.writeData(QStringLiteral("d.azi")), true, false, true);
    TAzi2Dat* before = f.ws().DataSet();
    TImportCommands commands(*f.frame);
    ModalDriver<TImportPreview> cancel([](TImportPreview& p) { p.reject(); });
    commands.ImportFile(Sample("angles.wk1"), ifLotus12);
    // Compares the data-set pointer, so any replacement of the open data counts as a failure.
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_EQ(f.ws().DataSet(), before);
}

TEST(ImportFlow, DamagedFileShowsTheOpenMessageAndNoPreview)
{
    DesktopFixture f;
    TImportCommands commands(*f.frame);
    const QString bad = f.path(QStringLiteral("bad.wq1"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a worksheet");
    file.close();
    // The file holds plain text instead of a worksheet, so opening it must fail before any preview
    // appears.
    commands.ImportFile(bad, ifQuattro);
    ASSERT_FALSE(f.messages.Records().empty());
    EXPECT_TRUE(f.messages.Records().back().text.startsWith(
        QStringLiteral("Cannot open file %1 for import.").arg(bad)));
    EXPECT_EQ(f.ws().DataSet(), nullptr);
}

TEST(ImportFlow, FilterEntriesGiveFormatCodes)
{
    // Entries 0 and 9 give -1; every other entry maps to a distinct format code.
    const int expected[10] = {-1, 7, 0, 1, 11, 15, 6, 10, 18, -1};
    for (int entry = 0; entry <= 9; ++entry) {
        EXPECT_EQ(TImportCommands::FormatOfFilterEntry(entry), expected[entry]) << entry;
    }
}

}  // namespace
