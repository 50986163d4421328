#pragma once

#include "io/TImportReader.h"

// Paradox tables (.db) read with pxlib: number, currency, short, long and
// autoincrement fields as numbers, alpha fields as text (Latin-1), date fields
// as dates, time fields as times of day, timestamps as date and time, logical
// fields as "TRUE"/"FALSE". The field names are the column names.
class TParadoxReader : public TImportReader {
public:
    void Open(const QString& fileName) override;
    int FormatCode() const override { return 10; }
};
