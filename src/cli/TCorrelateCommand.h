#pragma once

#include "cli/TCliCommand.h"

// "correlate FILE --kind ...": the Correlations analysis.
class TCorrelateCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("correlate"); }
    QString Arguments() const override
    {
        return QStringLiteral(
            "FILE --kind circ-circ|circ-lin [--jackknife] [--vars A,B] [--group VAR "
            "[--summary none|dow|moy|woy|doy]] [--json]");
    }
    QString Summary() const override
    {
        return QStringLiteral("circular-circular or circular-linear correlations");
    }
    int Run(const QStringList& args) override;
};
