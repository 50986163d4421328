#pragma once

#include <QString>
#include <QStringList>

// Tells other programs that an instance of Azimara runs: while any instance
// runs, the files "Azimara is running" and "Global.Azimara is running" exist
// in the user's runtime folder. Every instance holds a shared lock on them; a
// second instance starts normally and shares them; the last instance to stop
// removes them.
class TInstanceLock {
public:
    static constexpr const char* LockName = "Azimara is running";

    // folder: where the files live; empty for the user's runtime folder.
    explicit TInstanceLock(const QString& folder = QString());
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // The lock files this instance holds.
    QStringList FileNames() const { return names_; }
    // Whether some instance (this process or another) holds the lock in folder.
    static bool IsRunning(const QString& folder = QString());
    static QString DefaultFolder();

private:
    QStringList names_;
    QList<int> fds_;
};
