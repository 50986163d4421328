#pragma once

class TAziFrame;
class TAzi2Dat;

// The Analyze menu's commands: Statistics, Multisample Tests and Correlations. Each runs one
// flow: the data editor commits the cell being edited, the data set prepares itself, the
// command's dialog runs (anything but OK ends the command), the dialog's subgrouping is applied
// to the data set, the results window gets a new sheet of the analysis (or is created with
// one), the samples and tests are computed under the busy controller ("Calculating
// statistics..." with progress and the Abort path) and laid out into the sheet. The busy state,
// status text and progress are cleared on every way out, also after an error or an abort.
//
// The constructor installs the handlers of "ActAnalyStats", "ActAnalyPair" and "ActAnalyCorr";
// their enabling rules are the main window's.
class TAnalysisCommands {
public:
    explicit TAnalysisCommands(TAziFrame& frame);
    TAnalysisCommands(const TAnalysisCommands&) = delete;
    TAnalysisCommands& operator=(const TAnalysisCommands&) = delete;

    void AnalysesStatsClick();
    void AnalysesPairtestsClick();
    void ActAnalyCorrExecute();

    static constexpr const char* CalculatingStatus = "Calculating statistics...";

private:
    // Steps 1 and 2 of every flow; nullptr when there is no data set.
    TAzi2Dat* prepareData();

    TAziFrame& frame_;
};
