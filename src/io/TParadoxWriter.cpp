/*
 * Writes a non-indexed Paradox table through pxlib, whose output goes to a stdio stream made with
 * fopencookie over a descriptor of the TSafeFile's temporary file. Open turns the columns into
 * pxlib fields, reopens the temporary file by name and creates the table. WriteRecord packs each
 * row into one fixed-size buffer, field after field at the lengths Open fixed, and hands it to
 * pxlib. Close frees the buffer, finishes and deletes the pxlib document and closes the stream.
 * The stream callbacks keep the first system error in TPxStream, and check turns it into a failure
 * of the TSafeFile and an EExportError after each step.
 */
#include "io/TParadoxWriter.h"

// pxlib's header does not declare its functions extern "C".
extern "C" {
#include <paradox.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "io/ExportErrors.h"
#include "io/ExportFieldNames.h"
#include "model/DaySerial.h"
#include "shell/core/TSafeFile.h"

// The C stream pxlib writes through: a file descriptor whose first failure
// is kept, since pxlib does not check its writes.
struct TPxStream {
    int fd = -1;
    // First errno seen by any callback; 0 while there is none.
    int error = 0;
    void note(int e)
    {
        // Later errors never replace the first, so the reason reported is the one that started the
        // trouble.
        if (error == 0)
            error = e;
    }
};

namespace {

ssize_t streamRead(void* cookie, char* buffer, size_t size)
{
    auto* s = static_cast<TPxStream*>(cookie);
    // The result of read is returned unchanged, so stdio sees end of file as 0 and a failure as
    // -1.
    const ssize_t n = ::read(s->fd, buffer, size);
    if (n < 0)
        s->note(errno);
    return n;
}

ssize_t streamWrite(void* cookie, const char* buffer, size_t size)
{
    auto* s = static_cast<TPxStream*>(cookie);
    size_t done = 0;
    while (done < size) {
        // A short write is continued from where it stopped until the whole buffer is out.
        const ssize_t n = ::write(s->fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 moves nothing and sets no errno, so ENOSPC is recorded as its
        // reason; the count returned is then less than size, which stdio takes as a failure.
        if (n <= 0) {
            s->note(n < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

int streamSeek(void* cookie, off64_t* position, int whence)
{
    auto* s = static_cast<TPxStream*>(cookie);
    // fopencookie expects the new offset back in *position and 0 on success.
    const off64_t at = ::lseek64(s->fd, *position, whence);
    if (at < 0) {
        s->note(errno);
        return -1;
    }
    *position = at;
    return 0;
}

int streamClose(void* cookie)
{
    auto* s = static_cast<TPxStream*>(cookie);
    const int r = ::close(s->fd);
    if (r != 0)
        s->note(errno);
    // Cleared even when close failed, so the stream no longer names a descriptor once closed.
    s->fd = -1;
    return r;
}

// Julian day number of 1 January of year 1, less one: pxlib's dates count
// from there.
constexpr long PxDayOffset = 1721425;

// Keeps only the first pxlib message into the QString that Open passes as user data; Open and
// WriteRecord clear it before the steps whose message they report.
void errorHandler(pxdoc_t* /*px*/, int /*level*/, const char* message, void* data)
{
    auto* text = static_cast<QString*>(data);
    if (text->isEmpty())
        *text = QString::fromLocal8Bit(message);
}

}  // namespace

TParadoxWriter::TParadoxWriter() : stream_(std::make_unique<TPxStream>()) {}

TParadoxWriter::~TParadoxWriter()
{
    // Close can throw through check, and no exception may leave a destructor.
    try {
        Close();
    } catch (...) {
        // The file is abandoned with its writer.
    }
}

// Needs out_, which Open sets first; the TSafeFile is marked failed with the system's text for the
// kept errno, and the error raised carries the TSafeFile's own text.
void TParadoxWriter::check()
{
    if (stream_->error == 0)
        return;
    out_->Fail(TSafeFile::SystemReason(stream_->error));
    throw EExportError(out_->ErrorText());
}

long TParadoxWriter::DayNumber(double serial)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    // Example: 1 January of year 1 has Julian day number 1721426, so it is stored as 1.
    return PX_GregorianToSdn(y, m, d) - PxDayOffset;
}

void TParadoxWriter::Open(TSafeFile& out, const std::vector<TExportColumn>& columns,
                          bool /*namesRow*/)
{
    out_ = &out;
    const QString fileName = out.Target();
    columns_ = columns;
    error_.clear();
    px_ = PX_new2(errorHandler, nullptr, nullptr, nullptr);
    if (!px_)
        throw EExportError(QStringLiteral("Cannot create file %1").arg(fileName));
    px_->errorhandler_user_data = &error_;

    QStringList names;
    for (const TExportColumn& c : columns_)
        names << c.name;
    const QStringList fieldNames = UniqueFieldNames(names, MaxFieldName, false);
    const int n = static_cast<int>(columns_.size());
    // pxlib frees the field list and the names with its own allocator.
    auto* fields =
        static_cast<pxfield_t*>(px_->malloc(px_, sizeof(pxfield_t) * n, "Export fields"));
    lengths_.clear();
    recordSize_ = 0;
    for (int i = 0; i < n; ++i) {
        const QByteArray name = fieldNames.at(i).toLatin1();
        fields[i].px_fname = static_cast<char*>(px_->malloc(px_, name.size() + 1, "Field name"));
        // Copies the terminating zero as well, hence size + 1.
        std::memcpy(fields[i].px_fname, name.constData(), name.size() + 1);
        fields[i].px_fdc = 0;
        switch (columns_[i].kind) {
            case TExportColumn::Number:
                fields[i].px_ftype = pxfNumber;
                fields[i].px_flen = 8;
                break;
            case TExportColumn::Date:
                fields[i].px_ftype = pxfDate;
                fields[i].px_flen = 4;
                break;
            case TExportColumn::Time:
                fields[i].px_ftype = pxfTime;
                fields[i].px_flen = 4;
                break;
            default:
                fields[i].px_ftype = pxfAlpha;
                // Width is clamped to 1..MaxAlpha: width 0 gives a 1-byte field, width 300 a
                // 255-byte field.
                fields[i].px_flen = std::clamp(columns_[i].width, 1, MaxAlpha);
        }
        lengths_.push_back(fields[i].px_flen);
        // The record is the field lengths laid end to end: a Number, a Date and a 10-wide text
        // column give 8 + 4 + 10 = 22 bytes.
        recordSize_ += fields[i].px_flen;
    }
    // The TSafeFile's device is closed so pxlib writes through a descriptor of its own; without
    // O_CREAT the temporary file must already exist, and O_TRUNC empties what the device held.
    out.Device().close();
    *stream_ = TPxStream();
    stream_->fd =
        ::open(QFile::encodeName(out.TempName()).constData(), O_RDWR | O_TRUNC | O_CLOEXEC);
    if (stream_->fd >= 0) {
        const cookie_io_functions_t io{streamRead, streamWrite, streamSeek, streamClose};
        fp_ = fopencookie(stream_.get(), "w+", io);
        if (!fp_)
            streamClose(stream_.get());
    }
    if (!fp_ || PX_create_fp(px_, fields, n, fp_, pxfFileTypNonIndexDB) < 0) {
        // Taken before the cleanup calls below can change errno; it is the reason reported when
        // the descriptor or stream could not be made.
        const int openError = errno;
        const QString reason = error_;
        PX_delete(px_);
        px_ = nullptr;
        // With a FILE, fclose closes the descriptor through streamClose; without one, ::open or
        // fopencookie failed, and that is recorded on the TSafeFile.
        if (fp_) {
            std::fclose(fp_);
            fp_ = nullptr;
        } else {
            out.Fail(TSafeFile::SystemReason(openError));
        }
        // The reason raised is, in order: the TSafeFile's failure, a stream error through check,
        // then pxlib's message.
        if (out.Failed())
            throw EExportError(out.ErrorText());
        check();
        throw EExportError(QStringLiteral("Cannot create file %1: %2").arg(fileName, reason));
    }
    // The header names code page 1252; the texts are encoded here, so that a character the
    // code page lacks costs only itself and not the whole text.
    PX_set_parameter(px_, "targetencoding", "CP1252");
    // Taken from pxlib's allocator and given back in Close with px_->free.
    record_ = static_cast<char*>(px_->malloc(px_, recordSize_, "Export record"));
}

void TParadoxWriter::WriteRecord(const std::vector<TExportCell>& cells)
{
    if (!px_)
        throw EExportError(QStringLiteral("The table is not open."));
    // Zeroing first leaves missing cells blank and pads short texts with zero bytes.
    std::memset(record_, 0, recordSize_);
    char* at = record_;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const int len = lengths_[i];
        const TExportCell cell = i < cells.size() ? cells[i] : TExportCell();
        if (cell.state == TExportCell::Text) {
            // Encoding counts each text that loses a character, for ChangedTexts.
            const QByteArray text = codePage_.Encode(cell.text);
            // Texts are cut to the field: 12 encoded bytes in a 10-byte field keep the first 10.
            std::memcpy(at, text.constData(), std::min<size_t>(text.size(), len));
        } else if (cell.state == TExportCell::Number) {
            switch (columns_[i].kind) {
                case TExportColumn::Date:
                    PX_put_data_long(px_, at, len, static_cast<int>(DayNumber(cell.number)));
                    break;
                case TExportColumn::Time:
                    // Day fraction to milliseconds in whole seconds: 0.5 gives 43200 seconds,
                    // stored as 43200000; the modulo drops whole days, so 1.5 gives the same.
                    PX_put_data_long(
                        px_, at, len,
                        static_cast<int>(std::lround(cell.number * 86400.0) % 86400) * 1000);
                    break;
                default:
                    PX_put_data_double(px_, at, len, cell.number);
            }
        }
        // Moves by the field length even when nothing was written, keeping every field at its
        // offset.
        at += len;
    }
    // Cleared so that a failure names this record's message, not an earlier one.
    error_.clear();
    const int put = PX_put_record(px_, record_);
    // A stream error is raised first, with the system's reason, before the result of PX_put_record
    // is looked at.
    check();
    if (put < 0)
        throw EExportError(QStringLiteral("Error writing file %1: %2").arg(out_->Target(), error_));
}

void TParadoxWriter::Close()
{
    // Returns at once when nothing is open, so a second Close, or the destructor after an explicit
    // Close, does nothing.
    if (!px_)
        return;
    if (record_)
        px_->free(px_, record_);
    record_ = nullptr;
    PX_close(px_);
    PX_delete(px_);
    px_ = nullptr;
    // fclose flushes what stdio still buffers through streamWrite and closes the descriptor
    // through streamClose; failures from either end up in the stream.
    if (fp_ && std::fclose(fp_) != 0)
        stream_->note(errno);
    fp_ = nullptr;
    // Raised only after everything is released, so a failure while finishing leaves no pxlib
    // document or descriptor behind.
    check();
}
