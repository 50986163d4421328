#pragma once

#include <QString>
#include <QStringList>

class TPylIniFile;

// The names of the recent-file list, most recent first, without the menus:
// what TRecentFileList2 keeps and stores in section "RecentFiles" ("Num",
// then "File1", "File2", ... in list order). Names are matched without
// regard to letter case.
class TRecentFileNames {
public:
    const QStringList& Names() const { return names_; }
    int Count() const { return static_cast<int>(names_.size()); }
    bool IsEmpty() const { return names_.isEmpty(); }

    // Position of a name (letter case ignored), or -1.
    int IndexOf(const QString& name) const;

    // A listed name moves to the top (keeping its listed spelling); a new one
    // is inserted at the top and, when the list then holds more than
    // maxCount names, the last is dropped. Nothing happens when maxCount is
    // 0 or less. Returns the new position of the name (0), or -1 when
    // nothing was added.
    int Add(const QString& name, int maxCount);
    void RemoveAt(int index);
    void Clear() { names_.clear(); }

    // Drops every name, then reads min(maxCount, "Num") idents "File1",
    // "File2", ..., skipping empty texts. An unreadable or negative "Num"
    // counts as 0.
    void Load(const TPylIniFile& ini, int maxCount);
    // Erases section "RecentFiles" and writes "Num" and the names.
    void Save(TPylIniFile& ini) const;

    // The caption of an entry: "&<position> <shortened name>", position from 1.
    static QString Caption(int position, const QString& shortName);

private:
    QStringList names_;
};
