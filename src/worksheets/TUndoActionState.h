#pragma once

#include <QString>

// What the main window shows for its Undo or Redo command.
struct TUndoActionState {
    QString Caption;
    QString Hint;
    bool Enabled = false;
};
