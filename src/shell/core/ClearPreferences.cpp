#include "shell/core/ClearPreferences.h"

#include <QFile>

#include "shell/core/TPylIniFile.h"

bool ClearAllPreferences()
{
    TPylIniFile& store = IniFile();
    const QString file = store.FileName();
    store.UpdateFile();
    const bool existed = QFile::exists(file);
    store.Clear();
    store.UpdateFile();
    const bool removed = !QFile::exists(file) || QFile::remove(file);
    // Release the store and create it again on the same file.
    TPylIniFile::SetStorePath(file);
    return existed && removed;
}
