#pragma once

#include <QString>
#include <cstdio>
#include <memory>

#include "io/TCodePage.h"
#include "io/TTableWriter.h"

struct px_doc;
struct TPxStream;

// Paradox tables (not indexed) through pxlib: numbers as N fields, texts as
// Alpha fields of the column's width (at most 255) in code page 1252, dates as D fields, times
// as T fields (milliseconds since midnight, whole seconds), missing cells as
// blank fields. Field names are the column names cut to 25 characters and
// made unique.
class TParadoxWriter : public TTableWriter {
public:
    static constexpr int MaxFieldName = 25;
    static constexpr int MaxAlpha = 255;

    TParadoxWriter();
    ~TParadoxWriter() override;

    void Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow) override;
    void WriteRecord(const std::vector<TExportCell>& cells) override;
    void Close() override;
    int ChangedTexts() const override { return codePage_.ChangedTexts(); }

    // The stored day number of a day serial (days counted from 1 January of
    // year 1 as pxlib stores them).
    static long DayNumber(double serial);

private:
    // Raises the first failure of the stream.
    void check();

    TSafeFile* out_ = nullptr;
    std::unique_ptr<TPxStream> stream_;
    FILE* fp_ = nullptr;
    std::vector<TExportColumn> columns_;
    std::vector<int> lengths_;
    px_doc* px_ = nullptr;
    char* record_ = nullptr;
    int recordSize_ = 0;
    QString error_;
    TCodePage codePage_{"windows-1252"};
};
