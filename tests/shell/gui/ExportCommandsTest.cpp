#include <gtest/gtest.h>

#include <QFile>

#include "DesktopTestSupport.h"
#include "io/ExportData.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/TExportCommands.h"
#include "shell/gui/TStatusWin.h"

namespace {

TEST(ExportCommands, FileTypeEntriesGiveFormatAndSeparator)
{
    struct TCase {
        int entry;
        bool known;
        int format;
        int separator;
    };
    const TCase cases[] = {
        {1, true, efExcel, 0},       {2, true, efLotus, 0},
        {3, true, efQuattro, 0},     {4, true, efSymphony, 0},
        {5, true, efDBase3, 0},      {6, true, efParadox, 0},
        {7, true, efAziVersion1, 0}, {8, true, efText, ','},
        {9, true, efText, '\t'},     {0, false, 0, 0},
        {10, false, 0, 0},
    };
    for (const TCase& c : cases) {
        int format = -1, separator = -1;
        EXPECT_EQ(TExportCommands::FormatOfEntry(c.entry, format, separator), c.known)
            << "entry " << c.entry;
        if (c.known) {
            EXPECT_EQ(format, c.format) << "entry " << c.entry;
            EXPECT_EQ(separator, c.separator) << "entry " << c.entry;
        }
    }
}

TEST(ExportCommands, ExtensionIsForcedByFormat)
{
    struct TCase {
        const char* name;
        int format;
        int separator;
        const char* result;
    };
    const TCase cases[] = {
        {"/d/out.txt", efExcel, 0, "/d/out.xls"},
        {"/d/out", efLotus, 0, "/d/out.wks"},
        {"/d/out.xls", efSymphony, 0, "/d/out.wks"},
        {"/d/my.data.csv", efDBase3, 0, "/d/my.data.dbf"},
        {"/d/out", efParadox, 0, "/d/out.db"},
        {"/d/out.wk1", efQuattro, 0, "/d/out.wq1"},
        {"/d/out.txt", efAziVersion1, 0, "/d/out.azi"},
        {"/d/out", efText, ',', "/d/out.csv"},
        {"/d/out", efText, '\t', "/d/out.txt"},
        {"/d/out.dat", efText, ',', "/d/out.dat"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TExportCommands::ExportFileName(QString::fromUtf8(c.name), c.format, c.separator)
                      .toStdString(),
                  c.result);
}

// The export flow from the main window's command with a data file open and its
// status window active.
class ExportFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data set's preparation asks about grouped data: answered by script.
        SetDataServices(&services);
        f.frame->AttachDataSet(MakeData({vtAngles, vtLinear}, 3), true);
        QApplication::processEvents();
        ASSERT_EQ(f.frame->ActiveKind(), TWindowKind::StatusWindow);
    }

    void TearDown() override { SetDataServices(nullptr); }

    // Runs Export with the dialog answering `name` under file type `entry`.
    void exportAs(const QString& name, int entry)
    {
        commands.SetFileDialogHook([&](TPylNewFileDlg& d) {
            shownTitle = d.windowTitle();
            shownEntry = d.FilterIndex();
            d.SetFilterIndex(entry);
            d.SetFileNameText(name);
            d.accept();
        });
        EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileExport")));
    }

    DesktopFixture f;
    TScriptedDataServices services;
    TExportCommands commands{*f.frame};
    QString shownTitle;
    int shownEntry = 0;
};

TEST_F(ExportFlow, CommaEntryAddsCsvAndRemembersTheFileType)
{
    exportAs(f.path(QStringLiteral("out")), 8);
    EXPECT_EQ(shownTitle, QStringLiteral("Export data"));
    EXPECT_EQ(shownEntry, 1) << "ExFileType starts at 1";
    QFile out(f.path(QStringLiteral("out.csv")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // MakeData's cases: 10 * ((7 i) mod 30) in both columns.
    EXPECT_EQ(out.readAll().toStdString(),
              "\xEF\xBB\xBF\"Angles\",\"Linear\"\r\n70,70\r\n140,140\r\n210,210\r\n");
    EXPECT_EQ(
        IniFile().ReadInteger(QStringLiteral("ImportExport"), QStringLiteral("ExFileType"), 1), 8);
    EXPECT_EQ(Keys::LastDir.Read(), f.dir.path());

    // The next export starts at the remembered entry.
    exportAs(f.path(QStringLiteral("again.txt")), 9);
    EXPECT_EQ(shownEntry, 8);
    EXPECT_TRUE(QFile::exists(f.path(QStringLiteral("again.txt"))));
}

TEST_F(ExportFlow, ExcelEntryWritesTheXlsNameWhateverExtensionWasTyped)
{
    exportAs(f.path(QStringLiteral("out.txt")), 1);
    EXPECT_TRUE(QFile::exists(f.path(QStringLiteral("out.xls"))));
    EXPECT_FALSE(QFile::exists(f.path(QStringLiteral("out.txt"))));
    EXPECT_FALSE(StatusCtrls().IsBusy());
}

TEST_F(ExportFlow, CancelWritesNothingAndKeepsTheFileType)
{
    commands.SetFileDialogHook([](TPylNewFileDlg& d) { d.reject(); });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileExport")));
    EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(
        IniFile().ReadInteger(QStringLiteral("ImportExport"), QStringLiteral("ExFileType"), 1), 1);
}

TEST_F(ExportFlow, DestroyingTheCommandsRemovesTheHook)
{
    EXPECT_TRUE(bool(f.frame->ExportData));
    {
        TExportCommands other(*f.frame);
    }
    EXPECT_FALSE(bool(f.frame->ExportData));
}

}  // namespace
