#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include "DesktopTestSupport.h"
#include "model/TAzi2Dat.h"
#include "shell/core/DesktopFormat.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TDesktopLock.h"
#include "shell/gui/TStatusWin.h"

namespace {

// Opens a data file, writes notes and a notepad, places the two windows and
// stacks them with `topClass` on top, and saves the desktop.
void buildDesktop(DesktopFixture& f, const QString& dataFile, const QString& desktopFile,
                  const QString& topClass)
{
    f.desktop().OpenDataFile(dataFile, true, false, true);
    ASSERT_NE(f.ws().StatusWin, nullptr);
    f.ws().NotesText = {QStringLiteral("first note"), QString(),
                        QStringLiteral("wind from the north-east, ü")};
    RecordNotepad* pad = f.openNotepad();
    pad->text = QStringLiteral("notepad contents");
    f.subOf(f.ws().StatusWin)->setGeometry(20, 30, 380, 150);
    f.subOf(pad)->setGeometry(200, 90, 300, 200);
    for (TPylForm* w : {static_cast<TPylForm*>(pad), f.ws().StatusWin.data()})
        if (w->ClassName() != topClass)
            f.frame->ClientArea()->setActiveSubWindow(f.subOf(w));
    for (TPylForm* w : {static_cast<TPylForm*>(pad), f.ws().StatusWin.data()})
        if (w->ClassName() == topClass)
            f.frame->ClientArea()->setActiveSubWindow(f.subOf(w));
    QApplication::processEvents();
    f.desktop().SaveDesktop(desktopFile);
}

TEST(DesktopFile, SavedAndReopenedByteForByteWithWindowsNotesAndStacking)
{
    for (const QString& top : {QStringLiteral("TStatusWin"), QStringLiteral("TNotepadForm")}) {
        SCOPED_TRACE(top.toStdString());
        DesktopFixture f;
        const QString data = f.writeData(QStringLiteral("bearings.azi"));
        const QString first = f.path(QStringLiteral("first.adk"));
        buildDesktop(f, data, first, top);
        const QStringList order = f.stackingOrder();
        ASSERT_EQ(order.size(), 2);
        EXPECT_EQ(order.last(), top);
        const QRect statusRect = f.subOf(f.ws().StatusWin)->geometry();

        // The head of the file: header, then the data file's name.
        const QByteArray saved = fileBytes(first);
        TDesktopHeader header;
        ASSERT_TRUE(header.Decode(saved));
        EXPECT_TRUE(header.NotepadPresent);
        EXPECT_FALSE(header.EditorPresent || header.GraphPresent || header.ResultsPresent);
        EXPECT_EQ(header.WindowCount, 2);
        EXPECT_EQ(header.Version, 3);
        const QByteArray name = data.toUtf8();
        const qint32 length = qToLittleEndian(static_cast<qint32>(name.size()));
        EXPECT_EQ(saved.mid(26, 4), QByteArray(reinterpret_cast<const char*>(&length), 4));
        EXPECT_EQ(saved.mid(30, name.size()), name);
        EXPECT_TRUE(f.desktop().IsLocked());
        EXPECT_EQ(f.desktop().FileName(), first);
        EXPECT_EQ(Keys::LastDesk.Read(), first);

        ASSERT_TRUE(f.desktop().CloseAll());
        EXPECT_EQ(f.ws().DataSet(), nullptr);
        EXPECT_TRUE(f.ws().NotesText.isEmpty());
        EXPECT_FALSE(f.desktop().IsLocked());
        EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Azimara 2.0"));

        f.desktop().OpenDesktop(first, false);
        f.expectIdle("after opening");
        EXPECT_TRUE(f.messages.Records().empty()) << f.messageTexts().join('|').toStdString();
        ASSERT_NE(f.ws().DataSet(), nullptr);
        EXPECT_EQ(f.ws().DataSet()->FileName(), data);
        EXPECT_EQ(f.ws().DataSet()->Title(), QStringLiteral("Bearings"));
        ASSERT_NE(f.ws().StatusWin, nullptr);
        ASSERT_NE(f.notepad(), nullptr);
        EXPECT_EQ(f.notepad()->text, QStringLiteral("notepad contents"));
        EXPECT_EQ(f.ws().NotesText, QStringList({"first note", "", "wind from the north-east, ü"}));
        EXPECT_EQ(f.stackingOrder(), order);
        EXPECT_EQ(f.subOf(f.ws().StatusWin)->geometry(), statusRect);
        EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Azimara 2.0 - ") + first);

        const QString second = f.path(QStringLiteral("second.adk"));
        f.desktop().SaveDesktop(second);
        EXPECT_EQ(fileBytes(second), saved);
    }
}

TEST(DesktopFile, FindsTheDataFileMovedWithItOrWarnsWhenItChangedOrIsGone)
{
    enum TChange { MovedTogether, DataEdited, DataGone };
    for (TChange change : {MovedTogether, DataEdited, DataGone}) {
        SCOPED_TRACE(int(change));
        DesktopFixture f;
        ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("old")));
        const QString data = f.writeData(QStringLiteral("old/d.azi"));
        f.desktop().OpenDataFile(data, true, false, true);
        f.desktop().SaveDesktop(f.path(QStringLiteral("old/w.adk")));
        ASSERT_TRUE(f.desktop().CloseAll());

        QString desktop = f.path(QStringLiteral("old/w.adk"));
        QString expectedData = data;
        if (change == MovedTogether) {
            ASSERT_TRUE(QDir(f.dir.path()).rename(QStringLiteral("old"), QStringLiteral("new")));
            desktop = f.path(QStringLiteral("new/w.adk"));
            expectedData = f.path(QStringLiteral("new/d.azi"));
        } else if (change == DataEdited) {
            QFile file(data);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
        } else {
            ASSERT_TRUE(QFile::remove(data));
            expectedData.clear();
        }
        f.messages.ClearRecords();
        f.desktop().OpenDesktop(desktop, false);
        f.expectIdle("after opening");
        ASSERT_NE(f.ws().DataSet(), nullptr);
        EXPECT_EQ(f.ws().DataSet()->FileName(), expectedData);
        EXPECT_NE(f.ws().StatusWin, nullptr);
        EXPECT_EQ(f.desktop().FileName(), desktop);
        QStringList expectedMessages;
        if (change == DataEdited)
            expectedMessages << QStringLiteral(
                                    "Warning - Data file %1 has changed since this "
                                    "desktop was saved; results and graphs may not "
                                    "match data.")
                                    .arg(data);
        if (change == DataGone)
            expectedMessages << QStringLiteral(
                                    "Data file %1 not found. Azimara will display your "
                                    "previous graphs and results, but cannot show the "
                                    "original data.")
                                    .arg(data);
        EXPECT_EQ(f.messageTexts(), expectedMessages);
    }
}

TEST(DesktopFile, DamagedNewerAndForeignFilesLeaveAnEmptyIdleWorkspace)
{
    DesktopFixture f;
    const QString data = f.writeData(QStringLiteral("d.azi"));
    f.desktop().OpenDataFile(data, true, false, true);
    f.openNotepad()->text = QStringLiteral("some notes");
    const QString good = f.path(QStringLiteral("good.adk"));
    f.desktop().SaveDesktop(good);
    ASSERT_TRUE(f.desktop().CloseAll());
    const QByteArray bytes = fileBytes(good);
    // Cut inside the notepad's record.
    const QByteArray truncated = bytes.left(bytes.size() - 30);
    QByteArray newer = truncated;
    newer[24] = 4;

    const QString bad = f.path(QStringLiteral("bad.adk"));
    struct TCase {
        const char* what;
        QByteArray content;
        QString message;
    };
    const TCase cases[] = {
        {"damaged version 3", truncated, kCorrupted.arg(bad)},
        {"damaged version 4", newer,
         QStringLiteral("You need a newer version of Azimara to read this desktop file.")},
        {"not a desktop", QByteArray("*AZI2 1 1 title\r\n"),
         QStringLiteral("File %1 is not a valid Azimara desktop file.").arg(bad)},
        {"empty", QByteArray(),
         QStringLiteral("File %1 is not a valid Azimara desktop file.").arg(bad)},
    };
    for (const TCase& c : cases) {
        writeBytes(bad, c.content);
        f.messages.ClearRecords();
        EXPECT_THROW(f.desktop().OpenDesktop(bad, false), SilentAbort) << c.what;
        ASSERT_EQ(f.messages.Records().size(), 1u) << c.what;
        EXPECT_EQ(f.messages.Records()[0].kind, TScriptedMessages::kErrorWindow) << c.what;
        EXPECT_TRUE(f.messages.Records()[0].text.startsWith(c.message))
            << c.what << ": " << f.messages.Records()[0].text.toStdString();
        EXPECT_EQ(f.ws().DataSet(), nullptr) << c.what;
        EXPECT_TRUE(f.frame->ClientArea()->subWindowList().isEmpty()) << c.what;
        EXPECT_TRUE(f.desktop().FileName().isEmpty()) << c.what;
        f.expectIdle(c.what);
    }
}

TEST(DesktopFile, DataNeverSavedGoesBesideTheDesktop)
{
    DesktopFixture f;
    auto data = MakeData({vtAngles}, 5);
    data->ChangeModified(true);
    f.frame->AttachDataSet(std::move(data), true);
    f.desktop().SaveDesktop(f.path(QStringLiteral("trip.adk")));
    EXPECT_EQ(f.ws().DataSet()->FileName(), f.path(QStringLiteral("trip.azi")));
    EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("trip.azi"))));
    EXPECT_FALSE(f.ws().DataSet()->IsModified());
    const QByteArray name = f.path(QStringLiteral("trip.azi")).toUtf8();
    EXPECT_EQ(fileBytes(f.path(QStringLiteral("trip.adk"))).mid(30, name.size()), name);
}

TEST(DesktopFile, AWriteErrorDeletesThePartialFile)
{
    DesktopFixture f;
    f.desktop().OpenDataFile(f.writeData(QStringLiteral("d.azi")), true, false, true);
    f.openNotepad()->writeFails = true;
    Keys::LastDesk.Write(QStringLiteral("/somewhere/old.adk"));
    const QString target = f.path(QStringLiteral("full.adk"));
    EXPECT_THROW(f.desktop().SaveDesktop(target), SilentAbort);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(Keys::LastDesk.Read(), QString());
    EXPECT_EQ(f.messageTexts(), QStringList{"Error writing file; the disk may be full"});
    EXPECT_TRUE(f.desktop().FileName().isEmpty());
    f.expectIdle("after the write error");
}

TEST(DesktopFile, InUseDesktopOpensReadOnlyAndCannotBeOverwritten)
{
    DesktopFixture f;
    f.desktop().OpenDataFile(f.writeData(QStringLiteral("d.azi")), true, false, true);
    const QString shared = f.path(QStringLiteral("shared.adk"));
    f.desktop().SaveDesktop(shared);
    ASSERT_TRUE(f.desktop().CloseAll());

    // Another instance holds it.
    TDesktopLock other;
    ASSERT_TRUE(other.Lock(shared));
    f.messages.Answer(mrYes);
    f.desktop().OpenDesktop(shared, false);
    EXPECT_EQ(
        f.messageTexts(),
        QStringList{
            QStringLiteral("File %1 is in use by another user; open read only?").arg(shared)});
    EXPECT_TRUE(f.desktop().ReadOnly());
    EXPECT_TRUE(f.desktop().InUse());
    EXPECT_FALSE(f.desktop().IsLocked());
    EXPECT_TRUE(f.frame->windowTitle().endsWith(QStringLiteral(" (read only)")));
    f.frame->UpdateActions();
    EXPECT_FALSE(f.frame->Action(QStringLiteral("ActFileSaveDesktop"))->isEnabled());
    EXPECT_TRUE(f.frame->Action(QStringLiteral("ActFileSaveDesktopAs"))->isEnabled());

    // Saving onto it asks for another name; No keeps what there was.
    f.messages.ClearRecords();
    f.messages.Answer(mrNo);
    EXPECT_THROW(f.desktop().SaveDesktop(shared), SilentAbort);
    EXPECT_EQ(
        f.messageTexts(),
        QStringList{
            QStringLiteral("The file %1 is read-only. Save to another filename?").arg(shared)});
    EXPECT_EQ(f.desktop().FileName(), shared);
    f.expectIdle("after the refused save");
}

}  // namespace
