#pragma once

#include "shell/core/TWaitCursorHook.h"

// Installs the GUI's hook; nullptr removes it. The caller keeps ownership.
void SetWaitCursorHook(TWaitCursorHook* hook);
TWaitCursorHook* WaitCursorHook();

// Nested wait cursor: the first BeginWait shows the hourglass and disables the
// Close of document windows; the EndWait that brings the nesting to 0 restores
// both. Both let queued events run.
void BeginWait();
void EndWait();
// Ends every level of waiting at once.
void ForceEndWait();
// Current nesting (0 when no wait cursor is active).
int WaitNesting();
