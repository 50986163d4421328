#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>

#include "common/KillMidWrite.h"
#include "common/TFileSizeLimit.h"
#include "common/TReadOnlyFolder.h"
#include "model/AziFileTestFixture.h"
#include "model/TAziCircular.h"
#include "model/TAziFloat.h"
#include "model/TAziGroup.h"
#include "model/TAziTempGroup.h"

namespace {

// Two variables, Angles (confirmed width 10) and Label, three cases with
// missing cells, written and read back.
TEST_F(AziFileTest, WritesTheVersion2LayoutAndReadsItBack)
{
    TAzi2Dat data;
    data.SetTitle("Wind directions 2004");
    auto* wind = static_cast<TAziCircular*>(data.AddVariable(vtAngles, "Wind"));
    auto* note = data.AddVariable(vtLabel, "Note");
    wind->SetGroupWidth(10);
    wind->SetGroupingConfirmed(true);
    wind->SetText(1, "10");
    wind->SetMissing(2);
    wind->SetText(3, "350");
    note->SetText(1, "calm");
    note->SetText(2, "two words");
    note->SetMissing(3);
    const QString p = path("w.azi");
    ASSERT_TRUE(WriteAziFile(data, p, 2));
    EXPECT_EQ(contents(p), QByteArray("*AZI2 2 3 Wind directions 2004\r\n"
                                      "\"Wind\"\t\"Note\"\r\n"
                                      "\"Angles-10\"\t\"Label\"\r\n"
                                      "10.000\t\"calm\"\r\n"
                                      ".\t\"two words\"\r\n"
                                      "350.000\t.\r\n"
                                      "\r\n"));
    EXPECT_EQ(data.FileName(), p);
    EXPECT_FALSE(QFileInfo::exists(AziTempFileName(p)));

    auto back = open(p);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetVarName(1), "Wind");
    EXPECT_EQ(back->GetVarName(2), "Note");
    const auto* w = static_cast<const TAziCircular*>(back->GetVariable(1));
    EXPECT_EQ(w->GroupWidth(), 10);
    EXPECT_TRUE(w->GroupingConfirmed());
    EXPECT_EQ(cellTexts(*back), cellTexts(data));
}

TEST_F(AziFileTest, WritesLabelsAndTheDateSubgroupingLine)
{
    TAzi2Dat data;
    data.SetTitle("t");
    auto* a = static_cast<TAziCircular*>(data.AddVariable(vtAngles, "A"));
    a->SetGroupingConfirmed(true);  // width 0: not grouped, not asked
    auto* g = data.AddVariable(vtSubgroup, "Site");
    auto* d = data.AddVariable(vtDate, "D");
    a->SetText(1, "10");
    a->SetText(2, "20");
    g->SetText(1, "North site");
    g->SetText(2, "South site");
    d->SetFileText(1, "2004-01-05");
    d->SetFileText(2, "2004-03-07");
    data.SetSubgroupingVar(d, 2);
    const QString p = path("g.azi");
    ASSERT_TRUE(WriteAziFile(data, p, 2));
    const QByteArray text = contents(p);
    EXPECT_TRUE(
        text.contains("\"Angles-0\"\t\"Subgroup\"\t\"Date\"\r\n"
                      "SubgroupLabels\t2\t2\t\"North site\"\t\"South site\"\r\n"
                      "10.000\t0\t2004-01-05\r\n"
                      "20.000\t1\t2004-03-07\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\nSubgroupingVar\t3-MOY\r\n")) << text.toStdString();

    auto back = open(p);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(cellTexts(*back), cellTexts(data));
    ASSERT_NE(back->SubgroupingVar(), nullptr);
    EXPECT_EQ(back->SubgroupingVar()->DateGrouping(), 2);
    // And the file written again is the same file.
    ASSERT_TRUE(WriteAziFile(*back, path("g2.azi"), 2));
    EXPECT_EQ(contents(path("g2.azi")), text);
}

TEST_F(AziFileTest, GroupWidthIsWrittenRoundedToTwoDecimals)
{
    TAzi2Dat data;
    auto* a = static_cast<TAziCircular*>(data.AddVariable(vtAngles, "A"));
    auto* t = static_cast<TAziCircular*>(data.AddVariable(vtTime, "T"));
    a->SetGroupWidth(360.0 / 51);
    a->SetGroupingConfirmed(true);
    t->SetGroupWidth(0);
    t->SetGroupingConfirmed(true);
    a->SetText(1, "10");
    t->SetMissing(1);
    ASSERT_TRUE(WriteAziFile(data, path("r.azi"), 2));
    EXPECT_TRUE(contents(path("r.azi")).contains("\"Angles-7.06\"\t\"Time-0\"\r\n"));
}

// ---- Safe save ------------------------------------------------------------------------

class AziFileSafeSave : public AziFileTest {
protected:
    void SetUp() override
    {
        AziFileTest::SetUp();
        data.SetTitle("t");
        data.AddVariable(vtLinear, "A")->SetText(1, "1");
        target = path("data.azi");
        write("data.azi", "old content");
    }
    TAzi2Dat data;
    QString target;
};

TEST_F(AziFileSafeSave, BackupKeepsThePreviousContent)
{
    ASSERT_TRUE(WriteAziFile(data, target, 2));
    EXPECT_EQ(contents(path("data.~az")), "old content");
    EXPECT_TRUE(contents(target).startsWith("*AZI2 1 1 t\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path("data.$%$")));
    // A second save replaces the older backup.
    const QByteArray first = contents(target);
    data.GetVariable(1)->SetText(1, "2");
    ASSERT_TRUE(WriteAziFile(data, target, 2));
    EXPECT_EQ(contents(path("data.~az")), first);
}

TEST_F(AziFileSafeSave, NoBackupWhenSwitchedOff)
{
    IniFile().WriteBool("Azimara", "BAKFiles", false);
    ASSERT_TRUE(WriteAziFile(data, target, 2));
    EXPECT_FALSE(QFileInfo::exists(path("data.~az")));
    EXPECT_TRUE(contents(target).startsWith("*AZI2"));
}

TEST_F(AziFileSafeSave, FailedWriteLeavesTheOldFileIntact)
{
    // The temporary file cannot be created: a folder has its name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("data.$%$"));
    EXPECT_THROW(WriteAziFile(data, target, 2), EAziError);
    EXPECT_EQ(contents(target), "old content");
    EXPECT_FALSE(QFileInfo::exists(path("data.~az")));
    EXPECT_TRUE(data.FileName().isEmpty()) << "the data set did not take the name";
}

TEST_F(AziFileSafeSave, FailedConversionMidWayLeavesTheOldFileAndNoTemporary)
{
    // A time cell holding an angle outside 0..360 cannot be written.
    auto* t = data.AddVariable(vtTime, "T");
    t->SetMissing(1);
    static_cast<TAziFloat*>(t)->Values().Set(1, 400.0);
    EXPECT_THROW(WriteAziFile(data, target, 2), EAziError);
    EXPECT_EQ(contents(target), "old content");
    EXPECT_FALSE(QFileInfo::exists(path("data.$%$")));
}

TEST_F(AziFileSafeSave, FullDiskLeavesTheFileAndItsBackupAndSaysWhy)
{
    write("data.~az", "older backup");
    TAziVariable* a = data.GetVariable(1);
    for (int i = 1; i <= 20000; ++i)
        a->SetText(i, QString::number(i));
    QString message;
    {
        TFileSizeLimit limit(16 * 1024);
        try {
            WriteAziFile(data, target, 2);
        } catch (const EAziError& e) {
            message = e.message();
        }
    }
    EXPECT_TRUE(message.contains(target) &&
                message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << message.toStdString();
    EXPECT_EQ(contents(target), "old content");
    EXPECT_EQ(contents(path("data.~az")), "older backup");
    EXPECT_FALSE(QFileInfo::exists(path("data.$%$")));
}

TEST_F(AziFileSafeSave, ReadOnlyFolderAsksForAnotherNameAndKeepsTheFile)
{
    {
        TReadOnlyFolder readOnly(dir.path());
        if (!readOnly.Usable())
            GTEST_SKIP() << "no read-only folder: " << readOnly.Why().toStdString();
        // A read-only file system makes the file itself read-only; a folder
        // without write permission leaves the file writable.
        messages.Answer(mrCancel);
        EXPECT_FALSE(WriteAziFile(data, target, 2));
        const QStringList questions{
            QStringLiteral("The file %1 is read-only. Save to another filename?").arg(target),
            QStringLiteral("The current directory is not writeable; please choose a new one.")};
        ASSERT_EQ(shown().size(), 1);
        EXPECT_TRUE(questions.contains(shown()[0])) << shown()[0].toStdString();
    }
    EXPECT_EQ(contents(target), "old content");
}

TEST_F(AziFileSafeSave, KilledSaveNeverLeavesTheFileMissingOrPartial)
{
    TAziVariable* a = data.GetVariable(1);
    for (int i = 1; i <= 300000; ++i)
        a->SetText(i, QString::number(i));
    ASSERT_TRUE(WriteAziFile(data, path("complete.azi"), 2));
    const QByteArray complete = contents(path("complete.azi"));
    data.SetFileName(QString());
    ASSERT_TRUE(KillMidWrite(dir.path(), QStringLiteral("data.$%$"), [&] {
        WriteAziFile(data, target, 2);
    })) << "the save was never caught writing";
    const QByteArray now = contents(target);
    EXPECT_TRUE(now == "old content" || now == complete) << now.left(40).toStdString();
    const QByteArray backup = contents(path("data.~az"));
    EXPECT_TRUE(backup.isEmpty() || backup == "old content" || backup == complete);
}

TEST_F(AziFileSafeSave, FileHeldByAnotherProgramAsksTheReadOnlyQuestion)
{
    TAzi2Dat other;
    other.SetFileName(target);
    ASSERT_TRUE(other.LockFile());

    messages.Answer(mrNo);
    EXPECT_FALSE(WriteAziFile(data, target, 2));
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0],
              QStringLiteral("The file %1 is read-only. Save to another filename?").arg(target));
    EXPECT_EQ(contents(target), "old content");

    // Yes, then a name in the save dialog: written there instead.
    messages.Answer(mrYes);
    dialogs.AnswerSave(path("elsewhere.azi"));
    EXPECT_TRUE(WriteAziFile(data, target, 2));
    EXPECT_EQ(contents(target), "old content");
    EXPECT_TRUE(contents(path("elsewhere.azi")).startsWith("*AZI2"));
    EXPECT_EQ(data.FileName(), path("elsewhere.azi"));
    ASSERT_EQ(dialogs.SaveRecords().size(), 1u);
    EXPECT_EQ(dialogs.SaveRecords()[0].request.title, "Save data as");
    EXPECT_EQ(dialogs.SaveRecords()[0].request.initialName, "data.azi");
}

TEST_F(AziFileSafeSave, UnwritableFolderAsksForAnotherName)
{
    const QString nowhere = path("no such folder/data.azi");
    messages.Answer(mrCancel);
    EXPECT_FALSE(WriteAziFile(data, nowhere, 2));
    EXPECT_EQ(shown(),
              QStringList{"The current directory is not writeable; please choose a new one."});

    messages.Answer(mrOK);
    dialogs.AnswerSave(path("chosen.azi"));
    EXPECT_TRUE(WriteAziFile(data, nowhere, 2));
    EXPECT_TRUE(contents(path("chosen.azi")).startsWith("*AZI2"));
}

TEST_F(AziFileSafeSave, SavingRelocksTheDataSetsFile)
{
    data.SetFileName(target);
    ASSERT_TRUE(WriteAziFile(data, target, 2));
    EXPECT_TRUE(TAzi2Dat::IsFileLocked(target));
    // The export (mode 1) leaves the data set's file name and lock alone.
    data.AddVariable(vtAngles, "B")->SetText(1, "10");
    ASSERT_TRUE(WriteAziFile(data, path("export.azi"), 1));
    EXPECT_EQ(data.FileName(), target);
    EXPECT_TRUE(TAzi2Dat::IsFileLocked(target));
    EXPECT_FALSE(TAzi2Dat::IsFileLocked(path("export.azi")));
}

// ---- Version-1 export -----------------------------------------------------------------

TEST_F(AziFileTest, Version1ExportBreaksLinesAfterEveryTenthCase)
{
    TAzi2Dat data;
    data.SetTitle("Twenty five");
    auto* a = data.AddVariable(vtAngles, "My sample");
    for (int i = 1; i <= 25; ++i)
        a->SetAsFloat(i, i * 10.5);
    ASSERT_TRUE(WriteAziFile(data, path("v1.azi"), 1));
    QByteArray expected = "1 VECTOR Twenty five\r\nMy_sample ";
    for (int i = 1; i <= 25; ++i) {
        expected += QByteArray::number(i * 10.5, 'f', 4) + " ";
        if (i % 10 == 0)
            expected += "\r\n";
    }
    expected += "\r\n-1\r\n";
    EXPECT_EQ(contents(path("v1.azi")), expected);
    EXPECT_TRUE(data.FileName().isEmpty());

    // Read back: the same sample.
    auto back = open(path("v1.azi"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetVarName(1), "My_sample");
    EXPECT_EQ(cellTexts(*back), cellTexts(data));
}

TEST_F(AziFileTest, Version1ExportWritesOneSamplePerSubgroup)
{
    TAzi2Dat data;
    data.SetTitle("Sites");
    auto* t = data.AddVariable(vtTime, "Arrival time");
    auto* g = data.AddVariable(vtSubgroup, "Site");
    const char* times[] = {"06:30:00", "07:00:00", "18:15:00"};
    const char* sites[] = {"North site", "South", "North site"};
    for (int i = 1; i <= 3; ++i) {
        t->SetFileText(i, times[i - 1]);
        g->SetText(i, sites[i - 1]);
    }
    data.SetSubgroupingVar(g);
    ASSERT_TRUE(WriteAziFile(data, path("v1.azi"), 1));
    EXPECT_EQ(contents(path("v1.azi")), QByteArray("2 TIME Sites\r\n"
                                                   "Arrival-North_ 06:30:00 18:15:00 \r\n-1\r\n"
                                                   "Arrival-South 07:00:00 \r\n-1\r\n"));
    EXPECT_TRUE(fileDialogs.KindRecords().empty()) << "one kind needs no choice";
}

TEST_F(AziFileTest, Version1ExportOfMixedKindsAsksWhichKind)
{
    TAzi2Dat data;
    data.AddVariable(vtTime, "T")->SetFileText(1, "12:00:00");
    data.AddVariable(vtAngles, "A")->SetText(1, "90");
    data.AddVariable(vtCompass, "C")->SetText(1, "N");
    data.AddVariable(vtLinear, "L")->SetText(1, "5");

    fileDialogs.AnswerKind(ekOthers);
    ASSERT_TRUE(WriteAziFile(data, path("o.azi"), 1));
    ASSERT_EQ(fileDialogs.KindRecords().size(), 1u);
    const auto& r = fileDialogs.KindRecords()[0];
    EXPECT_TRUE(r.timeEnabled);
    EXPECT_FALSE(r.axialEnabled);
    EXPECT_TRUE(r.othersEnabled);
    EXPECT_EQ(contents(path("o.azi")),
              QByteArray("2 VECTOR \r\nA 90.0000 \r\n-1\r\nC 0.0000 \r\n-1\r\n"));
    // The variables left out were named before writing.
    EXPECT_EQ(shown(), QStringList{Ver1LeftOutText({"T", "L"})});

    messages.ClearRecords();
    fileDialogs.AnswerKind(std::nullopt);
    EXPECT_THROW(WriteAziFile(data, path("c.azi"), 1), SilentAbort);
    EXPECT_EQ(shown(), QStringList{"Data export cancelled"});
    EXPECT_FALSE(QFileInfo::exists(path("c.azi")));
}

TEST_F(AziFileTest, Version1ExportWithoutCircularDataIsRefused)
{
    TAzi2Dat data;
    data.AddVariable(vtLinear, "L")->SetText(1, "5");
    EXPECT_THROW(WriteAziFile(data, path("n.azi"), 1), SilentAbort);
    EXPECT_EQ(shown(), QStringList{"No circular data found to export"});
}

TEST(AziFileNames, TemporaryAndBackupNamesReplaceTheExtension)
{
    EXPECT_EQ(AziTempFileName("/d/x.y/data.azi"), "/d/x.y/data.$%$");
    EXPECT_EQ(AziBackupFileName("/d/x.y/data.azi"), "/d/x.y/data.~az");
    EXPECT_EQ(AziBackupFileName("/d/data"), "/d/data.~az");
    EXPECT_EQ(AziBackupFileName("/d/a.b.azi"), "/d/a.b.~az");
}

// ---- Bundled samples ----------------------------------------------------------------------

class AziFileSamples : public AziFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AziFileSamples, ReadAndWrittenAgainGiveTheSameBytes)
{
    const QString sample = QStringLiteral(AZI_SOURCE_DIR "/SampData/") + GetParam();
    const QByteArray original = contents(sample);
    ASSERT_FALSE(original.isEmpty()) << sample.toStdString();
    auto data = open(sample);
    ASSERT_NE(data, nullptr) << shown().join('\n').toStdString();
    EXPECT_GT(data->GetVarCount(), 0);
    // A version-1 file is written again by the export.
    const int mode = original.startsWith("*AZI") ? 2 : 1;
    ASSERT_TRUE(WriteAziFile(*data, path("copy.azi"), mode));
    EXPECT_EQ(contents(path("copy.azi")), original);
    EXPECT_TRUE(messages.Records().empty()) << shown().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(SampData, AziFileSamples,
                         ::testing::Values("Bearings.azi", "Winds.azi", "Axial.azi",
                                           "TimesOfDay.azi", "Ver1Samples.azi"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
