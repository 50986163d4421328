#pragma once

#include <QString>
#include <functional>

#include "shell/gui/TPylNewFileDlg.h"

class QWidget;

// What the open and save dialogs share: the caller sets the title, filter,
// filter index (from 1), initial folder, default extension, RegKey (the
// store's GetKeyPath), OnShowFileInfo and HideFileInfo, runs Execute and
// reads FileName and FilterIndex. Each run shows a TPylNewFileDlg centred on
// the main window.
class TPylFileDialogBase {
public:
    virtual ~TPylFileDialogBase() = default;

    QString Title;
    QString Filter;
    int FilterIndex = 1;
    QString InitialDir;
    QString DefaultExt;
    // Preset before the run; the chosen file (full path) after OK.
    QString FileName;
    QString RegKey;
    TPylShowFileInfoEvent OnShowFileInfo;
    bool HideFileInfo = false;

    // Called with the form once its run has begun (scripted runs: set the
    // file name and call accept() or reject()).
    std::function<void(TPylNewFileDlg&)> OnDialogShown;

    // Runs the dialog; true after OK. parent defaults to the main window.
    bool Execute(QWidget* parent = nullptr);

protected:
    explicit TPylFileDialogBase(TFileDlgOptions::TMode mode) : mode_(mode) {}
    virtual void readResults(const TPylNewFileDlg&) {}

private:
    TFileDlgOptions::TMode mode_;
};
