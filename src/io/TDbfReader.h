#pragma once

#include "io/TImportReader.h"

// dBase III/IV tables (.dbf) read with shapelib's DBF API: numeric fields as
// numbers, D fields as dates, logical fields as "TRUE"/"FALSE", character
// fields as text (Latin-1); blank or NULL values are empty. The field names
// are the column names. A dBase II file (first byte 2) is refused.
class TDbfReader : public TImportReader {
public:
    void Open(const QString& fileName) override;
    int FormatCode() const override { return 6; }
};
