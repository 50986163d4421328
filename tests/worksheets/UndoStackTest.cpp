/*
 * Tests the undo stack by pushing items that log each operation, then checking the stack's index,
 * count, modified counter and menu states. A table of short scripts drives most cases: each letter
 * calls one stack operation, and the end state is compared with the row's values. Other tests
 * cover the order in which items run, capacity clamping, captions and hints, quote shortening, and
 * items that throw. For throwing items, the tests check that the wait cursor and the repaint
 * suspender hook, installed by the failure fixture, are balanced again afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/core/WaitCursor.h"
#include "worksheets/TUndoStack.h"

namespace {

// An item that appends what it does to a shared log, and that can be told to
// fail in one of its operations.
class TLogItem : public TUndoItem {
public:
    enum TFailIn { None, InDo, InUndo, InRedo };
    TLogItem(std::string name, std::vector<std::string>& log, TFailIn fail = None)
        : FFail(fail), FName(std::move(name)), FLog(log)
    {
    }
    void Do() override { Run("do", InDo); }
    void Undo() override { Run("undo", InUndo); }
    void Redo() override { Run("redo", InRedo); }
    QString UndoHint() const override
    {
        return "Undo typing \"" + ShortenQuote(QString::fromStdString(FName)) + "\"";
    }
    QString UndoCaption() const override { return "&Undo " + QString::fromStdString(FName); }
    QString RedoCaption() const override { return "&Redo " + QString::fromStdString(FName); }
    TFailIn FFail;

private:
    // Throws before logging, so a failing operation leaves no log entry;
    // FailingUndoKeepsIndexAndCounter relies on this to see only the two do entries.
    void Run(const char* what, TFailIn failPoint)
    {
        if (FFail == failPoint)
            throw std::runtime_error(std::string(what) + " failed");
        FLog.push_back(std::string(what) + " " + FName);
    }
    std::string FName;
    // Refers to the test's vector, which must outlive the item.
    std::vector<std::string>& FLog;
};

struct TScriptCase {
    const char* name;
    int capacity;
    const char* script;  // P = push, U = undo(1), R = redo(1), S = save, u/r = undo(3)/redo(3)
    // Current is the index of the last done item, or -1 when none is done; ModifiedCount is the
    // signed number of steps from the save point, and it goes negative when undoing past it, as in
    // UndoPastSavePointIsModified (PPSU gives -1).
    int count, current, modifiedCount;
    // lastPushKept is what the final Push returned; scripts without a push expect true, because
    // kept starts true.
    bool canUndo, canRedo, lastPushKept;
};

class UndoStackScript : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(UndoStackScript, EndsInExpectedState)
{
    const TScriptCase& c = GetParam();
    std::vector<std::string> log;
    TUndoStack stack(c.capacity);
    bool kept = true;
    int pushed = 0;
    // Letters not listed in the switch fall through it and are ignored.
    for (const char* op = c.script; *op; ++op) {
        switch (*op) {
            case 'P':
                // Names run i1, i2, ... in push order; false pushes the item unfrozen, so no
                // repaint suspension is involved.
                kept = stack.Push(new TLogItem("i" + std::to_string(++pushed), log), false);
                break;
            case 'U':
                stack.Undo(1);
                break;
            case 'R':
                stack.Redo(1);
                break;
            case 'u':
                stack.Undo(3);
                break;
            case 'r':
                stack.Redo(3);
                break;
            case 'S':
                stack.SetModified(false);
                break;
        }
    }
    EXPECT_EQ(stack.Count(), c.count);
    EXPECT_EQ(stack.Current(), c.current);
    EXPECT_EQ(stack.ModifiedCount(), c.modifiedCount);
    EXPECT_EQ(stack.IsModified(), c.modifiedCount != 0);
    EXPECT_EQ(stack.CanUndo(), c.canUndo);
    EXPECT_EQ(stack.CanRedo(), c.canRedo);
    EXPECT_EQ(kept, c.lastPushKept);
}

// Trace of PushAfterUndoEndsRedoHistory: PPP gives count 3, current 2 and counter 3; UU brings
// current and counter to 1... and the last P discards the two undone items and adds one, giving
// count 2, current 1 and counter 2. In SavedThenUndoneAllThenPush the save sets the counter to 0
// and two undos bring it to -2, so the push ends at -1, not 1. In CapacityTwoDropsOldest the third
// push drops i1 and returns false.
const TScriptCase kScripts[] = {
    {"Empty", TUndoStack::MaxCapacity, "", 0, -1, 0, false, false, true},
    {"ThreePushes", TUndoStack::MaxCapacity, "PPP", 3, 2, 3, true, false, true},
    {"PushAfterUndoEndsRedoHistory", TUndoStack::MaxCapacity, "PPPUUP", 2, 1, 2, true, false, true},
    {"CapacityTwoDropsOldest", 2, "PPP", 2, 1, 3, true, false, false},
    {"CapacityOneUndoneItemMakesRoom", 1, "PPUP", 1, 0, 2, true, false, true},
    {"UndoPastSavePointIsModified", TUndoStack::MaxCapacity, "PPSU", 2, 0, -1, true, true, true},
    {"RedoBackToSavePointIsClean", TUndoStack::MaxCapacity, "PPSUR", 2, 1, 0, true, false, true},
    {"UndoThreeWithOneItemStops", TUndoStack::MaxCapacity, "Pu", 1, -1, 0, false, true, true},
    {"RedoThreeWithTwoUndone", TUndoStack::MaxCapacity, "PPPUUr", 3, 2, 3, true, false, true},
    {"UndoOnEmptyDoesNothing", TUndoStack::MaxCapacity, "UR", 0, -1, 0, false, false, true},
    {"SavedThenUndoneAllThenPush", TUndoStack::MaxCapacity, "PPSUUP", 1, 0, -1, true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Scripts, UndoStackScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Push runs Do at once; Undo(2) undoes b and then a, and Redo(1) redoes only a, the next item
// after the current one.
TEST(UndoStack, RunsItemsInStackOrder)
{
    std::vector<std::string> log;
    TUndoStack stack;
    stack.Push(new TLogItem("a", log), false);
    stack.Push(new TLogItem("b", log), false);
    stack.Undo(2);
    stack.Redo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"do a", "do b", "undo b", "undo a", "redo a"}));
}

TEST(UndoStack, CapacityIsCutToMaximum)
{
    // Both a larger request and the default constructor give 134217727, while a smaller request is
    // kept as given.
    EXPECT_EQ(TUndoStack(0x7FFFFFFF).Capacity(), 134217727);
    EXPECT_EQ(TUndoStack().Capacity(), 134217727);
    EXPECT_EQ(TUndoStack(5).Capacity(), 5);
}

// Only SetModified(false) moves the save point; after a push and an undo the counter is already 0,
// and SetModified(true) leaves it there.
TEST(UndoStack, SetModifiedTrueChangesNothing)
{
    std::vector<std::string> log;
    TUndoStack stack;
    stack.SetModified(true);
    EXPECT_FALSE(stack.IsModified());
    stack.Push(new TLogItem("a", log), false);
    stack.Undo();
    stack.SetModified(true);
    EXPECT_EQ(stack.ModifiedCount(), 0);
}

TEST(UndoStack, StatesOfEmptyStack)
{
    TUndoStack stack;
    // Both states are filled with non-default values first, so the test sees that the getters
    // overwrite every field.
    TUndoActionState undo{"x", "x", true}, redo{"x", "x", true};
    stack.GetUndoState(undo);
    stack.GetRedoState(redo);
    EXPECT_EQ(undo.Caption, "&Undo");
    EXPECT_EQ(undo.Hint, "Command not available; nothing to undo.");
    EXPECT_FALSE(undo.Enabled);
    EXPECT_EQ(redo.Caption, "&Redo");
    EXPECT_EQ(redo.Hint, "Command not available; nothing to redo.");
    EXPECT_FALSE(redo.Enabled);
}

// Undo names the current item a and redo names the next item b; TLogItem overrides UndoHint but
// not RedoHint, so the redo hint keeps the base text.
TEST(UndoStack, StatesNameCurrentAndNextItem)
{
    std::vector<std::string> log;
    TUndoStack stack;
    stack.Push(new TLogItem("a", log), false);
    stack.Push(new TLogItem("b", log), false);
    stack.Undo();
    TUndoActionState undo, redo;
    stack.GetUndoState(undo);
    stack.GetRedoState(redo);
    EXPECT_EQ(undo.Caption, "&Undo a");
    EXPECT_TRUE(undo.Enabled);
    EXPECT_EQ(redo.Caption, "&Redo b");
    EXPECT_EQ(redo.Hint, "Redo last action");  // base text, not overridden by the item
    EXPECT_TRUE(redo.Enabled);
}

TEST(UndoItem, BaseTexts)
{
    std::vector<std::string> log;
    struct TPlain : TUndoItem {
        void Do() override {}
        void Undo() override {}
    } plain;
    EXPECT_EQ(plain.UndoHint(), "Undo last action");
    EXPECT_EQ(plain.RedoHint(), "Redo last action");
    EXPECT_EQ(plain.UndoCaption(), "&Undo");
    EXPECT_EQ(plain.RedoCaption(), "&Redo");
}

// Texts of up to 25 characters are kept as they are, and longer ones are cut to their first 25
// plus "..."; the 26-character row is the boundary.
TEST(UndoItem, QuotedHintKeepsFirst25Characters)
{
    struct TCase {
        QString text, expected;
    } cases[] = {
        {"", ""},
        {"exactly twenty-five chars", "exactly twenty-five chars"},
        {"exactly twenty-five chars!", "exactly twenty-five chars..."},
        {"The quick brown fox jumps over the lazy dog", "The quick brown fox jumps..."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TUndoItem::ShortenQuote(c.text), c.expected) << c.text.toStdString();
}

// Failures: the exception reaches the caller, the wait cursor and repainting
// are restored, and the index and counter follow the rules for each operation.
class UndoStackFailure : public ::testing::Test {
protected:
    // The suspender is a static hook. Each call adds 1 for suspend and -1 for resume, so suspended
    // is back at 0 only when every suspend was resumed, while calls counts both. TearDown removes
    // the hook so that other tests run without it.
    void SetUp() override
    {
        TUndoStack::SetRepaintSuspender([this](bool suspend) {
            suspended += suspend ? 1 : -1;
            ++calls;
        });
    }
    void TearDown() override { TUndoStack::SetRepaintSuspender({}); }
    std::vector<std::string> log;
    int suspended = 0;
    int calls = 0;
};

// Do threw, yet the item stays pushed with count 1, current 0 and counter 1; calls is 2 because
// the frozen push suspended and resumed repainting around Do.
TEST_F(UndoStackFailure, FailingDoLeavesItemPushedAndCounted)
{
    TUndoStack stack;
    EXPECT_THROW(stack.Push(new TLogItem("a", log, TLogItem::InDo), true), std::runtime_error);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Current(), 0);
    EXPECT_EQ(stack.ModifiedCount(), 1);
    EXPECT_EQ(WaitNesting(), 0);
    EXPECT_EQ(suspended, 0);
    EXPECT_EQ(calls, 2);
}

// Undo(2) fails on b, the first item it undoes, so nothing moves: current stays 1, the counter
// stays 2, and no undo entry is logged.
TEST_F(UndoStackFailure, FailingUndoKeepsIndexAndCounter)
{
    TUndoStack stack;
    stack.Push(new TLogItem("a", log), true);
    stack.Push(new TLogItem("b", log, TLogItem::InUndo), true);
    EXPECT_THROW(stack.Undo(2), std::runtime_error);
    EXPECT_EQ(stack.Current(), 1);
    EXPECT_EQ(stack.ModifiedCount(), 2);
    EXPECT_EQ(WaitNesting(), 0);
    EXPECT_EQ(suspended, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"do a", "do b"}));
}

// Redo(2) works one step at a time: redoing a moves current from -1 to 0 and the counter to 1
// before b throws.
TEST_F(UndoStackFailure, FailingSecondRedoKeepsFirstStep)
{
    TUndoStack stack;
    stack.Push(new TLogItem("a", log), false);
    stack.Push(new TLogItem("b", log, TLogItem::InRedo), false);
    stack.Undo(2);
    EXPECT_THROW(stack.Redo(2), std::runtime_error);
    EXPECT_EQ(stack.Current(), 0);  // a was redone, b failed
    EXPECT_EQ(stack.ModifiedCount(), 1);
    EXPECT_EQ(WaitNesting(), 0);
}

// Only items pushed with freeze true suspend repainting, and each such operation adds two calls.
// Undo looks at the current item and Redo at the next item, so the second Undo (a) and the first
// Redo (a) add nothing.
TEST_F(UndoStackFailure, FreezeFlagDecidesRepaintSuspension)
{
    TUndoStack stack;
    stack.Push(new TLogItem("a", log), false);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(stack.Item(0)->Freeze());
    stack.Push(new TLogItem("b", log), true);
    EXPECT_TRUE(stack.Item(1)->Freeze());
    EXPECT_EQ(calls, 2);
    stack.Undo();  // b is frozen
    EXPECT_EQ(calls, 4);
    stack.Undo();  // a is not
    EXPECT_EQ(calls, 4);
    stack.Redo();  // next item a is not frozen
    EXPECT_EQ(calls, 4);
    stack.Redo();  // next item b is frozen
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(suspended, 0);
}

}  // namespace
