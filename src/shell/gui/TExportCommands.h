#pragma once

#include <QString>
#include <functional>

class TAziFrame;
class TPylNewFileDlg;

// The data export of the main window's Export command (when the status
// window or the data editor is active): the save dialog "Export data" with
// the file types of the export, the remembered file type ("ExFileType" of
// section "ImportExport"), the file name's extension forced by the format,
// then ExportData on the workspace's data set. The constructor installs the
// flow as the main window's ExportData hook; the destructor removes it.
class TExportCommands {
public:
    // The save dialog's file types, entries 1..9.
    static const char* const Filter;
    static constexpr const char* UnknownTypeMessage = "Unknown file type for export";

    explicit TExportCommands(TAziFrame& frame);
    ~TExportCommands();
    TExportCommands(const TExportCommands&) = delete;
    TExportCommands& operator=(const TExportCommands&) = delete;

    void FileExportClick();

    // Export format and field separator of a file-type entry (1..9); false
    // for any other entry.
    static bool FormatOfEntry(int entry, int& format, int& separator);
    // The file name with the extension the format asks for: ".wks" (Lotus,
    // Symphony), ".dbf", ".xls", ".db", ".wq1", ".azi" replace the chosen
    // one; delimited text keeps the chosen extension and gets ".csv" (comma)
    // or ".txt" (tab) when there is none.
    static QString ExportFileName(const QString& name, int format, int separator);

    // Given to the save dialog when it runs (scripted runs in tests).
    void SetFileDialogHook(std::function<void(TPylNewFileDlg&)> hook)
    {
        fileDialogHook_ = std::move(hook);
    }

private:
    TAziFrame& frame_;
    std::function<void(TPylNewFileDlg&)> fileDialogHook_;
};
