#include "cli/AnalysisCommandSupport.h"

#include <QDateTime>
#include <algorithm>

#include "analyses/ResultsLayout.h"
#include "analyses/SampleForming.h"
#include "analyses/TResultSheet.h"
#include "analyses/TSampleSelection.h"
#include "cli/CliSupport.h"
#include "cli/TCliCommand.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"

namespace Cli {

namespace {

const QStringList kSummaries = {"none", "dow", "moy", "woy", "doy"};

}  // namespace

int FindVariable(const TAzi2Dat& data, const QString& name)
{
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int i = 1; i <= data.GetVarCount(); ++i)
            if (VariableLabel(data, i).compare(name, cs) == 0)
                return i;
    return 0;
}

QString OptionValue(const QStringList& args, int& k)
{
    if (k + 1 >= args.size())
        throw ECliUsage{QStringLiteral("%1 needs a value").arg(args[k])};
    return args[++k];
}

bool TakeSharedArgument(const QStringList& args, int& k, TAnalysisArgs& a)
{
    const QString& arg = args[k];
    if (arg == QLatin1String("--vars")) {
        a.Vars = OptionValue(args, k).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString& v : a.Vars)
            v = v.trimmed();
    } else if (arg == QLatin1String("--group")) {
        a.Group = OptionValue(args, k);
    } else if (arg == QLatin1String("--summary")) {
        const QString s = OptionValue(args, k);
        a.Summary = static_cast<int>(kSummaries.indexOf(s.toLower()));
        if (a.Summary < 0)
            throw ECliUsage{
                QStringLiteral("--summary must be none, dow, moy, woy or doy, not '%1'").arg(s)};
    } else if (arg == QLatin1String("--json")) {
        a.Json = true;
    } else if (!arg.startsWith(QLatin1String("--")) && a.File.isEmpty()) {
        a.File = arg;
    } else {
        return false;
    }
    return true;
}

std::unique_ptr<TAzi2Dat> OpenForAnalysis(const TAnalysisArgs& a, bool includeLinear,
                                          std::vector<int>& ticks)
{
    if (a.File.isEmpty())
        throw ECliUsage{QStringLiteral("missing argument")};
    if (a.Summary >= 0 && a.Group.isEmpty())
        throw ECliUsage{QStringLiteral("--summary needs --group")};
    auto data = OpenDataFile(a.File);
    data->Prepare();

    if (!a.Group.isEmpty()) {
        TSampleSelection selection;
        selection.Grouping = true;
        selection.GroupVar = FindVariable(*data, a.Group);
        if (selection.GroupVar == 0)
            throw ECliUsage{QStringLiteral("no variable '%1' in %2").arg(a.Group, a.File)};
        const TAziVariable* g = data->GetVariable(selection.GroupVar);
        if (a.Summary > 0 && g->VarType() != vtDate)
            throw ECliUsage{QStringLiteral("--summary applies to a Date grouping variable only")};
        selection.Summary = a.Summary < 0 ? 0 : a.Summary;
        ApplySubgrouping(*data, selection);
    }

    if (a.Vars.isEmpty()) {
        ticks = DefaultTicks(*data, includeLinear);
        return data;
    }
    const std::vector<int> listed = ListedVariables(*data, includeLinear);
    ticks.clear();
    for (const QString& name : a.Vars) {
        const int index = FindVariable(*data, name);
        if (index == 0)
            throw ECliUsage{QStringLiteral("no variable '%1' in %2").arg(name, a.File)};
        if (std::find(listed.begin(), listed.end(), index) == listed.end())
            throw ECliUsage{QStringLiteral("variable '%1' is not %2")
                                .arg(name, includeLinear ? QStringLiteral("circular or linear")
                                                         : QStringLiteral("circular"))};
        if (std::find(ticks.begin(), ticks.end(), index) == ticks.end())
            ticks.push_back(index);
    }
    // The dialog's list order.
    std::sort(ticks.begin(), ticks.end());
    return data;
}

TSheetContext SheetContext(const TAzi2Dat& data)
{
    TSheetContext c;
    c.FileName = data.FileName();
    c.DataTitle = data.Title();
    c.Begun = QDateTime::currentDateTime();
    return c;
}

void PrintSheet(const TResultSheet& sheet)
{
    Print(sheet.TabText());
}

}  // namespace Cli
