/*
 * Installs the graph commands on the main frame and runs each one the same way: commit and prepare
 * the data, run the command's dialog, apply its subgrouping, make sure a graph window exists, form
 * the statistics objects, then add one page per sample or pair. The window is held through a
 * QPointer because events are processed while samples are formed and pages drawn, and StillOpen
 * turns a window closed meanwhile into a SilentAbort. The constructor registers the window's
 * desktop record class and the static graph editor hook, and the destructor removes both again.
 * TBusyBracket scopes give each phase its status text and progress total, cleared again when the
 * command returns or throws.
 */
#include "graphs/gui/TGraphCommands.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include <algorithm>
#include <functional>
#include <optional>

#include "PylChart/ScatterPlotMaking.h"
#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "analyses/SampleForming.h"
#include "analyses/TSampleSelection.h"
#include "graphs/HistChartPreparation.h"
#include "graphs/gui/GraphEditors.h"
#include "graphs/gui/TDistGraphDlg.h"
#include "graphs/gui/TGraphicsWin.h"
#include "graphs/gui/THist2VarGraphDlg.h"
#include "graphs/gui/THistGraphDlg.h"
#include "graphs/gui/TScatter2Dialog.h"
#include "graphs/gui/TTwoVarVectDlg.h"
#include "model/TAzi2Dat.h"
#include "model/TAziDOY.h"
#include "model/TAziWOY.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TBusyBracket.h"
#include "shell/gui/MainFormAccess.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TDesktopWindowClass.h"
#include "stats/TAziBasicStats.h"
#include "worksheets/gui/TDataEditor.h"

namespace {

// One statistics object of a graph command: the variable, the subset label it was formed
// from (empty: all cases) and the sample.
struct TGraphSample {
    // A 1-based variable number that CheckedVariable has already accepted.
    int var = 0;
    QString label;
    // Owned by the sample; its Count() may be zero, and the drawing loops skip such samples.
    std::unique_ptr<TAziBasicStats> stats;
};

// What the histogram preparation needs to know of the variable and the subgrouping.
THistVariableFacts FactsOf(const TAzi2Dat& data, int var)
{
    // Each field keeps its default unless it applies: dateGrouping only with a subgrouping
    // variable, weeks only for a TAziWOY variable, days only for a TAziDOY variable.
    THistVariableFacts facts;
    if (const TAziTempGroup* group = data.SubgroupingVar())
        facts.dateGrouping = group->DateGrouping();
    if (const auto* woy = dynamic_cast<const TAziWOY*>(data.GetVariable(var)))
        facts.weeks = woy->WeeksInData();
    if (const auto* doy = dynamic_cast<const TAziDOY*>(data.GetVariable(var)))
        facts.days = doy->DaysInData();
    return facts;
}

// The graph window to draw into once the samples are formed: a window the user closed
// meanwhile ends the command without a message.
TGraphicsWin& StillOpen(const QPointer<TGraphicsWin>& win)
{
    // A QPointer turns null once the TGraphicsWin is deleted, so this check catches a window
    // closed while events ran between two pages.
    if (!win)
        throw SilentAbort();
    return *win;
}

// Gives the shown page the caption a dialog's settings step returned, unless that is empty.
void SetCaption(TGraphicsWin& window, const QString& caption)
{
    if (!caption.isEmpty())
        window.SetPageCaption(window.ActivePageIndex(), caption);
}

// A variable chosen in a dialog; a choice that holds no variable ends the command silently.
int CheckedVariable(const TAzi2Dat& data, int var)
{
    // Variable numbers run from 1 to GetVarCount(); with 5 variables, 0 and 6 both abort and 1 to
    // 5 pass.
    if (var < 1 || var > data.GetVarCount())
        throw SilentAbort();
    return var;
}

// Whether a variable has at least one value.
bool HasValues(const TAzi2Dat& data, int var)
{
    // RowValuesOf is read only for its value list, so a variable with only missing values counts
    // as having none.
    return !RowValuesOf(data, var).values.empty();
}

// The statistics objects of a graph command ("Calculating statistics...", one step per
// variable): for each variable but the subgrouping one, one per subset of the subgrouping (one
// holding all subgroups with allSubgroups), or one of all cases without subgrouping.
std::vector<TGraphSample> FormGraphSamples(const TAzi2Dat& data, const std::vector<int>& variables,
                                           const TSampleSelection& selection, bool allSubgroups,
                                           const std::optional<TAziStatsOptions>& options = {})
{
    std::vector<TGraphSample> samples;
    // The progress total is one step per requested variable, not per sample.
    TBusyBracket busy(QString::fromLatin1(TGraphCommands::CalculatingStatus),
                      static_cast<qint64>(variables.size()));
    // Without grouping groupVar is 0, which CheckedVariable never returns, so no variable is
    // skipped.
    const int groupVar = selection.Grouping ? selection.GroupVar : 0;
    // With allSubgroups the single empty label forms one sample of all cases; otherwise each
    // subset label of the current subgrouping gives its own sample.
    const std::vector<QString> labels =
        allSubgroups ? std::vector<QString>{QString()} : SubsetLabels(data);
    for (int var : variables) {
        // An out-of-range variable throws SilentAbort here, before any graph is drawn, and the
        // busy bracket unwinds with it.
        if (CheckedVariable(data, var) == groupVar)
            continue;
        for (const QString& label : labels)
            samples.push_back({var, label, MakeSample(data, var, label, options, 0, 0, [] {
                                   StatusCtrls().ProcessPending();
                               })});
        // One step per variable, however many subsets it was split into.
        StatusCtrls().StepProgress(1);
    }
    return samples;
}

// Draws one histogram-family chart per sample that has observations ("Drawing graphs...", one
// step per sample); prepare fills the new chart of the window from its sample.
void MakeHistogramGraphs(
    const QPointer<TGraphicsWin>& win, const std::vector<TGraphSample>& samples,
    const std::function<void(TGraphicsWin&, TAziHistChart&, const TGraphSample&)>& prepare)
{
    // Every sample takes a step, drawn or not, so the bar reaches its total.
    TBusyBracket busy(QString::fromLatin1(TGraphCommands::DrawingStatus),
                      static_cast<qint64>(samples.size()));
    for (const TGraphSample& s : samples) {
        // A sample without observations gets no page.
        if (s.stats->Count() > 0) {
            // Looked up again for each sample because AddPage processes pending events and the
            // window may have closed since the last page.
            TGraphicsWin& window = StillOpen(win);
            // MakeGraph adds the page, runs this callback and enables drawing; if the callback
            // throws, the page is removed and the exception passes on.
            window.MakeGraph(std::make_unique<TAziHistChart>(), [&](TPylBaseChart& chart) {
                // The chart was made as a TAziHistChart just above, so the reference cast holds.
                prepare(window, dynamic_cast<TAziHistChart&>(chart), s);
            });
        }
        StatusCtrls().StepProgress(1);
    }
}

}  // namespace

TGraphCommands::TGraphCommands(TAziFrame& frame) : frame_(frame)
{
    // The record class lets desktops create a graph window through CreateWindow and ask whether a
    // window has anything to save and how many pages it holds.
    TDesktopWindowClass cls;
    cls.Kind = TWindowKind::GraphWindow;
    // The string argument is not used; every restored graph window is created the same way.
    cls.Create = [](TAziFrame& f, const QString&) -> TPylForm* { return CreateWindow(f); };
    cls.HasRecord = [](const TPylForm& window) {
        const auto* graphs = qobject_cast<const TGraphicsWin*>(&window);
        // A form that is not a graph window, or an empty graph window, has no record.
        return graphs && !graphs->IsEmpty();
    };
    cls.PageCount = [](const TPylForm& window) {
        const auto* graphs = qobject_cast<const TGraphicsWin*>(&window);
        return graphs ? graphs->PageCount() : 0;
    };
    TDesktopWindowClass::Register(cls);

    frame_.SetCommandHandler(QStringLiteral("ActGraEdit"), [this] { GraphEditClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActGraHisto"), [this] { GraphHistogramsClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActGraHisto2"), [this] { ActGraHisto2Execute(); });
    frame_.SetCommandHandler(QStringLiteral("ActGra2Vect"), [this] { ActGra2VectExecute(); });
    frame_.SetCommandHandler(QStringLiteral("ActGraDistrib"), [this] { GraphDistributionClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActGra2Samp"), [this] { ActGra2SampExecute(); });
    // The hook is static in TGraphicsWin and so shared by all windows; it reads the workspace's
    // data set at each edit, not at installation.
    TGraphicsWin::SetGraphEditor([this](TGraphicsWin& win, TPylBaseChart& chart, bool fontsFirst) {
        return EditChartSettings(frame_.Workspace().DataSet(), win, chart, fontsFirst);
    });
}

TGraphCommands::~TGraphCommands()
{
    // Clearing the hook first means a window that outlives this object finds no editor, and
    // EditGraph then does nothing.
    TGraphicsWin::SetGraphEditor(nullptr);
    TDesktopWindowClass::Unregister(TWindowKind::GraphWindow);
}

TGraphicsWin* TGraphCommands::GraphWin(TAziFrame& frame)
{
    // qobject_cast yields nullptr when the workspace holds no window or one of another class.
    return qobject_cast<TGraphicsWin*>(frame.Workspace().GraphWin.data());
}

TGraphicsWin* TGraphCommands::CreateWindow(TAziFrame& frame)
{
    auto* win = new TGraphicsWin(&frame.Workspace());
    // SetPopupActions skips any action the frame does not have.
    win->SetPopupActions(frame.Action(QStringLiteral("ActFilePrint")),
                         frame.Action(QStringLiteral("ActEditCopy")),
                         frame.Action(QStringLiteral("ActGraEdit")));
    frame.AddDocumentWindow(win, TWindowKind::GraphWindow);
    return win;
}

TGraphicsWin& TGraphCommands::EnsureWindow(TAziFrame& frame)
{
    if (TGraphicsWin* win = GraphWin(frame))
        return *win;
    return *CreateWindow(frame);
}

void TGraphCommands::GraphEditClick()
{
    TGraphicsWin* win = GraphWin(frame_);
    // Without a graph window or a shown chart there is nothing to edit.
    if (!win || !win->ActiveChart())
        return;
    // The graph window is restored and activated before the editor opens, so the dialog appears
    // over a visible window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(win->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        frame_.ClientArea()->setActiveSubWindow(sub);
    }
    win->GraphEditClick();
}

TAzi2Dat* TGraphCommands::PreparedData()
{
    TAzi2Dat* data = frame_.Workspace().DataSet();
    if (!data)
        return nullptr;
    // The cell being edited in the data editor goes into the data set first.
    if (auto* editor = qobject_cast<TDataEditor*>(frame_.Workspace().DataEditor.data()))
        editor->CommitEdit();
    // Prepare runs after the commit so that the edited value takes part in the analysis.
    data->Prepare();
    return data;
}

void TGraphCommands::GraphHistogramsClick()
{
    TAzi2Dat* data = PreparedData();
    if (!data)
        return;
    THistGraphDlg dialog(*data, nullptr, MainForm());
    // Any result but OK ends the command before the subgrouping is applied or a window created.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    // Applied before sampling because SubsetLabels and SubgroupingVar read the subgrouping now set
    // on the data.
    ApplySubgrouping(*data, selection);
    // The window is created before the calculations and kept only through the QPointer from here
    // on.
    const QPointer<TGraphicsWin> win = &EnsureWindow(frame_);

    // A stacked or stepped type shows every subgroup of a variable in one graph.
    const bool allSubgroups = IsStackedHist(dialog.SelectedHistType()) && data->SubgroupingVar();
    // Without a subgrouping variable the flag stays false even for a stacked type, so one sample
    // per subset is formed.
    const std::vector<TGraphSample> samples =
        FormGraphSamples(*data, selection.Variables, selection, allSubgroups);

    MakeHistogramGraphs(
        win, samples, [&](TGraphicsWin& window, TAziHistChart& chart, const TGraphSample& s) {
            // Order per page: histogram data, then dialog settings (which may yield a caption),
            // then statistics, and ComputeFrequencies last on the filled chart.
            ApplyHistogramData(chart, FormHistogramData(*data, s.var, s.label, allSubgroups),
                               data->GetVariable(s.var)->VarType());
            SetCaption(window, dialog.ApplyHistogramSettings(chart));
            SetChartStatistics(chart, *s.stats, QString(), FactsOf(*data, s.var));
            ComputeFrequencies(chart);
        });
}

void TGraphCommands::ActGraHisto2Execute()
{
    TAzi2Dat* data = PreparedData();
    if (!data)
        return;
    THist2VarGraphDlg dialog(*data, nullptr, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    ApplySubgrouping(*data, selection);
    const QPointer<TGraphicsWin> win = &EnsureWindow(frame_);
    // The second variable is checked before any calculation, so a bad choice ends the command with
    // no statistics formed; the first one is checked inside FormGraphSamples.
    const int second = CheckedVariable(*data, dialog.SecondVariable());
    // The second variable's label names the split in the chart and in its statistics.
    const QString secondName = VariableLabel(*data, second);
    const std::vector<TGraphSample> samples =
        FormGraphSamples(*data, {dialog.FirstVariable()}, selection, false);

    MakeHistogramGraphs(
        win, samples, [&](TGraphicsWin& window, TAziHistChart& chart, const TGraphSample& s) {
            ApplyTwoVarHistogramData(
                chart, FormTwoVarHistogramData(*data, s.var, second, s.label, dialog.Segments()),
                secondName, dialog.ExcludeZeros->isChecked(), data->GetVariable(s.var)->VarType());
            SetCaption(window, dialog.ApplyHistogramSettings(chart));
            SetChartStatistics(chart, *s.stats, secondName, FactsOf(*data, s.var));
            ComputeFrequencies(chart);
        });
}

void TGraphCommands::ActGra2VectExecute()
{
    TAzi2Dat* data = PreparedData();
    if (!data)
        return;
    TTwoVarVectDlg dialog(*data, nullptr, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    ApplySubgrouping(*data, selection);
    const QPointer<TGraphicsWin> win = &EnsureWindow(frame_);
    const int second = CheckedVariable(*data, dialog.SecondVariable());
    const QString secondName = VariableLabel(*data, second);
    const std::vector<TGraphSample> samples =
        FormGraphSamples(*data, {dialog.FirstVariable()}, selection, false);

    MakeHistogramGraphs(win, samples,
                        [&](TGraphicsWin& window, TAziHistChart& chart, const TGraphSample& s) {
                            // The vector data are built from the data set itself; the sample only
                            // feeds the statistics overlay, and no frequencies are computed here.
                            PrepareVectorData(chart, *data, s.var, second, s.label);
                            SetCaption(window, dialog.ApplyVectorSettings(chart));
                            SetChartStatistics(chart, *s.stats, secondName, FactsOf(*data, s.var));
                        });
}

void TGraphCommands::GraphDistributionClick()
{
    TAzi2Dat* data = PreparedData();
    if (!data)
        return;
    TDistGraphDlg dialog(*data, nullptr, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    ApplySubgrouping(*data, selection);
    const QPointer<TGraphicsWin> win = &EnsureWindow(frame_);
    // Only the von Mises choice needs the concentration check below; any other checked button
    // draws every sample.
    const bool vonMises = dialog.DistType->checkedId() == TDistGraphDlg::kVonMises;
    const std::vector<TGraphSample> samples =
        FormGraphSamples(*data, selection.Variables, selection, false);

    TBusyBracket busy(QString::fromLatin1(DrawingStatus), static_cast<qint64>(samples.size()));
    for (const TGraphSample& s : samples) {
        // A von Mises distribution needs a concentration (-999: not calculated).
        const long double kappa = s.stats->Concentration();
        // For example a sample whose concentration is 0 or -999 gets an information message naming
        // it and no page.
        if (vonMises && (kappa == 0 || kappa == -999)) {
            ShowInfo(QString::fromLatin1(NoVonMisesMessage).arg(SampleCaption(*s.stats)));
            continue;
        }
        // Empty samples are skipped as in the histogram commands.
        if (s.stats->Count() > 0) {
            TGraphicsWin& window = StillOpen(win);
            window.MakeGraph(std::make_unique<TPylUniformChart>(), [&](TPylBaseChart& c) {
                auto& chart = dynamic_cast<TPylUniformChart&>(c);
                SetCaption(window, dialog.ApplyDistributionSettings(chart));
                MakeProbabilityPlot(chart, *s.stats);
            });
        }
        StatusCtrls().StepProgress(1);
    }
}

void TGraphCommands::ActGra2SampExecute()
{
    TAzi2Dat* data = PreparedData();
    if (!data)
        return;
    TScatter2Dialog dialog(*data, nullptr, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    ApplySubgrouping(*data, selection);
    const QPointer<TGraphicsWin> win = &EnsureWindow(frame_);
    // Read once before drawing; it swaps the roles of each pair below.
    const bool reverse = dialog.ReverseXY->isChecked();

    if (dialog.IsQQPlot()) {
        // The Q-Q values are taken about each sample's median.
        TAziStatsOptions withMedian;
        // MedianAng asks the statistics objects to include the median the Q-Q values need.
        withMedian.MedianAng = true;
        const std::vector<TGraphSample> samples =
            FormGraphSamples(*data, selection.Variables, selection, false, withMedian);
        const auto n = static_cast<qint64>(samples.size());
        // One step per unordered pair: 4 samples give 4·3/2 = 6 steps, drawn or not.
        TBusyBracket busy(QString::fromLatin1(DrawingStatus), n * (n - 1) / 2);
        // j starts above i, so each pair comes once, in sample order (variables first, then
        // subsets within each).
        for (std::size_t i = 0; i < samples.size(); ++i)
            for (std::size_t j = i + 1; j < samples.size(); ++j) {
                const TAziBasicStats& a = *samples[i].stats;
                const TAziBasicStats& b = *samples[j].stats;
                if (a.Count() > 0 && b.Count() > 0) {
                    TGraphicsWin& window = StillOpen(win);
                    window.MakeGraph(std::make_unique<TPylUniformChart>(), [&](TPylBaseChart& c) {
                        auto& chart = dynamic_cast<TPylUniformChart&>(c);
                        SetCaption(window, dialog.ApplyTwoSampleSettings(chart));
                        // Reversed, the second sample of the pair goes first to MakeQQPlot.
                        if (reverse)
                            MakeQQPlot(chart, b, a);
                        else
                            MakeQQPlot(chart, a, b);
                    });
                }
                StatusCtrls().StepProgress(1);
            }
        return;
    }

    // Scatter plots take the variables themselves: no statistics to form. Each pair of ticked
    // list entries with values gets one plot per subset.
    FormGraphSamples(*data, {}, selection, false);
    // As in FormGraphSamples, 0 means no grouping variable to leave out.
    const int groupVar = selection.Grouping ? selection.GroupVar : 0;
    std::vector<int> entries;
    for (int row = 0; row < dialog.ListedCount(); ++row) {
        const int var = dialog.VariableOfItem(row);
        const bool ticked = std::find(selection.Variables.begin(), selection.Variables.end(),
                                      var) != selection.Variables.end();
        // The list keeps one entry per listed row, 0 marking a row that cannot take part
        // (unticked, the grouping variable, or without values), so k counts all listed rows.
        entries.push_back(ticked && var != groupVar && HasValues(*data, var) ? var : 0);
    }
    const auto k = static_cast<qint64>(entries.size());
    const std::vector<QString> labels = SubsetLabels(*data);
    // 5 listed rows give 5·4/2 = 10 steps, one per row pair whether a plot is made or not.
    TBusyBracket busy(QString::fromLatin1(DrawingStatus), k * (k - 1) / 2);
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[i] > 0 && entries[j] > 0) {
                // Normally the earlier row goes on the X axis; reversed, it goes on Y.
                const int xVar = reverse ? entries[j] : entries[i];
                const int yVar = reverse ? entries[i] : entries[j];
                // One scatter plot per subset label for each pair, each checking again that the
                // window is still open.
                for (const QString& label : labels) {
                    TGraphicsWin& window = StillOpen(win);
                    window.MakeGraph(std::make_unique<TAziScatterChart>(), [&](TPylBaseChart& c) {
                        auto& chart = dynamic_cast<TAziScatterChart&>(c);
                        SetCaption(window, dialog.ApplyTwoSampleSettings(chart));
                        MakeScatterPlot(chart, *data, xVar, yVar, label);
                    });
                }
            }
            StatusCtrls().StepProgress(1);
        }
}
