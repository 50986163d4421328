#pragma once

#include "shell/gui/TPylFileDialogBase.h"

// The program's open dialog: requires an existing file and path, shows the
// folder tree and the read-only check box.
class TPylNewOpenDialog : public TPylFileDialogBase {
public:
    TPylNewOpenDialog() : TPylFileDialogBase(TFileDlgOptions::Open) {}

    // The read-only check box after OK.
    bool ReadOnly = false;

protected:
    void readResults(const TPylNewFileDlg& form) override { ReadOnly = form.ReadOnlyChecked(); }
};
