#pragma once

#include <QString>

// The lock on the desktop file in use: the file held open for reading and
// writing with an advisory write lock on an open file description, so that
// other instances (and other open files of this one) see it as in use and
// cannot take it. Released by Release or the destructor.
class TDesktopLock {
public:
    TDesktopLock() = default;
    ~TDesktopLock();
    TDesktopLock(const TDesktopLock&) = delete;
    TDesktopLock& operator=(const TDesktopLock&) = delete;

    // Releases an earlier lock, then locks fileName; false when the file
    // cannot be opened for writing or another holder has a lock.
    bool Lock(const QString& fileName);
    void Release();
    bool IsHeld() const { return handle_ >= 0; }
    // The locked file (empty when none).
    QString FileName() const { return IsHeld() ? fileName_ : QString(); }

private:
    int handle_ = -1;
    QString fileName_;
};
