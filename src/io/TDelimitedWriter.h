#pragma once

#include "io/TTableWriter.h"

// Delimited text in UTF-8 with a byte-order mark (so that programs guessing
// the encoding take it as UTF-8) and CR LF line ends. With the comma as separator
// the names and text cells stand in double quotes (a double quote inside is
// doubled); with any other separator every cell is written as it is. Numbers
// in their shortest exact form with "." as decimal point, dates as
// "yyyy-MM-dd", times as "hh:mm:ss", missing cells as empty fields.
class TDelimitedWriter : public TTableWriter {
public:
    explicit TDelimitedWriter(char separator) : separator_(separator) {}
    ~TDelimitedWriter() override;

    void Open(TSafeFile& out, const std::vector<TExportColumn>& columns, bool namesRow) override;
    void WriteRecord(const std::vector<TExportCell>& cells) override;
    void Close() override;

private:
    QString quoted(const QString& text) const;
    void writeLine(const QStringList& fields);
    void write(const QByteArray& bytes);

    char separator_;
    std::vector<TExportColumn> columns_;
    TSafeFile* out_ = nullptr;
};
