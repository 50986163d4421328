#pragma once

class TAzi2Dat;
class TAziFrame;
class TGraphicsWin;

// The graph window in the main window: registers the window's desktop record class (so that
// desktops save and restore it), creates the window for the graph commands, installs the
// handlers of the graph commands ("ActGraHisto", "ActGraHisto2", "ActGra2Vect",
// "ActGraDistrib", "ActGra2Samp") and "ActGraEdit" (bring the graph window to the front and
// edit its shown graph), and gives the window its graph editor (the dialog that
// suits a chart). The generic commands that reach the window (print, copy, export, font,
// delete page, undo and redo) are routed by the main window through TPylForm.
//
// Each graph flow: the data editor commits its cell, the data set prepares itself, the
// command's dialog runs (anything but OK ends the command), its subgrouping is applied, the
// graph window is created when needed, statistics objects are formed per ticked variable and
// subgroup ("Calculating statistics..."; the histogram command with a stacked or stepped type
// and a subgroup variable: one per variable holding all subgroups; the Q-Q plot with the
// median; none for the scatter plot), then the graphs are made ("Drawing graphs...", one
// progress step per object or pair): each object or pair with observations gets its page. A
// choice that holds no variable ends the command silently. Busy state, status text and
// progress are cleared on every way out.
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
    void GraphHistogramsClick();
    // Two-variable histograms: one stacked histogram of the first variable split by the second
    // per subset of the subgrouping.
    void ActGraHisto2Execute();
    // Two-variable vector plots (arrows or bars), one per subset.
    void ActGra2VectExecute();
    // Uniform or von Mises probability plots, one per variable and subset; a von Mises plot
    // of a sample without a concentration is refused with NoVonMisesMessage.
    void GraphDistributionClick();
    // Two-sample plots: a Q-Q plot of every pair of samples (each ticked variable and subset),
    // or a scatter plot of every pair of ticked variables per subset; "Reverse X-Y axes" puts
    // the first of a pair on the Y axis.
    void ActGra2SampExecute();

    static constexpr const char* CalculatingStatus = "Calculating statistics...";
    static constexpr const char* DrawingStatus = "Drawing graphs...";
    static constexpr const char* NoVonMisesMessage =
        "Cannot create von Mises distribution plot for %1; concentration is zero or not "
        "calculated.";

private:
    // The data set after the data editor committed its cell and the set prepared itself for
    // analysis; nullptr without one.
    TAzi2Dat* PreparedData();

    TAziFrame& frame_;
};
