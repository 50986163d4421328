#pragma once

#include "io/TImportReader.h"
#include "io/TTextImportOptions.h"

// Delimited text: one row per line, fields split at the delimiter outside
// quotes (a doubled quote inside quotes is one quote character, quoted fields
// may span lines). Each field's kind: a number written with the chosen decimal
// point, a date (yyyy-mm-dd, the regional short date, or d.m.yyyy), a time
// (h:mm or h:mm:ss), else text; blank fields are empty. The file is read as
// UTF-8, or as Latin-1 when it is not valid UTF-8.
class TTextTableReader : public TImportReader {
public:
    explicit TTextTableReader(const TTextImportOptions& options = {}, int format = 18);
    void Open(const QString& fileName) override;
    int FormatCode() const override { return format_; }
    const TTextImportOptions& Options() const { return options_; }
    void SetOptions(const TTextImportOptions& options) { options_ = options; }

    // Reads text already in memory (Open reads the file and calls this).
    void ReadText(const QString& text);
    // The kind and value of one field under the options.
    static TImportCell ParseField(const QString& field, const TTextImportOptions& options);
    // The delimiter guessed from a first line: tab, then ';', ',' and space;
    // a null character when none is found.
    static QChar GuessDelimiter(const QString& firstLine);
    // The first line of a file (empty when it cannot be read).
    static QString ReadFirstLine(const QString& fileName);

private:
    TTextImportOptions options_;
    int format_;
};
