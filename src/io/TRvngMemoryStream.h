#pragma once

#include <librevenge-stream/RVNGStream.h>
#include <QByteArray>

// A librevenge input stream over bytes in memory (a flat file, not an OLE2
// storage), for the Lotus-family reader.
class TRvngMemoryStream : public librevenge::RVNGInputStream {
public:
    explicit TRvngMemoryStream(QByteArray bytes);

    bool isStructured() override { return false; }
    unsigned subStreamCount() override { return 0; }
    const char* subStreamName(unsigned) override { return nullptr; }
    bool existsSubStream(const char*) override { return false; }
    librevenge::RVNGInputStream* getSubStreamByName(const char*) override { return nullptr; }
    librevenge::RVNGInputStream* getSubStreamById(unsigned) override { return nullptr; }
    const unsigned char* read(unsigned long numBytes, unsigned long& numBytesRead) override;
    int seek(long offset, librevenge::RVNG_SEEK_TYPE seekType) override;
    long tell() override { return pos_; }
    bool isEnd() override { return pos_ >= bytes_.size(); }

private:
    QByteArray bytes_;
    long pos_ = 0;
};
