#pragma once

#include "cli/TCliCommand.h"

// "export IN OUT [--type T]": writes a data file to a foreign format, chosen
// by T or else by OUT's extension: xls (Excel), wks (Lotus), wrk (Symphony,
// written as .wks data), wq1 (Quattro), dbf (dBase III), db (Paradox), csv
// (comma-delimited), txt (tab-delimited), azi (version-1 data file).
class TExportCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("export"); }
    QString Arguments() const override { return QStringLiteral("IN OUT [--type T]"); }
    QString Summary() const override
    {
        return QStringLiteral("write a data file as xls, wks, wrk, wq1, dbf, db, csv, txt or azi");
    }
    int Run(const QStringList& args) override;
};
