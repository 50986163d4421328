#pragma once

#include <QString>
#include <QStringList>

// One command of azimara-cli ("info", "dump", "convert", ...). A command gets
// the arguments after its name and returns the program's exit code. Failures
// meant for the user are raised (EAziError and friends) or shown through the
// message services; the driver turns them into a message on stderr and a
// non-zero exit code.
class TCliCommand {
public:
    virtual ~TCliCommand() = default;

    // The name typed on the command line.
    virtual QString Name() const = 0;
    // The arguments as shown in the usage text, e.g. "FILE" or "IN OUT [--version 1|2]".
    virtual QString Arguments() const = 0;
    // One line of help.
    virtual QString Summary() const = 0;
    virtual int Run(const QStringList& args) = 0;
    // The command draws pictures: the program then runs as a GUI application
    // (on the offscreen platform when there is no display).
    virtual bool NeedsGui() const { return false; }
};

// Exit codes of the program.
// ceDataLost: the command wrote its output, but its input was damaged and
// part of it could not be read (what was lost is printed).
enum TCliExit { ceOk = 0, ceFailed = 1, ceUsage = 2, ceDataLost = 3 };

// Raised by a command for wrong arguments: the driver prints the text and
// the command's usage and exits with ceUsage.
struct ECliUsage {
    QString message;
};
