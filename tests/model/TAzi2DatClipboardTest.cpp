/*
 * Tests the data set's clipboard support: TAziClipVarTypes turns per-column type records into a
 * byte block and back, CopyText writes tab-separated cells and that block to a TMemoryClipboard,
 * and PasteText writes lines back into variables. The paste tests check that cases are added past
 * the end, that names come from row 0, that all-missing targets are retyped and that a
 * type-conversion loss is reported once through the message service. SplitLines produces the line
 * list that PasteText takes, and the round-trip test feeds CopyText output through it.
 */
#include "TAzi2DatFixture.h"
#include "model/TAziClipVarTypes.h"
#include "model/TMemoryClipboard.h"

using DataSetClipboardTest = DataSetTest;

namespace {

// The comparison is exact, so this must match character for character, including the missing space
// after "variable." and the trailing space.
const QString kLossy =
    "Some data being pasted are not compatible with the type of variable.These have been "
    "replaced with missing values. Choose Edit|Undo if this is not acceptable. ";

}  // namespace

// ---- The type record ----------------------------------------------------------------

TEST(ClipVarTypes, BlockIsCountThenEightByteRecordsLittleEndian)
{
    TAziClipVarTypes types;
    types.Add(1, vtAngles);
    types.Add(2, vtSubgroup);
    // 20 bytes are a 4-byte count followed by two 8-byte records, each holding the column and then
    // the type, low byte first.
    const QByteArray expected(
        "\x02\x00\x00\x00"
        "\x01\x00\x00\x00\x01\x00\x00\x00"
        "\x02\x00\x00\x00\x0c\x00\x00\x00",
        20);
    EXPECT_EQ(types.ToBytes(), expected);

    TAziClipVarTypes back;
    ASSERT_TRUE(back.FromBytes(expected));
    ASSERT_EQ(back.Count(), 2);
    // Record takes a 0-based index, while the column keeps the number it was added with.
    EXPECT_EQ(back.Record(1).column, 2);
    EXPECT_EQ(back.Record(1).type, vtSubgroup);
}

TEST(ClipVarTypes, ShortOrNegativeBlocksAreRefused)
{
    // The blocks are: empty; shorter than a count; a count of two with only one record (12 bytes
    // where 20 are needed); and a negative count.
    const QByteArray blocks[] = {
        QByteArray(),
        QByteArray("\x01\x00\x00", 3),
        QByteArray("\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00", 12),
        QByteArray("\xff\xff\xff\xff", 4),
    };
    for (const QByteArray& b : blocks) {
        TAziClipVarTypes t;
        // The record added beforehand shows that a refused block also leaves the set empty, not
        // unchanged.
        t.Add(1, 1);
        EXPECT_FALSE(t.FromBytes(b)) << b.toHex().toStdString();
        EXPECT_EQ(t.Count(), 0);
    }
}

// ---- Copy -----------------------------------------------------------------------------

TEST_F(DataSetClipboardTest, CopyTextWritesNamesCellsAndASpacePastAVariablesEnd)
{
    Build({{vtLabel, "First", {"a", "b"}}, {vtLabel, "Second", {"c"}}});
    TMemoryClipboard clip;
    clip.SetData("other", "x");
    // Columns 1 to 2 and rows 0 to 2 are copied, with row 0 giving the names; "Second" has only
    // one case, so its row-2 cell is written as a single space.
    const QString text = data.CopyText(clip, 1, 2, 0, 2);
    EXPECT_EQ(text, "First\tSecond\r\na\tc\r\nb\t \r\n");
    EXPECT_EQ(clip.Text(), text);
    EXPECT_FALSE(clip.HasFormat("other")) << "the clipboard is cleared first";
    EXPECT_EQ(clip.Data("CF_AZIDATATYPES"), QByteArray("\x02\x00\x00\x00"
                                                       "\x01\x00\x00\x00\x0b\x00\x00\x00"
                                                       "\x02\x00\x00\x00\x0b\x00\x00\x00",
                                                       20));
    // The data set keeps the record it wrote, as well as placing it on the clipboard.
    ASSERT_EQ(data.ClipTypes().Count(), 2);
}

TEST_F(DataSetClipboardTest, CopyTextLimitsTheRowsToTheCasesAndNumbersColumnsWithinTheBlock)
{
    Build(
        {{vtLinear, "L", {"1.5", "2"}}, {vtAngles, "A", {"10", "."}}, {vtLabel, "S", {"x", "y"}}});
    TMemoryClipboard clip;
    // Rows 2 to 99 are cut to row 2, the last case; A's cell there is missing and comes out empty,
    // and S gives "y".
    EXPECT_EQ(data.CopyText(clip, 2, 3, 2, 99), "\ty\r\n") << "a missing cell is empty text";
    TAziClipVarTypes types;
    ASSERT_TRUE(types.FromBytes(clip.Data(TAziClipVarTypes::FormatName())));
    ASSERT_EQ(types.Count(), 2);
    // Columns are numbered within the copied block, so variables 2 and 3 are recorded as columns 1
    // and 2.
    EXPECT_EQ(types.Record(0).column, 1);
    EXPECT_EQ(types.Record(0).type, vtAngles);
    EXPECT_EQ(types.Record(1).column, 2);
    EXPECT_EQ(types.Record(1).type, vtLabel);
}

// ---- Paste ----------------------------------------------------------------------------

TEST_F(DataSetClipboardTest, PasteTextFillsCellsAndReportsLossOnce)
{
    // a, b and l are the expected cells of the three variables after the paste, and names is their
    // names joined by commas.
    struct Case {
        const char* what;
        QStringList lines;
        int firstRow;
        QStringList a, b, l;
        QString names;
        bool lossy;
    };
    const Case cases[] = {
        {"a short line leaves the rest missing, without loss",
         {"x\ty"},
         1,
         {"x", "old"},
         {"y", "old"},
         {".", "5"},
         "A,B,L",
         false},
        {"text in a Linear variable is lost",
         {"x\ty\t7", "p\tq\tz"},
         1,
         {"x", "p"},
         {"y", "q"},
         {"7", "."},
         "A,B,L",
         true},
        {"row 0 gives the names",
         {"N1\tN2\tN3", "u\tv\t3"},
         0,
         {"u", "old"},
         {"v", "old"},
         {"3", "5"},
         "N1,N2,N3",
         false},
        {"an empty line is skipped but counts",
         {"", "k"},
         1,
         {"old", "k"},
         {"old", "."},
         {"5", "."},
         "A,B,L",
         false},
        {"a blank field is an empty cell, not a loss",
         {"x\t \t "},
         1,
         {"x", "old"},
         {".", "old"},
         {".", "5"},
         "A,B,L",
         false},
        {"past the cases every variable grows",
         {"r", "s", "t"},
         2,
         {"old", "r", "s", "t"},
         {"old", ".", ".", "."},
         {"5", ".", ".", "."},
         "A,B,L",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedMessages msgs;
        SetMessageServices(&msgs);
        TAzi2Dat d;
        Build(d, {{vtLabel, "A", {"old", "old"}},
                  {vtLabel, "B", {"old", "old"}},
                  {vtLinear, "L", {"5", "5"}}});
        // Every case pastes into variables 1 to 3, starting at its firstRow; the data set starts
        // with two cases.
        d.PasteText(c.lines, 1, 3, c.firstRow);
        EXPECT_EQ(Cells(d.GetVariable(1)), c.a);
        EXPECT_EQ(Cells(d.GetVariable(2)), c.b);
        EXPECT_EQ(Cells(d.GetVariable(3)), c.l);
        EXPECT_EQ(d.GetVarName(1) + "," + d.GetVarName(2) + "," + d.GetVarName(3), c.names);
        // The case count must equal the expected cell count, so pasting past the last case adds
        // cases to every variable, not only the pasted ones.
        EXPECT_EQ(d.GetCaseCount(), c.a.size());
        if (c.lossy) {
            ASSERT_EQ(msgs.Records().size(), 1u);
            EXPECT_EQ(msgs.Records()[0].text, kLossy);
            EXPECT_EQ(msgs.Records()[0].ident, "TypeConvMissing");
        } else {
            EXPECT_TRUE(msgs.Records().empty());
        }
        SetMessageServices(&messages);
    }
}

TEST_F(DataSetClipboardTest, TheTypeRecordRetypesOnlyAllMissingTargets)
{
    TAzi2Dat source;
    Build(source, {{vtTime, "T", {"06:00", "18:00"}}, {vtLabel, "S", {"a", "b"}}});
    TMemoryClipboard clip;
    // Rows 1 to 2 are copied without the names row, so the paste below leaves the target's names
    // alone.
    const QString text = source.CopyText(clip, 1, 2, 1, 2);

    Build({{vtAngles, "Empty", {".", "."}}, {vtLinear, "Full", {"1", "2"}}});
    // Passing the clipboard lets PasteText read the type record that CopyText left there.
    data.PasteText(TAzi2Dat::SplitLines(text), 1, 2, 1, &clip);
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtTime) << "an all-missing target takes the type";
    // The expected text comes from the source variable, so both sides go through the same time
    // formatting.
    EXPECT_EQ(data.GetVariable(1)->GetText(2), source.GetVariable(1)->GetText(2));
    EXPECT_EQ(data.GetVariable(2)->VarType(), vtLinear) << "a target with data keeps its type";
    // "Full" stays Linear, so the time text cannot be stored and its cells become missing.
    EXPECT_EQ(Cells(2), QStringList({".", "."}));
    EXPECT_EQ(data.ClipTypes().Count(), 2) << "the record read is kept";
}

TEST_F(DataSetClipboardTest, WithoutTypeRecordOnlyEmptyAnglesColumnsAreGuessed)
{
    // An all-missing Angles column takes the type of the pasted text; a
    // column holding data keeps its type.
    Build({{vtAngles, "Empty", {".", "."}}, {vtAngles, "Full", {"10", "."}}});
    data.PasteText({"06:00\t06:00"}, 1, 1, 2);
    EXPECT_EQ(data.GetVariable(1)->VarType(), vtTime);
    EXPECT_EQ(data.GetVariable(2)->VarType(), vtAngles);
}

TEST_F(DataSetClipboardTest, CopiedBlockPastesBackToTheSameCells)
{
    Build({{vtAngles, "A", {"10.5", ".", "359"}},
           {vtSubgroup, "G", {"north", "south", "."}},
           {vtDate, "D", {}}});
    // D is built empty and filled through SetText, with a missing case between two dates.
    data.GetVariable(3)->SetText(1, "3/15/2024");
    data.GetVariable(3)->SetMissing(2);
    data.GetVariable(3)->SetText(3, "12/31/2023");
    TMemoryClipboard clip;
    const QString text = data.CopyText(clip, 1, 3, 0, 3);

    TAzi2Dat copy;
    Build(copy, {{vtLinear, "x", {}}, {vtLinear, "y", {}}, {vtLinear, "z", {}}});
    // All three targets are empty Linear variables, so the record retypes each one and row 0
    // renames it.
    copy.PasteText(TAzi2Dat::SplitLines(text), 1, 3, 0, &clip);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(copy.GetVariable(k)->VarType(), data.GetVariable(k)->VarType());
        EXPECT_EQ(copy.GetVarName(k), data.GetVarName(k));
        EXPECT_EQ(Cells(copy.GetVariable(k)), Cells(data.GetVariable(k)));
    }
    // Because every column took the copied type, nothing was lost and no message was sent.
    EXPECT_TRUE(messages.Records().empty());
}

TEST(DataSetSplitLines, LineEndsOfEveryKindAndNoPieceAfterTheLast)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\r\nb\r", {"a", "", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TAzi2Dat::SplitLines(c.text), c.lines) << c.text.toStdString();
    }
}
