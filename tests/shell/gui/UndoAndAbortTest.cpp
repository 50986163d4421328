#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TBusyBracket.h"
#include "shell/gui/TAziStatusBar.h"
#include "worksheets/TUndoItem.h"

namespace {

// Appends a word to a list; undo removes it.
class AppendItem : public TUndoItem {
public:
    AppendItem(QStringList& list, const QString& word) : list_(list), word_(word) {}
    QString UndoCaption() const override { return QStringLiteral("&Undo typing"); }
    QString RedoCaption() const override { return QStringLiteral("&Redo typing"); }
    QString UndoHint() const override { return QStringLiteral("Undo typing \"") + word_ + '"'; }
    QString RedoHint() const override { return QStringLiteral("Redo typing \"") + word_ + '"'; }
    void Do() override { list_ << word_; }
    void Undo() override { list_.removeLast(); }

private:
    QStringList& list_;
    QString word_;
};

TEST(UndoCommands, CaptionsAndHintsComeFromTheActiveWindowsStack)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 3), true);
    FakeDocWindow* w = f.addWindow(TWindowKind::Notepad);
    QAction* undo = f.frame->Action(QStringLiteral("ActEditUndo"));
    QAction* redo = f.frame->Action(QStringLiteral("ActEditRedo"));

    f.frame->UpdateActions();
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(undo->statusTip(), QStringLiteral("Command not available; nothing to undo."));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->statusTip(), QStringLiteral("Command not available; nothing to redo."));

    QStringList words;
    w->UndoStack().Push(new AppendItem(words, QStringLiteral("north")), false);
    w->UndoStack().Push(new AppendItem(words, QStringLiteral("south")), false);
    f.frame->UpdateActions();
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo typing"));
    EXPECT_EQ(undo->statusTip(), QStringLiteral("Undo typing \"south\""));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    // The command undoes on the active window's stack.
    undo->trigger();
    EXPECT_EQ(words, QStringList{QStringLiteral("north")});
    f.frame->UpdateActions();
    EXPECT_EQ(undo->statusTip(), QStringLiteral("Undo typing \"north\""));
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo typing"));
    EXPECT_EQ(redo->statusTip(), QStringLiteral("Redo typing \"south\""));
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(words.size(), 2);

    // While busy the stack is not consulted.
    StatusCtrls().SetBusy(true);
    f.frame->UpdateActions();
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(undo->statusTip(), QStringLiteral("Command not available; nothing to undo."));
    EXPECT_FALSE(undo->isEnabled());
    StatusCtrls().SetBusy(false);

    // Another active window brings its own (empty) stack.
    f.addWindow(TWindowKind::ResultsWindow);
    f.frame->UpdateActions();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
}

TEST(UndoCommands, ModifiedPanelShowsTheActiveWindowsState)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 3), true);
    FakeDocWindow* w = f.addWindow(TWindowKind::Notepad);
    w->modified = true;
    f.frame->UpdateActions();
    EXPECT_EQ(f.frame->StatusView()->ModifiedLine()->text(), QStringLiteral("Modified"));
    w->modified = false;
    f.frame->UpdateActions();
    EXPECT_EQ(f.frame->StatusView()->ModifiedLine()->text(), QString());
}

// A long operation that steps its progress until it ends or is aborted; the
// abort request arrives as queued input events, as from the user.
struct TAbortCase {
    const char* name;
    bool escape;  // Esc in a document window, else a click on Abort
    QMessageBox::StandardButton answer;
    bool expectAborted;
};

const TAbortCase kAbortCases[] = {
    {"Esc answered Yes", true, QMessageBox::Yes, true},
    {"Esc answered No", true, QMessageBox::No, false},
    {"Abort button answered Yes", false, QMessageBox::Yes, true},
    {"Abort button answered No", false, QMessageBox::No, false},
};

TEST(Abort, EscAndAbortButtonReachTheRunningOperation)
{
    for (const TAbortCase& c : kAbortCases) {
        FrameFixture f;
        f.frame->AttachDataSet(MakeData({vtAngles}, 3), true);
        FakeDocWindow* doc = f.addWindow(TWindowKind::DataEditor);
        QPushButton* abortBtn = f.frame->StatusView()->AbortBtn();
        EXPECT_FALSE(abortBtn->isEnabled()) << c.name;

        BoxAnswerer answerer(c.answer);
        bool aborted = false;
        int steps = 0;
        bool abortEnabledWhileBusy = false;
        QString shownWhileBusy;
        try {
            TBusyBracket bracket(QStringLiteral("Calculating statistics..."), 200);
            abortEnabledWhileBusy = abortBtn->isEnabled();
            shownWhileBusy = f.frame->StatusView()->StatusLine()->text();
            for (int i = 0; i < 200; ++i) {
                if (i == 10) {
                    if (c.escape) {
                        QApplication::postEvent(
                            doc, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                    } else {
                        const QPointF centre = QRectF(abortBtn->rect()).center();
                        QApplication::postEvent(
                            abortBtn, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                      abortBtn->mapToGlobal(centre), Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
                        QApplication::postEvent(
                            abortBtn, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                      abortBtn->mapToGlobal(centre), Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
                    }
                }
                StatusCtrls().StepProgress(1);
                ++steps;
            }
        } catch (const SilentAbort&) {
            aborted = true;
        }
        EXPECT_TRUE(abortEnabledWhileBusy) << c.name;
        EXPECT_EQ(shownWhileBusy, QStringLiteral("Calculating statistics...")) << c.name;
        EXPECT_EQ(answerer.answered, 1) << c.name;
        EXPECT_EQ(answerer.text, QStringLiteral("Cancel current operation?")) << c.name;
        EXPECT_EQ(aborted, c.expectAborted) << c.name;
        if (c.expectAborted) {
            EXPECT_LT(steps, 200) << c.name;
        } else {
            EXPECT_EQ(steps, 200) << c.name;
        }
        // Either way the shell is idle again.
        EXPECT_FALSE(StatusCtrls().IsBusy()) << c.name;
        EXPECT_FALSE(abortBtn->isEnabled()) << c.name;
        EXPECT_EQ(f.frame->StatusView()->ProgBar()->value(), 0) << c.name;
        EXPECT_EQ(WaitNesting(), 0) << c.name;
    }
}

TEST(Abort, EscWhileIdleAsksNothing)
{
    FrameFixture f;
    f.frame->AttachDataSet(MakeData({vtAngles}, 3), true);
    FakeDocWindow* doc = f.addWindow(TWindowKind::DataEditor);
    BoxAnswerer answerer(QMessageBox::Yes);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(doc, &esc);
    QApplication::processEvents();
    EXPECT_EQ(answerer.answered, 0);
}

TEST(Abort, GaugeShowsTheProgress)
{
    FrameFixture f;
    TBusyBracket bracket(QStringLiteral("Working"), 8);
    StatusCtrls().StepProgress(3);
    EXPECT_EQ(f.frame->StatusView()->ProgBar()->value(), 37);  // 3 of 8, integer part
    StatusCtrls().SetProgress(20);
    EXPECT_EQ(f.frame->StatusView()->ProgBar()->value(), 100);
}

}  // namespace
