#pragma once

// What the wait cursor needs from the GUI. Without a hook the wait cursor only
// counts and lets queued events run.
class TWaitCursorHook {
public:
    virtual ~TWaitCursorHook() = default;
    // First BeginWait: show the hourglass (e.g. push an override cursor).
    virtual void SetWaitCursor() = 0;
    // Last EndWait: restore the cursor shown before SetWaitCursor.
    virtual void RestoreCursor() = 0;
    // While waiting, switch the shown cursor between hourglass and normal
    // without changing the nesting (used while the mouse is over Abort).
    virtual void ChangeCursor(bool hourglass) = 0;
    // Disable (false) or re-enable (true) closing of every document window.
    virtual void EnableDocumentClose(bool enable) = 0;
    // Let queued events run.
    virtual void ProcessEvents() = 0;
};
