#include "shell/gui/AziCommandTable.h"

namespace {

constexpr const char* kFile = "&File";
constexpr const char* kEdit = "&Edit";
constexpr const char* kData = "&Data";
constexpr const char* kAnalyze = "&Analyze";
constexpr const char* kGraphs = "&Graphs";
constexpr const char* kOptions = "&Options";
constexpr const char* kWindow = "&Window";
constexpr const char* kHelp = "&Help";

constexpr TAziCommandDef kCommands[] = {
    {"ActFileNew", "&New", "", "Create a new data file", kFile, "new"},
    {"ActFileOpen", "&Open...", "Ctrl+O", "Open an existing data file or desktop", kFile, "open"},
    {"ActFileReopen", "&Reopen", "", "Open a recently used file", kFile, ""},
    {"ActFileClose", "&Close", "", "Close the data file and all its windows", kFile, ""},
    {"-", "", "", "", kFile, ""},
    {"ActFileSave", "&Save Data", "Ctrl+S", "Save the data file", kFile, "save"},
    {"ActFileSaveDataAs", "Save Data &As...", "", "Save the data file under a new name", kFile, ""},
    {"-", "", "", "", kFile, ""},
    {"ActFileRestoreDesktop", "Open Des&ktop...", "",
     "Open a desktop: the data file with its windows, results, graphs and notes", kFile,
     "opendesk"},
    {"ActFileSaveDesktop", "Save &Desktop", "",
     "Save the data file and all open windows as a desktop", kFile, "savedesk"},
    {"ActFileSaveDesktopAs", "Save Des&ktop &As...", "", "Save the desktop under a new name", kFile,
     ""},
    {"-", "", "", "", kFile, ""},
    {"ActFileImport", "&Import...", "", "Read data from a spreadsheet, database or text file",
     kFile, "import"},
    {"ActFileExport", "&Export...", "", "Export data", kFile, "export"},
    {"-", "", "", "", kFile, ""},
    {"ActFilePrint", "&Print...", "Ctrl+P", "Print the contents of the active window", kFile,
     "print"},
    {"ActFilePrintSetup", "Printe&r Setup...", "", "Choose the printer of the active window", kFile,
     ""},
    {"ActFilePageSetup", "Pa&ge Setup...", "", "Set the page margins of the active window", kFile,
     ""},
    {"-", "", "", "", kFile, ""},
    {"ActFileExit", "E&xit", "", "Quit Azimara", kFile, ""},

    {"ActEditUndo", "&Undo", "Ctrl+Z", "Command not available; nothing to undo.", kEdit, "undo"},
    {"ActEditRedo", "&Redo", "Ctrl+Shift+Z", "Command not available; nothing to redo.", kEdit,
     "redo"},
    {"-", "", "", "", kEdit, ""},
    {"ActEditCut", "Cu&t", "Ctrl+X", "Cut the selection to the clipboard", kEdit, "cut"},
    {"ActEditCopy", "&Copy", "Ctrl+C", "Copy the selection to the clipboard", kEdit, "copy"},
    {"ActEditPaste", "&Paste", "Ctrl+V", "Paste the clipboard's text", kEdit, "paste"},
    {"ActEditDelete", "&Delete", "Del", "Delete the selection", kEdit, ""},
    {"ActEditSelectAll", "Select &All", "", "Select the whole contents of the active window", kEdit,
     ""},
    {"-", "", "", "", kEdit, ""},
    {"ActEditDeletePage", "Delete Pa&ge", "", "Delete the current results sheet or graph page",
     kEdit, ""},
    {"ActEditInsRowCol", "&Insert Row/Column", "", "Insert rows or columns into the data", kEdit,
     ""},
    {"ActEditDelRowCol", "D&elete Row/Column", "", "Delete rows or columns from the data", kEdit,
     ""},

    {"ActDataTitle", "Edit T&itle...", "", "Edit the title of the data file", kData, ""},
    {"ActDataEdit", "&Edit Data", "", "Show or hide the data editor", kData, "editdata"},
    {"ActDataFreq", "Edit Fre&quencies...", "", "Edit the current column as a table of frequencies",
     kData, ""},
    {"ActDataVarChange", "Change &Variable Type...", "", "Change the type of the current variable",
     kData, ""},
    {"ActDatLayout", "Change &Data Structure...", "",
     "Switch between samples in columns and subgrouped data", kData, ""},
    {"ActDataGroup", "Set Sub&grouping Variable...", "",
     "Choose the variable that splits every analysis into samples", kData, ""},
    {"-", "", "", "", kData, ""},
    {"ActDataSort", "&Sort Data...", "", "Sort the cases", kData, ""},
    {"ActDataFill", "&Fill...", "", "Fill the selected cells with values", kData, ""},
    {"ActDataFind", "&Find...", "Ctrl+F", "Find a value in the data", kData, "find"},
    {"ActDataReplace", "R&eplace...", "Ctrl+H", "Find a value and replace it", kData, ""},

    {"ActAnalyStats", "&Stats...", "", "Descriptive statistics and one-sample tests", kAnalyze,
     "stats"},
    {"ActAnalyPair", "&Multisample Tests...", "", "Compare two or more samples", kAnalyze, "multi"},
    {"ActAnalyCorr", "&Correlations...", "", "Circular-circular and circular-linear correlations",
     kAnalyze, "corr"},

    {"ActGraHisto", "&Histograms...", "", "Rose diagrams, circular and linear histograms", kGraphs,
     "histo"},
    {"ActGraHisto2", "Two-var Histograms...", "", "Histograms of one variable against another",
     kGraphs, "histo2"},
    {"ActGra2Vect", "Two-var Vectors...", "", "Vector plots of two variables", kGraphs, "vect"},
    {"ActGraDistrib", "&Distribution...", "", "Raw data and probability plots", kGraphs, "distrib"},
    {"ActGra2Samp", "Two sample...", "", "Two-sample plot", kGraphs, "twosamp"},
    {"-", "", "", "", kGraphs, ""},
    {"ActGraEdit", "&Edit Graph...", "", "Change the current graph's settings", kGraphs, ""},

    {"ActOptFont", "&Font...", "", "Choose the font of the active window", kOptions, "font"},
    {"ActOptFormat", "F&ormat...", "", "Choose the number of decimal places", kOptions, ""},
    {"-", "", "", "", kOptions, ""},
    {"ActOptPref", "&Preferences...", "", "Program preferences and warnings", kOptions, ""},
    {"CustomizeActionBars1", "&Customize...", "", "Choose the buttons of the tool bar", kOptions,
     ""},

    {"ActWinNotepad", "Show &Notepad", "", "Show or close the notepad", kWindow, "notepad"},
    {"-", "", "", "", kWindow, ""},
    {"ActWinArrange", "&Arrange Icons", "", "Arrange the minimized windows", kWindow, ""},
    {"ActWinCascade", "&Cascade", "", "Arrange the windows so that they overlap", kWindow,
     "cascade"},
    {"ActWinCloseAll", "C&lose All", "", "Close the data file and all windows", kWindow, ""},
    {"ActWinMinimizeAll", "&Minimize All", "", "Minimize every window", kWindow, ""},
    {"ActWinTile", "&Tile", "", "Arrange the windows side by side", kWindow, "tile"},

    {"ActHelpIndex", "&Index", "", "Contents of the help", kHelp, "help"},
    {"ActHelpUpdates", "Check for &updates...", "", "Look for a newer version of Azimara", kHelp,
     ""},
    {"-", "", "", "", kHelp, ""},
    {"ActHelpAbout", "&About...", "", "Version and licence of Azimara", kHelp, ""},
};

}  // namespace

std::span<const TAziCommandDef> AziCommandTable()
{
    return kCommands;
}

QStringList AziMenuCaptions()
{
    return {kFile, kEdit, kData, kAnalyze, kGraphs, kOptions, kWindow, kHelp};
}

QStringList DefaultToolBarCommands()
{
    return {"ActFileNew",
            "ActFileOpen",
            "ActFileSave",
            "-",
            "ActFileRestoreDesktop",
            "ActFileSaveDesktop",
            "-",
            "ActFilePrint",
            "-",
            "ActEditCut",
            "ActEditCopy",
            "ActEditPaste",
            "-",
            "ActEditUndo",
            "ActEditRedo",
            "-",
            "ActDataEdit",
            "ActDataFind",
            "-",
            "ActAnalyStats",
            "ActAnalyPair",
            "ActAnalyCorr",
            "-",
            "ActGraHisto",
            "ActGraHisto2",
            "ActGra2Vect",
            "ActGraDistrib",
            "-",
            "ActWinNotepad",
            "-",
            "ActHelpIndex"};
}
