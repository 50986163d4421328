#include "shell/core/TProcStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "shell/core/TProcScope.h"

TEST(ProcStack, PopReturnsToThePreviousName)
{
    TProcStack s;
    EXPECT_EQ(s.Current(), QString());
    s.Push("Data.ReadAziFile");
    s.Push("Data.InsertRows");
    EXPECT_EQ(s.Current(), QStringLiteral("Data.InsertRows"));
    s.Pop();
    EXPECT_EQ(s.Current(), QStringLiteral("Data.ReadAziFile"));
    s.Pop();
    EXPECT_EQ(s.Current(), QString());
    s.Pop();  // empty stack: the empty name
    EXPECT_EQ(s.Current(), QString());
    s.Push("Export");
    EXPECT_EQ(s.Current(), QStringLiteral("Export"));
}

TEST(ProcStack, ListAccessOtherThanPushAndPopIsRefused)
{
    TProcStack s;
    s.Push("Export");
    const std::pair<const char*, std::function<void()>> misuse[] = {
        {"Add", [&] { s.Add("x"); }},
        {"Insert", [&] { s.Insert(0, "x"); }},
        {"Delete", [&] { s.Delete(0); }},
        {"Clear", [&] { s.Clear(); }},
        {"Strings", [&] { (void)s.Strings(0); }},
        {"Count", [&] { (void)s.Count(); }},
    };
    for (const auto& [name, op] : misuse) {
        try {
            op();
            ADD_FAILURE() << name << " was allowed";
        } catch (const EHiddenProc& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Error - use only push & pop to access stack"))
                << name;
        }
        EXPECT_EQ(s.Current(), QStringLiteral("Export")) << name;
    }
}

TEST(ProcStack, ScopePopsOnEveryWayOut)
{
    ProcStack().Push("PrintBasicStats");
    try {
        TProcScope scope("Import.FillGridXLS");
        EXPECT_EQ(ProcStack().Current(), QStringLiteral("Import.FillGridXLS"));
        throw std::runtime_error("bad cell");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ProcStack().Current(), QStringLiteral("PrintBasicStats"));
    ProcStack().Pop();
}
