#pragma once

#include "io/TImportReader.h"

// Lotus 1-2-3 (.wks, .wk1, .wk3-.wk5), Symphony (.wrk, .wr1) and Quattro
// (.wq1, .wb?) worksheets, read through libwps.
class TLotusReader : public TImportReader {
public:
    explicit TLotusReader(int format) : format_(format) {}
    void Open(const QString& fileName) override;
    int FormatCode() const override { return format_; }

private:
    int format_;
};
