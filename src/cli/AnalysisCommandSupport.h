#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TAzi2Dat;
class TResultSheet;
struct TSheetContext;

namespace Cli {

// The arguments shared by the analysis commands: FILE [--vars A,B] [--group VAR
// [--summary none|dow|moy|woy|doy]] [--json].
struct TAnalysisArgs {
    QString File;
    QStringList Vars;
    QString Group;
    int Summary = -1;  // -1: not given
    bool Json = false;
};

// The variable whose list label is the name (exact, else letter case ignored); 0 when none.
int FindVariable(const TAzi2Dat& data, const QString& name);

// The value after option args[k] (k advances to it); ECliUsage when there is none.
QString OptionValue(const QStringList& args, int& k);
// Consumes args[k] (and its value) when it is one of the shared arguments; a first argument
// that is not an option is the file. False for anything else.
bool TakeSharedArgument(const QStringList& args, int& k, TAnalysisArgs& a);

// The data set ready for an analysis, as the analysis commands of the program do it: opened,
// prepared, and subgrouped by --group (with its date summary); without --group a subgrouping
// stored in the file stays, as the dialogs preset it. ticks receives the variables to analyse:
// those named by --vars (each must be listed by the dialog: circular, or Linear when
// includeLinear), else the dialog's default ticks.
std::unique_ptr<TAzi2Dat> OpenForAnalysis(const TAnalysisArgs& a, bool includeLinear,
                                          std::vector<int>& ticks);

// What the sheet heading names for this data set.
TSheetContext SheetContext(const TAzi2Dat& data);

// The sheet as the results window's tab-delimited export writes it.
void PrintSheet(const TResultSheet& sheet);

}  // namespace Cli
