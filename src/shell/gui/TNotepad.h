#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/gui/TLinePrinter.h"
#include "worksheets/gui/TPylForm.h"

class QAction;
class QFontDialog;
class QKeyEvent;
class QPlainTextEdit;
class QPrinter;
class TAziWorkspace;
class TPylNewFileDlg;

// The notepad: a plain-text window for notes on the current data file. The
// text belongs to the workspace (its NotesText): the window takes it when it
// is shown, hands it back at every idle update and when it goes, and desktop
// files keep it.
//
// The text box records its own edits as undo items before it makes them: a
// run of typing is one step (ended by keys without a character, such as the
// arrow keys, and by a mouse press), so is a run of Delete presses; Cut,
// Paste and Backspace or Delete on a selection are steps of their own.
class TNotepad : public TPylForm {
    Q_OBJECT
public:
    // Takes the workspace's notes and registers itself as its notepad.
    explicit TNotepad(TAziWorkspace& workspace, QWidget* parent = nullptr);
    // Hands the text back to the workspace's notes and clears the
    // workspace's notepad, unless closing did that already.
    ~TNotepad() override;

    QPlainTextEdit* Memo1() const { return FMemo; }
    QFontDialog* FontDialog1() const { return FFontDialog; }
    TLinePrinter& LinePrinter1() { return FLinePrinter; }

    // The text named in the printed header ("Notes for %s").
    QString TitleText() const { return FTitleText; }
    void SetTitleText(const QString& text) { FTitleText = text; }

    bool TypingSequence() const { return FTyping; }
    bool DeleteSequence() const { return FDeleting; }
    void EndSequences();

    // The text box's lines (none for an empty text).
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    // The main window's Cut, Copy and Paste commands for the pop-up menu.
    void SetPopupActions(const QList<QAction*>& actions);
    QList<QAction*> PopupActions() const { return FPopupActions; }

    // Given to the export dialog once its run has begun.
    std::function<void(TPylNewFileDlg&)> OnFileDialogShown;

    // Prints the text on a printer without the print dialog: the busy
    // bracket with "Printing...", the line printer with the window's margins
    // and border, header "Notes for" the title text and the page number as
    // footer. Returns the number of pages.
    int PrintTo(QPrinter& printer);

    // ---- TPylForm ------------------------------------------------------------------
    bool GetModified() const override;
    void SetModified(bool flag) override;
    void Save() override;
    void Export() override;
    void Print() override;
    void ChooseFont() override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Delete() override;
    void SelectAll() override;
    void Undo() override;
    void Redo() override;
    void UpdateStatus() override;
    bool HasSelectedText() const override;
    void SaveSettings() override;
    void LoadSettings() override;
    void SaveToStream(QDataStream& stream) override;
    void LoadFromStream(QDataStream& stream) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A window that closes hands its text back at once and leaves the
    // workspace: it is destroyed later, possibly after the workspace.
    void closeEvent(QCloseEvent* event) override;

private:
    // The key-down handler of the text box, run before the box acts on the
    // key.
    void recordKey(const QKeyEvent& event);
    // Keys the text box would act on by itself (clipboard, undo, whole
    // words): routed through the window's own operations or dropped. True
    // when the key was taken.
    bool takeEditingKey(QKeyEvent& event);
    void takeNotes();
    void giveNotes();
    void leaveWorkspace();

    TAziWorkspace& FWorkspace;
    QPlainTextEdit* FMemo = nullptr;
    QFontDialog* FFontDialog = nullptr;
    TLinePrinter FLinePrinter;
    QList<QAction*> FPopupActions;
    QString FTitleText = QStringLiteral("current file");
    bool FTyping = false;
    bool FDeleting = false;
    bool FLeft = false;
};
