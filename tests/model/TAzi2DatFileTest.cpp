#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "TAzi2DatFixture.h"
#include "model/AziFileIO.h"
#include "model/ModelErrors.h"
#include "model/TAziCircular.h"
#include "model/TAziGroup.h"
#include "shell/core/SilentAbort.h"

namespace {

// Little-endian byte block built field by field, independently of the stream helpers.
class Bytes {
public:
    Bytes& i32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        block_.append(b, 4);
        return *this;
    }
    Bytes& u8(quint8 v)
    {
        block_.append(static_cast<char>(v));
        return *this;
    }
    Bytes& f64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        block_.append(b, 8);
        return *this;
    }
    Bytes& str(const char* s)
    {
        i32(static_cast<qint32>(qstrlen(s)));
        block_.append(s);
        return *this;
    }
    const QByteArray& block() const { return block_; }

private:
    QByteArray block_;
};

QByteArray Snapshot(const TAzi2Dat& d)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    d.SaveToStream(buffer);
    return bytes;
}

void Restore(TAzi2Dat& d, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    d.LoadFromStream(buffer);
}

}  // namespace

// ---- Binary snapshot --------------------------------------------------------------------

using DataSetSnapshotTest = DataSetTest;

class DataSetSnapshotContent : public DataSetTest {
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        data.SetTitle("T");
        Build({{vtLinear, "x", {"1.5", "."}},
               {vtAngles, "a", {"90", "."}},
               {vtSubgroup, "g", {"p", "."}}});
        data.GetVariable(1)->SetDecimals(2);
        dynamic_cast<TAziCircular*>(data.GetVariable(2))->SetGroupWidth(45);
        data.TrimCapacity();
    }
};

TEST_F(DataSetSnapshotContent, SnapshotBytesMatchTheHandBuiltBlock)
{
    Bytes expected;
    expected.str("T").i32(3);
    // Linear "x": Count 2, decimals 2, storage of two doubles.
    expected.u8(10).str("x").i32(2).u8(10).i32(2).i32(2).f64(1.5).f64(3.4E38);
    // Angles "a": Count 2, decimals 3, two doubles, then the group width.
    expected.u8(1).str("a").i32(2).u8(1).i32(3).i32(2).f64(90).f64(3.4E38).f64(45);
    // Subgroup "g": two codes (0 and MissingInt 0x7FFFFFFE), then the labels.
    expected.u8(12).str("g").i32(2).u8(12).i32(3).i32(2).i32(0).i32(0x7FFFFFFE).i32(1).str("p");
    EXPECT_EQ(Snapshot(data).toHex().toStdString(), expected.block().toHex().toStdString());
}

TEST_F(DataSetSnapshotContent, SnapshotReloadsIntoAnotherDataSet)
{
    TAzi2Dat copy;
    Build(copy, {{vtLabel, "stale", {"z"}}});
    Restore(copy, Snapshot(data));
    EXPECT_EQ(copy.Title(), "T");
    ASSERT_EQ(copy.GetVarCount(), 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(copy.GetVariable(k)->ClassName(), data.GetVariable(k)->ClassName());
        EXPECT_EQ(copy.GetVarName(k), data.GetVarName(k));
        EXPECT_EQ(copy.GetVariable(k)->Decimals(), data.GetVariable(k)->Decimals());
        EXPECT_EQ(Cells(copy.GetVariable(k)), Cells(data.GetVariable(k)));
    }
    const auto* a = dynamic_cast<const TAziCircular*>(copy.GetVariable(2));
    EXPECT_DOUBLE_EQ(a->GroupWidth(), 45);
    EXPECT_TRUE(a->GroupingConfirmed()) << "a non-zero width read back counts as confirmed";
    EXPECT_EQ(static_cast<const TAziGroup*>(copy.GetVariable(3))->Labels(), QStringList({"p"}));
}

TEST_F(DataSetSnapshotContent, SubgroupingSurvivesAReloadOnlyWhileItsSourceExists)
{
    data.SetSubgroupingVar(data.GetVariable(3));
    const QByteArray whole = Snapshot(data);
    data.GetVariable(3)->SetText(2, "q");
    Restore(data, whole);
    ASSERT_NE(data.SubgroupingVar(), nullptr);
    EXPECT_EQ(Cells(data.SubgroupingVar()), QStringList({"p", "."})) << "rebuilt from the reload";

    TAzi2Dat one;
    Build(one, {{vtAngles, "only", {"1"}}});
    Restore(data, Snapshot(one));
    EXPECT_EQ(data.SubgroupingVar(), nullptr);
}

TEST_F(DataSetSnapshotTest, UnknownTypeCodeRaisesAndLeavesTheDataAlone)
{
    Build({{vtAngles, "keep", {"1"}}});
    data.SetTitle("before");
    for (int code : {0, 13, 255}) {
        Bytes block;
        block.str("new").i32(1).u8(static_cast<quint8>(code));
        try {
            Restore(data, block.block());
            ADD_FAILURE() << "type " << code << " must raise";
        } catch (const EAziUnknownVariableType& e) {
            EXPECT_EQ(e.message(), "An unknown variable type has been read from the stream.");
        }
        EXPECT_EQ(data.Title(), "before");
        EXPECT_EQ(Names(), QStringList({"keep"}));
    }
}

// ---- File lock --------------------------------------------------------------------------

namespace {

// Runs `probe` in a child process and returns its exit code.
int InChild(const std::function<int()>& probe)
{
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(probe());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0 when another process may take a write lock on the file, 1 when it is refused.
int OtherProcessCanLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    return InChild([name] {
        const int fd = open(name.constData(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        return fcntl(fd, F_SETLK, &lock) == 0 ? 0 : 1;
    });
}

}  // namespace

class DataSetLockTest : public DataSetTest {
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("data.azi");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("*AZI2 0 0\r\n");
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(DataSetLockTest, LockKeepsOthersFromWritingUntilReleased)
{
    data.SetFileName(path);
    ASSERT_TRUE(data.LockFile());
    EXPECT_GT(data.LockHandle(), 0);
    EXPECT_TRUE(TAzi2Dat::IsFileLocked(path));
    EXPECT_EQ(OtherProcessCanLock(path), 1) << "another process is refused";

    TAzi2Dat other;
    other.SetFileName(path);
    EXPECT_FALSE(other.LockFile()) << "another data set of this process is refused too";
    EXPECT_EQ(other.LockHandle(), 0);

    data.UnlockFile();
    EXPECT_EQ(data.LockHandle(), 0);
    EXPECT_FALSE(TAzi2Dat::IsFileLocked(path));
    EXPECT_EQ(OtherProcessCanLock(path), 0);
    EXPECT_TRUE(other.LockFile());
}

TEST_F(DataSetLockTest, LockFailsWithoutAFileAndEndsWithTheDataSet)
{
    EXPECT_FALSE(data.LockFile()) << "no file name";
    data.SetFileName(dir.filePath("absent.azi"));
    EXPECT_FALSE(data.LockFile());
    EXPECT_EQ(data.LockHandle(), 0);
    {
        TAzi2Dat d;
        d.SetFileName(path);
        ASSERT_TRUE(d.LockFile());
        ASSERT_TRUE(TAzi2Dat::IsFileLocked(path));
    }
    EXPECT_FALSE(TAzi2Dat::IsFileLocked(path));
}

// ---- Saving and loading -------------------------------------------------------------------

namespace {

// Records the reader and writer calls; writes succeed unless told otherwise.
class FakeFileIO : public TAziFileIO {
public:
    struct TWrite {
        QString fileName;
        int mode;
    };
    std::vector<TWrite> writes;
    bool writeResult = true;
    bool headerResult = true;
    std::function<void(TAzi2Dat&)> readBody = [](TAzi2Dat& d) { d.AddVariable(vtAngles, "read"); };

    bool ReadAziFileHeader(const QString&, TAziDataHeader& header, bool quiet) override
    {
        EXPECT_TRUE(quiet);
        header.Version = 2;
        return headerResult;
    }
    void ReadAziFile(TAzi2Dat& d, const QString& fileName, const TAziDataHeader&) override
    {
        readBody(d);
        d.SetFileName(fileName);
    }
    bool WriteAziFile(TAzi2Dat& d, const QString& fileName, int mode) override
    {
        writes.push_back({fileName, mode});
        if (writeResult && mode == 2) {
            d.SetFileName(fileName);
        }
        return writeResult;
    }
};

}  // namespace

class DataSetSaveTest : public DataSetLockTest {
protected:
    void SetUp() override
    {
        DataSetLockTest::SetUp();
        SetAziFileIO(&io);
        Build({{vtAngles, "A", {"10"}}});
    }
    void TearDown() override
    {
        SetAziFileIO(nullptr);
        DataSetLockTest::TearDown();
    }
    FakeFileIO io;
};

TEST_F(DataSetSaveTest, SaveModesAskWhatTheyMustAndWriteWhereTheyShould)
{
    const QString other = dir.filePath("other.azi");
    const QString absent = dir.filePath("new.azi");
    struct Case {
        const char* what;
        int mode;
        bool modified;
        QString fileName;
        int replaceAnswer;     // mrNone: no question expected
        QString dialogAnswer;  // empty: no dialog expected
        bool writeOk;
        QString wantWrite;  // empty: no write
        bool wantResult;
    };
    const Case cases[] = {
        {"0, unmodified", 0, false, path, mrNone, "", true, "", true},
        {"0, modified", 0, true, path, mrNone, "", true, path, true},
        {"0, modified, new data set", 0, true, "", mrNone, other, true, other, true},
        {"1, existing file, replace", 1, false, path, mrYes, "", true, path, true},
        {"1, existing file, No goes to the dialog", 1, false, path, mrNo, other, true, other, true},
        {"1, file not there yet", 1, true, absent, mrNone, "", true, absent, true},
        {"2", 2, false, path, mrNone, other, true, other, true},
        {"0, write refused", 0, true, path, mrNone, "", false, path, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedMessages msgs;
        SetMessageServices(&msgs);
        TScriptedDataServices svc;
        SetDataServices(&svc);
        FakeFileIO fio;
        fio.writeResult = c.writeOk;
        SetAziFileIO(&fio);
        TAzi2Dat d;
        RecordingObserver obs;
        d.AddObserver(&obs);
        d.SetFileName(c.fileName);
        if (c.modified) {
            d.ChangeModified(true);
        }
        if (c.replaceAnswer != mrNone) {
            msgs.Answer(c.replaceAnswer);
        }
        if (!c.dialogAnswer.isEmpty()) {
            svc.AnswerSave(c.dialogAnswer);
        }

        EXPECT_EQ(d.Save(c.mode), c.wantResult);

        ASSERT_EQ(msgs.Records().size(), c.replaceAnswer != mrNone ? 1u : 0u);
        if (c.replaceAnswer != mrNone) {
            EXPECT_EQ(msgs.Records()[0].text,
                      path + " already exists. \r\nDo you want to replace it?");
            EXPECT_EQ(msgs.Records()[0].buttons, mbYes | mbNo);
        }
        EXPECT_EQ(svc.SaveRecords().size(), c.dialogAnswer.isEmpty() ? 0u : 1u);
        ASSERT_EQ(fio.writes.size(), c.wantWrite.isEmpty() ? 0u : 1u);
        if (!c.wantWrite.isEmpty()) {
            EXPECT_EQ(fio.writes[0].fileName, c.wantWrite);
            EXPECT_EQ(fio.writes[0].mode, 2);
        }
        const bool saved = !c.wantWrite.isEmpty() && c.writeOk;
        EXPECT_EQ(d.IsModified(), c.modified && !saved);
        ASSERT_EQ(obs.fileNotices.size(), saved ? 1u : 0u);
        if (saved) {
            EXPECT_EQ(obs.fileNotices[0].fileName, c.wantWrite);
            EXPECT_EQ(obs.fileNotices[0].param, 1);
        }
        d.RemoveObserver(&obs);
    }
    SetMessageServices(&messages);
    SetDataServices(&services);
    SetAziFileIO(&io);
}

TEST_F(DataSetSaveTest, SaveDialogIsAskedWithItsCaptionAndCancelAbandonsSilently)
{
    data.SetFileName(path);
    data.ChangeModified(true);
    EXPECT_THROW(data.Save(2), SilentAbort);
    ASSERT_EQ(services.SaveRecords().size(), 1u);
    const auto& r = services.SaveRecords()[0].request;
    EXPECT_EQ(r.title, "Save data as");
    EXPECT_EQ(r.defaultExt, ".azi");
    EXPECT_EQ(r.filter, "Data files (*.azi)|*.azi");
    EXPECT_EQ(r.initialName, "data.azi");
    EXPECT_TRUE(r.fileInfoPanel);
    EXPECT_TRUE(io.writes.empty());
    EXPECT_TRUE(data.IsModified());
}

TEST_F(DataSetSaveTest, AskSaveAsksOnlyWhenModified)
{
    struct Case {
        bool modified;
        int answer;
        bool asked, wantWrite, aborts;
    };
    const Case cases[] = {
        {false, mrNone, false, false, false},
        {true, mrYes, true, true, false},
        {true, mrNo, true, false, false},
        {true, mrCancel, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TScriptedMessages msgs;
        SetMessageServices(&msgs);
        FakeFileIO fio;
        SetAziFileIO(&fio);
        TAzi2Dat d;
        d.SetFileName(path);
        if (c.modified) {
            d.ChangeModified(true);
        }
        if (c.answer != mrNone) {
            msgs.Answer(c.answer);
        }
        if (c.aborts) {
            EXPECT_THROW(d.AskSave(), SilentAbort);
        } else {
            EXPECT_TRUE(d.AskSave());
        }
        ASSERT_EQ(msgs.Records().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(msgs.Records()[0].text, "Data have been modified; save to disk?");
            EXPECT_EQ(msgs.Records()[0].buttons, mbYes | mbNo | mbCancel);
        }
        EXPECT_EQ(fio.writes.size(), c.wantWrite ? 1u : 0u);
    }
    SetMessageServices(&messages);
    SetAziFileIO(&io);
}

TEST_F(DataSetSaveTest, LoadFromFileClearsTheVariablesWhenReadingFails)
{
    TAzi2Dat ok;
    ok.LoadFromFile(path);
    EXPECT_EQ(ok.GetVarCount(), 1);
    EXPECT_EQ(ok.FileName(), path);

    io.readBody = [](TAzi2Dat& d) {
        d.AddVariable(vtAngles, "half");
        throw EErrorReadingAziFile("Unexpected end of file encountered");
    };
    TAzi2Dat broken;
    EXPECT_THROW(broken.LoadFromFile(path), EErrorReadingAziFile);
    EXPECT_EQ(broken.GetVarCount(), 0);

    io.headerResult = false;
    TAzi2Dat notData;
    Build(notData, {{vtAngles, "x", {}}});
    EXPECT_THROW(notData.LoadFromFile(path), EErrorReadingAziFile);
    EXPECT_EQ(notData.GetVarCount(), 0);
}
