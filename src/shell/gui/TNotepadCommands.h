#pragma once

#include <QObject>
#include <QString>

class TAziFrame;
class TNotepad;

// The main window's Show Notepad command (ActWinNotepad): it closes the
// notepad when one is open and otherwise opens one titled with the data
// file's name. Also registers the notepad with the desktop, which creates
// it (with its title text) when a data file opens while "ShowNotepad" is
// set and when a desktop with a notepad record is read. A child of the
// main window; the registration ends with it.
class TNotepadCommands : public QObject {
    Q_OBJECT
public:
    explicit TNotepadCommands(TAziFrame& frame);
    ~TNotepadCommands() override;

    void ShowNotepadClick();
    // Creates the notepad in the document area. An empty title text takes
    // the data file's name, and "current file" stays when there is none.
    TNotepad* CreateNotepad(const QString& titleText);

private:
    TAziFrame& frame_;
};
