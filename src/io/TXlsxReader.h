#pragma once

#include <QByteArray>
#include <QMap>

#include "io/TImportReader.h"

// Office Open XML workbooks (.xlsx) read with libzip and QXmlStreamReader:
// shared or inline strings, numbers, booleans, and numbers whose format is a
// date or time format (built-in ids 14-22 and 45-47, or a custom format with
// day, month, year, hour or second letters outside quotes and brackets).
class TXlsxReader : public TImportReader {
public:
    void Open(const QString& fileName) override;
    int FormatCode() const override { return 7; }

    // The kind a number takes under a format string: ikDate, ikTime,
    // ikDateTime or ikNumber.
    static TImportKind KindOfFormat(const QString& format);

private:
    void ReadSharedStrings(const QByteArray& xml);
    void ReadStyles(const QByteArray& xml);
    TImportSheet ReadSheet(const QString& name, const QByteArray& xml) const;

    QStringList shared_;
    // Format string of each cell style index.
    QStringList styleFormats_;
    bool date1904_ = false;
};
