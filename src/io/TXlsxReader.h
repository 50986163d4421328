#pragma once

#include <QByteArray>
#include <QMap>

#include "io/TImportReader.h"

// Office Open XML workbooks (.xlsx) read with libzip and QXmlStreamReader:
// shared or inline strings, numbers, booleans, and numbers whose format is a
// date or time format (built-in ids 14-22 and 45-47, or a custom format with
// day, month, year, hour or second letters outside quotes and brackets).
//
// Limits: cells beyond the format's 1,048,576 rows and 16,384 columns are
// skipped with a warning, as are dates outside the years 1 to 9999; a sheet
// whose used range exceeds MaxSheetCells cells, or a part of the package that
// unpacks to more than MaxPartBytes, is refused before it is allocated.
class TXlsxReader : public TImportReader {
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    static constexpr qint64 MaxSheetCells = qint64{1} << 24;
    static constexpr qint64 MaxPartBytes = qint64{256} << 20;

    void Open(const QString& fileName) override;
    int FormatCode() const override { return 7; }

    // The kind a number takes under a format string: ikDate, ikTime,
    // ikDateTime or ikNumber.
    static TImportKind KindOfFormat(const QString& format);

private:
    void ReadSharedStrings(const QByteArray& xml);
    void ReadStyles(const QByteArray& xml);
    TImportSheet ReadSheet(const QString& name, const QByteArray& xml);

    QStringList shared_;
    // Format string of each cell style index.
    QStringList styleFormats_;
    bool date1904_ = false;
};
