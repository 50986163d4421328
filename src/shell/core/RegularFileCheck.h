#pragma once

#include <QString>

// Files are opened for reading only when they are regular files: a named pipe
// would block the program until something writes to it, and a device such as
// /dev/zero never ends. Returns an empty text for a regular file (and for a
// name that does not exist, which opening reports itself); else a message
// naming the file and what it is, e.g. "/tmp/p is a named pipe (FIFO), not a
// file that can be read."
QString NotRegularFileMessage(const QString& fileName);
