#pragma once

#include <QString>

// What opening a file for reading and writing would meet.
enum class TFileAccess {
    Absent,         // the file does not exist
    Openable,       // it can be opened for reading and writing
    AccessDenied,   // no permission, or a read-only file system
    InUse,          // another holder (process or open file) has a write lock on it
    NetworkDenied,  // a network file system refused the access
    OtherError      // anything else; see Error
};

struct TFileAccessResult {
    TFileAccess Access = TFileAccess::Absent;
    // The system's error number for OtherError (and the denials), else 0.
    int Error = 0;
};

// Tries to open the file for reading and writing and looks for a write lock
// held by any open file description (this process's included).
TFileAccessResult FileAccessCheck(const QString& fileName);
