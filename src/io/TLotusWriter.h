#pragma once

#include <QByteArray>

#include "io/TCodePage.h"
#include "io/TTableWriter.h"

// Lotus-family worksheets as a plain sequence of records (opcode, body length,
// body; little-endian): BOF, RANGE, COLW1 per column, one LABEL, INTEGER or
// NUMBER per cell that is not missing, EOF. The RANGE record is completed when
// the file is finished (on Close, or when the writer is destroyed after a
// failure, so that the records written so far stay readable).
//
// Lotus 1-2-3 release 1A (.wks) has no time formats: its times are labels
// "hh:mm:ss" and its dates use the DD-MMM-YY format. Symphony and Quattro
// store times as day fractions in the HH:MM:SS format and dates in MM/DD/YY.
// Quattro's labels carry a length byte after the prefix. Labels are in the DOS
// code page 437, which the readers of these formats expect.
class TLotusWriter : public TTableWriter {
public:
    enum TVariant { Lotus1A, Symphony, Quattro };
    // Rows of a sheet (0..8191).
    static constexpr int MaxRows = 8192;
    // Characters of a label.
    static constexpr int MaxLabel = 240;

    explicit TLotusWriter(TVariant variant) : variant_(variant) {}
    ~TLotusWriter() override;

    void Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow) override;
    void WriteRecord(const std::vector<TExportCell>& cells) override;
    void Close() override;
    int ChangedTexts() const override { return codePage_.ChangedTexts(); }

    // The BOF version of a variant (0x0404, 0x0405, 0x5120).
    static quint16 Version(TVariant variant);

private:
    void record(quint16 opcode, const QByteArray& body);
    void label(int col, int row, const QString& text);
    void number(int col, int row, quint8 format, double x);
    void finish();

    TVariant variant_;
    std::vector<TExportColumn> columns_;
    TSafeFile* out_ = nullptr;
    qint64 rangeBody_ = 0;
    int nextRow_ = 0;
    TCodePage codePage_{"IBM437"};
};
