#pragma once

#include "io/TImportReader.h"

// dBase III/IV tables (.dbf) read with shapelib's DBF API: numeric fields as
// numbers, D fields as dates, logical fields as "TRUE"/"FALSE", character
// fields as text in the table's code page (its language driver byte or a .cpg
// file; a table naming none is read as UTF-8 when every text is UTF-8, else
// in code page 1252); blank or NULL values are empty. The field names
// are the column names. A dBase II file (first byte 2) is refused.
class TDbfReader : public TImportReader {
public:
    void Open(const QString& fileName) override;
    int FormatCode() const override { return 6; }
};
