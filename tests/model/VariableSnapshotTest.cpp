#include <QBuffer>

#include "VariableTestFixture.h"
#include "model/ModelErrors.h"
#include "model/TAziAngles.h"
#include "model/TAziDOW.h"
#include "model/TAziGroup.h"
#include "model/TAziLabel.h"
#include "model/VariableFactory.h"

using VariableSnapshotTest = VariableTest;

namespace {

QByteArray snapshot(const TAziVariable& v)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    v.SaveToStream(buf);
    return bytes;
}

// Little-endian IEEE doubles, computed independently with Python's
// struct.pack('<d', x): 10.0, 1.5, MissingValue 3.4E38 and EmptyValue 1.7E38.
const char* const d10 = "0000000000002440";
const char* const d1_5 = "000000000000f83f";
const char* const dMissing = "addf8cc733f9ef47";
const char* const dEmpty = "addf8cc733f9df47";

QByteArray hex(std::initializer_list<const char*> parts)
{
    QByteArray h;
    for (const char* p : parts)
        h += p;
    return h;
}

}  // namespace

TEST_F(VariableSnapshotTest, BytesMatchTheHandBuiltBlocks)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TAziVariable>()> make;
        QByteArray expectedHex;
    };
    const Case cases[] = {
        {"angles with a group width",
         [] {
             auto v = std::make_unique<TAziAngles>("Dir", 3);
             v->SetDat(1, 10);
             v->SetMissing(2);
             v->SetGroupWidth(10);
             return v;
         },
         hex({"03000000", "446972",               // name
              "02000000",                         // Count
              "01",                               // type
              "03000000",                         // Decimals
              "03000000", d10, dMissing, dEmpty,  // storage
              d10})},                             // GroupWidth
        {"linear without a name tail",
         [] {
             auto v = CreateVariable(vtLinear, "", 1);
             static_cast<TAziFloat&>(*v).SetDat(1, 1.5);  // grows 1 -> 5
             v->SetName("");
             return v;
         },
         hex({"00000000", "01000000", "0a", "03000000", "05000000", d1_5, dEmpty, dEmpty, dEmpty,
              dEmpty})},
        {"subgroup with its labels",
         [] {
             auto v = std::make_unique<TAziGroup>("G", 2);
             v->SetText(1, "a");
             v->SetText(2, "b");  // grows 2 -> 6
             return v;
         },
         hex({"01000000", "47", "02000000", "0c", "03000000", "06000000", "00000000", "01000000",
              "fdffff7f", "fdffff7f", "fdffff7f", "fdffff7f",  // EmptyInt
              "02000000", "01000000", "61", "01000000", "62"})},
        {"label with UTF-8 text and markers",
         [] {
             auto v = std::make_unique<TAziLabel>("L", 1);
             v->SetText(1, QString::fromUtf8("\xC3\xA9"));  // grows 1 -> 5
             v->SetMissing(2);
             return v;
         },
         hex({"01000000", "4c", "02000000", "0b", "03000000", "05000000", "02000000", "c3a9",
              "05000000", "ffffffffff", "05000000", "fffffffffe", "05000000", "fffffffffe",
              "05000000", "fffffffffe"})},
    };
    for (const Case& c : cases) {
        const auto v = c.make();
        const QByteArray bytes = snapshot(*v);
        EXPECT_EQ(bytes.toHex(), c.expectedHex) << c.what;

        // Loading into a fresh variable of the same class gives the same bytes back.
        auto back = CreateVariable(v->VarType(), "other", 1);
        QByteArray in = bytes;
        QBuffer buf(&in);
        buf.open(QIODevice::ReadOnly);
        back->LoadFromStream(buf);
        EXPECT_EQ(snapshot(*back).toHex(), c.expectedHex) << c.what;
        EXPECT_EQ(back->Count(), v->Count());
        for (int i = 1; i <= v->Count(); ++i)
            EXPECT_EQ(back->GetText(i), v->GetText(i)) << c.what << " case " << i;
    }
}

TEST_F(VariableSnapshotTest, LoadingSetsGroupingConfirmedFromTheWidth)
{
    for (double width : {0.0, 15.0}) {
        TAziAngles a("a");
        a.SetDat(1, 30);
        a.SetGroupWidth(width);
        const QByteArray bytes = snapshot(a);
        TAziAngles back("b");
        back.SetGroupingConfirmed(width == 0);  // the opposite of what loading must give
        QByteArray in = bytes;
        QBuffer buf(&in);
        buf.open(QIODevice::ReadOnly);
        back.LoadFromStream(buf);
        EXPECT_EQ(back.GroupWidth(), width);
        EXPECT_EQ(back.GroupingConfirmed(), width != 0);
        EXPECT_EQ(back.Name(), "a");
    }
}

TEST_F(VariableSnapshotTest, DamagedSnapshotsRaise)
{
    TAziAngles a("a");
    a.SetDat(1, 30);
    const QByteArray good = snapshot(a);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool wrongClass;
    };
    QByteArray badCount = good;
    badCount[4 + 1] = 0x7f;  // Count far beyond the stored cells
    const Case cases[] = {
        {"cut short", good.left(good.size() - 3), false},
        {"count beyond the cells", badCount, false},
        {"another type", good, true},
    };
    for (const Case& c : cases) {
        QByteArray in = c.bytes;
        QBuffer buf(&in);
        buf.open(QIODevice::ReadOnly);
        std::unique_ptr<TAziVariable> target;
        if (c.wrongClass)
            target = std::make_unique<TAziDOW>("d");
        else
            target = std::make_unique<TAziAngles>("t");
        EXPECT_THROW(target->LoadFromStream(buf), EAziError) << c.what;
    }
}
