#pragma once

#include <QByteArray>
#include <QString>

#include "io/TTableWriter.h"

// Excel 97 workbooks (BIFF8 in a compound document) with one sheet "Data":
// the workbook globals (code page UTF-16, fonts, a number format with the
// columns' decimals, cell formats for numbers, dates "m/d/yy" and times
// "h:mm:ss"), then the sheet with its column widths, one LABEL or NUMBER per
// cell that is not missing, and EOF. The workbook is kept in memory and
// written when it is finished: on Close, or when the writer is destroyed after
// a failure (the records written so far).
class TXlsWriter : public TTableWriter {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    static constexpr int MaxLabel = 255;

    TXlsWriter() = default;
    ~TXlsWriter() override;

    void Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow) override;
    void WriteRecord(const std::vector<TExportCell>& cells) override;
    void Close() override;

private:
    void globals(int decimals);
    void label(int row, int col, const QString& text);
    void number(int row, int col, quint16 xf, double x);
    void finish();

    TSafeFile* out_ = nullptr;
    std::vector<TExportColumn> columns_;
    QByteArray book_;
    int dimensionsBody_ = 0;
    int nextRow_ = 0;
    bool open_ = false;
};
