#include "shell/core/WaitCursor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/core/MessageServices.h"
#include "shell/core/ShellFakes.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TScriptedMessages.h"

using ::testing::ElementsAre;

namespace {

class WaitCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForceEndWait();
        SetWaitCursorHook(&hook);
        SetMessageServices(&messages);
    }
    void TearDown() override
    {
        ForceEndWait();
        SetWaitCursorHook(nullptr);
        SetMessageServices(nullptr);
    }
    FakeWaitHook hook;
    TScriptedMessages messages;
};

}  // namespace

TEST_F(WaitCursorTest, OnlyTheOutermostLevelTouchesTheCursor)
{
    BeginWait();
    BeginWait();
    EndWait();
    EXPECT_EQ(WaitNesting(), 1);
    EXPECT_THAT(hook.calls, ElementsAre("wait", "close-off", "events"));
    EndWait();
    EXPECT_EQ(WaitNesting(), 0);
    EXPECT_THAT(hook.calls,
                ElementsAre("wait", "close-off", "events", "restore", "close-on", "events"));
}

TEST_F(WaitCursorTest, ForceEndWaitEndsEveryLevel)
{
    for (int i = 0; i < 3; ++i)
        BeginWait();
    ForceEndWait();
    EXPECT_EQ(WaitNesting(), 0);
    EXPECT_EQ(hook.calls.count("wait"), 1);
    EXPECT_EQ(hook.calls.count("restore"), 1);
}

TEST_F(WaitCursorTest, UnbalancedEndWaitRestoresNothing)
{
    EndWait();
    ForceEndWait();
    EXPECT_EQ(WaitNesting(), 0);
    EXPECT_EQ(hook.calls.count("restore"), 0);
    // Closing stays possible, and a later wait still works.
    EXPECT_TRUE(hook.calls.contains("close-on"));
    BeginWait();
    EXPECT_EQ(WaitNesting(), 1);
    EXPECT_EQ(hook.calls.count("wait"), 1);
}

struct ErrorCase {
    bool abortAfter;
    int waitLevels;
};

class ShowErrorTest : public WaitCursorTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ShowErrorTest, EndsTheWaitShowsTheErrorAndAbortsWhenAsked)
{
    const ErrorCase c = GetParam();
    for (int i = 0; i < c.waitLevels; ++i)
        BeginWait();
    const auto call = [] {
        ShowError("File x.adk is not a valid Azimara desktop file.", 42, GetParam().abortAfter,
                  {"line 1", "line 2"});
    };
    if (c.abortAfter) {
        EXPECT_THROW(call(), SilentAbort);
    } else {
        EXPECT_NO_THROW(call());
    }
    EXPECT_EQ(WaitNesting(), 0);
    ASSERT_EQ(messages.Records().size(), 1u);
    const auto& r = messages.Records()[0];
    EXPECT_EQ(r.kind, TScriptedMessages::kErrorWindow);
    EXPECT_EQ(r.text, QStringLiteral("File x.adk is not a valid Azimara desktop file."));
    EXPECT_EQ(r.helpContext, 42);
    EXPECT_THAT(r.details, ElementsAre("line 1", "line 2"));
    // The cursor was restored before the error showed.
    EXPECT_EQ(hook.calls.count("restore"), c.waitLevels > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowErrorTest,
                         ::testing::Values(ErrorCase{false, 0}, ErrorCase{false, 2},
                                           ErrorCase{true, 1}, ErrorCase{true, 3}));
