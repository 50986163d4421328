#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

// The variable types that travel with copied columns: one record per column,
// {int32 column number counted from 1 within the copied block; uint8 type
// code; 3 reserved bytes}. On the clipboard it is the block of format
// "CF_AZIDATATYPES": int32 record count, then the records, 8 bytes each,
// little-endian, the type code in byte 4 of each record.
class TAziClipVarTypes {
public:
    // Clipboard format name, and the MIME type the system clipboard carries it under.
    static QString FormatName() { return QStringLiteral("CF_AZIDATATYPES"); }
    static QString MimeType() { return QStringLiteral("application/x-azimara-datatypes"); }

    struct TRecord {
        qint32 column = 0;
        quint8 type = 0;
    };

    void Clear() { records_.clear(); }
    void Add(int column, int type);
    int Count() const { return static_cast<int>(records_.size()); }
    // 0-based record.
    const TRecord& Record(int k) const { return records_.at(static_cast<size_t>(k)); }
    const std::vector<TRecord>& Records() const { return records_; }

    QByteArray ToBytes() const;
    // Reads a block; false (and no records) when it is shorter than its count says
    // or the count is negative.
    bool FromBytes(const QByteArray& bytes);

private:
    std::vector<TRecord> records_;
};
