#pragma once

#include <QString>
#include <vector>

#include "io/TExportColumn.h"

class TSafeFile;

// A writer of one foreign table format: it starts the file with its columns,
// takes one record at a time and finishes the file on Close. It writes into
// the temporary file of a TSafeFile (its device, or its name for libraries
// that open files themselves), which the caller puts in place after Close.
// Every failure raises EExportError with a text for the user; a failure to
// write also marks the TSafeFile failed, with the system's reason.
class TTableWriter {
public:
    virtual ~TTableWriter() = default;

    // namesRow: spreadsheets and text files get the column names as their
    // first row; database tables always carry them as field names.
    virtual void Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow) = 0;
    // One cell per column, in column order.
    virtual void WriteRecord(const std::vector<TExportCell>& cells) = 0;
    virtual void Close() = 0;
    // Texts written with a character the format's code page lacks ("?" in its place).
    virtual int ChangedTexts() const { return 0; }
};
