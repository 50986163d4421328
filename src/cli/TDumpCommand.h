#pragma once

#include "cli/TCliCommand.h"

// "dump FILE": every case as the data editor's copy puts it on the
// clipboard: the names row, then the text of each cell, tab-separated.
class TDumpCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("dump"); }
    QString Arguments() const override { return QStringLiteral("FILE"); }
    QString Summary() const override
    {
        return QStringLiteral("print the variable names and every case, tab-separated");
    }
    int Run(const QStringList& args) override;
};
