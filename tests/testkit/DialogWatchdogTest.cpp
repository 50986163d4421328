/*
 * Checks that the installed dialog watchdog fails a test whose modal dialog nobody answers, and
 * closes that dialog long before the test would hang. It also checks that the watchdog leaves
 * answered dialogs alone, and that it describes a dialog as its quoted title followed by its text.
 * Each test lowers the shared limit through a scoped guard.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "common/DialogWatchdog.h"

namespace {

// A dialog that nothing answers, as a test with a missing scripted answer would open.
void OpenUnansweredMessageBox()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Unexpected question"),
                    QStringLiteral("Save changes to Bearings.azi?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.exec();
}

// Sets the shared watchdog limit for one test and puts back the previous value when destroyed, so
// later tests keep their limit even when an assertion returns early.
struct LimitGuard {
    int saved;
    explicit LimitGuard(int ms) : saved(DialogWatchdog::Instance()->LimitMs())
    {
        DialogWatchdog::Instance()->SetLimitMs(ms);
    }
    ~LimitGuard() { DialogWatchdog::Instance()->SetLimitMs(saved); }
};

}  // namespace

TEST(DialogWatchdogTest, UnansweredMessageBoxFailsTheTestWithinSecondsAndCloses)
{
    ASSERT_NE(DialogWatchdog::Instance(), nullptr) << "the GUI test main installs the watchdog";
    LimitGuard limit(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_NONFATAL_FAILURE(OpenUnansweredMessageBox(),
                            "\"Unexpected question\": Save changes to Bearings.azi?");
    // 3000 ms leaves ten times the 300 ms limit for the failure report and the close.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(DialogWatchdogTest, AnsweredDialogPassesUntouched)
{
    LimitGuard limit(300);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Go on?"),
                    QMessageBox::Yes | QMessageBox::No);
    QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Yes); });
    EXPECT_EQ(box.exec(), QMessageBox::Yes);
}

TEST(DialogWatchdogTest, DescribesPlainDialogsByTheirLabels)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Fill"));
    auto* label = new QLabel(QStringLiteral("Start value:"), &dialog);
    Q_UNUSED(label);
    EXPECT_EQ(DialogWatchdog::Describe(&dialog).toStdString(), "\"Fill\": Start value:");
}
