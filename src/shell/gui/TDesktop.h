#pragma once

#include <QString>
#include <functional>

#include "shell/core/TDesktopLock.h"

class QDataStream;
class TAzi2Dat;
class TAziFrame;
class TPylForm;
class TPylNewFileDlg;
class TVersionFileStream;
struct TDesktopHeader;
enum class TWindowKind;

// The workspace-wide flows that touch files: opening a data file, opening
// and saving a desktop (".adk": the data file's name, the document windows'
// records, the notes and the stacking order), and closing everything. The
// data themselves are never stored in a desktop; saving one saves the data
// file first.
//
// Install() makes these flows the workspace's hooks (CloseAll,
// OpenDataFile, OpenDesktop, SaveDesktop, SaveDesktopAs, UpdateTitle), so
// that the main window's commands, the status window and OpenByName reach
// them.
class TDesktop {
public:
    explicit TDesktop(TAziFrame& frame);
    ~TDesktop();
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    void Install();
    // Removes the hooks Install set (the main window falls back to its own
    // close-all).
    void Uninstall();

    // ---- Flows -------------------------------------------------------------------
    // Makes the file the workspace's data set. ask: ask before opening a
    // file in use read-only; readOnly: open it read-only; createStatusWin:
    // create the status window.
    void OpenDataFile(const QString& name, bool ask, bool readOnly, bool createStatusWin);
    // Rebuilds the workspace from a desktop file.
    void OpenDesktop(const QString& name, bool readOnly);
    // Writes the workspace to a desktop file (only when a data set exists).
    void SaveDesktop(const QString& name);
    // ChooseDesktopName, then SaveDesktop; Cancel ends silently.
    void SaveDesktopAs();
    // The "Save desktop as" dialog; empty after Cancel.
    QString ChooseDesktopName();
    // Closes the data file and every document window, offering to save the
    // desktop first. False when the user cancelled or a window refused.
    bool CloseAll();
    bool IsDesktopModified() const;
    // Writes the current folder to "LastDir".
    void RememberLastDir();
    // Main title := plain title + " - " + the shortened desktop name (+ " (read
    // only)"); nothing while there is no desktop.
    void UpdateTitle();

    // ---- State -------------------------------------------------------------------
    QString FileName() const { return fileName_; }
    bool InUse() const { return inUse_; }
    bool ReadOnly() const { return readOnly_; }
    bool Closing() const { return closing_; }
    QString PlainTitle() const { return plainTitle_; }
    QString LastDataFile() const { return lastDataFile_; }
    bool IsLocked() const { return lock_.IsHeld(); }

    // Given to every file dialog the desktop opens (its OnDialogShown):
    // scripted runs choose the file there.
    std::function<void(TPylNewFileDlg&)> OnFileDialogShown;

private:
    bool closeAll(bool askToSave);
    void runSaveDesktopCommand();
    void forgetDesktop();
    void setDesktop(const QString& name, bool readOnly, bool inUse);
    void writeDesktop(TVersionFileStream& file, TAzi2Dat& data);
    void readDesktop(TVersionFileStream& file, const QString& name, bool inUse);
    TPylForm* createWindow(TWindowKind kind, const QString& text);
    void readStackingOrder(QDataStream& stream);

    TAziFrame& frame_;
    QString fileName_;
    TDesktopLock lock_;
    bool inUse_ = false;
    bool readOnly_ = false;
    bool closing_ = false;
    QString plainTitle_;
    QString lastDataFile_;
    bool installed_ = false;
};
