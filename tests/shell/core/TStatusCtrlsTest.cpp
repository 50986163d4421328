#include "shell/core/TStatusCtrls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "shell/core/MessageServices.h"
#include "shell/core/ShellFakes.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/WaitCursor.h"

using ::testing::ElementsAre;

namespace {

// A controller on a fake view, scripted answers and a recording wait hook.
class StatusCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForceEndWait();
        SetMessageServices(&messages);
        SetWaitCursorHook(&hook);
        ctrls.SetView(&view);
        ctrls.OnBusyChange = [this](bool b) { busyChanges.push_back(b); };
    }
    void TearDown() override
    {
        SetWaitCursorHook(nullptr);
        SetMessageServices(nullptr);
        ForceEndWait();
    }

    // The user presses Abort while queued events run inside the controller.
    void abortFromEventLoop(bool confirm)
    {
        messages.Answer(confirm ? mrYes : mrNo);
        QTimer::singleShot(0, [this] { ctrls.RequestAbort(); });
    }

    TScriptedMessages messages;
    FakeWaitHook hook;
    FakeStatusView view;
    TStatusCtrls ctrls;
    std::vector<bool> busyChanges;
};

}  // namespace

// The gauge shows the integer part of position / maximum x 100, at most 100;
// expected values worked out by hand from that rule.
struct ProgressCase {
    qint64 max;
    qint64 pos;
    int gauge;
};

class ProgressGauge : public StatusCtrlsTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressGauge, ShowsPercent)
{
    const ProgressCase c = GetParam();
    ctrls.SetProgressMax(c.max);
    ctrls.SetProgress(c.pos);
    EXPECT_EQ(view.gauge, c.gauge);
    EXPECT_EQ(ctrls.ProgressPosition(), c.pos);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProgressGauge,
    ::testing::Values(ProgressCase{100, 29, 29},  // 29/100*100 is 28.99... in doubles
                      ProgressCase{3, 1, 33}, ProgressCase{3, 2, 66}, ProgressCase{4, 4, 100},
                      ProgressCase{10, 15, 100},  // above the maximum
                      ProgressCase{4'000'000'000'000LL, 3'000'000'000'000LL, 75},
                      ProgressCase{1, 0, 0}));

TEST_F(StatusCtrlsTest, ProgressWithMaximumZeroKeepsTheGaugeButHonoursAnAbort)
{
    ctrls.SetBusy(true);
    ctrls.SetProgressMax(100);
    ctrls.SetProgress(40);
    ctrls.SetProgressMax(0);
    ctrls.SetProgress(90);
    EXPECT_EQ(view.gauge, 40);
    EXPECT_EQ(ctrls.ProgressPosition(), 40);

    abortFromEventLoop(true);
    EXPECT_THROW(ctrls.SetProgress(95), SilentAbort);
    EXPECT_FALSE(ctrls.AbortRequested());
}

TEST_F(StatusCtrlsTest, NewMaximumRedrawsACurrentPosition)
{
    ctrls.SetProgressMax(100);
    ctrls.SetProgress(50);
    ctrls.SetProgressMax(200);
    EXPECT_EQ(view.gauge, 25);
    ctrls.ResetProgress();
    EXPECT_EQ(view.gauge, 0);
    EXPECT_EQ(ctrls.ProgressPosition(), 0);
    ctrls.SetProgressMax(400);  // position 0: nothing to redraw
    EXPECT_EQ(view.gauge, 0);
}

TEST_F(StatusCtrlsTest, StepProgressAdvancesFromThePosition)
{
    ctrls.SetProgressMax(4);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        ctrls.StepProgress();
        shown.push_back(view.gauge);
    }
    EXPECT_THAT(shown, ElementsAre(25, 50, 75, 100));
}

TEST_F(StatusCtrlsTest, NestedBusyEndsWithTheOutermostLevel)
{
    ctrls.SetBusy(true);
    ctrls.SetBusy(true);
    ctrls.SetBusy(false);
    EXPECT_TRUE(ctrls.IsBusy());
    EXPECT_TRUE(view.abortEnabled);
    EXPECT_FALSE(view.hintsEnabled);
    EXPECT_EQ(WaitNesting(), 1);

    ctrls.SetBusy(false);
    EXPECT_FALSE(ctrls.IsBusy());
    EXPECT_FALSE(view.abortEnabled);
    EXPECT_TRUE(view.hintsEnabled);
    EXPECT_EQ(WaitNesting(), 0);
    EXPECT_THAT(busyChanges, ElementsAre(true, false));
    EXPECT_EQ(hook.calls.count("wait"), 1);
    EXPECT_EQ(hook.calls.count("restore"), 1);

    ctrls.SetBusy(false);  // idle: nothing happens
    EXPECT_EQ(ctrls.BusyCount(), 0);
    EXPECT_THAT(busyChanges, ElementsAre(true, false));
    EXPECT_EQ(hook.calls.count("restore"), 1);
}

TEST_F(StatusCtrlsTest, ConfirmedAbortDuringNestedBusyEndsBusyAtOnce)
{
    ctrls.PushStatus("Reading");
    ctrls.SetProgressMax(10);
    ctrls.SetProgress(5);
    ctrls.SetBusy(true);
    ctrls.SetBusy(true);
    messages.Answer(mrYes);
    EXPECT_TRUE(ctrls.RequestAbort());

    ASSERT_EQ(messages.Records().size(), 1u);
    const auto& asked = messages.Records()[0];
    EXPECT_EQ(asked.text, QStringLiteral("Cancel current operation?"));
    EXPECT_EQ(asked.type, mtConfirmation);
    EXPECT_EQ(asked.buttons, mbYes | mbNo);

    EXPECT_FALSE(ctrls.IsBusy());
    EXPECT_EQ(ctrls.BusyCount(), 0);
    EXPECT_FALSE(view.abortEnabled);
    EXPECT_EQ(WaitNesting(), 0);
    EXPECT_EQ(view.text, QStringLiteral("Aborting..."));
    EXPECT_EQ(view.gauge, 0);
    EXPECT_TRUE(ctrls.AbortRequested());

    EXPECT_THROW(ctrls.CheckAbort(), SilentAbort);
    EXPECT_NO_THROW(ctrls.CheckAbort());  // the flag was cleared
    // The operations' own clean-up then finds the shell idle.
    ctrls.SetBusy(false);
    ctrls.SetBusy(false);
    EXPECT_THAT(busyChanges, ElementsAre(true, false));
}

TEST_F(StatusCtrlsTest, AbortAnsweredNoLeavesTheOperationRunning)
{
    ctrls.SetBusy(true);
    ctrls.PushStatus("Sorting");
    ctrls.SetProgressMax(10);
    ctrls.SetProgress(3);
    abortFromEventLoop(false);
    EXPECT_NO_THROW(ctrls.StepProgress());
    EXPECT_EQ(messages.Records().size(), 1u);
    EXPECT_TRUE(ctrls.IsBusy());
    EXPECT_FALSE(ctrls.AbortRequested());
    EXPECT_EQ(view.text, QStringLiteral("Sorting"));
    EXPECT_EQ(view.gauge, 40);
}

TEST_F(StatusCtrlsTest, StartingABusyPeriodDropsAStaleAbort)
{
    ctrls.SetBusy(true);
    messages.Answer(mrYes);
    ctrls.RequestAbort();
    ctrls.SetBusy(true);
    EXPECT_FALSE(ctrls.AbortRequested());
    EXPECT_NO_THROW(ctrls.ProcessPending());
}

TEST_F(StatusCtrlsTest, StatusTextStack)
{
    // An empty line is not kept.
    ctrls.PushStatus("Reading");
    EXPECT_EQ(ctrls.StatusStackDepth(), 0);
    EXPECT_EQ(view.text, QStringLiteral("Reading"));
    // A shown text is kept and comes back.
    ctrls.PushStatus("Converting");
    EXPECT_EQ(ctrls.StatusStackDepth(), 1);
    ctrls.PopStatus();
    EXPECT_EQ(view.text, QStringLiteral("Reading"));
    // With nothing kept, PopStatus clears the line.
    ctrls.PopStatus();
    EXPECT_EQ(view.text, QString());
    ctrls.PopStatus();
    EXPECT_EQ(view.text, QString());
    EXPECT_EQ(ctrls.StatusStackDepth(), 0);
}

TEST_F(StatusCtrlsTest, PushStatusKeepsTextSetByOthers)
{
    view.text = "Ready";  // e.g. a hint shown in the line
    ctrls.PushStatus("Saving");
    ctrls.PopStatus();
    EXPECT_EQ(view.text, QStringLiteral("Ready"));
}

TEST_F(StatusCtrlsTest, CursorWhileBusyFollowsTheAbortButton)
{
    ctrls.ProcessPending();  // idle: the cursor is left alone
    EXPECT_FALSE(hook.calls.contains("hourglass") || hook.calls.contains("normal"));
    ctrls.SetBusy(true);
    hook.calls.clear();
    ctrls.ProcessPending();
    view.cursorOverAbort = true;
    ctrls.ProcessPending();
    EXPECT_THAT(hook.calls, ElementsAre("hourglass", "normal"));
}

TEST_F(StatusCtrlsTest, ViewTakesTheStateWhenAttached)
{
    TStatusCtrls other;
    other.SetBusy(true);
    other.SetModifiedText("Modified");
    other.PushStatus("Reading");
    FakeStatusView late;
    other.SetView(&late);
    EXPECT_EQ(late.text, QStringLiteral("Reading"));
    EXPECT_EQ(late.modified, QStringLiteral("Modified"));
    EXPECT_TRUE(late.abortEnabled);
    EXPECT_FALSE(late.hintsEnabled);
    other.FinishBusy();
}

// The bracket of a long operation leaves the shell idle on every way out.
TEST_F(StatusCtrlsTest, BracketRestoresTheShellAfterAnError)
{
    view.text = "Ready";
    EXPECT_THROW(
        {
            TBusyBracket outer("Importing", 10, ctrls);
            ctrls.StepProgress(4);
            TBusyBracket inner("Reading sheet", 0, ctrls);
            EXPECT_EQ(ctrls.BusyCount(), 2);
            throw std::runtime_error("disk full");
        },
        std::runtime_error);
    EXPECT_FALSE(ctrls.IsBusy());
    EXPECT_EQ(view.text, QStringLiteral("Ready"));
    EXPECT_EQ(view.gauge, 0);
    EXPECT_EQ(ctrls.StatusStackDepth(), 0);
    EXPECT_EQ(WaitNesting(), 0);
}

TEST_F(StatusCtrlsTest, AbortFromTheEventLoopUnwindsABracketedLoop)
{
    view.text = "Ready";
    int steps = 0;
    EXPECT_THROW(
        {
            TBusyBracket bracket("Data.InsertRows", 100, ctrls);
            for (int i = 0; i < 100; ++i) {
                if (i == 10)
                    abortFromEventLoop(true);
                ctrls.StepProgress();
                ++steps;
            }
        },
        SilentAbort);
    EXPECT_EQ(steps, 10);
    EXPECT_FALSE(ctrls.IsBusy());
    EXPECT_FALSE(ctrls.AbortRequested());
    EXPECT_EQ(view.text, QStringLiteral("Ready"));
    EXPECT_EQ(view.gauge, 0);
    EXPECT_EQ(WaitNesting(), 0);
}

TEST_F(StatusCtrlsTest, AbortWhileTheBracketOpensLeavesNothingBusy)
{
    abortFromEventLoop(true);
    EXPECT_THROW(TBusyBracket("Export", 5, ctrls), SilentAbort);
    EXPECT_FALSE(ctrls.IsBusy());
    EXPECT_EQ(view.text, QString());
    EXPECT_EQ(WaitNesting(), 0);
}

// How often progress steps let queued events run under each event policy: the first step of a
// busy period always does (unless never), later ones only once the interval has passed.
struct EventPolicyCase {
    const char* name;
    TStatusCtrls::TEventPolicy policy;
    std::chrono::milliseconds interval;
    std::chrono::milliseconds pause;  // between two steps
    int visits;                       // of five steps
};

const EventPolicyCase kEventPolicyCases[] = {
    {"every change", TStatusCtrls::TEventPolicy::EveryChange, std::chrono::milliseconds(0),
     std::chrono::milliseconds(0), 5},
    {"throttled, steps within the interval", TStatusCtrls::TEventPolicy::Throttled,
     std::chrono::milliseconds(60000), std::chrono::milliseconds(0), 1},
    {"throttled, steps past the interval", TStatusCtrls::TEventPolicy::Throttled,
     std::chrono::milliseconds(1), std::chrono::milliseconds(3), 5},
    {"never", TStatusCtrls::TEventPolicy::Never, std::chrono::milliseconds(0),
     std::chrono::milliseconds(0), 0},
};

TEST_F(StatusCtrlsTest, ProgressStepsVisitTheEventLoopAsThePolicySays)
{
    for (const EventPolicyCase& c : kEventPolicyCases) {
        TStatusCtrls own;
        own.SetEventPolicy(c.policy, c.interval);
        own.SetBusy(true);
        bool queuedRan = false;
        QTimer::singleShot(0, [&] { queuedRan = true; });
        const qint64 before = own.EventVisits();
        own.SetProgressMax(5);
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(c.pause);
            own.StepProgress();
        }
        EXPECT_EQ(own.EventVisits() - before, c.visits) << c.name;
        EXPECT_EQ(own.GaugePercent(), 100) << c.name;
        EXPECT_EQ(queuedRan, c.visits > 0) << c.name;
        own.SetBusy(false);
        QCoreApplication::processEvents();  // runs the timer of the "never" case
    }
}

TEST_F(StatusCtrlsTest, ThrottledStatusTextsAndANewBusyPeriodVisitAtOnce)
{
    ctrls.SetEventPolicy(TStatusCtrls::TEventPolicy::Throttled, std::chrono::milliseconds(60000));
    ctrls.SetBusy(true);
    ctrls.StepProgress();
    const qint64 afterFirstStep = ctrls.EventVisits();
    ctrls.StepProgress();
    EXPECT_EQ(ctrls.EventVisits(), afterFirstStep);

    // An abort confirmed in the event loop is met at the next status text.
    abortFromEventLoop(true);
    EXPECT_THROW(ctrls.PushStatus("Next step"), SilentAbort);
    EXPECT_EQ(ctrls.EventVisits(), afterFirstStep + 1);
    EXPECT_FALSE(ctrls.IsBusy());

    ctrls.SetBusy(true);
    ctrls.StepProgress();
    EXPECT_EQ(ctrls.EventVisits(), afterFirstStep + 2);
    ctrls.SetBusy(false);
}

TEST_F(StatusCtrlsTest, HeadlessRunsStillMeetAnAbortFlag)
{
    ctrls.SetEventPolicy(TStatusCtrls::TEventPolicy::Never);
    ctrls.SetBusy(true);
    messages.Answer(mrYes);
    ASSERT_TRUE(ctrls.RequestAbort());
    EXPECT_THROW(ctrls.StepProgress(), SilentAbort);
    EXPECT_EQ(ctrls.EventVisits(), 0);
}
