/*
 * Serves librevenge's reads from a QByteArray held by value, with one position, pos_, shared by
 * read, seek, tell and isEnd.
 */
#include "io/TRvngMemoryStream.h"

#include <algorithm>

TRvngMemoryStream::TRvngMemoryStream(QByteArray bytes) : bytes_(std::move(bytes)) {}

const unsigned char* TRvngMemoryStream::read(unsigned long numBytes, unsigned long& numBytesRead)
{
    numBytesRead = 0;
    const long left = bytes_.size() - pos_;
    if (numBytes == 0 || left <= 0) {
        return nullptr;
    }
    numBytesRead = std::min<unsigned long>(numBytes, static_cast<unsigned long>(left));
    // Points into bytes_; a read near the end is shortened, e.g. 10 bytes asked with 4 left gives
    // 4.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.constData()) + pos_;
    pos_ += static_cast<long>(numBytesRead);
    return p;
}

int TRvngMemoryStream::seek(long offset, librevenge::RVNG_SEEK_TYPE seekType)
{
    long target = offset;
    if (seekType == librevenge::RVNG_SEEK_CUR) {
        target = pos_ + offset;
    } else if (seekType == librevenge::RVNG_SEEK_END) {
        target = bytes_.size() + offset;
    }
    // A target before the start or past the end is clamped to that end and reported as -1; the end
    // itself is accepted.
    if (target < 0) {
        pos_ = 0;
        return -1;
    }
    if (target > bytes_.size()) {
        pos_ = bytes_.size();
        return -1;
    }
    pos_ = target;
    return 0;
}
