#pragma once

#include "shell/gui/TPylFileDialogBase.h"

// The program's save dialog: asks before overwriting, refuses read-only
// files, requires an existing path, shows the folder tree, and gives the
// name in the file name box the extension of the chosen file type.
class TPylNewSaveDialog : public TPylFileDialogBase {
public:
    TPylNewSaveDialog() : TPylFileDialogBase(TFileDlgOptions::Save) {}
};
