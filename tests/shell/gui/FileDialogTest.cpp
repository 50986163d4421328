#include "shell/gui/TPylNewFileDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <array>

#include "shell/core/KeyPathStore.h"
#include "shell/core/MessageServices.h"
#include "shell/core/PrefsTestStore.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/gui/AziFileInfo.h"
#include "shell/gui/TPylNewOpenDialog.h"
#include "shell/gui/TPylNewSaveDialog.h"

using ::testing::ElementsAre;

namespace {

// A private store, scripted message boxes and a folder of files.
class FileDialogTest : public PrefsStoreTest {
protected:
    void SetUp() override
    {
        PrefsStoreTest::SetUp();
        SetMessageServices(&messages);
    }
    void TearDown() override
    {
        SetMessageServices(nullptr);
        PrefsStoreTest::TearDown();
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    TFileDlgOptions saveOptions(const QString& fileName = QString())
    {
        TFileDlgOptions o;
        o.Mode = TFileDlgOptions::Save;
        o.Title = QStringLiteral("Export data");
        o.Filter = QStringLiteral("Comma-delimited text|*.csv|Tab-delimited text|*.txt|Any|*.*");
        o.InitialDir = folder.path();
        o.RegKey = IniFile().GetKeyPath();
        o.FileName = fileName;
        return o;
    }

    TScriptedMessages messages;
    QTemporaryDir folder;
};

TEST_F(FileDialogTest, ChoosingASaveTypeGivesTheNameItsExtension)
{
    TPylNewFileDlg dlg(saveOptions(QStringLiteral("results.csv")));
    EXPECT_EQ(dlg.FileNameText(), QStringLiteral("results.csv"));
    dlg.FileTypeCombo->setCurrentIndex(1);  // "*.txt"
    EXPECT_EQ(dlg.FileNameText(), QStringLiteral("results.txt"));
    EXPECT_EQ(dlg.DefaultExt(), QStringLiteral("txt"));
    dlg.FileTypeCombo->setCurrentIndex(2);  // "*.*" changes nothing
    EXPECT_EQ(dlg.FileNameText(), QStringLiteral("results.txt"));
    EXPECT_EQ(dlg.DefaultExt(), QStringLiteral("txt"));

    // Shown with the second type chosen: the preset name follows it at once.
    TFileDlgOptions o = saveOptions(folder.filePath(QStringLiteral("out.csv")));
    o.FilterIndex = 2;
    TPylNewFileDlg second(o);
    EXPECT_EQ(second.FileNameText(), QStringLiteral("out.txt"));

    // A folder in the box is left alone.
    QDir(folder.path()).mkdir(QStringLiteral("old.csv"));
    second.SetFileNameText(QStringLiteral("old.csv"));
    second.FileTypeCombo->setCurrentIndex(0);
    second.FileTypeCombo->setCurrentIndex(1);
    EXPECT_EQ(second.FileNameText(), QStringLiteral("old.csv"));
}

TEST_F(FileDialogTest, OKWithAMissingPathWarnsAndStaysOpen)
{
    TPylNewFileDlg dlg(saveOptions());
    dlg.show();
    dlg.SetFileNameText(QStringLiteral("nowhere/out.txt"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(
        messages.Records()[0].text,
        QStringLiteral("nowhere/out.txt \r\nPath does not exist.\r\nPlease verify the correct "
                       "path was given."));
    EXPECT_EQ(messages.Records()[0].type, mtWarning);
    EXPECT_EQ(messages.Records()[0].buttons, static_cast<int>(mbOK));

    // A folder name enters the folder.
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    dlg.SetFileNameText(QStringLiteral("sub"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.CurrentFolder(), folder.filePath(QStringLiteral("sub")));
}

TEST_F(FileDialogTest, ScriptedSaveRunAddsTheTypesExtensionAndAsksBeforeOverwriting)
{
    TPylNewSaveDialog save;
    save.Title = QStringLiteral("Export data");
    save.Filter = saveOptions().Filter;
    save.FilterIndex = 2;
    save.InitialDir = folder.path();
    save.RegKey = IniFile().GetKeyPath();
    save.OnDialogShown = [](TPylNewFileDlg& f) {
        f.SetFileNameText(QStringLiteral("out"));
        f.accept();
    };
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, folder.filePath(QStringLiteral("out.txt")));
    EXPECT_EQ(save.FilterIndex, 2);

    // The file now exists: No keeps the dialog open (then cancelled), Yes takes it.
    write(QStringLiteral("out.txt"), "x");
    messages.Answer(mrNo);
    save.OnDialogShown = [](TPylNewFileDlg& f) {
        f.SetFileNameText(QStringLiteral("out.txt"));
        f.accept();
        if (f.isVisible())
            f.reject();
    };
    EXPECT_FALSE(save.Execute());
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_EQ(messages.Records()[0].text,
              folder.filePath(QStringLiteral("out.txt")) +
                  QStringLiteral(" already exists.\r\nDo you want to replace it?"));
    messages.Answer(mrYes);
    EXPECT_TRUE(save.Execute());

    // A read-only file is refused without the question.
    QFile::setPermissions(folder.filePath(QStringLiteral("out.txt")), QFile::ReadOwner);
    messages.ClearRecords();
    EXPECT_FALSE(save.Execute());
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_THAT(messages.Records()[0].text.toStdString(), ::testing::HasSubstr("read-only"));
}

TEST_F(FileDialogTest, OpenRunRequiresAnExistingFileAndKeepsTheReadOnlyBox)
{
    const QString data = write(QStringLiteral("wind.azi"), "*AZI2 1 0 Wind\r\n");
    TPylNewOpenDialog open;
    open.Filter = QStringLiteral("Data files (*.azi)|*.azi|All files (*.*)|*.*");
    open.DefaultExt = QStringLiteral("azi");
    open.InitialDir = folder.path();
    open.RegKey = IniFile().GetKeyPath();
    open.OnDialogShown = [](TPylNewFileDlg& f) {
        f.SetFileNameText(QStringLiteral("missing.azi"));
        f.accept();                                 // refused: no such file
        f.SetFileNameText(QStringLiteral("wind"));  // the default extension finds it
        f.ReadOnlyCheck->setChecked(true);
        f.accept();
    };
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, data);
    EXPECT_TRUE(open.ReadOnly);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_THAT(messages.Records()[0].text.toStdString(), ::testing::HasSubstr("File not found"));
}

TEST_F(FileDialogTest, RecentFoldersAndSizeAreKeptUnderTheKeyPath)
{
    QDir(folder.path()).mkdir(QStringLiteral("a"));
    QDir(folder.path()).mkdir(QStringLiteral("b"));
    IniFile().WriteString("RecentDir", "File1", folder.filePath(QStringLiteral("a")));
    IniFile().WriteString("WindowsInfo", "FileDlgSize", "812,555");
    {
        TFileDlgOptions o = saveOptions();
        o.InitialDir = folder.filePath(QStringLiteral("b"));
        TPylNewFileDlg dlg(o);
        EXPECT_EQ(dlg.size(), QSize(812, 555));
        EXPECT_EQ(dlg.RecentFolders(), QStringList({folder.filePath(QStringLiteral("b")),
                                                    folder.filePath(QStringLiteral("a"))}));
        EXPECT_EQ(dlg.HistCombo->currentText(), folder.filePath(QStringLiteral("b")));
        // Choosing a recent folder moves it up and shows it; the name box stays.
        dlg.SetFileNameText(QStringLiteral("keep.csv"));
        dlg.ChooseRecentFolder(1);
        EXPECT_EQ(dlg.CurrentFolder(), folder.filePath(QStringLiteral("a")));
        EXPECT_EQ(dlg.FileNameText(), QStringLiteral("keep.csv"));
        EXPECT_EQ(dlg.RecentFolders().first(), folder.filePath(QStringLiteral("a")));
        dlg.resize(700, 480);
    }  // destroyed after Cancel: writes both
    const auto store = reopen();
    EXPECT_EQ(store->ReadString("WindowsInfo", "FileDlgSize"), QStringLiteral("700,480"));
    EXPECT_THAT(store->ReadSectionValues("RecentDir"),
                ElementsAre("File1=" + folder.filePath(QStringLiteral("a")),
                            "File2=" + folder.filePath(QStringLiteral("b"))));

    // An unreadable size keeps the designed one; no key path means "Software\Quorvane".
    IniFile().WriteString("WindowsInfo", "FileDlgSize", "wide");
    TFileDlgOptions o = saveOptions();
    TPylNewFileDlg plain(o);
    EXPECT_NE(plain.size(), QSize(700, 480));
    o.RegKey.clear();
    {
        TPylNewFileDlg other(o);
    }
    EXPECT_EQ(OpenKeyPath(QStringLiteral("Software\\Quorvane"))->ReadString("RecentDir", "File1"),
              folder.path());
}

struct TInfoCase {
    const char* what;
    const char* name;
    QByteArray bytes;
    std::array<const char*, 6> texts;  // TitleLabel, FileTitle, VarLab, Vars, CaseLab, Cases
};

QByteArray desktopBytes(const QByteArray& dataFile)
{
    QByteArray b;
    b.append(char(12)).append("AZI2 Desktop");
    b.append("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x03\x00", 13);
    const quint32 n = static_cast<quint32>(dataFile.size());
    for (int i = 0; i < 4; ++i)
        b.append(char((n >> (8 * i)) & 0xFF));
    b.append(dataFile);
    return b;
}

TEST_F(FileDialogTest, InformationPanelDescribesDataFilesAndDesktops)
{
    const QString beside = write(QStringLiteral("moved.azi"), "*AZI2 1 1 M\r\n");
    const TInfoCase cases[] = {
        {"version 2 data file",
         "wind.azi",
         "*AZI2 3 25 Wind directions 2004  \r\n\"a\"\r\n",
         {"Title:", "Wind directions 2004", "Variables:", "3", "Cases:", "25"}},
        {"version 1 axial",
         "v1.AZI",
         "2 AXIAL Bird flights\r\nA 10 20 -1\r\n",
         {"Title:", "Bird flights", "Samples:", "2", "Type:", "Angles (axial)"}},
        {"version 1 time",
         "t.azi",
         "1 TIME Arrivals\r\n",
         {"Title:", "Arrivals", "Samples:", "1", "Type:", "Time of day"}},
        {"damaged data file",
         "bad.azi",
         "*AZI2 x 3 T\r\n",
         {"File is not an Azimara file", "", "", "", "", ""}},
        {"desktop whose data file moved beside it",
         "work.adk",
         desktopBytes("C:\\old\\place\\moved.azi"),
         {"Data file:", "", "", "", "", ""}},
        {"not a desktop",
         "fake.adk",
         "AZI2 Desktop",
         {"File is not an Azimara file", "", "", "", "", ""}},
        {"other file", "notes.txt", "hello", {"File is not an Azimara file", "", "", "", "", ""}},
    };
    TFileDlgOptions o;
    o.Filter = QStringLiteral("All files (*.*)|*.*");
    o.InitialDir = folder.path();
    o.RegKey = IniFile().GetKeyPath();
    o.OnShowFileInfo = ShowAzimaraFileInfo;
    TPylNewFileDlg dlg(o);
    dlg.show();
    for (const TInfoCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        ASSERT_TRUE(dlg.SelectFile(path));
        EXPECT_EQ(dlg.FileNameText(), QString::fromLatin1(c.name));
        const QString title = QString::fromLatin1(c.what).startsWith(QLatin1String("desktop"))
                                  ? beside
                                  : QString::fromLatin1(c.texts[1]);
        EXPECT_EQ(dlg.TitleLabel->text(), QString::fromLatin1(c.texts[0]));
        EXPECT_EQ(dlg.FileTitle->text(), title);
        EXPECT_EQ(dlg.VarLab->text(), QString::fromLatin1(c.texts[2]));
        EXPECT_EQ(dlg.Vars->text(), QString::fromLatin1(c.texts[3]));
        EXPECT_EQ(dlg.CaseLab->text(), QString::fromLatin1(c.texts[4]));
        EXPECT_EQ(dlg.Cases->text(), QString::fromLatin1(c.texts[5]));
    }
    // The bold title stretches to the panel's width less its left less 5.
    EXPECT_EQ(dlg.FileTitle->x() + dlg.FileTitle->width(), dlg.FileInfoPanel->width() - 5);
    EXPECT_TRUE(dlg.FileTitle->font().bold());

    // Hidden panel: no information.
    o.HideFileInfo = true;
    TPylNewFileDlg hidden(o);
    hidden.show();
    EXPECT_FALSE(hidden.FileInfoPanel->isVisible());
}

}  // namespace
