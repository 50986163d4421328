/*
 * Exercises the notepad window: undo steps recorded from keys and the clipboard, notes kept by the
 * workspace while the window is closed, font changes, the stream record and desktop round trip,
 * export, printing, and creation through the desktop window class. Most tests use NotepadFixture,
 * which builds a main window on a data set named kDataFile and opens the notepad with the Show
 * Notepad command. The fixture's keys() script drives the text box. The fixture also tears down in
 * a fixed order: busy and wait states end, then the frame is destroyed, and only then are the
 * message services unhooked.
 */
#include <gtest/gtest.h>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QtEndian>

#include "DesktopTestSupport.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/TClearingUndoItem.h"
#include "shell/gui/TNotepad.h"
#include "shell/gui/TNotepadCommands.h"
#include "worksheets/gui/FontStyles.h"

namespace {

// The notepad's title text and its printed header ("Notes for " plus this path) are both built
// from this name.
const QString kDataFile = QStringLiteral("/data/Bearings.azi");

// Types text on a widget key by key, letters beyond ASCII included.
void TypeText(QWidget* widget, const QString& text)
{
    // ASCII goes through keyClicks. Any other character is sent as one key event that carries the
    // character as its text and its upper-case code as the key, e.g. 'ü' is sent as the key of 'Ü'
    // with text "ü".
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// A main window with a data set named kDataFile, the notepad commands and
// the notepad opened by Show Notepad as the active window.
class NotepadFixture {
public:
    NotepadFixture()
    {
        // Settings and shell state are cleared before the frame exists, so the notepad's font and
        // other stored values do not carry over from an earlier test.
        IniFile().Clear();
        ResetShellState();
        frame = std::make_unique<TAziFrame>();
        frame->show();
        SetMessageServices(&messages);
        commands = new TNotepadCommands(*frame);
        auto data = MakeData({vtAngles}, 3);
        data->SetFileName(kDataFile);
        frame->AttachDataSet(std::move(data), true);
        QApplication::processEvents();
        open();
    }
    ~NotepadFixture()
    {
        // Ends any busy or wait state left by a failing test before the window that shows it is
        // destroyed.
        StatusCtrls().FinishBusy();
        ForceEndWait();
        frame.reset();
        SetMessageServices(nullptr);
        QApplication::processEvents();
    }

    // Show Notepad, making the new notepad the active window.
    void open()
    {
        // The same command both opens and closes the notepad; here it is expected to open one and
        // store it in the workspace.
        EXPECT_TRUE(frame->RunCommand(QStringLiteral("ActWinNotepad")));
        pad = qobject_cast<TNotepad*>(frame->Workspace().Notepad.data());
        ASSERT_NE(pad, nullptr);
        // The notepad sits in an MDI subwindow. It is made active so that commands run through the
        // frame, such as ActEditDelete, reach it.
        frame->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pad->parentWidget()));
        QApplication::processEvents();
    }
    // Show Notepad again, which closes it; the window is gone afterwards.
    void close()
    {
        EXPECT_TRUE(frame->RunCommand(QStringLiteral("ActWinNotepad")));
        // Closing defers deletion; flushing the deferred deletes removes the window before the
        // tests check ws().Notepad.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        pad = nullptr;
    }

    QPlainTextEdit* memo() const { return pad->Memo1(); }
    QString text() const { return memo()->toPlainText(); }
    int caret() const { return memo()->textCursor().position(); }
    // The number of undo steps on the notepad's own stack.
    int steps() const { return pad->UndoStack().Count(); }
    // The hint of the step that Undo would take next, e.g. "Undo typing \"x\"".
    QString undoHint() const
    {
        TUndoActionState state;
        pad->UndoStack().GetUndoState(state);
        return state.Hint;
    }
    // Text put in without an undo step, with a selection from anchor to
    // position (a caret when they are equal).
    void setText(const QString& text, int anchor, int position)
    {
        // setPlainText records no undo step, so a case starts with only the steps its keys make.
        memo()->setPlainText(text);
        QTextCursor c = memo()->textCursor();
        // Sets the anchor first, then moves with KeepAnchor; e.g. ("hello world", 11, 5) selects "
        // world" with the caret at 5.
        c.setPosition(anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        memo()->setTextCursor(c);
    }
    // Key presses on the text box: "\b" Backspace, "\r" Return, "\x7f"
    // Delete, "\x01" Right arrow, "\x02" Ctrl+Home; anything else is typed.
    void keys(const QString& script)
    {
        // Control characters map to navigation and editing keys; Tab is clicked as a key rather
        // than typed.
        for (QChar c : script) {
            switch (c.unicode()) {
                case '\b':
                    QTest::keyClick(memo(), Qt::Key_Backspace);
                    break;
                case '\r':
                    QTest::keyClick(memo(), Qt::Key_Return);
                    break;
                case 0x7f:
                    QTest::keyClick(memo(), Qt::Key_Delete);
                    break;
                case 0x01:
                    QTest::keyClick(memo(), Qt::Key_Right);
                    break;
                case 0x02:
                    QTest::keyClick(memo(), Qt::Key_Home, Qt::ControlModifier);
                    break;
                case '\t':
                    QTest::keyClick(memo(), Qt::Key_Tab);
                    break;
                default:
                    TypeText(memo(), QString(c));
            }
        }
    }
    TAziWorkspace& ws() { return frame->Workspace(); }

    TScriptedMessages messages;
    std::unique_ptr<TAziFrame> frame;
    TNotepadCommands* commands = nullptr;
    TNotepad* pad = nullptr;
};

// ---- Recording of the keys ------------------------------------------------------------------

struct TKeyCase {
    const char* name;
    const char* initial;
    // A selection, or a caret when both are equal, e.g. 11, 5 selects " world" backwards.
    int anchor, position;  // the selection (or caret) before the keys
    const char* keys;      // see NotepadFixture::keys
    const char* after;
    // The number of undo steps the keys must leave.
    int steps;
    const char* undoHint;
    // The text after a single Undo, with caretAfterUndo the caret position then.
    const char* afterOneUndo;
    int caretAfterUndo;
};

// In "a delete ends a run of typing", "ab" is one step, Delete removes "y" as a second, and "c"
// starts a third. The result is "abcyz"; one Undo removes "c" and gives "abyz" with the caret at
// 2. In "backspaces past the typed text", the extra Backspaces remove "lo" within the same typing
// step, so its hint lists no text.
const TKeyCase kKeyCases[] = {
    {"typing, arrow, typing", "", 0, 0, "alpha\x01 beta", "alpha beta", 2, "Undo typing \" beta\"",
     "alpha", 5},
    {"backspaces inside one run", "12", 2, 2, "abc\b\b\bx", "12x", 1, "Undo typing \"x\"", "12", 2},
    {"backspaces past the typed text", "hello", 5, 5, "a\b\b\b", "hel", 1, "Undo typing \"\"",
     "hello", 5},
    {"typing over a selection", "hello world", 6, 11, "there", "hello there", 1,
     "Undo typing \"there\"", "hello world", 11},
    {"return inside a run", "", 0, 0, "a\rb", "a\nb", 1, "Undo typing \"a\r\nb\"", "", 0},
    {"backspace over a line break", "ab\ncd", 3, 3, "\bX", "abXcd", 1, "Undo typing \"X\"",
     "ab\ncd", 3},
    {"tab is typed", "", 0, 0, "a\tb", "a\tb", 1, "Undo typing \"a\tb\"", "", 0},
    {"a delete ends a run of typing", "xyz", 0, 0,
     "ab\x7f"
     "c",
     "abcyz", 3, "Undo typing \"c\"", "abyz", 2},
    {"five deletes", "abcdefgh", 1, 1, "\x7f\x7f\x7f\x7f\x7f", "agh", 1, "Undo deleting \"bcdef\"",
     "abcdefgh", 6},
    {"delete of a line break", "ab\ncd", 2, 2, "\x7f", "abcd", 1, "Undo deleting \"\r\n\"",
     "ab\ncd", 3},
    {"backspace on a selection", "hello world", 11, 5, "\b", "hello", 1, "Undo deleting \" world\"",
     "hello world", 11},
    {"delete on a selection", "hello world", 5, 11, "\x7f", "hello", 1, "Undo deleting \" world\"",
     "hello world", 11},
    {"delete at the end deletes nothing", "ab", 2, 2, "\x7f\x7f", "ab", 1, "Undo deleting \"\"",
     "ab", 2},
};

TEST(Notepad, KeysAreRecordedAsUndoSteps)
{
    NotepadFixture f;
    for (const TKeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty stack, an unmodified pad and no open typing or deleting
        // run, so no step carries over from the previous case.
        f.pad->UndoStack().Clear();
        f.pad->SetModified(false);
        f.pad->EndSequences();
        f.setText(QString::fromUtf8(c.initial), c.anchor, c.position);
        f.keys(QString::fromUtf8(c.keys));
        EXPECT_EQ(f.text(), QString::fromUtf8(c.after));
        EXPECT_EQ(f.steps(), c.steps);
        EXPECT_EQ(f.undoHint(), QString::fromUtf8(c.undoHint));
        EXPECT_TRUE(f.pad->GetModified());

        f.pad->Undo();
        EXPECT_EQ(f.text(), QString::fromUtf8(c.afterOneUndo));
        EXPECT_EQ(f.caret(), c.caretAfterUndo);
        // Undoing every step gives the text as it was, redoing every step
        // the text as typed.
        f.pad->UndoStack().Undo(c.steps);
        EXPECT_EQ(f.text(), QString::fromUtf8(c.initial));
        // Back at the start of the stack, the pad counts as unmodified again.
        EXPECT_FALSE(f.pad->GetModified());
        f.pad->UndoStack().Redo(c.steps);
        EXPECT_EQ(f.text(), QString::fromUtf8(c.after));
    }
}

TEST(Notepad, LineBreaksAreKeptAsCarriageReturnLineFeed)
{
    NotepadFixture f;
    f.setText(QStringLiteral("ab\ncd"), 2, 2);
    f.keys(QStringLiteral("\x7f"));
    // The removed break is stored as "\r\n", though the text box itself holds a single "\n".
    auto* item = dynamic_cast<TClearingUndoItem*>(f.pad->UndoStack().Item(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Removed(), QStringLiteral("\r\n"));
    f.pad->Undo();
    // Both characters of the stored break come back as one line break.
    EXPECT_EQ(f.pad->Lines(), QStringList({"ab", "cd"}));
}

TEST(Notepad, MousePressAndCommandsEndSequences)
{
    NotepadFixture f;
    f.keys(QStringLiteral("ab"));
    // A mouse press ends the typing run, so "c" becomes a second step.
    QTest::mouseClick(f.memo()->viewport(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_FALSE(f.pad->TypingSequence());
    f.keys(QStringLiteral("c"));
    EXPECT_EQ(f.steps(), 2);
    EXPECT_EQ(f.text(), QStringLiteral("abc"));

    // The Delete command joins the Delete keys before it in one step.
    f.pad->UndoStack().Clear();
    f.setText(QStringLiteral("abcdefgh"), 1, 1);
    f.keys(QStringLiteral("\x7f\x7f\x7f"));
    // Three Delete keys and two Delete commands remove "bcdef" as one step, the same hint as five
    // Delete keys.
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditDelete")));
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditDelete")));
    EXPECT_EQ(f.text(), QStringLiteral("agh"));
    EXPECT_EQ(f.steps(), 1);
    EXPECT_EQ(f.undoHint(), QStringLiteral("Undo deleting \"bcdef\""));

    // Undo through the main window ends the run: typing afterwards is a
    // new step.
    f.pad->UndoStack().Clear();
    f.setText(QString(), 0, 0);
    f.keys(QStringLiteral("one"));
    // Undoing "one" and then typing "two" discards the redo, so only the new typing step remains.
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditUndo")));
    f.keys(QStringLiteral("two"));
    EXPECT_EQ(f.text(), QStringLiteral("two"));
    EXPECT_EQ(f.undoHint(), QStringLiteral("Undo typing \"two\""));
    EXPECT_FALSE(f.pad->UndoStack().CanRedo());
}

// ---- Clipboard -------------------------------------------------------------------------------

TEST(Notepad, PasteIsOneStepWithAShortenedHint)
{
    NotepadFixture f;
    // The hint keeps the first 25 characters, "0123456789abcdefghijklmno", and adds "...".
    const QString forty = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    ASSERT_EQ(forty.size(), 40);
    QGuiApplication::clipboard()->setText(forty);
    QTest::keyClick(f.memo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.text(), forty);
    EXPECT_EQ(f.steps(), 1);
    EXPECT_EQ(f.undoHint(), QStringLiteral("Undo pasting \"0123456789abcdefghijklmno...\""));
    f.pad->Undo();
    EXPECT_EQ(f.text(), QString());
    f.pad->Redo();
    EXPECT_EQ(f.text(), forty);
    EXPECT_EQ(f.caret(), 40);

    // Over a selection, with the line breaks of another system.
    f.pad->UndoStack().Clear();
    f.setText(QStringLiteral("aXXb"), 1, 3);
    // The clipboard's "\r\n" becomes a single break: "a" + "one\ntwo" + "b" gives the lines "aone"
    // and "twob".
    QGuiApplication::clipboard()->setText(QStringLiteral("one\r\ntwo"));
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditPaste")));
    EXPECT_EQ(f.pad->Lines(), QStringList({"aone", "twob"}));
    f.pad->Undo();
    EXPECT_EQ(f.text(), QStringLiteral("aXXb"));
    // After Undo the caret returns to the end of the replaced selection, 3.
    EXPECT_EQ(f.caret(), 3);

    // Nothing to paste: nothing happens.
    f.pad->UndoStack().Clear();
    QGuiApplication::clipboard()->clear();
    // With an empty clipboard no step is added and the text is unchanged.
    f.pad->Paste();
    EXPECT_EQ(f.steps(), 0);
    EXPECT_EQ(f.text(), QStringLiteral("aXXb"));
}

TEST(Notepad, CutAndPasteAreUndoneAndRedone)
{
    NotepadFixture f;
    // Selects "world" (6 to 11); the cut is recorded as a deleting step.
    f.setText(QStringLiteral("hello world"), 6, 11);
    f.frame->UpdateActions();
    EXPECT_TRUE(f.frame->Action(QStringLiteral("ActEditCut"))->isEnabled());
    QTest::keyClick(f.memo(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.text(), QStringLiteral("hello "));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    EXPECT_EQ(f.undoHint(), QStringLiteral("Undo deleting \"world\""));
    f.frame->UpdateActions();
    // Once the cut leaves no selection, Cut is disabled.
    EXPECT_FALSE(f.frame->Action(QStringLiteral("ActEditCut"))->isEnabled());

    f.keys(QStringLiteral("\x02"));  // to the start
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActEditPaste")));
    EXPECT_EQ(f.text(), QStringLiteral("worldhello "));
    EXPECT_EQ(f.steps(), 2);
    // Copy changes nothing.
    f.pad->SelectAll();
    f.pad->Copy();
    EXPECT_EQ(f.steps(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("worldhello "));

    f.pad->Undo();
    EXPECT_EQ(f.text(), QStringLiteral("hello "));
    f.pad->Undo();
    EXPECT_EQ(f.text(), QStringLiteral("hello world"));
    EXPECT_EQ(f.caret(), 11);
    f.pad->Redo();
    EXPECT_EQ(f.text(), QStringLiteral("hello "));
    EXPECT_EQ(f.caret(), 6);
    f.pad->Redo();
    EXPECT_EQ(f.text(), QStringLiteral("worldhello "));
    // Redoing the paste puts the caret after the pasted "world", at 5.
    EXPECT_EQ(f.caret(), 5);
}

// ---- Notes of the workspace ------------------------------------------------------------------

TEST(Notepad, NotesSurviveClosingTheWindowButNotTheWorkspace)
{
    // The notes outlive the window in ws().NotesText, so reopening restores them; DefaultCloseAll
    // empties them.
    NotepadFixture f;
    EXPECT_EQ(f.pad->TitleText(), kDataFile);
    EXPECT_EQ(f.pad->windowTitle(), QStringLiteral("Notepad"));
    f.frame->UpdateActions();
    EXPECT_TRUE(f.frame->Action(QStringLiteral("ActWinNotepad"))->isChecked());
    EXPECT_EQ(f.pad->PopupActions().size(), 3);

    f.keys(QStringLiteral("first\rsecond"));
    // Every idle update hands the text to the workspace.
    f.frame->UpdateActions();
    EXPECT_EQ(f.ws().NotesText, QStringList({"first", "second"}));
    EXPECT_EQ(f.ws().Notepad, f.pad);
    EXPECT_EQ(StatusCtrls().ModifiedText(), QStringLiteral("Modified"));
    // A Return typed after the last update still reaches the workspace on close, as a third, empty
    // line.
    f.keys(QStringLiteral("\r"));

    f.close();
    EXPECT_EQ(f.ws().Notepad, nullptr);
    EXPECT_EQ(f.ws().NotesText, QStringList({"first", "second", ""}));
    f.frame->UpdateActions();
    EXPECT_FALSE(f.frame->Action(QStringLiteral("ActWinNotepad"))->isChecked());

    f.open();
    // Reopened from {"first", "second", ""}, the text is each line followed by "\n", with no undo
    // steps and not modified.
    EXPECT_EQ(f.text(), QStringLiteral("first\nsecond\n"));
    EXPECT_FALSE(f.pad->GetModified());
    EXPECT_EQ(f.steps(), 0);

    ASSERT_TRUE(f.frame->DefaultCloseAll());
    EXPECT_EQ(f.ws().Notepad, nullptr);
    EXPECT_TRUE(f.ws().NotesText.isEmpty());
}

TEST(Notepad, FontChangeIsUndoneInTheWindowAndTheSettings)
{
    NotepadFixture f;
    const QFont before = f.memo()->font();
    QString family;
    // A second family is needed so that the change and its undo can both be seen; the test fails
    // on a system with only one family.
    for (const QString& candidate : QFontDatabase::families())
        if (candidate != before.family()) {
            family = candidate;
            break;
        }
    ASSERT_FALSE(family.isEmpty()) << "needs two font families";
    QFont chosen(family, 17);
    chosen.setBold(true);

    ModalDriver<QFontDialog> driver([&](QFontDialog& dialog) {
        EXPECT_EQ(dialog.currentFont().family(), before.family());
        dialog.setCurrentFont(chosen);
        dialog.accept();
    });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActOptFont")));
    ASSERT_EQ(driver.runs, 1);
    const QString key = QStringLiteral("TNotepad_Font");
    // The font is stored under WindowsInfo/TNotepad_Font.
    const auto stored = [&] { return IniFile().ReadString(QStringLiteral("WindowsInfo"), key); };
    // Compares only family, point size and weight.
    const auto same = [](const QFont& a, const QFont& b) {
        return a.family() == b.family() && a.pointSize() == b.pointSize() && a.bold() == b.bold();
    };
    EXPECT_TRUE(same(f.memo()->font(), chosen));
    EXPECT_EQ(stored(), FontToSettingText(f.memo()->font()));
    EXPECT_EQ(f.undoHint(), QStringLiteral("Undo change font"));
    TUndoActionState state;
    f.pad->UndoStack().GetUndoState(state);
    EXPECT_EQ(state.Caption, QStringLiteral("&Undo font"));

    f.pad->Undo();
    EXPECT_TRUE(same(f.memo()->font(), before));
    EXPECT_EQ(stored(), FontToSettingText(before));
    f.pad->Redo();
    EXPECT_TRUE(same(f.memo()->font(), chosen));
    EXPECT_EQ(stored(), FontToSettingText(chosen));

    // A notepad opened later takes the font from the settings.
    f.close();
    f.open();
    EXPECT_TRUE(same(f.memo()->font(), chosen));
}

// ---- Desktop record -------------------------------------------------------------------------

TEST(Notepad, RecordRoundTripsByteForByte)
{
    // Save, load into a new notepad, save again: both records must match byte for byte.
    NotepadFixture f;
    QFont font = f.memo()->font();
    font.setPointSize(13);
    font.setItalic(true);
    f.memo()->setFont(font);
    f.pad->SetDecimals(5);
    f.pad->PlacedWindow()->setGeometry(40, 50, 333, 222);
    f.keys(QStringLiteral("x"));
    ASSERT_TRUE(f.pad->GetModified());

    QByteArray first;
    {
        QDataStream s(&first, QIODevice::WriteOnly);
        // Saving the record clears the modified flag.
        f.pad->SaveToStream(s);
    }
    EXPECT_FALSE(f.pad->GetModified());
    // The font follows the window record: name, size (32 bits), style (1 byte).
    const QByteArray family = font.family().toUtf8();
    const qint32 familyLength = qToLittleEndian(static_cast<qint32>(family.size()));
    const QByteArray tail = first.right(4 + family.size() + 4 + 1);
    EXPECT_EQ(tail.left(4), QByteArray(reinterpret_cast<const char*>(&familyLength), 4));
    EXPECT_EQ(tail.mid(4, family.size()), family);
    EXPECT_EQ(tail.mid(4 + family.size(), 4), QByteArray("\x0d\0\0\0", 4));
    EXPECT_EQ(tail.right(1), QByteArray(1, char(fsItalic)));

    f.close();
    // Built directly and added as a notepad window, so LoadFromStream alone supplies its state.
    f.pad = new TNotepad(f.ws());
    f.frame->AddDocumentWindow(f.pad, TWindowKind::Notepad);
    {
        QDataStream s(first);
        f.pad->LoadFromStream(s);
    }
    EXPECT_EQ(f.memo()->font().pointSize(), 13);
    EXPECT_TRUE(f.memo()->font().italic());
    EXPECT_EQ(f.pad->Decimals(), 5);
    EXPECT_EQ(f.pad->PlacedWindow()->geometry(), QRect(40, 50, 333, 222));
    QByteArray second;
    {
        QDataStream s(&second, QIODevice::WriteOnly);
        f.pad->SaveToStream(s);
    }
    EXPECT_EQ(second, first);
}

TEST(Notepad, DesktopKeepsNotesAndNotepadByteForByte)
{
    DesktopFixture f;
    // The real notepad replaces the fixture's stand-in.
    new TNotepadCommands(*f.frame);
    // The desktop must keep the data file name, a line with a non-ASCII letter and the notepad
    // record, so a second save matches the first byte for byte.
    const QString data = f.writeData(QStringLiteral("bearings.azi"));
    f.desktop().OpenDataFile(data, true, false, true);
    ASSERT_TRUE(f.frame->RunCommand(QStringLiteral("ActWinNotepad")));
    auto* pad = qobject_cast<TNotepad*>(f.ws().Notepad.data());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->TitleText(), data);
    QTest::keyClicks(pad->Memo1(), QStringLiteral("calm at dawn"));
    QTest::keyClick(pad->Memo1(), Qt::Key_Return);
    TypeText(pad->Memo1(), QStringLiteral("gusts, ü"));
    f.frame->ClientArea()->setActiveSubWindow(f.subOf(pad));
    f.frame->UpdateActions();
    EXPECT_TRUE(f.desktop().IsDesktopModified());
    const QString first = f.path(QStringLiteral("first.adk"));
    f.desktop().SaveDesktop(first);
    // Saving the desktop clears the notepad's modified flag.
    EXPECT_FALSE(pad->GetModified());

    ASSERT_TRUE(f.desktop().CloseAll());
    EXPECT_TRUE(f.ws().NotesText.isEmpty());
    // The notepad comes back from the desktop file after CloseAll emptied the notes.
    f.desktop().OpenDesktop(first, false);
    f.expectIdle("after opening");
    pad = qobject_cast<TNotepad*>(f.ws().Notepad.data());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Lines(), QStringList({"calm at dawn", "gusts, ü"}));
    EXPECT_EQ(pad->TitleText(), data);
    EXPECT_FALSE(pad->GetModified());
    const QString second = f.path(QStringLiteral("second.adk"));
    f.desktop().SaveDesktop(second);
    EXPECT_EQ(fileBytes(second), fileBytes(first));
}

// ---- Export and printing ---------------------------------------------------------------------

TEST(Notepad, ExportWritesTheLinesAndLaterSavesNeedNoDialog)
{
    NotepadFixture f;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    int dialogs = 0;
    f.pad->OnFileDialogShown = [&](TPylNewFileDlg& dialog) {
        ++dialogs;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export notes"));
        dialog.SetFileNameText(file);
        dialog.accept();
    };
    // One Return and a Tab: the exported file keeps the tab.
    f.keys(QStringLiteral("north\r\tsouth"));
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFileExport")));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(f.pad->ExportFileName(), file);
    EXPECT_FALSE(f.pad->GetModified());
    // The lines are joined with "\n" and the file ends with a newline.
    EXPECT_EQ(fileBytes(file), QByteArray("north\n\tsouth\n"));

    f.keys(QStringLiteral("!"));
    // With an export name already known, Save writes without opening the dialog.
    f.pad->Save();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(fileBytes(file), QByteArray("north\n\tsouth!\n"));

    // Cancel keeps the name and writes nothing.
    f.pad->OnFileDialogShown = [&](TPylNewFileDlg& dialog) {
        ++dialogs;
        dialog.reject();
    };
    f.keys(QStringLiteral("?"));
    f.pad->Export();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(f.pad->ExportFileName(), file);
    EXPECT_EQ(fileBytes(file), QByteArray("north\n\tsouth!\n"));
    // Nothing was written, so the pad stays modified.
    EXPECT_TRUE(f.pad->GetModified());
}

// Counts "/Type /Page" entries while skipping "/Type /Pages" tree nodes; 11 is the length of
// "/Type /Page", so the byte after it tells the two apart.
int PdfPageCount(const QByteArray& pdf)
{
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

TEST(Notepad, PrintsPagesWithHeaderAndRestoresTheShell)
{
    NotepadFixture f;
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Observation %1: bearing %2 degrees").arg(i).arg(i * 7 % 360);
    f.pad->SetLines(lines);
    f.pad->SetPrintBorder(true);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("notes.pdf")));
    const int pages = f.pad->PrintTo(printer);
    // 300 lines of a 10-point font cannot fit on fewer than five pages of
    // 9 printable inches (at most 65 lines of 10 points on each).
    EXPECT_GE(pages, 5);
    // Every page the notepad reports must be a page in the written PDF.
    EXPECT_EQ(PdfPageCount(fileBytes(printer.outputFileName())), pages);
    EXPECT_EQ(f.pad->LinePrinter1().HeaderText, QStringLiteral("Notes for ") + kDataFile);
    EXPECT_EQ(f.pad->LinePrinter1().FooterText, QStringLiteral("{$PAGE}"));
    EXPECT_TRUE(f.pad->LinePrinter1().BorderTop && f.pad->LinePrinter1().BorderLeft);
    // Printing must leave the status bar idle with nothing pushed on its stack.
    EXPECT_FALSE(StatusCtrls().IsBusy());
    EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0);

    // A printer that cannot be painted on: the error comes through, the
    // shell is idle again.
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so writing fails and PrintTo throws; the status must still be
    // reset afterwards.
    broken.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/notes.pdf")));
    EXPECT_THROW(f.pad->PrintTo(broken), std::runtime_error);
    EXPECT_FALSE(StatusCtrls().IsBusy());
    EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0);
    EXPECT_EQ(StatusCtrls().StatusText(), QString());
}

TEST(Notepad, CancelledPrintDialogPrintsNothing)
{
    NotepadFixture f;
    f.keys(QStringLiteral("a note"));
    // The dialog is rejected, so the command succeeds without printing any page.
    ModalDriver<QPrintDialog> driver([](QPrintDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(f.frame->RunCommand(QStringLiteral("ActFilePrint")));
    EXPECT_EQ(driver.runs, 1);
    EXPECT_EQ(f.pad->LinePrinter1().PagesPrinted(), 0);
    EXPECT_FALSE(StatusCtrls().IsBusy());
}

// ---- Registration ----------------------------------------------------------------------------

TEST(Notepad, DesktopCreatesTheNotepadWithItsTitleText)
{
    NotepadFixture f;
    f.close();
    const TDesktopWindowClass* cls = TDesktopWindowClass::Find(TWindowKind::Notepad);
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(cls->Create);
    // The created notepad is registered as the workspace's notepad and takes the given name as its
    // title text.
    TPylForm* made = cls->Create(*f.frame, QStringLiteral("/data/Other.azi"));
    auto* pad = qobject_cast<TNotepad*>(made);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(f.ws().Notepad, made);
    EXPECT_EQ(pad->TitleText(), QStringLiteral("/data/Other.azi"));
    pad->PlacedWindow()->close();
    // The first notepad must be deleted before the next Create call.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Without a name the data file's name is taken; without a data file
    // the notepad speaks of the "current file".
    pad = qobject_cast<TNotepad*>(cls->Create(*f.frame, QString()));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->TitleText(), kDataFile);
    pad->PlacedWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The data set keeps its cases but loses its file name.
    f.ws().DataSet()->SetFileName(QString());
    pad = qobject_cast<TNotepad*>(cls->Create(*f.frame, QString()));
    EXPECT_EQ(pad->TitleText(), QStringLiteral("current file"));
}

}  // namespace

namespace {

// The main window on the sample data file with the notepad open. With
// AZI_SCREENSHOT_DIR set the window is saved there as notepad.png (run under
// xvfb-run with "-platform xcb" for the program's look on a desktop).
TEST(Notepad, ShowsItsNotesInTheMainWindow)
{
    // Runs without NotepadFixture: opens the sample data file from the source tree at a fixed
    // window size.
    IniFile().Clear();
    TScriptedMessages messages;
    auto frame = std::make_unique<TAziFrame>();
    SetMessageServices(&messages);
    new TNotepadCommands(*frame);
    frame->resize(960, 640);
    frame->show();
    QApplication::processEvents();
    frame->FileCommands().Desktop().OpenDataFile(
        QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"), false, false, true);
    ASSERT_TRUE(frame->RunCommand(QStringLiteral("ActWinNotepad")));
    auto* pad = qobject_cast<TNotepad*>(frame->Workspace().Notepad.data());
    ASSERT_NE(pad, nullptr);
    pad->PlacedWindow()->setGeometry(150, 120, 560, 330);
    frame->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pad->PlacedWindow()));
    TypeText(pad->Memo1(), QStringLiteral("Homing pigeons released at two sites, spring trials."));
    QTest::keyClick(pad->Memo1(), Qt::Key_Return);
    TypeText(pad->Memo1(), QStringLiteral("Site A: overcast, light westerly wind."));
    QTest::keyClick(pad->Memo1(), Qt::Key_Return);
    TypeText(pad->Memo1(), QStringLiteral("Site B: clear sky; birds vanished quickly."));
    QTest::keyClick(pad->Memo1(), Qt::Key_Return);
    QTest::keyClick(pad->Memo1(), Qt::Key_Return);
    TypeText(pad->Memo1(), QStringLiteral("To do: compare the mean directions (Watson-Williams)."));
    frame->UpdateActions();
    QApplication::processEvents();

    const QImage shot = frame->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The notes are drawn in the notepad's text box: dark text pixels on
    // its light page.
    QWidget* page = pad->Memo1()->viewport();
    // The grabbed image is in device pixels, so viewport coordinates are scaled; at ratio 2 a
    // viewport at (10, 20) sized 100x50 covers (20, 40) sized 200x100.
    const QRect area(page->mapTo(frame.get(), QPoint(0, 0)) * shot.devicePixelRatio(),
                     page->size() * shot.devicePixelRatio());
    int dark = 0;
    // Pixels with lightness below 96 count as text; the four typed lines must give more than 500
    // of them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(shot.pixel(x, y)).lightness() < 96)
                ++dark;
    EXPECT_GT(dark, 500);
    EXPECT_TRUE(frame->Action(QStringLiteral("ActWinNotepad"))->isChecked());
    EXPECT_EQ(frame->Action(QStringLiteral("ActFileExport"))->statusTip(),
              QStringLiteral("Export notes"));

    // The screenshot is saved only when AZI_SCREENSHOT_DIR is set; otherwise the test only checks
    // the pixels.
    const QString dir = qEnvironmentVariable("AZI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("notepad.png"))));
    }
    // The frame goes first, then the message services are unhooked, the same order as the
    // fixture's destructor.
    frame.reset();
    SetMessageServices(nullptr);
}

}  // namespace
