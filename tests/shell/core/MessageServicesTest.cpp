#include "shell/core/MessageServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"

using ::testing::HasSubstr;

struct DefaultCase {
    int buttons;
    int result;
};

class DefaultButton : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultButton, IsTheFirstOfYesOkNoCancel)
{
    EXPECT_EQ(DefaultButtonResult(GetParam().buttons), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DefaultButton,
    ::testing::Values(DefaultCase{mbYes | mbNo, mrYes}, DefaultCase{mbYes | mbNo | mbCancel, mrYes},
                      DefaultCase{mbOK | mbCancel, mrOK}, DefaultCase{mbOK, mrOK},
                      DefaultCase{mbNo | mbCancel, mrNo}, DefaultCase{mbCancel, mrCancel}));

namespace {

// Scripted answers and a private settings file for the "Dialogs" section.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TPylIniFile::SetStorePath(dir_.filePath("store.ini"));
        SetMessageServices(&messages);
    }
    void TearDown() override
    {
        SetMessageServices(nullptr);
        TPylIniFile::SetStorePath(QString());
    }
    QTemporaryDir dir_;
    TScriptedMessages messages;
};

}  // namespace

TEST_F(MessagesTest, ScriptedAnswersComeFirstThenDefaults)
{
    messages.Answer(mrNo);
    messages.Answer(mrCancel);
    EXPECT_EQ(ShowMessageDlg("Save changes?", mtConfirmation, mbYes | mbNo | mbCancel), mrNo);
    EXPECT_EQ(ShowMessageDlg("Save changes?", mtConfirmation, mbYes | mbNo | mbCancel), mrCancel);
    EXPECT_EQ(ShowMessageDlg("Save changes?", mtConfirmation, mbYes | mbNo | mbCancel, 7), mrYes);
    ShowInfo("Done.");
    EXPECT_EQ(messages.PendingAnswers(), 0);
    ASSERT_EQ(messages.Records().size(), 4u);
    EXPECT_EQ(messages.Records()[2].helpContext, 7);
    const auto& info = messages.Records()[3];
    EXPECT_EQ(info.text, QStringLiteral("Done."));
    EXPECT_EQ(info.type, mtInformation);
    EXPECT_EQ(info.buttons, int(mbOK));
    EXPECT_EQ(info.result, mrOK);
}

// The "Dialogs" setting decides whether the question shows; a ticked
// "Don't show this again" box switches it off.
struct DontShowCase {
    std::optional<bool> stored;  // nullopt: never written
    int answer;
    bool tick;
    int result;
    bool shown;
    std::optional<bool> after;  // the setting afterwards (nullopt: still absent)
};

class AskWithDontShowTest : public MessagesTest,
                            public ::testing::WithParamInterface<DontShowCase> {};

TEST_P(AskWithDontShowTest, FollowsTheDialogsSetting)
{
    const DontShowCase c = GetParam();
    if (c.stored)
        IniFile().WriteBool("Dialogs", "TypeConvMissing", *c.stored);
    messages.Answer(c.answer, c.tick);
    const int result = AskWithDontShow("Some values became missing.", "TypeConvMissing", mtWarning,
                                       mbOK | mbCancel);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(messages.Records().size(), c.shown ? 1u : 0u);
    if (c.shown) {
        EXPECT_EQ(messages.Records()[0].kind, TScriptedMessages::kDontShowBox);
        EXPECT_EQ(messages.Records()[0].ident, QStringLiteral("TypeConvMissing"));
        EXPECT_EQ(messages.Records()[0].type, mtWarning);
    }
    EXPECT_EQ(IniFile().ValueExists("Dialogs", "TypeConvMissing"), c.after.has_value());
    if (c.after) {
        EXPECT_EQ(IniFile().ReadBool("Dialogs", "TypeConvMissing", !*c.after), *c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AskWithDontShowTest,
    ::testing::Values(DontShowCase{std::nullopt, mrOK, false, mrOK, true, std::nullopt},
                      DontShowCase{std::nullopt, mrCancel, true, mrCancel, true, false},
                      DontShowCase{true, mrOK, true, mrOK, true, false},
                      DontShowCase{true, mrCancel, false, mrCancel, true, true},
                      DontShowCase{false, mrOK, false, mrNoneShown, false, false}));

TEST_F(MessagesTest, SwitchedOffQuestionLeavesTheScriptedAnswerQueued)
{
    IniFile().WriteBool("Dialogs", "MaxPreview", false);
    messages.Answer(mrCancel);
    EXPECT_EQ(AskWithDontShow("Only a subset...", "MaxPreview", mtInformation, mbOK), -1);
    EXPECT_EQ(messages.PendingAnswers(), 1);
}

TEST_F(MessagesTest, EchoWritesQuestionAndAnswerToStderr)
{
    messages.SetEcho(true);
    messages.Answer(mrNo);
    ::testing::internal::CaptureStderr();
    ShowMessageDlg("Cancel current operation?", mtConfirmation, mbYes | mbNo);
    AskWithDontShow("Desktop not saved.", "DesktopNotSaved", mtWarning, mbOK);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("[Confirmation] Cancel current operation? (Yes/No) -> No"));
    EXPECT_THAT(err, HasSubstr("[Warning] Desktop not saved. (OK) -> OK"));
}

// CenterOnMainForm on a 1920x1080 screen unless stated; expected corners
// worked out by hand from: main centre minus half the form, then kept on the
// screen.
struct CenterCase {
    const char* name;
    QRect main;
    QSize form;
    QRect screen;
    QPoint expected;
};

class CenterOnMainFormTest : public ::testing::TestWithParam<CenterCase> {};

TEST_P(CenterOnMainFormTest, PlacesTheForm)
{
    const CenterCase c = GetParam();
    EXPECT_EQ(CenterOnMainForm(c.main, c.form, c.screen), c.expected) << c.name;
}

const QRect screen1080(0, 0, 1920, 1080);

INSTANTIATE_TEST_SUITE_P(
    Geometry, CenterOnMainFormTest,
    ::testing::Values(
        // 100 + 800/2 - 200/2 = 400; 100 + 600/2 - 100/2 = 350
        CenterCase{"centred", QRect(100, 100, 800, 600), QSize(200, 100), screen1080,
                   QPoint(400, 350)},
        // odd sizes: 0 + 801/2 - 201/2 = 400 - 100 = 300 (integer halves)
        CenterCase{"odd", QRect(0, 0, 801, 601), QSize(201, 101), screen1080, QPoint(300, 250)},
        // -500 + 200 - 100 = -400 -> 0; -300 + 150 - 50 = -200 -> 0
        CenterCase{"left/top edge", QRect(-500, -300, 400, 300), QSize(200, 100), screen1080,
                   QPoint(0, 0)},
        // 1700 + 200 - 150 = 1750 -> 1920 - 300 = 1620; 900 + 150 - 100 = 950 -> 1080 - 200
        CenterCase{"right/bottom edge", QRect(1700, 900, 400, 300), QSize(300, 200), screen1080,
                   QPoint(1620, 880)},
        // no main window: (1920 - 200) / 2, (1080 - 100) / 2
        CenterCase{"no main window", QRect(), QSize(200, 100), screen1080, QPoint(860, 490)},
        // a form larger than the screen keeps its corner on the screen
        CenterCase{"oversized", QRect(0, 0, 1920, 1080), QSize(2000, 1200), screen1080,
                   QPoint(0, 0)},
        // a second screen to the right: 2020 + 300 - 100 = 2220; 100 + 200 - 50 = 250
        CenterCase{"second screen", QRect(2020, 100, 600, 400), QSize(200, 100),
                   QRect(1920, 0, 1280, 1024), QPoint(2220, 250)},
        // main window on the first screen, form kept on the second's left edge
        CenterCase{"clamped to screen origin", QRect(1500, 100, 400, 400), QSize(300, 100),
                   QRect(1920, 0, 1280, 1024), QPoint(1920, 250)}));
