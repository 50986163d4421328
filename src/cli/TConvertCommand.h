#pragma once

#include "cli/TCliCommand.h"

// "convert IN OUT [--version 1|2]": reads a data file and writes it again,
// as version 2 (the default) or through the version-1 export.
class TConvertCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("convert"); }
    QString Arguments() const override { return QStringLiteral("IN OUT [--version 1|2]"); }
    QString Summary() const override
    {
        return QStringLiteral("read a data file and write it as version 2 or version 1");
    }
    int Run(const QStringList& args) override;
};
