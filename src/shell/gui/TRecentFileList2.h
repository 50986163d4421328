#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/core/TRecentFileNames.h"

class QAction;

// The recent-file list of the main window: file names, most recent first,
// each with its own command (a QAction captioned "&1 <shortened name>") that
// the Reopen menu shows below the items it had when it was attached. The
// list is kept in section "RecentFiles" of the store named by IniFileName.
//
// How the main window uses it:
//   recent.SetIniFileName(IniFile().GetKeyPath());
//   recent.SetReopenMenu(frame.ReopenMenu());
//   recent.SetMaxNameLength(60);
//   recent.OnExecute = [&](QAction* a) { frame.OpenByName(recent.FileOfCommand(a)); };
//   recent.OnUpdate = [&](QAction* a) { a->setEnabled(!frame.IsBusy()); };
//   recent.SetMaxRecFiles(Keys::RecentFiles.Read());  // the first load
//   workspace.AddRecentFile = [&](const QString& n) { recent.AddFile(n); };
// and, when the main window closes, recent.RemoveMenuEntries().
class TRecentFileList2 : public QObject {
    Q_OBJECT
public:
    explicit TRecentFileList2(QObject* parent = nullptr);
    ~TRecentFileList2() override;

    // The menus under which the entries appear; each remembers how many
    // items it had when attached and keeps them.
    void SetReopenMenu(QMenu* menu);
    QMenu* ReopenMenu() const { return reopenMenu_; }
    void SetActReopenMenu(QMenu* menu);
    QMenu* ActReopenMenu() const { return actReopenMenu_; }

    // The key path of the store the list is kept in.
    void SetIniFileName(const QString& keyPath) { iniFileName_ = keyPath; }
    QString IniFileName() const { return iniFileName_; }

    // Run when an entry's command is triggered, and to refresh an entry's
    // command (enabled state) before the Reopen menu shows and in
    // UpdateCommands.
    std::function<void(QAction*)> OnExecute;
    std::function<void(QAction*)> OnUpdate;

    // Setting the maximum loads the list (keeping at most that many) and
    // saves it again.
    int MaxRecFiles() const { return maxRecFiles_; }
    void SetMaxRecFiles(int maxCount);
    int MaxNameLength() const { return maxNameLength_; }
    void SetMaxNameLength(int length) { maxNameLength_ = length; }

    int Count() const { return names_.Count(); }
    QStringList Files() const { return names_.Names(); }
    // The command of an entry (position from 0).
    QAction* Command(int index) const;

    void LoadList();
    void SaveList();
    // Moves a listed name (letter case ignored) to the top or inserts it
    // there; then rebuilds the menus and saves. Only with a Reopen menu
    // attached and a maximum above 0.
    void AddFile(const QString& name);
    // The file of an entry's command. When that file no longer exists, the
    // entry is removed, the menus rebuilt and the list saved; the name is
    // returned in either case (the open that follows reports the missing
    // file). Empty for a command that is not an entry.
    QString FileOfCommand(QAction* command);
    void RebuildMenus();
    // Calls OnUpdate for every entry's command.
    void UpdateCommands();
    // Takes the entries out of the menus (the main window's close).
    void RemoveMenuEntries();

private:
    QAction* newCommand();
    void renumber();
    void clearCommands();
    void trimMenu(QMenu* menu, int keep);
    void fillMenu(QMenu* menu, int attachedCount);

    TRecentFileNames names_;
    QList<QAction*> commands_;  // one per name, in list order
    QPointer<QMenu> reopenMenu_;
    QPointer<QMenu> actReopenMenu_;
    int reopenCount_ = 0;
    int actReopenCount_ = 0;
    QString iniFileName_;
    int maxRecFiles_ = 5;
    int maxNameLength_ = 60;
};
