#pragma once

#include "cli/TCliCommand.h"

// "stats FILE ...": the Statistics analysis, printed as its results sheet or as JSON.
class TStatsCommand : public TCliCommand {
public:
    QString Name() const override { return QStringLiteral("stats"); }
    QString Arguments() const override
    {
        return QStringLiteral(
            "FILE [--vars A,B] [--group VAR [--summary none|dow|moy|woy|doy]] [--show LIST|all] "
            "[--dist uniform|vonmises] [--expected-mean DEG] [--p-values] [--json]");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "descriptive statistics and one-sample tests; LIST of mean,r,median,kappa,variance,"
            "sd,stderr,ci,rayleigh,vtest,rao,u2,kuiper,chisq; --p-values adds the p-values of "
            "the rao, u2 and kuiper tests to the sheet (the JSON always has them)");
    }
    int Run(const QStringList& args) override;
};
