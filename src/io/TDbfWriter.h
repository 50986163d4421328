#pragma once

#include <QString>
#include <memory>

#include "io/TCodePage.h"
#include "io/TTableWriter.h"

struct TDbfTarget;

// dBase III tables (language driver ANSI, texts in code page 1252) through
// shapelib: numbers as N(width, decimals), texts as C(width), dates as D
// fields (yyyymmdd), times as C(8) "hh:mm:ss" (dBase III has no time type),
// missing cells as blank fields (a missing date as "00000000"). The names
// become field names of at most 10 letters, digits or underscores in upper
// case, made unique.
class TDbfWriter : public TTableWriter {
public:
    static constexpr int MaxFieldName = 10;

    TDbfWriter();
    ~TDbfWriter() override;

    void Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow) override;
    void WriteRecord(const std::vector<TExportCell>& cells) override;
    void Close() override;
    int ChangedTexts() const override { return codePage_.ChangedTexts(); }

private:
    // Raises the first write failure the hooks saw.
    void check();

    TSafeFile* out_ = nullptr;
    std::unique_ptr<TDbfTarget> target_;
    std::vector<TExportColumn> columns_;
    void* dbf_ = nullptr;  // the shapelib handle
    int record_ = 0;
    TCodePage codePage_{"windows-1252"};
};
