#pragma once

#include <QString>

#include "shell/core/TCheckedFileDevice.h"

// A file written out of sight and put in place only when complete. The bytes go
// to a temporary file in the target's folder; Commit flushes it to the disk and
// renames it over the target in one step, so that the target holds either its
// old contents or the complete new ones at every moment, even when the process
// is killed. Destroying the object without a successful Commit removes the
// temporary file and leaves the target untouched.
//
// Writers that take a device write to Device(). Libraries that open files by
// name close Device() and write to TempName(); they report their own write
// failures through Fail, since only they know of them.
//
// Every failure keeps the system's reason ("No space left on device",
// "Permission denied"); ErrorText names the target with it.
class TSafeFile {
public:
    // tempName: where the bytes go before Commit (in the target's folder); by
    // default a new name beginning with "~Pyl" there.
    explicit TSafeFile(const QString& target, const QString& tempName = QString());
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // Before Commit replaces an existing target, its old contents are kept
    // under this name (an older file of that name is replaced). The target is
    // never missing under its own name meanwhile.
    void SetBackup(const QString& backupName) { backup_ = backupName; }

    // Creates the temporary file and opens Device() for writing. False when
    // the target is read-only or the temporary file cannot be made.
    bool Open();
    TCheckedFileDevice& Device() { return file_; }
    const QString& TempName() const { return temp_; }
    const QString& Target() const { return target_; }

    // Writes all of bytes to Device(); false (with the reason kept) when the
    // disk takes less.
    bool Write(const QByteArray& bytes);
    // Records a failure found by a writer; the first reason given is kept.
    void Fail(const QString& reason);
    bool Failed() const { return !reason_.isEmpty() || file_.ErrorNumber() != 0; }

    // Flushes the temporary file to the disk and moves it over the target.
    // False, with the temporary file removed and the target untouched, when
    // anything failed on the way.
    bool Commit();
    // Removes the temporary file (also done by the destructor).
    void Discard();

    // The system's reason for the first failure.
    QString Reason() const;
    // "Cannot write <target>: <reason>".
    QString ErrorText() const;

    // The text of an errno value, as the system gives it.
    static QString SystemReason(int errorNumber);

private:
    bool failErrno();
    bool keepBackup();

    QString target_;
    QString real_;  // the file replaced: the target, or where its link points
    QString temp_;
    QString backup_;
    QString reason_;
    TCheckedFileDevice file_;
    bool created_ = false;
    bool committed_ = false;
};
