#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "worksheets/gui/TPylForm.h"

class TAzi2Dat;

// What the main window owns besides its controls: at most one data set, at
// most one document window of each kind, the notes text and the desktop
// flags. Window references clear themselves when their window is destroyed.
//
// The workspace-wide flows that later parts of the shell provide (opening a
// data file or a desktop, saving a desktop, closing everything) are hooks; the
// main window installs a plain CloseAll (close every document window, then
// free the data set) until the desktop object replaces it.
class TAziWorkspace {
public:
    TAziWorkspace();
    ~TAziWorkspace();
    TAziWorkspace(const TAziWorkspace&) = delete;
    TAziWorkspace& operator=(const TAziWorkspace&) = delete;

    TAzi2Dat* DataSet() const { return dataSet_.get(); }
    void SetDataSet(std::unique_ptr<TAzi2Dat> data);
    std::unique_ptr<TAzi2Dat> TakeDataSet();

    QPointer<TPylForm> StatusWin;
    QPointer<TPylForm> DataEditor;
    QPointer<TPylForm> ResultsWin;
    QPointer<TPylForm> GraphWin;
    QPointer<TPylForm> Notepad;

    // The notes of the workspace, shown and edited by the notepad.
    QStringList NotesText;
    // Set while a desktop file is read or written.
    bool LoadingDesktop = false;
    bool SavingDesktop = false;
    // Whether the current desktop was opened read-only (Save Desktop off).
    bool DesktopReadOnly = false;
    QString DesktopName;

    // The kind of a window: compared with the singletons in the order
    // notepad, graph window, results window, data editor, status window.
    TWindowKind KindOf(const TPylForm* window) const;
    // Registers a window under its kind.
    void SetWindow(TWindowKind kind, TPylForm* window);
    TPylForm* Window(TWindowKind kind) const;

    // ---- Hooks ------------------------------------------------------------------
    // Closes the data file and every document window; false when the user
    // cancelled (a Cancel in a save question).
    std::function<bool()> CloseAll;
    // Makes a file the workspace's data set (ask about read-only, read-only,
    // create the status window).
    std::function<void(const QString& name, bool ask, bool readOnly, bool createStatus)>
        OpenDataFile;
    // Rebuilds the workspace from a desktop file.
    std::function<void(const QString& name, bool readOnly)> OpenDesktop;
    // Writes the workspace to a desktop file; SaveDesktopAs asks for its name.
    std::function<void(const QString& name)> SaveDesktop;
    std::function<void()> SaveDesktopAs;
    // The main window's title with the desktop name (called by the status
    // window's Refresh).
    std::function<void()> UpdateTitle;
    // Adds a name to the recent-file list.
    std::function<void(const QString& name)> AddRecentFile;

private:
    std::unique_ptr<TAzi2Dat> dataSet_;
};
