#pragma once

#include <QString>
#include <vector>

#include "io/TExportColumn.h"

// A writer of one foreign table format: it creates the file with its columns,
// takes one record at a time and finishes the file on Close. Every failure
// raises EExportError with a text for the user. A writer that is destroyed
// without Close leaves what it wrote so far in a readable state when the
// format allows.
class TTableWriter {
public:
    virtual ~TTableWriter() = default;

    // namesRow: spreadsheets and text files get the column names as their
    // first row; database tables always carry them as field names.
    virtual void Open(const QString& fileName, const std::vector<TExportColumn>& columns,
                      bool namesRow) = 0;
    // One cell per column, in column order.
    virtual void WriteRecord(const std::vector<TExportCell>& cells) = 0;
    virtual void Close() = 0;
    // Texts written with a character the format's code page lacks ("?" in its place).
    virtual int ChangedTexts() const { return 0; }
};
