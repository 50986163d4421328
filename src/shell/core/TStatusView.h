#pragma once

#include <QString>

// The widgets TStatusCtrls drives: the status line, the progress gauge, the
// Abort button and the "Modified" panel of the main window. The GUI implements
// it; without a view the controller keeps its state alone.
class TStatusView {
public:
    virtual ~TStatusView() = default;
    virtual QString StatusText() const = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetGaugePercent(int percent) = 0;
    virtual void SetAbortEnabled(bool enabled) = 0;
    virtual void SetModifiedText(const QString& text) = 0;
    // Whether the mouse is over the Abort button (the normal cursor shows
    // there while busy).
    virtual bool IsCursorOverAbort() const = 0;
    // The application's hints in the status line: off while busy.
    virtual void SetHintsEnabled(bool enabled) = 0;
};
