#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "io/TExportColumn.h"
#include "io/TTableWriter.h"
#include "shell/core/TSafeFile.h"

// The export side of the io layer's file-conversion calls: the columns are
// described one by one, the output file is opened for a format code, each
// record's cells are set and the record written. Every call returns 0 or more
// on success and a negative number on failure, whose text CopyErrorMsg gives.
//
// Format codes: 0 Lotus 1-2-3 1A (.wks), 6 dBase III, 7 Excel 97, 10 Paradox,
// 11 Quattro (.wq1), 15 Symphony, 18 delimited text (the delimiter set by
// TxtDelimiter; a comma when none was set).
//
// The output goes to a temporary file beside the target, which CloseFiles
// puts in place; a failure to write, or AbandonFiles, removes it and leaves
// the target as it was.
//
// Date values (ToIDate) are day serials: whole days since 30 December 1899
// plus the fraction of the day; a time of day alone (year 0) is the fraction.
class TExportEnvironment {
public:
    TExportEnvironment();
    ~TExportEnvironment();
    TExportEnvironment(const TExportEnvironment&) = delete;
    TExportEnvironment& operator=(const TExportEnvironment&) = delete;

    int InitUserDict(int count);
    // column counts from 0; kind 1 number, 2 text, 4 date, 8 time.
    int AddUserVar(int column, const QString& name, int kind, int width, int decimals);
    int TxtWriteVnames(int on);
    int TxtDelimiter(int character);
    int OpenOutFile(int format, const QString& fileName);
    int SetVarMissing(int column);
    int SetVarDouble(int column, const double* value);
    int SetVarString(int column, const QString& text);
    // month counts from 0; hours, minutes and seconds give the time of day.
    int ToIDate(int month, int day, int year, int hour, int minute, int second, double* value);
    int WriteRecord();
    // Finishes the output and moves it over the target; fails, leaving the
    // target untouched, when any write failed.
    int CloseFiles();
    // Drops the output unfinished: the target keeps its old contents.
    void AbandonFiles();
    QString CopyErrorMsg() const { return error_; }
    // Texts of the last file closed that lost characters its code page lacks.
    int ChangedTexts() const { return changedTexts_; }

    // The writer of a format code (nullptr for an unknown code).
    static std::unique_ptr<TTableWriter> WriterFor(int format, char separator);

    const std::vector<TExportColumn>& Columns() const { return columns_; }

private:
    int fail(const QString& text);
    bool checkColumn(int column);

    std::vector<TExportColumn> columns_;
    std::vector<TExportCell> cells_;
    std::unique_ptr<TSafeFile> out_;  // outlives the writer that writes into it
    std::unique_ptr<TTableWriter> writer_;
    bool namesRow_ = false;
    char delimiter_ = 0;
    QString error_;
    int changedTexts_ = 0;
};
