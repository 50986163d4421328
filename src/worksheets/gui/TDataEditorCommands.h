#pragma once

class TAziFrame;
class TDataEditor;

// The main window's commands of the data editor: Edit Data (ActDataEdit)
// opens and closes it; Insert and Delete Row/Column, Find and Replace go to
// it. Installs the frame's DataEditorSelection hook (the captions of Insert
// and Delete Row/Column) and registers the data editor's desktop record.
class TDataEditorCommands {
public:
    explicit TDataEditorCommands(TAziFrame& frame);
    ~TDataEditorCommands();
    TDataEditorCommands(const TDataEditorCommands&) = delete;
    TDataEditorCommands& operator=(const TDataEditorCommands&) = delete;

    // Edit Data: closes the data editor when it exists, otherwise creates it
    // on the data set with the document area's repainting held back.
    void DataEditClick();
    // The data editor, when it exists.
    TDataEditor* Editor() const;
    // Creates the data editor and shows it in the document area.
    static TDataEditor* CreateEditor(TAziFrame& frame);

private:
    TAziFrame& frame_;
};
