#pragma once

class TAziFrame;
class TGraphicsWin;

// The graph window in the main window: registers the window's desktop record class (so that
// desktops save and restore it), creates the window for the graph commands and installs the
// handler of "ActGraEdit" (bring the graph window to the front and edit its shown graph). The
// generic commands that reach the window (print, copy, export, font, delete page, undo and
// redo) are routed by the main window through TPylForm.
class TGraphCommands {
public:
    explicit TGraphCommands(TAziFrame& frame);
    ~TGraphCommands();
    TGraphCommands(const TGraphCommands&) = delete;
    TGraphCommands& operator=(const TGraphCommands&) = delete;

    // The workspace's graph window, or nullptr.
    static TGraphicsWin* GraphWin(TAziFrame& frame);
    // Creates the graph window and shows it in the document area; the workspace keeps it as
    // its graph window.
    static TGraphicsWin* CreateWindow(TAziFrame& frame);
    // The existing graph window, or a new one.
    static TGraphicsWin& EnsureWindow(TAziFrame& frame);

    void GraphEditClick();

private:
    TAziFrame& frame_;
};
