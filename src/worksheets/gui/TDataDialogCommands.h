#pragma once

class QWidget;
class TAziFrame;
class TDataEditor;
class TFillDialog;

// The main window's data manipulation commands of the data editor: Sort
// (ActDataSort), Fill (ActDataFill), Change Variable Type
// (ActDataVarChange), Change Data Structure (ActDatLayout) and Edit
// Frequencies (ActDataFreq). Each commits the edited cell, runs its dialog
// for the active column and pushes the matching undo item on the editor.
class TDataDialogCommands {
public:
    explicit TDataDialogCommands(TAziFrame& frame);
    ~TDataDialogCommands();
    TDataDialogCommands(const TDataDialogCommands&) = delete;
    TDataDialogCommands& operator=(const TDataDialogCommands&) = delete;

    void SortClick();
    void FillClick();
    void VarChangeClick();
    void LayoutClick();
    void FreqClick();

    // The start row, row count and start value the data editor gives the
    // fill dialog from its selection or active cell.
    static void PresetFill(const TDataEditor& editor, TFillDialog& dialog);
    // Where the frequency editor of a column opens: below the column's
    // header cell, moved left to stay on the screen.
    static void PlaceBelowHeader(const TDataEditor& editor, int col, QWidget& window);

private:
    TDataEditor* Editor() const;

    TAziFrame& frame_;
};
