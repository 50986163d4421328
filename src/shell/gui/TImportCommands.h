#pragma once

#include <QString>
#include <functional>

class TAziFrame;
class TPylNewFileDlg;

// The main window's Import command: the open dialog "Import data", the import
// preview for the chosen file and format, and on OK a new data set filled by
// the preview, prepared, marked modified and shown in the status window.
class TImportCommands {
public:
    explicit TImportCommands(TAziFrame& frame);

    // ActFileImport.
    void FileImportClick();
    // The import format code of an entry (1..8) of the dialog's filter; -1 else.
    static int FormatOfFilterEntry(int entry);
    static QString Filter();

    // Tests: called with the open dialog's form once shown.
    std::function<void(TPylNewFileDlg&)> OnFileDialogShown;

    // The import for a file and format without the open dialog.
    void ImportFile(const QString& fileName, int format);

private:
    TAziFrame& frame_;
};
