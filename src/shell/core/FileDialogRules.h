#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class TPylIniFile;

// The rules of the program's own file dialogs that need no widgets: filter
// parsing, the extension rule of the save dialog, the recent folders, the
// stored dialog size and the path check on OK.

// One file type of a dialog filter "Description|*.a;*.b|Description|*.c".
struct TFilterEntry {
    QString description;
    QStringList patterns;  // "*.a", "*.b"
};
// The pairs of a filter; a trailing description without patterns gets "*".
QList<TFilterEntry> ParseDialogFilter(const QString& filter);

// The extension of one file type for the save dialog: the type's first
// pattern from its second character on, at most four characters, lower-cased
// ("*.wks;*.wk1" gives ".wks"). Empty when the pattern has no extension.
QString TypeExtension(const QStringList& patterns);
// TypeExtension of every type of the filter, in order.
QStringList SaveDialogExtensions(const QString& filter);
// Whether an extension is a real one (not a wildcard such as ".*" or ".wb?").
bool IsConcreteExtension(const QString& ext);

// The save dialog's extension rule for the text of the file name box when a
// type with extension ext is chosen: a name that is not a folder and whose
// extension differs from ext (letter case ignored) gets ext in place of its
// own, and only the file-name part is returned; otherwise the text comes
// back unchanged. Wildcard extensions change nothing. isFolder tells whether
// the text names an existing folder.
QString ApplyTypeExtension(const QString& boxText, const QString& ext, bool isFolder);

// The folder part of the box's text ("" when it names a bare file).
QString BoxPathPart(const QString& boxText);
// The box's text resolved against the file list's current folder.
QString ResolveBoxText(const QString& boxText, const QString& currentDir);
// The check on OK: false when the box's text has a path part that is not an
// existing folder (relative parts are taken from currentDir).
bool BoxPathExists(const QString& boxText, const QString& currentDir);
// The warning shown when BoxPathExists fails.
QString PathNotFoundMessage(const QString& boxText);

// The recent folders of the file dialogs (at most MaxRecentFolders, most
// recent first). A listed folder moves to the top; a new one is inserted at
// the top and the list cut to the maximum. Folders are compared after
// removing a trailing separator.
inline constexpr int MaxRecentFolders = 10;
void AddRecentFolder(QStringList& folders, const QString& folder);
// Section "RecentDir": "File1", "File2", ... up to the first absent or empty one.
QStringList ReadRecentFolders(const TPylIniFile& ini);
// Erases section "RecentDir" and writes the folders in order.
void WriteRecentFolders(TPylIniFile& ini, const QStringList& folders);

// "FileDlgSize" of section "WindowsInfo": "%d,%d" (width, height). Parsing
// fails for anything but two positive integers.
QString DialogSizeText(const QSize& size);
bool ParseDialogSize(const QString& text, QSize& size);
