#pragma once

#include "cli/TCliCommand.h"

// "multisample FILE --test ...": the Multisample Tests analysis, pairwise or over all samples.
class TMultisampleCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("multisample"); }
    QString Arguments() const override
    {
        return QStringLiteral(
            "FILE --test f|chisq|mww|u2 [--multi] [--class-width W] [--drop-empty] [--vars A,B] "
            "[--group VAR [--summary none|dow|moy|woy|doy]] [--p-values] [--json]");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "Watson-Williams F, chi-squared, Mardia-Watson-Wheeler or Watson's U² tests of "
            "samples; --p-values adds a column of the U² test's p-values (the JSON always has "
            "them)");
    }
    int Run(const QStringList& args) override;
};
