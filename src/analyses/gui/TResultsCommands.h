#pragma once

#include <QString>

class TAziFrame;
class TResultsWin;

// The results window in the main window: registers the window's desktop record class (so that
// desktops save and restore it) and gives the analyses the window to write into. The generic
// commands that reach the window (copy, select all, delete page, print, export, font, format,
// undo and redo) are routed by the main window through TPylForm.
class TResultsCommands {
public:
    explicit TResultsCommands(TAziFrame& frame);
    ~TResultsCommands();
    TResultsCommands(const TResultsCommands&) = delete;
    TResultsCommands& operator=(const TResultsCommands&) = delete;

    // The workspace's results window, or nullptr.
    static TResultsWin* ResultsWin(TAziFrame& frame);
    // Creates the results window with a first sheet of the type and shows it in the document
    // area; the workspace keeps it as its results window.
    static TResultsWin* CreateWindow(TAziFrame& frame, int analysisType,
                                     const QString& name = QString());
    // Where an analysis starts: a new sheet of the type in the existing results window (shown
    // and brought to the front), or a new window with a first sheet of that type.
    static TResultsWin& StartSheet(TAziFrame& frame, int analysisType,
                                   const QString& name = QString());

private:
    TAziFrame& frame_;
};
