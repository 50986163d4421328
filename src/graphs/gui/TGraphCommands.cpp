#include "graphs/gui/TGraphCommands.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "PylChart/TAziHistChart.h"
#include "analyses/SampleForming.h"
#include "analyses/TSampleSelection.h"
#include "graphs/HistChartPreparation.h"
#include "graphs/gui/TGraphicsWin.h"
#include "graphs/gui/THistGraphDlg.h"
#include "model/TAzi2Dat.h"
#include "model/TAziDOY.h"
#include "model/TAziWOY.h"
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
    int var = 0;
    QString label;
    std::unique_ptr<TAziBasicStats> stats;
};

// What the histogram preparation needs to know of the variable and the subgrouping.
THistVariableFacts FactsOf(const TAzi2Dat& data, int var)
{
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
    if (!win)
        throw SilentAbort();
    return *win;
}

// The histogram dialog on a histogram chart that is neither a vector graph nor a
// two-variable histogram; nothing for other charts.
TGraphicsWin::TApplyStep EditHistogram(TAziFrame& frame, TGraphicsWin& win, TPylBaseChart& chart,
                                       bool fontsFirst)
{
    auto* hist = dynamic_cast<TAziHistChart*>(&chart);
    if (!hist || IsVectorHist(hist->HistType()) || hist->TwoVariable())
        return {};
    TAzi2Dat* data = frame.Workspace().DataSet();
    auto dialog = std::make_shared<THistGraphDlg>(data ? *data : TBaseGraphDialog::NoData(), hist,
                                                  MainForm());
    if (fontsFirst)
        dialog->ShowFontsFirst();
    if (dialog->exec() != QDialog::Accepted)
        return {};
    QPointer<TGraphicsWin> window = &win;
    return [dialog, window](TPylBaseChart& c) {
        auto& h = dynamic_cast<TAziHistChart&>(c);
        const QString caption = dialog->ApplyHistogramSettings(h);
        if (window && !caption.isEmpty())
            window->SetPageCaption(window->ActivePageIndex(), caption);
    };
}

}  // namespace

TGraphCommands::TGraphCommands(TAziFrame& frame) : frame_(frame)
{
    TDesktopWindowClass cls;
    cls.Kind = TWindowKind::GraphWindow;
    cls.Create = [](TAziFrame& f, const QString&) -> TPylForm* { return CreateWindow(f); };
    cls.HasRecord = [](const TPylForm& window) {
        const auto* graphs = qobject_cast<const TGraphicsWin*>(&window);
        return graphs && !graphs->IsEmpty();
    };
    cls.PageCount = [](const TPylForm& window) {
        const auto* graphs = qobject_cast<const TGraphicsWin*>(&window);
        return graphs ? graphs->PageCount() : 0;
    };
    TDesktopWindowClass::Register(cls);

    frame_.SetCommandHandler(QStringLiteral("ActGraEdit"), [this] { GraphEditClick(); });
    frame_.SetCommandHandler(QStringLiteral("ActGraHisto"), [this] { GraphHistogramsClick(); });
    TGraphicsWin::SetGraphEditor([this](TGraphicsWin& win, TPylBaseChart& chart, bool fontsFirst) {
        return EditHistogram(frame_, win, chart, fontsFirst);
    });
}

TGraphCommands::~TGraphCommands()
{
    TGraphicsWin::SetGraphEditor(nullptr);
    TDesktopWindowClass::Unregister(TWindowKind::GraphWindow);
}

TGraphicsWin* TGraphCommands::GraphWin(TAziFrame& frame)
{
    return qobject_cast<TGraphicsWin*>(frame.Workspace().GraphWin.data());
}

TGraphicsWin* TGraphCommands::CreateWindow(TAziFrame& frame)
{
    auto* win = new TGraphicsWin(&frame.Workspace());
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
    if (!win || !win->ActiveChart())
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(win->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        frame_.ClientArea()->setActiveSubWindow(sub);
    }
    win->GraphEditClick();
}

void TGraphCommands::GraphHistogramsClick()
{
    TAzi2Dat* data = frame_.Workspace().DataSet();
    if (!data)
        return;
    // The cell being edited in the data editor goes into the data set first.
    if (auto* editor = qobject_cast<TDataEditor*>(frame_.Workspace().DataEditor.data()))
        editor->CommitEdit();
    data->Prepare();
    THistGraphDlg dialog(*data, nullptr, MainForm());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSampleSelection selection = dialog.Selection();
    ApplySubgrouping(*data, selection);
    const QPointer<TGraphicsWin> win = &EnsureWindow(frame_);

    // A stacked or stepped type shows every subgroup of a variable in one graph.
    const bool allSubgroups = IsStackedHist(dialog.SelectedHistType()) && data->SubgroupingVar();
    std::vector<TGraphSample> samples;
    {
        TBusyBracket busy(QString::fromLatin1(CalculatingStatus),
                          static_cast<qint64>(selection.Variables.size()));
        const int groupVar = selection.Grouping ? selection.GroupVar : 0;
        for (int var : selection.Variables) {
            if (var < 1 || var > data->GetVarCount())
                throw SilentAbort();
            if (var == groupVar)
                continue;
            const std::vector<QString> labels =
                allSubgroups ? std::vector<QString>{QString()} : SubsetLabels(*data);
            for (const QString& label : labels)
                samples.push_back({var, label,
                                   MakeSample(*data, var, label, std::nullopt, 0, 0,
                                              [] { StatusCtrls().ProcessPending(); })});
            StatusCtrls().StepProgress(1);
        }
    }

    TBusyBracket busy(QString::fromLatin1(DrawingStatus), static_cast<qint64>(samples.size()));
    for (const TGraphSample& s : samples) {
        if (s.stats->Count() > 0) {
            TGraphicsWin& window = StillOpen(win);
            window.MakeGraph(std::make_unique<TAziHistChart>(), [&](TPylBaseChart& c) {
                auto& chart = dynamic_cast<TAziHistChart&>(c);
                ApplyHistogramData(chart, FormHistogramData(*data, s.var, s.label, allSubgroups),
                                   data->GetVariable(s.var)->VarType());
                const QString caption = dialog.ApplyHistogramSettings(chart);
                if (!caption.isEmpty())
                    window.SetPageCaption(window.ActivePageIndex(), caption);
                SetChartStatistics(chart, *s.stats, QString(), FactsOf(*data, s.var));
                ComputeFrequencies(chart);
            });
        }
        StatusCtrls().StepProgress(1);
    }
}
