#pragma once

#include "cli/TCliCommand.h"

// "import FILE OUT.azi [options]": reads a foreign table (spreadsheet, database
// table or delimited text) into a new data set, decides the column types as
// the program's import does, and writes the data set as a data file.
class TImportCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("import"); }
    QString Arguments() const override
    {
        return QStringLiteral(
            "FILE OUT.azi [--format CODE|NAME] [--sheet N] [--names first-row|none] "
            "[--delimiter tab|comma|semicolon|space|C] [--decimal .|,]");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "import xls, xlsx, wks, wk1, wrk, wq1, dbf, db or delimited text into a data file");
    }
    int Run(const QStringList& args) override;
};
