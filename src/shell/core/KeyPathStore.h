#pragma once

#include <QString>
#include <memory>

class TPylIniFile;

// The store behind a key path, for the components that are given a key path
// and open it themselves (recent files, file dialogs). The program's own key
// path (IniFile().GetKeyPath(), letter case ignored) gives the program's
// store; any other key path gives a store of its own in the same folder,
// named after the key path's last part ("Software\Quorvane" -> Quorvane.ini).
std::shared_ptr<TPylIniFile> OpenKeyPath(const QString& keyPath);

// The key path a file dialog uses when it was given none.
inline constexpr const char* DefaultDialogKeyPath = "Software\\Quorvane";
