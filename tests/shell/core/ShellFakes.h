#pragma once

#include <QString>
#include <QStringList>

#include "shell/core/TStatusView.h"
#include "shell/core/TWaitCursorHook.h"

// A status line, gauge, Abort button and "Modified" panel without widgets.
class FakeStatusView : public TStatusView {
public:
    QString text;
    int gauge = -1;
    bool abortEnabled = false;
    QString modified;
    bool cursorOverAbort = false;
    bool hintsEnabled = true;
    int textChanges = 0;

    QString StatusText() const override { return text; }
    void SetStatusText(const QString& t) override
    {
        text = t;
        ++textChanges;
    }
    void SetGaugePercent(int p) override { gauge = p; }
    void SetAbortEnabled(bool e) override { abortEnabled = e; }
    void SetModifiedText(const QString& t) override { modified = t; }
    bool IsCursorOverAbort() const override { return cursorOverAbort; }
    void SetHintsEnabled(bool e) override { hintsEnabled = e; }
};

// Records what the wait cursor asks of the GUI.
class FakeWaitHook : public TWaitCursorHook {
public:
    QStringList calls;

    void SetWaitCursor() override { calls << "wait"; }
    void RestoreCursor() override { calls << "restore"; }
    void ChangeCursor(bool hourglass) override { calls << (hourglass ? "hourglass" : "normal"); }
    void EnableDocumentClose(bool enable) override { calls << (enable ? "close-on" : "close-off"); }
    void ProcessEvents() override { calls << "events"; }
};
