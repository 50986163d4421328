#pragma once

#include "cli/TCliCommand.h"

// "info FILE": the summary lines of the data set (file, title, counts,
// subgrouping, one line per variable with its type).
class TInfoCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("info"); }
    QString Arguments() const override { return QStringLiteral("FILE"); }
    QString Summary() const override
    {
        return QStringLiteral("show the title, size and variables of a data file");
    }
    int Run(const QStringList& args) override;
};
