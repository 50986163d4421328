#pragma once

#include <QByteArray>
#include <QString>

// Writes a compound document (the OLE2 structured storage of version 3, 512-byte
// sectors) holding one stream in its root storage. Streams shorter than the
// mini-stream cutoff (4096 bytes) are padded with zeros up to it, so that every
// stream lives in regular sectors. The sector allocation table grows into
// DIFAT sectors when it needs more than the header's 109 entries.
class TCompoundFileWriter {
public:
    static constexpr int SectorSize = 512;
    static constexpr int MiniStreamCutoff = 4096;

    // The whole file for a stream named streamName (at most 31 characters).
    static QByteArray Build(const QString& streamName, const QByteArray& stream);
};
