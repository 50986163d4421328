#include "model/TTextStream.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

#include "model/ModelErrors.h"
#include "shell/core/RegularFileCheck.h"

namespace {

constexpr qsizetype kWriteBuffer = 1 << 20;

inline bool isLineEnd(unsigned char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

TTextStream::~TTextStream()
{
    // A stream abandoned by an exception: its temporary file goes, the target stays.
}

// ---- Reading -----------------------------------------------------------------

bool TTextStream::OpenRead(const QString& fileName)
{
    Close();
    error_ = NotRegularFileMessage(fileName);
    if (!error_.isEmpty())
        return false;
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly)) {
        error_ = file->errorString();
        return false;
    }
    const qint64 size = file->size();
    data_ = nullptr;
    if (size > 0) {
        if (uchar* mapped = file->map(0, size)) {
            data_ = reinterpret_cast<const char*>(mapped);
            size_ = size;
        }
    }
    mapped_ = data_ != nullptr;
    released_ = 0;
    if (!data_) {
        // Not mappable (an empty or special file): read it into one buffer.
        owned_ = file->readAll();
        data_ = owned_.constData();
        size_ = owned_.size();
    }
    file_ = std::move(file);
    pos_ = 0;
    return true;
}

void TTextStream::ReleaseReadBytes()
{
    // Whole pages of the mapping (which starts on a page), a megabyte or more at a time.
    static const qint64 page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    constexpr qint64 kStep = 1 << 20;
    const qint64 end = std::min(pos_, size_) / page * page;
    if (!mapped_ || end - released_ < kStep)
        return;
    // A hint: when the system refuses, the bytes simply stay.
    madvise(const_cast<char*>(data_) + released_, static_cast<size_t>(end - released_),
            MADV_DONTNEED);
    released_ = end;
}

void TTextStream::OpenBytes(const QByteArray& bytes)
{
    Close();
    mapped_ = false;
    owned_ = bytes;
    data_ = owned_.constData();
    size_ = owned_.size();
    pos_ = 0;
}

QString TTextStream::ReadLine()
{
    const qint64 start = pos_;
    while (pos_ < size_ && !isLineEnd(static_cast<unsigned char>(data_[pos_])))
        ++pos_;
    const QByteArrayView line(data_ + start, pos_ - start);
    if (pos_ < size_) {
        ++pos_;
        if (pos_ < size_ && isLineEnd(static_cast<unsigned char>(data_[pos_])))
            ++pos_;
    }
    return DecodeText(line);
}

QByteArrayView TTextStream::ReadTokenBytes()
{
    while (pos_ < size_ && static_cast<unsigned char>(data_[pos_]) < '!')
        ++pos_;
    if (pos_ >= size_)
        return {};
    if (data_[pos_] == '"') {
        ++pos_;
        const qint64 start = pos_;
        bool dropped = false;
        while (pos_ < size_) {
            const unsigned char c = static_cast<unsigned char>(data_[pos_]);
            if (c == '"' || isLineEnd(c))
                break;
            if (c < ' ')
                dropped = true;
            ++pos_;
        }
        const qint64 end = pos_;
        if (pos_ < size_ && data_[pos_] == '"')
            ++pos_;
        if (!dropped)
            return {data_ + start, end - start};
        scratch_.clear();
        for (qint64 k = start; k < end; ++k)
            if (static_cast<unsigned char>(data_[k]) >= ' ')
                scratch_.push_back(data_[k]);
        return {scratch_.data(), static_cast<qsizetype>(scratch_.size())};
    }
    const qint64 start = pos_;
    bool dropped = false;
    qint64 end = size_;
    while (pos_ < size_) {
        const unsigned char c = static_cast<unsigned char>(data_[pos_]);
        if (c == '\t' || c == ' ' || isLineEnd(c)) {
            end = pos_;
            ++pos_;
            break;
        }
        if (c < '!')
            dropped = true;
        ++pos_;
    }
    if (!dropped)
        return {data_ + start, end - start};
    scratch_.clear();
    for (qint64 k = start; k < end; ++k)
        if (static_cast<unsigned char>(data_[k]) >= '!')
            scratch_.push_back(data_[k]);
    return {scratch_.data(), static_cast<qsizetype>(scratch_.size())};
}

QString TTextStream::ReadToken()
{
    return DecodeText(ReadTokenBytes());
}

QString TTextStream::DecodeText(QByteArrayView bytes)
{
    QString s;
    DecodeText(bytes, s);
    return s;
}

void TTextStream::DecodeText(QByteArrayView bytes, QString& out)
{
    const qsizetype n = bytes.size();
    const char* p = bytes.data();
    bool ascii = true;
    for (qsizetype k = 0; k < n; ++k) {
        if (static_cast<unsigned char>(p[k]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        // resize keeps the storage of a longer earlier text, so a reused
        // string allocates only when a token is longer than any before.
        out.resize(n);
        QChar* d = out.data();
        for (qsizetype k = 0; k < n; ++k)
            d[k] = QLatin1Char(p[k]);
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    out = utf8.hasError() ? QString::fromLatin1(p, n) : text;
}

// ---- Writing -------------------------------------------------------------------

bool TTextStream::OpenWrite(const QString& fileName, const QString& tempName,
                            const QString& backupName)
{
    Close();
    auto file = std::make_unique<TSafeFile>(fileName, tempName);
    if (!backupName.isEmpty())
        file->SetBackup(backupName);
    if (!file->Open()) {
        error_ = file->ErrorText();
        return false;
    }
    outFile_ = std::move(file);
    writing_ = true;
    out_.clear();
    out_.reserve(kWriteBuffer + 4096);
    return true;
}

void TTextStream::flush()
{
    if (out_.isEmpty())
        return;
    outFile_->Write(out_);
    out_.clear();
}

void TTextStream::appendUtf8(const QString& s)
{
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    for (qsizetype k = 0; k < n; ++k) {
        if (p[k].unicode() >= 0x80) {
            out_.append(s.toUtf8());
            return;
        }
    }
    const qsizetype at = out_.size();
    out_.resize(at + n);
    char* d = out_.data() + at;
    for (qsizetype k = 0; k < n; ++k)
        d[k] = static_cast<char>(p[k].unicode());
}

void TTextStream::WriteText(const QString& s)
{
    appendUtf8(s);
    if (out_.size() >= kWriteBuffer)
        flush();
}

void TTextStream::WriteText(QByteArrayView bytes)
{
    out_.append(bytes);
    if (out_.size() >= kWriteBuffer)
        flush();
}

void TTextStream::WriteChar(char c)
{
    out_.append(c);
    if (out_.size() >= kWriteBuffer)
        flush();
}

void TTextStream::WriteLine(const QString& s)
{
    WriteText(s);
    WriteLine();
}

void TTextStream::WriteLine(QByteArrayView bytes)
{
    WriteText(bytes);
    WriteLine();
}

void TTextStream::WriteLine()
{
    WriteText(QByteArrayView("\r\n", 2));
}

void TTextStream::Close()
{
    if (writing_) {
        writing_ = false;
        flush();
        std::unique_ptr<TSafeFile> file = std::move(outFile_);
        if (!file->Commit()) {
            error_ = file->ErrorText();
            throw EAziError(error_);
        }
        return;
    }
    if (file_) {
        file_->close();  // also unmaps
        file_.reset();
    }
    owned_.clear();
    data_ = nullptr;
    mapped_ = false;
    size_ = pos_ = 0;
}
