#include "analyses/gui/TAnalysisCommands.h"

#include <QPointer>

#include "analyses/PairTestForming.h"
#include "analyses/SampleForming.h"
#include "analyses/TResultSheet.h"
#include "analyses/TStatsRun.h"
#include "analyses/gui/TCorrDialog.h"
#include "analyses/gui/TPairTestDlg.h"
#include "analyses/gui/TResultsCommands.h"
#include "analyses/gui/TResultsWin.h"
#include "analyses/gui/TStatDlg.h"
#include "model/TAzi2Dat.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TBusyBracket.h"
#include "shell/gui/MainFormAccess.h"
#include "shell/gui/TAziFrame.h"
#include "stats/TPairTestList.h"
#include "worksheets/gui/TDataEditor.h"

namespace {

// The progress step after each variable or outer pair step, and the keep-alive of the long
// loops; both let queued events run and meet a confirmed abort.
void Step()
{
    StatusCtrls().StepProgress(1);
}

void KeepAlive()
{
    StatusCtrls().ProcessPending();
}

qint64 PairCount(qint64 listed)
{
    return listed * (listed - 1) / 2;
}

// The results window to write into once the results are computed: a window the user closed
// while they were being computed ends the run without a message.
TResultsWin& StillOpen(const QPointer<TResultsWin>& win)
{
    if (!win)
        throw SilentAbort();
    return *win;
}

}  // namespace

TAnalysisCommands::TAnalysisCommands(TAziFrame& frame) : frame_(frame)
{
    frame_.SetCommandHandler(QStringLiteral("ActAnalyStats"), [this] { AnalysesStatsClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActAnalyPair"), [this] { AnalysesPairtestsClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActAnalyCorr"), [this] { ActAnalyCorrExecute(); });
}

TAzi2Dat* TAnalysisCommands::prepareData()
{
    TAzi2Dat* data = frame_.Workspace().DataSet();
    if (!data)
        return nullptr;
    // The cell being edited in the data editor goes into the data set first.
    if (auto* editor = qobject_cast<TDataEditor*>(frame_.Workspace().DataEditor.data()))
        editor->CommitEdit();
    data->Prepare();
    return data;
}

void TAnalysisCommands::AnalysesStatsClick()
{
    TAzi2Dat* data = prepareData();
    if (!data)
        return;
    TStatDlg dialog(*data, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    const TStatsChoices choices = dialog.Choices();
    ApplySubgrouping(*data, selection);

    const QPointer<TResultsWin> win =
        &TResultsCommands::StartSheet(frame_, TResultSheet::kStatistics);
    TBusyBracket busy(QString::fromLatin1(CalculatingStatus), dialog.ListedCount());
    const TStatsRun run = BuildStatistics(*data, selection.Variables, choices, Step, KeepAlive);
    StillOpen(win).ShowBasicStats(choices, run, data, KeepAlive);
}

void TAnalysisCommands::AnalysesPairtestsClick()
{
    TAzi2Dat* data = prepareData();
    if (!data)
        return;
    TPairTestDlg dialog(*data, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    const TPairTestChoices choices = dialog.Choices();
    ApplySubgrouping(*data, selection);

    const QPointer<TResultsWin> win = &TResultsCommands::StartSheet(frame_, choices.TestType);
    const int decimals = win->Decimals();
    TBusyBracket busy(QString::fromLatin1(CalculatingStatus), PairCount(dialog.ListedCount()));
    const auto list = BuildPairTests(*data, selection.Variables, choices, decimals, Step);
    // The p-value column follows the Statistics dialog's option.
    StillOpen(win).ShowPairTests(*list, data, KeepAlive, TStatsChoices::Load().PValues);
}

void TAnalysisCommands::ActAnalyCorrExecute()
{
    TAzi2Dat* data = prepareData();
    if (!data)
        return;
    TCorrDialog dialog(*data, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    const TCorrChoices choices = dialog.Choices();
    ApplySubgrouping(*data, selection);

    const QPointer<TResultsWin> win = &TResultsCommands::StartSheet(
        frame_, choices.CircLin ? TResultSheet::kCircLin : TResultSheet::kCircCirc);
    const int decimals = win->Decimals();
    TBusyBracket busy(QString::fromLatin1(CalculatingStatus), PairCount(dialog.ListedCount()));
    const auto list =
        BuildCorrelations(*data, selection.Variables, choices, decimals, Step, KeepAlive);
    StillOpen(win).ShowPairTests(*list, data, KeepAlive);
}
