#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <memory>
#include <string>

#include "shell/core/TSafeFile.h"

// A file stream with the text helpers of the data files. All text is
// single-byte; texts outside ASCII are written as UTF-8 and read back as
// UTF-8 (bytes that are not valid UTF-8 are read as Latin-1). Lines end with
// CR LF when written.
//
// Reading works on the whole file at once (mapped, or one buffer), so that
// ReadTokenBytes can hand out views without allocating. Writing goes through
// a buffer of its own into a temporary file beside the target; Close puts it
// in place and raises when the disk refused any of it. A stream abandoned
// without Close leaves the target as it was.
class TTextStream {
public:
    TTextStream() = default;
    ~TTextStream();
    TTextStream(const TTextStream&) = delete;
    TTextStream& operator=(const TTextStream&) = delete;

    // ---- Reading ---------------------------------------------------------------
    // Opens the file for shared reading; false when it cannot be opened
    // (ErrorString tells why).
    bool OpenRead(const QString& fileName);
    // Reads from the given bytes instead of a file.
    void OpenBytes(const QByteArray& bytes);
    // The bytes being read (the whole file).
    QByteArrayView Bytes() const { return {data_, size_}; }
    qint64 Size() const { return size_; }
    qint64 Position() const { return pos_; }
    void Seek(qint64 pos) { pos_ = pos < 0 ? 0 : pos; }
    // The position is at or past the end.
    bool AtEnd() const { return pos_ >= size_; }
    // Lets the system drop the mapped bytes before the position from the process's memory
    // (they are read from the file again if needed), so that reading a large file does not
    // keep all of it resident. Does nothing for a file read into a buffer.
    void ReleaseReadBytes();

    // Characters up to the first CR or LF; the terminator is consumed, and one
    // following CR or LF with it (CR LF, LF CR, CR CR and LF LF end one line).
    QString ReadLine();
    // Skips characters below "!"; a token beginning with a double quote takes
    // every character from space upwards up to the closing quote (consumed),
    // a CR or LF, or the end (control characters inside are dropped); any
    // other token takes characters from "!" upwards up to a tab, LF, CR or
    // space (consumed; other control characters are dropped). Empty at the end.
    QString ReadToken();
    // The same token as bytes; the view stays valid until the next read.
    QByteArrayView ReadTokenBytes();
    // Bytes of a token as text (ASCII and UTF-8; Latin-1 when not UTF-8).
    static QString DecodeText(QByteArrayView bytes);
    // Same, into `out` (reusing its storage for ASCII text).
    static void DecodeText(QByteArrayView bytes, QString& out);

    // ---- Writing ---------------------------------------------------------------
    // Starts writing fileName through a temporary file (tempName, or a new
    // name in its folder); when backupName is given, Close keeps the old file
    // under it. False when the temporary file cannot be created.
    bool OpenWrite(const QString& fileName, const QString& tempName = QString(),
                   const QString& backupName = QString());
    void WriteText(const QString& s);
    void WriteText(QByteArrayView bytes);
    void WriteChar(char c);
    void WriteLine(const QString& s);
    void WriteLine(QByteArrayView bytes);
    void WriteLine();
    // Flushes a file opened for writing and moves it over its target; raises
    // EAziError (naming the file and the system's reason) when any of the
    // data could not be written, and the target keeps its old contents.
    // Closes a file opened for reading.
    void Close();

    QString ErrorString() const { return error_; }

private:
    void flush();
    void appendUtf8(const QString& s);

    // Reading.
    std::unique_ptr<QFile> file_;
    QByteArray owned_;
    const char* data_ = nullptr;
    qint64 size_ = 0;
    qint64 pos_ = 0;
    bool mapped_ = false;
    qint64 released_ = 0;  // bytes from the start handed back by ReleaseReadBytes
    std::string scratch_;  // a token with dropped characters
    // Writing.
    std::unique_ptr<TSafeFile> outFile_;
    bool writing_ = false;
    QByteArray out_;
    QString error_;
};
