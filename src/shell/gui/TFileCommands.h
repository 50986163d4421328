#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "shell/gui/TDesktop.h"
#include "shell/gui/TGuiDataServices.h"

class TAziFrame;
class TAziDataServices;
class TPylNewFileDlg;

// The file and data commands that run a flow of their own in the main
// window: New (the simple dialog or the wizard, "UseWizard"), Open, Open
// Desktop, Edit Title and Set Subgrouping Variable; with the desktop object
// behind Close, Save Desktop and the workspace's hooks, and the data set's
// save dialog. Install() gives the main window's commands their handlers;
// their enabling rules are the main window's.
class TFileCommands {
public:
    explicit TFileCommands(TAziFrame& frame);
    ~TFileCommands();
    TFileCommands(const TFileCommands&) = delete;
    TFileCommands& operator=(const TFileCommands&) = delete;

    void Install();

    TDesktop& Desktop() { return desktop_; }

    // ---- Handlers ------------------------------------------------------------------
    void FileNewClick();
    void FileOpenClick();
    void FileRestoreDesktopClick();
    void DataTitleClick();
    void DataGroupClick();

    // Closes the workspace and makes a new, modified data set of the given
    // variables (type code and name; an empty name stays empty) with the
    // title; creates the status window and opens the data editor when one
    // can be made.
    void CreateNewDataFile(const std::vector<std::pair<int, QString>>& variables,
                           const QString& title);

    // Given to every file dialog the commands open, the desktop's and the
    // data set's save dialog included (OnDialogShown).
    void SetFileDialogHook(std::function<void(TPylNewFileDlg&)> hook);

private:
    QString runOpenDialog(const QString& title, const QString& filter, const QString& defaultExt,
                          bool& readOnly);

    TAziFrame& frame_;
    TDesktop desktop_;
    TAziDataServices* previousDataServices_;
    TGuiDataServices dataServices_;
    std::function<void(TPylNewFileDlg&)> fileDialogHook_;
};
