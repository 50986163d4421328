/*
 * Runs the main window's graph commands end to end on a sample data set and checks the graph
 * window they produce. Each test installs a ModalDriver callback that fills in the command's
 * dialog and then clicks OK or cancels it. It runs the command by its action name with Run and
 * compares the window's pages, captions and chart data with counts taken directly from the data
 * set by Rows. The fixture copies the data file into the test folder, so tests can mark values
 * missing without touching the sample. FreshWindow before each command keeps page counts from
 * adding up across loop passes, and Ink shows that a page really painted.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "PylChart/ScatterPlotMaking.h"
#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "analyses/SampleForming.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "graphs/gui/TChartPage.h"
#include "graphs/gui/TDistGraphDlg.h"
#include "graphs/gui/TGraphCommands.h"
#include "graphs/gui/TGraphicsWin.h"
#include "graphs/gui/THist2VarGraphDlg.h"
#include "graphs/gui/TScatter2Dialog.h"
#include "graphs/gui/TTwoVarVectDlg.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"
#include "shell/gui/DesktopTestSupport.h"
#include "worksheets/gui/PrinterSelection.h"

namespace {

// Checks exactly the named lines of a list.
void CheckOnly(QListWidget* list, const QStringList& names)
{
    // Every row is set, so rows left checked by an earlier pass are unchecked; a name that matches
    // no row is ignored and leaves nothing checked for it.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(names.contains(list->item(row)->text()) ? Qt::Checked
                                                                               : Qt::Unchecked);
}

// Subgrouping by "Site" or none on a dialog's Select page.
void GroupBySite(TBaseSelDialog& d, bool on)
{
    // The subgroup variable is chosen before Grouping is ticked; if "Site" is not in the combo,
    // findText gives -1 and the combo is left with no current item.
    if (on) {
        d.GroupVar->setCurrentIndex(d.GroupVar->findText(QStringLiteral("Site")));
        d.Grouping->setChecked(true);
    } else {
        // Only the NoGrouping button is checked; the GroupVar choice is left as it was.
        d.NoGrouping->setChecked(true);
    }
}

// Edit Graph opens the dialogs with this tab hidden, so the edit tests expect false here and the
// command tests expect true.
bool SelectPageShown(const TBaseSelDialog& d)
{
    return d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.SelectPage));
}

// Adds every cell of every row, so for stacked histograms it totals all segments; an empty table
// gives 0, which Rows of an empty sample also gives.
double Sum(const TPyl2dDynArrayDouble& table)
{
    double s = 0;
    for (const auto& row : table)
        for (double v : row)
            s += v;
    return s;
}

// The main window with the graph commands on Bearings.azi (Bearing: angles, "Distance (km)":
// linear, Site: subgroups), copied to the test folder.
class GraphCommandFlows : public ::testing::Test {
protected:
    // The printer list is replaced by a source that returns no printers, and TearDown clears it
    // again; the commands object must exist before the file opens so that their actions are there
    // to update.
    void SetUp() override
    {
        SetPrinterListSource([] { return QStringList(); });
        commands = std::make_unique<TGraphCommands>(*f.frame);
        const QString file = f.path(QStringLiteral("Bearings.azi"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(AZI_SOURCE_DIR "/SampData/Bearings.azi"), file));
        f.desktop().OpenDataFile(file, true, false, true);
        ASSERT_NE(f.ws().DataSet(), nullptr);
        // VarIndex numbers variables from 1 and returns 0 for an unknown name, so the two checks
        // below stop the test if the sample lacks either column.
        bearing = VarIndex(QStringLiteral("Bearing"));
        distance = VarIndex(QStringLiteral("Distance (km)"));
        ASSERT_GT(bearing, 0);
        ASSERT_GT(distance, 0);
        f.frame->UpdateActions();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the commands go first, and then the printer
        // source is cleared.
        commands.reset();
        SetPrinterListSource(nullptr);
    }

    TAzi2Dat& data() { return *f.ws().DataSet(); }
    int VarIndex(const QString& name)
    {
        // Variables are numbered 1 to GetVarCount; the first match wins, and 0 means no variable
        // has that name.
        for (int i = 1; i <= data().GetVarCount(); ++i)
            if (data().GetVariable(i)->Name() == name)
                return i;
        return 0;
    }
    // A row counts as an observation only if its value is neither missing nor empty.
    bool Present(int var, int row)
    {
        const TAziVariable* v = data().GetVariable(var);
        return !v->IsMissing(row) && !v->IsEmpty(row);
    }
    // Rows of a subset (empty: all rows) where every one of the variables has a value; counted
    // straight from the data set.
    int Rows(const QString& label, std::initializer_list<int> vars)
    {
        // SubsetRows is indexed from 0 while the data rows run from 1, hence rows[r - 1]; the row
        // count is taken from the bearing column.
        const std::vector<bool> rows = SubsetRows(data(), label);
        int n = 0;
        for (int r = 1; r <= data().GetVariable(bearing)->Count(); ++r) {
            // For example, with vars {bearing, distance}, a row of the subset whose distance is
            // missing is not counted, while Rows(label, {bearing}) still counts it.
            bool all = rows.empty() || rows[r - 1];
            for (int v : vars)
                all = all && Present(v, r);
            n += all ? 1 : 0;
        }
        return n;
    }
    // Returns null while no graph window exists, which the failure tests rely on.
    TGraphicsWin* win() { return TGraphCommands::GraphWin(*f.frame); }
    void FreshWindow()
    {
        // Deleting the placed sub-window removes the pages the last command made, so the next
        // command's page count starts from an empty window; processEvents lets the deletion finish
        // first.
        if (win())
            delete win()->PlacedWindow();
        QApplication::processEvents();
    }
    // Runs a graph command with the dialog driver; the shell is idle afterwards.
    void Run(const char* command)
    {
        // The actions are refreshed before every command, so their state follows the data set that
        // is open now.
        f.frame->UpdateActions();
        // A failed ASSERT inside this helper returns only from Run, so callers go on to their own
        // checks, such as win() not being null.
        ASSERT_TRUE(f.frame->RunCommand(QString::fromLatin1(command))) << command;
        f.expectIdle(command);
    }
    // The site labels (the subgrouping is applied by a grouped command first).
    std::vector<QString> SiteLabels() { return SubsetLabels(data()); }
    // Dark pixels of a page as it paints.
    int Ink(int page)
    {
        // The page is made current and events are processed so that the notebook's current widget
        // is this chart, laid out, before it is grabbed.
        win()->SetActivePage(page);
        QApplication::processEvents();
        const QImage shot = win()->Notebook()->currentWidget()->grab().toImage();
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (QColor(shot.pixel(x, y)).lightness() < 200)
                    ++ink;
        return ink;
    }
    template <class C>
    C* Chart(int page)
    {
        // The cast gives null when the page holds another chart class, and the tests check for
        // this before they use the chart.
        return dynamic_cast<C*>(win()->ChartAt(page));
    }

    DesktopFixture f;
    std::unique_ptr<TGraphCommands> commands;
    // Both indices are filled in by SetUp and stay 0 if it failed.
    int bearing = 0;
    int distance = 0;
};

// Two-variable histograms: the bearings split by the distance into segments, one stacked graph
// per site (or one of all cases); every observation of the bearing is counted (a missing
// distance in its own segment), and the title names both variables.
TEST_F(GraphCommandFlows, TwoVariableHistogramsSplitTheFirstVariableBySegments)
{
    // Both passes use the same dialog settings and differ only in grouping: one page of all cases,
    // or one page per site.
    for (bool grouped : {false, true}) {
        FreshWindow();
        ModalDriver<THist2VarGraphDlg> driver([&](THist2VarGraphDlg& d) {
            EXPECT_TRUE(SelectPageShown(d));
            GroupBySite(d, grouped);
            CheckOnly(d.VarSelect, {"Bearing"});
            CheckOnly(d.Var2, {"Distance (km)"});
            d.StackRose2->setChecked(true);
            // With four segments, the check below expects at least four series, since a missing
            // distance can add a segment of its own.
            d.NumSegs->setValue(4);
            d.ExcludeZeros->setChecked(false);
            d.OKBtn->click();
        });
        Run("ActGraHisto2");
        EXPECT_EQ(driver.runs, 1);
        ASSERT_NE(win(), nullptr);
        // An empty label stands for all rows, because SubsetRows then gives an empty vector and
        // Rows counts every row.
        const std::vector<QString> labels =
            grouped ? SiteLabels() : std::vector<QString>{QString()};
        ASSERT_EQ(win()->PageCount(), static_cast<int>(labels.size())) << grouped;
        for (int i = 0; i < win()->PageCount(); ++i) {
            auto* chart = Chart<TAziHistChart>(i);
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(win()->PageCaption(i), QStringLiteral("Rose"));
            EXPECT_EQ(chart->HistType(), htStackRose);
            EXPECT_TRUE(chart->TwoVariable());
            EXPECT_GE(chart->SeriesCount(), 4);
            // The stacked frequencies must add up to every bearing present in the sample, whatever
            // its distance, so no observation is dropped by the split.
            EXPECT_EQ(Sum(chart->Frequencies()), Rows(labels[i], {bearing})) << i;
            EXPECT_TRUE(chart->Title().startsWith(QStringLiteral("Bearing")));
            EXPECT_TRUE(chart->Title().endsWith(QStringLiteral(" & Distance (km)")));
            EXPECT_EQ(chart->LegendTitle(), QStringLiteral("Distance (km)"));
            EXPECT_GT(Ink(i), 1000) << i;
        }
    }
}

// Vector plots: one per site, arrows or bars, each holding the angle and the distance of every
// row of its site where both are present.
TEST_F(GraphCommandFlows, VectorPlotsPairAnglesWithTheSecondVariable)
{
    struct Case {
        bool bars;
        THistType type;
    };
    // One pass for each button; the chart type must follow the button that was checked.
    for (const Case& k : {Case{false, htVectArrow}, Case{true, htVectBar}}) {
        FreshWindow();
        ModalDriver<TTwoVarVectDlg> driver([&](TTwoVarVectDlg& d) {
            GroupBySite(d, true);
            CheckOnly(d.VarSelect, {"Bearing"});
            CheckOnly(d.Var2, {"Distance (km)"});
            (k.bars ? d.BarBtn : d.ArrowBtn)->setChecked(true);
            d.OKBtn->click();
        });
        Run("ActGra2Vect");
        EXPECT_EQ(driver.runs, 1);
        ASSERT_NE(win(), nullptr);
        const std::vector<QString> labels = SiteLabels();
        // At least two sites are needed, so the per-site paging is actually checked.
        ASSERT_GE(labels.size(), 2u);
        ASSERT_EQ(win()->PageCount(), static_cast<int>(labels.size()));
        for (int i = 0; i < win()->PageCount(); ++i) {
            auto* chart = Chart<TAziHistChart>(i);
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(win()->PageCaption(i), QStringLiteral("Vector"));
            EXPECT_EQ(chart->HistType(), k.type);
            // Row 0 holds the angles and row 1 the second variable; both are as long as the rows
            // of the site where bearing and distance are both present.
            ASSERT_EQ(chart->Frequencies().size(), 2u);
            const int both = Rows(labels[i], {bearing, distance});
            EXPECT_EQ(static_cast<int>(chart->Frequencies()[0].size()), both) << i;
            EXPECT_EQ(static_cast<int>(chart->Frequencies()[1].size()), both) << i;
            EXPECT_GT(Ink(i), 1000) << i;
        }
    }
}

// Probability plots: one per variable and site; the uniform plot keeps the extended axes when
// asked, the von Mises plot never extends.
TEST_F(GraphCommandFlows, DistributionPlotsOnePerSample)
{
    struct Case {
        int type;
        bool extend;
        bool grouped;
        QString caption;
        quint8 kind;
    };
    // The third value is the kind the chart reports, 0 for uniform and 1 for von Mises; the von
    // Mises case expects Extended false.
    const Case cases[] = {{TDistGraphDlg::kUniform, true, true, "Uniform", 0},
                          {TDistGraphDlg::kUniform, false, false, "Uniform", 0},
                          {TDistGraphDlg::kVonMises, false, true, "Von Mises", 1}};
    for (const Case& k : cases) {
        FreshWindow();
        ModalDriver<TDistGraphDlg> driver([&](TDistGraphDlg& d) {
            GroupBySite(d, k.grouped);
            CheckOnly(d.VarSelect, {"Bearing"});
            d.DistType->button(k.type)->click();
            // The extension choice is set only for the uniform plot; the von Mises case leaves it
            // untouched.
            if (k.type == TDistGraphDlg::kUniform)
                (k.extend ? d.ExtendExt : d.BasicExt)->setChecked(true);
            d.SymbSize->setValue(4);
            d.OKBtn->click();
        });
        Run("ActGraDistrib");
        EXPECT_EQ(driver.runs, 1);
        ASSERT_NE(win(), nullptr);
        const std::vector<QString> labels =
            k.grouped ? SiteLabels() : std::vector<QString>{QString()};
        ASSERT_EQ(win()->PageCount(), static_cast<int>(labels.size())) << k.caption.toStdString();
        for (int i = 0; i < win()->PageCount(); ++i) {
            auto* chart = Chart<TPylUniformChart>(i);
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(win()->PageCaption(i), k.caption);
            EXPECT_EQ(chart->PlotKind(), k.kind);
            EXPECT_EQ(chart->Extended(), k.extend);
            EXPECT_EQ(chart->SymbolSize(), 4);
            // The sample size counts only the bearings present in the page's subset.
            EXPECT_EQ(chart->SampleSize(), Rows(labels[i], {bearing})) << i;
            EXPECT_GT(Ink(i), 500) << i;
        }
        // None of these plots may raise a message.
        EXPECT_TRUE(f.messages.Records().empty());
    }
}

// Two-sample plots. Q-Q: every pair of samples (here the sites of the bearing) in list order,
// the first along X unless reversed. Scatter: the ticked variables in pairs, one plot per site,
// the first variable along X unless reversed.
TEST_F(GraphCommandFlows, TwoSamplePlotsOfEveryPair)
{
    // The first loop covers the Q-Q plot, where the reverse flag decides which site's sample lies
    // along X.
    for (bool reverse : {false, true}) {
        FreshWindow();
        ModalDriver<TScatter2Dialog> driver([&](TScatter2Dialog& d) {
            d.GraphType->button(TScatter2Dialog::kQQPlot)->click();
            GroupBySite(d, true);
            CheckOnly(d.VarSelect, {"Bearing"});
            d.ReverseXY->setChecked(reverse);
            d.OKBtn->click();
        });
        Run("ActGra2Samp");
        EXPECT_EQ(driver.runs, 1);
        ASSERT_NE(win(), nullptr);
        const std::vector<QString> labels = SiteLabels();
        const int n = static_cast<int>(labels.size());
        // One page per unordered pair of sites: n sites give n(n-1)/2 pages, so 2 sites give 1
        // page and 3 give 3.
        ASSERT_EQ(win()->PageCount(), n * (n - 1) / 2);
        auto* qq = Chart<TPylUniformChart>(0);
        ASSERT_NE(qq, nullptr);
        EXPECT_EQ(win()->PageCaption(0), QStringLiteral("Q-Q Plot"));
        EXPECT_EQ(qq->PlotKind(), TPylUniformChart::QQPlot);
        const int a = Rows(labels[0], {bearing});
        const int b = Rows(labels[1], {bearing});
        // The plot pairs quantiles of the two samples, so its size is that of the smaller one; for
        // example, sites of 10 and 12 bearings give 10.
        EXPECT_EQ(qq->SampleSize(), std::min(a, b));
        const QString first = QStringLiteral("Bearing - ") + labels[0];
        const QString second = QStringLiteral("Bearing - ") + labels[1];
        // The axis titles name the variable and the sample as "Bearing - <site>", and reversing
        // swaps them.
        EXPECT_EQ(qq->XAxisTitle(), reverse ? second : first);
        EXPECT_EQ(qq->YAxisTitle(), reverse ? first : second);
        EXPECT_GT(Ink(0), 500);
    }

    // The second loop covers scatter plots, with and without grouping, each with and without
    // reversed axes.
    for (bool grouped : {false, true}) {
        for (bool reverse : {false, true}) {
            FreshWindow();
            ModalDriver<TScatter2Dialog> driver([&](TScatter2Dialog& d) {
                d.GraphType->button(TScatter2Dialog::kScatterplot)->click();
                GroupBySite(d, grouped);
                CheckOnly(d.VarSelect, {"Bearing", "Distance (km)"});
                d.ReverseXY->setChecked(reverse);
                d.OKBtn->click();
            });
            Run("ActGra2Samp");
            EXPECT_EQ(driver.runs, 1);
            ASSERT_NE(win(), nullptr);
            const std::vector<QString> labels =
                grouped ? SiteLabels() : std::vector<QString>{QString()};
            ASSERT_EQ(win()->PageCount(), static_cast<int>(labels.size()));
            for (int i = 0; i < win()->PageCount(); ++i) {
                auto* chart = Chart<TAziScatterChart>(i);
                ASSERT_NE(chart, nullptr);
                EXPECT_EQ(win()->PageCaption(i), QStringLiteral("Scatterplot"));
                // Bearing is an angle variable and Distance a linear one, so reversing swaps the
                // variable types of the axes.
                EXPECT_EQ(chart->XVarType(), reverse ? vtLinear : vtAngles);
                EXPECT_EQ(chart->YVarType(), reverse ? vtAngles : vtLinear);
                // A point is plotted only where both variables are present in the subset.
                EXPECT_EQ(static_cast<int>(chart->XData().size()),
                          Rows(labels[i], {bearing, distance}));
                EXPECT_GT(Ink(i), 500) << i;
            }
        }
    }
}

// Three samples make three Q-Q plots, one per pair in order: here the two sites and the cases
// whose site is missing ("No group").
TEST_F(GraphCommandFlows, QQPlotsOfThreeSamples)
{
    FreshWindow();
    // Rows 1 to 3 lose their site, so those cases form a third sample that is listed after the two
    // sites.
    for (int r = 1; r <= 3; ++r)
        data().GetVariable(VarIndex(QStringLiteral("Site")))->SetMissing(r);
    ModalDriver<TScatter2Dialog> driver([&](TScatter2Dialog& d) {
        d.GraphType->button(TScatter2Dialog::kQQPlot)->click();
        GroupBySite(d, true);
        CheckOnly(d.VarSelect, {"Bearing"});
        d.ReverseXY->setChecked(false);
        d.OKBtn->click();
    });
    Run("ActGra2Samp");
    ASSERT_NE(win(), nullptr);
    const std::vector<QString> labels = SiteLabels();
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(labels[2], kMissingGroupLabel);
    const QStringList titles = {"Bearing - " + labels[0], "Bearing - " + labels[1],
                                "Bearing - No group"};
    // The pages follow the pairs in list order: first with second, first with third, then second
    // with third.
    const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
    ASSERT_EQ(win()->PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* chart = Chart<TPylUniformChart>(i);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->XAxisTitle(), titles[pairs[i].first]) << i;
        EXPECT_EQ(chart->YAxisTitle(), titles[pairs[i].second]) << i;
        EXPECT_EQ(chart->SampleSize(), std::min(Rows(labels[pairs[i].first], {bearing}),
                                                Rows(labels[pairs[i].second], {bearing})));
    }
}

// A data set with a single numeric variable (Ver1Samples.azi: angles in three subgroups) offers
// no two-variable graphs: those commands are refused without a dialog; the distribution plots
// still draw one plot per subgroup.
TEST_F(GraphCommandFlows, TooFewVariablesForTwoVariableGraphs)
{
    FreshWindow();
    const QString file = f.path(QStringLiteral("Ver1Samples.azi"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(AZI_SOURCE_DIR "/SampData/Ver1Samples.azi"), file));
    // The open data set is closed before the single-variable file is opened, so the commands see
    // only the new one.
    f.desktop().CloseAll();
    f.desktop().OpenDataFile(file, true, false, true);
    ASSERT_NE(f.ws().DataSet(), nullptr);
    // Each two-variable command must return false and make no window; no ModalDriver is installed
    // here, so no dialog is filled in.
    for (const char* command : {"ActGraHisto2", "ActGra2Vect", "ActGra2Samp"}) {
        f.frame->UpdateActions();
        EXPECT_FALSE(f.frame->RunCommand(QString::fromLatin1(command))) << command;
        EXPECT_EQ(win(), nullptr) << command;
    }
    QString groups;
    // The name of the subgroup variable is looked up from the data, not hard-coded; if there are
    // several, the last one wins.
    for (int i = 1; i <= data().GetVarCount(); ++i)
        if (data().GetVariable(i)->VarType() == vtSubgroup)
            groups = data().GetVariable(i)->Name();
    ModalDriver<TDistGraphDlg> driver([&](TDistGraphDlg& d) {
        d.GroupVar->setCurrentIndex(d.GroupVar->findText(groups));
        d.Grouping->setChecked(true);
        // A failed ASSERT here leaves only the callback, and OK is then never clicked.
        ASSERT_EQ(d.VarSelect->count(), 1);
        d.VarSelect->item(0)->setCheckState(Qt::Checked);
        d.DistType->button(TDistGraphDlg::kUniform)->click();
        d.OKBtn->click();
    });
    Run("ActGraDistrib");
    ASSERT_NE(win(), nullptr);
    const std::vector<QString> labels = SubsetLabels(data());
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(win()->PageCount(), 3);
    // The samples hold 6, 6 and 7 angles.
    const int sizes[] = {6, 6, 7};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Chart<TPylUniformChart>(i)->SampleSize(), sizes[i]) << i;
}

// The failure paths: a cancelled dialog makes no window; a two-sample plot needs two variables
// (the dialog refuses OK); a sample without observations gets no graph, and a von Mises plot
// of it is refused with a message; without a data set nothing happens.
TEST_F(GraphCommandFlows, FailurePaths)
{
    {
        // Rejecting the dialog must leave no graph window behind.
        ModalDriver<TTwoVarVectDlg> driver([](TTwoVarVectDlg& d) { d.reject(); });
        Run("ActGra2Vect");
        EXPECT_EQ(driver.runs, 1);
        EXPECT_EQ(win(), nullptr);
    }
    {
        ModalDriver<TScatter2Dialog> driver([](TScatter2Dialog& d) {
            d.GraphType->button(TScatter2Dialog::kScatterplot)->click();
            GroupBySite(d, false);
            CheckOnly(d.VarSelect, {"Bearing"});
            // With only one variable ticked for a scatter plot, OK gives exactly one message and
            // the dialog stays visible; reject then ends it.
            d.OKBtn->click();  // refused: the dialog stays open
            EXPECT_TRUE(d.isVisible());
            d.reject();
        });
        Run("ActGra2Samp");
        EXPECT_EQ(driver.runs, 1);
        EXPECT_EQ(win(), nullptr);
        ASSERT_EQ(f.messages.Records().size(), 1u);
        EXPECT_EQ(f.messages.Records()[0].text,
                  QStringLiteral("At least two variables must be selected."));
        // The records are cleared so that the later von Mises check sees only its own message.
        f.messages.ClearRecords();
    }

    // The bearings of the first site are removed: that site has no sample to draw.
    {
        ModalDriver<TDistGraphDlg> driver([](TDistGraphDlg& d) {
            GroupBySite(d, true);
            d.OKBtn->click();
        });
        // The dialog keeps its default variable choice; this run is there to apply grouping by
        // site, so SiteLabels returns the sites.
        Run("ActGraDistrib");  // applies the subgrouping by site
    }
    const std::vector<QString> labels = SiteLabels();
    const std::vector<bool> firstSite = SubsetRows(data(), labels[0]);
    // Every bearing of the first site is marked missing, so that site's sample becomes empty while
    // the other sites stay whole.
    for (int r = 1; r <= static_cast<int>(firstSite.size()); ++r)
        if (firstSite[r - 1])
            data().GetVariable(bearing)->SetMissing(r);
    ASSERT_EQ(Rows(labels[0], {bearing}), 0);
    // One page fewer than there are sites: the emptied site gets no graph.
    const int drawable = static_cast<int>(labels.size()) - 1;

    FreshWindow();
    {
        ModalDriver<THist2VarGraphDlg> driver([](THist2VarGraphDlg& d) {
            GroupBySite(d, true);
            CheckOnly(d.VarSelect, {"Bearing"});
            CheckOnly(d.Var2, {"Distance (km)"});
            d.OKBtn->click();
        });
        // The histogram command skips the empty site without a message.
        Run("ActGraHisto2");
        ASSERT_NE(win(), nullptr);
        EXPECT_EQ(win()->PageCount(), drawable);
    }
    FreshWindow();
    {
        ModalDriver<TDistGraphDlg> driver([](TDistGraphDlg& d) {
            GroupBySite(d, true);
            CheckOnly(d.VarSelect, {"Bearing"});
            d.DistType->button(TDistGraphDlg::kVonMises)->click();
            d.OKBtn->click();
        });
        // The von Mises command also skips it, but reports one message naming the sample "Bearing
        // - <first site>".
        Run("ActGraDistrib");
        ASSERT_NE(win(), nullptr);
        EXPECT_EQ(win()->PageCount(), drawable);
        ASSERT_EQ(f.messages.Records().size(), 1u);
        EXPECT_EQ(f.messages.Records()[0].text,
                  QStringLiteral("Cannot create von Mises distribution plot for Bearing - ") +
                      labels[0] + QStringLiteral("; concentration is zero or not calculated."));
    }

    // Without a data set the commands show no dialog and make nothing.
    FreshWindow();
    // Once CloseAll has run, there is no data set; RunCommand's result is not checked, only that
    // no window appears and the shell is idle.
    f.desktop().CloseAll();
    ASSERT_EQ(f.ws().DataSet(), nullptr);
    for (const char* command : {"ActGraHisto2", "ActGra2Vect", "ActGraDistrib", "ActGra2Samp"}) {
        f.frame->UpdateActions();
        f.frame->RunCommand(QString::fromLatin1(command));
        EXPECT_EQ(win(), nullptr) << command;
        f.expectIdle(command);
    }
}

// Edit Graph on each chart kind the commands make: the dialog that suits the chart opens
// without its Select page, OK changes the chart (derived data recomputed, the scatter axes
// exchanged when "Reverse X-Y axes" changed) as one undo step, undone and redone whole.
TEST_F(GraphCommandFlows, EditGraphOfEveryKindIsOneUndoStep)
{
    // Each case makes a chart with its command, edits page 0 with Edit Graph, and compares the
    // state texts before and after.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> edit;
        // The chart's state that the edit changes, beginning with the expected texts.
        std::function<QString(TPylBaseChart&)> state;
        // These are prefixes of the caption and state text, since the rest (sums, site names,
        // first values) depends on the data.
        QString before;
        QString after;
    };
    // The state text shows the chart type, the number of classes in the first frequency row and
    // the total count; an empty table reports 0 classes.
    auto hist = [](TPylBaseChart& c) {
        auto& h = dynamic_cast<TAziHistChart&>(c);
        return QStringLiteral("%1 classes %2 sum %3")
            .arg(h.HistType())
            .arg(h.Frequencies().empty() ? 0 : h.Frequencies()[0].size())
            .arg(Sum(h.Frequencies()));
    };
    const Case cases[] = {
        {"two-variable histogram",
         [&] {
             ModalDriver<THist2VarGraphDlg> d([](THist2VarGraphDlg& g) {
                 GroupBySite(g, false);
                 CheckOnly(g.VarSelect, {"Bearing"});
                 CheckOnly(g.Var2, {"Distance (km)"});
                 g.StackRose2->setChecked(true);
                 // The expected 18 classes before the edit and 12 after match 360/20 and 360/30
                 // for the two bar widths.
                 g.BarWidth->setValue(20);
                 g.OKBtn->click();
             });
             Run("ActGraHisto2");
         },
         [&] {
             ModalDriver<THist2VarGraphDlg> d([](THist2VarGraphDlg& g) {
                 EXPECT_FALSE(SelectPageShown(g));
                 // The segment count is disabled when editing, so only the display settings can
                 // change.
                 EXPECT_FALSE(g.NumSegs->isEnabled());
                 g.StackCirc2->setChecked(true);
                 g.BarWidth->setValue(30);
                 g.OKBtn->click();
             });
             Run("ActGraEdit");
             EXPECT_EQ(d.runs, 1);
         },
         hist, QStringLiteral("Rose|%1 classes 18").arg(htStackRose),
         QStringLiteral("Circular histogram|%1 classes 12").arg(htStackCirc)},
        {"vector plot",
         [&] {
             ModalDriver<TTwoVarVectDlg> d([](TTwoVarVectDlg& g) {
                 GroupBySite(g, false);
                 CheckOnly(g.VarSelect, {"Bearing"});
                 CheckOnly(g.Var2, {"Distance (km)"});
                 g.ArrowBtn->setChecked(true);
                 g.OKBtn->click();
             });
             Run("ActGra2Vect");
         },
         [&] {
             ModalDriver<TTwoVarVectDlg> d([](TTwoVarVectDlg& g) {
                 EXPECT_FALSE(SelectPageShown(g));
                 g.BarBtn->setChecked(true);
                 g.OKBtn->click();
             });
             Run("ActGraEdit");
             EXPECT_EQ(d.runs, 1);
         },
         hist, QStringLiteral("Vector|%1 ").arg(htVectArrow),
         QStringLiteral("Vector|%1 ").arg(htVectBar)},
        {"probability plot",
         [&] {
             ModalDriver<TDistGraphDlg> d([](TDistGraphDlg& g) {
                 GroupBySite(g, false);
                 CheckOnly(g.VarSelect, {"Bearing"});
                 g.DistType->button(TDistGraphDlg::kUniform)->click();
                 g.ExtendExt->setChecked(true);
                 g.OKBtn->click();
             });
             Run("ActGraDistrib");
         },
         [&] {
             ModalDriver<TDistGraphDlg> d([](TDistGraphDlg& g) {
                 EXPECT_FALSE(SelectPageShown(g));
                 // The extension stays checked in the dialog, yet the von Mises chart must still
                 // report that it is not extended.
                 EXPECT_TRUE(g.ExtendExt->isChecked());
                 g.DistType->button(TDistGraphDlg::kVonMises)->click();
                 g.OKBtn->click();
             });
             Run("ActGraEdit");
             EXPECT_EQ(d.runs, 1);
         },
         [](TPylBaseChart& c) {
             // -9 marks an empty XData. The first x value is printed with 12 significant digits,
             // so recomputed plot data shows up as a change of state.
             auto& u = dynamic_cast<TPylUniformChart&>(c);
             return QStringLiteral("kind %1 extended %2 x0 %3")
                 .arg(u.PlotKind())
                 .arg(u.Extended())
                 .arg(u.XData().empty() ? -9 : u.XData()[0], 0, 'g', 12);
         },
         QStringLiteral("Uniform|kind 0 extended 1"),
         QStringLiteral("Von Mises|kind 1 extended 0")},
        {"Q-Q plot",
         [&] {
             ModalDriver<TScatter2Dialog> d([](TScatter2Dialog& g) {
                 g.GraphType->button(TScatter2Dialog::kQQPlot)->click();
                 GroupBySite(g, true);
                 CheckOnly(g.VarSelect, {"Bearing"});
                 g.ReverseXY->setChecked(false);
                 g.OKBtn->click();
             });
             Run("ActGra2Samp");
         },
         [&] {
             ModalDriver<TScatter2Dialog> d([](TScatter2Dialog& g) {
                 EXPECT_FALSE(SelectPageShown(g));
                 EXPECT_TRUE(g.IsQQPlot());
                 g.ReverseXY->setChecked(true);
                 g.SymbSize->setValue(5);
                 g.OKBtn->click();
             });
             Run("ActGraEdit");
             EXPECT_EQ(d.runs, 1);
         },
         [](TPylBaseChart& c) {
             // The Q-Q state includes both axis titles; the prefixes stop at "Bearing - " because
             // the site names come from the data, and the swapped titles make the whole text
             // differ.
             auto& u = dynamic_cast<TPylUniformChart&>(c);
             return QStringLiteral("symbols %1 x %2 y %3")
                 .arg(u.SymbolSize())
                 .arg(u.XAxisTitle(), u.YAxisTitle());
         },
         QStringLiteral("Q-Q Plot|symbols 2 x Bearing - "),
         QStringLiteral("Q-Q Plot|symbols 5 x Bearing - ")},
        {"scatter plot",
         [&] {
             ModalDriver<TScatter2Dialog> d([](TScatter2Dialog& g) {
                 g.GraphType->button(TScatter2Dialog::kScatterplot)->click();
                 GroupBySite(g, false);
                 CheckOnly(g.VarSelect, {"Bearing", "Distance (km)"});
                 g.ReverseXY->setChecked(false);
                 g.OKBtn->click();
             });
             Run("ActGra2Samp");
         },
         [&] {
             ModalDriver<TScatter2Dialog> d([](TScatter2Dialog& g) {
                 EXPECT_FALSE(SelectPageShown(g));
                 EXPECT_FALSE(g.IsQQPlot());
                 g.ReverseXY->setChecked(true);
                 g.OKBtn->click();
             });
             Run("ActGraEdit");
             EXPECT_EQ(d.runs, 1);
         },
         [](TPylBaseChart& c) {
             // The scatter state includes the axis types, the axis titles and the first x value,
             // all of which reversal swaps.
             auto& sc = dynamic_cast<TAziScatterChart&>(c);
             return QStringLiteral("types %1 %2 x %3 y %4 x0 %5")
                 .arg(sc.XVarType())
                 .arg(sc.YVarType())
                 .arg(sc.XAxisTitle(), sc.YAxisTitle())
                 .arg(sc.XData().empty() ? -9 : sc.XData()[0]);
         },
         QStringLiteral("Scatterplot|types %1 %2 x Bearing y Distance (km)")
             .arg(vtAngles)
             .arg(vtLinear),
         QStringLiteral("Scatterplot|types %1 %2 x Distance (km) y Bearing")
             .arg(vtLinear)
             .arg(vtAngles)},
    };
    for (const Case& k : cases) {
        // The case name is added to every failure message inside this pass.
        SCOPED_TRACE(k.name);
        FreshWindow();
        k.make();
        ASSERT_NE(win(), nullptr);
        ASSERT_GE(win()->PageCount(), 1);
        win()->SetActivePage(0);
        // The page caption is part of the state, so a caption change such as Rose to Circular
        // histogram also counts.
        auto state = [&] {
            return win()->PageCaption(0) + QLatin1Char('|') + k.state(*win()->ChartAt(0));
        };
        const QString before = state();
        EXPECT_TRUE(before.startsWith(k.before)) << before.toStdString();
        // Making the chart leaves nothing to undo, so the single undo step below must be the edit.
        ASSERT_FALSE(win()->UndoStack().CanUndo());
        k.edit();
        const QString after = state();
        EXPECT_TRUE(after.startsWith(k.after)) << after.toStdString();
        EXPECT_NE(after, before);
        ASSERT_TRUE(win()->UndoStack().CanUndo());
        // One Undo must restore the whole state text, and drawing must be enabled again
        // afterwards; one Redo must bring back the edited state.
        win()->Undo();
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(win()->ChartAt(0)->DrawingEnabled());
        win()->Redo();
        EXPECT_EQ(state(), after);
        EXPECT_GT(Ink(0), 500);
    }
}

// The main window with a two-variable histogram of the bearings by distance. With
// AZI_SCREENSHOT_DIR set the window is saved there as two-variable-histogram.png.
TEST_F(GraphCommandFlows, TwoVariableHistogramInTheMainWindow)
{
    // The main window is given a fixed size and the chart window a fixed place, so the saved
    // picture has the same layout on each run.
    f.frame->resize(960, 640);
    QApplication::processEvents();
    ModalDriver<THist2VarGraphDlg> driver([](THist2VarGraphDlg& d) {
        GroupBySite(d, false);
        CheckOnly(d.VarSelect, {"Bearing"});
        CheckOnly(d.Var2, {"Distance (km)"});
        d.StackRose2->setChecked(true);
        d.NumSegs->setValue(5);
        d.OKBtn->click();
    });
    Run("ActGraHisto2");
    ASSERT_NE(win(), nullptr);
    win()->PlacedWindow()->setGeometry(40, 20, 700, 560);
    QApplication::processEvents();
    EXPECT_GT(Ink(0), 1000);
    const QImage shot = f.frame->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The screenshot is saved only when the variable is set; otherwise the test checks only that
    // grabbing works.
    const QString dir = qEnvironmentVariable("AZI_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("two-variable-histogram.png"))));
    }
}

}  // namespace
