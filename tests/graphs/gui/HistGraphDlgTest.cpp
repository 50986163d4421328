/*
 * Tests THistGraphDlg through the GraphDialogTest fixture: each test builds a data set with
 * MakeSet, opens the dialog fresh or around a TAziHistChart to edit, sets widgets directly, then
 * checks other widgets or the chart that ApplyHistogramSettings fills. Keys written with SetKey
 * before construction are what a fresh dialog reads as remembered settings, and Key reads back
 * what accept stored. Together the tests cover defaults, type and statistics rules, subgroup
 * rules, the class width source, editing, applying, remembering and help topics.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "PylChart/TAziHistChart.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "graphs/gui/GraphDialogFixture.h"
#include "graphs/gui/THistGraphDlg.h"

using namespace GraphDialogTesting;

namespace {

// A data set with a subgroup variable, so stacked types can be chosen.
std::unique_ptr<TAzi2Dat> GroupedSet()
{
    // Two variables, angles and a subgroup; with no grouping turned on the stacked types stay
    // disabled, so tests that need them check Grouping first.
    return MakeSet({{vtAngles, "Bearing"}, {vtSubgroup, "Site", false}});
}

}  // namespace

TEST_F(GraphDialogTest, HistogramDialogDefaults)
{
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Histograms"));
    EXPECT_TRUE(dlg.Rose->isChecked());
    EXPECT_EQ(dlg.RoseType->checkedId(), 0);
    EXPECT_EQ(dlg.LinType->checkedId(), 0);
    EXPECT_TRUE(dlg.Mean->isChecked());
    EXPECT_TRUE(dlg.ConfInt->isChecked());
    EXPECT_TRUE(dlg.Conf95->isChecked());
    EXPECT_DOUBLE_EQ(dlg.BarWidth->value(), 20);
    EXPECT_EQ(dlg.RawSymbSize->value(), 3);
    EXPECT_TRUE(dlg.VarArrowhead->isChecked());
    EXPECT_FALSE(dlg.ManScale->isChecked());
    EXPECT_FALSE(dlg.MaxY->isEnabled());
    EXPECT_DOUBLE_EQ(dlg.MaxY->value(), 100);
    EXPECT_EQ(dlg.NumGridLines->value(), 6);
    dlg.ManScale->setChecked(true);
    EXPECT_TRUE(dlg.MaxY->isEnabled());
    EXPECT_TRUE(dlg.NumGridLines->isEnabled());
}

TEST_F(GraphDialogTest, HistogramTypeRules)
{
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    // Grouping must be on, or the stacked buttons would be disabled, as
    // StackedTypesNeedASubgroupVariable shows.
    dlg.Grouping->setChecked(true);
    // One row per type: which of the rose type box, linear type box, r vector, axis title boxes
    // and legend title box it enables. Only Linear and StackLinear enable the axis titles and
    // disable RVect, only Rose and StackRose enable the rose type box, and only StackRose,
    // StackCirc, StepCirc and StackLinear enable the legend title.
    struct TCase {
        QRadioButton* type;
        bool roseType, linType, rVect, axisTitles, legendTitle;
    };
    const TCase cases[] = {
        {dlg.Rose, true, false, true, false, false},
        {dlg.StackRose, true, false, true, false, true},
        {dlg.Circ, false, false, true, false, false},
        {dlg.StackCirc, false, false, true, false, true},
        {dlg.StepCirc, false, false, true, false, true},
        {dlg.Raw, false, false, true, false, false},
        {dlg.StackRaw, false, false, true, false, false},
        {dlg.Arrow, false, false, true, false, false},
        {dlg.Linear, false, true, false, true, false},
        {dlg.StackLinear, false, true, false, true, true},
    };
    for (const TCase& c : cases) {
        c.type->setChecked(true);
        const std::string name = c.type->objectName().toStdString();
        EXPECT_EQ(dlg.RoseTypeBox->isEnabled(), c.roseType) << name;
        EXPECT_EQ(dlg.LinTypeBox->isEnabled(), c.linType) << name;
        EXPECT_EQ(dlg.RVect->isEnabled(), c.rVect) << name;
        EXPECT_EQ(dlg.ShowXTitle->isEnabled(), c.axisTitles) << name;
        EXPECT_EQ(dlg.YAxisTitle->isEnabled(), c.axisTitles) << name;
        EXPECT_EQ(dlg.ShowLegendTitle->isEnabled(), c.legendTitle) << name;
        // Where axis titles are disabled, the X title box is also unchecked, not only greyed.
        if (!c.axisTitles) {
            EXPECT_FALSE(dlg.ShowXTitle->isChecked()) << name;
        }
    }
    // A checked r vector moves to the mean in a linear histogram.
    dlg.Rose->setChecked(true);
    // RVect can be checked here because Rose, chosen just before, enables it; Linear then disables
    // it.
    dlg.RVect->setChecked(true);
    dlg.Linear->setChecked(true);
    EXPECT_TRUE(dlg.Mean->isChecked());
}

TEST_F(GraphDialogTest, AxisTitleBoxesReadTheirRememberedStateWhenEnabledAgain)
{
    SetKey("Graphs", "ShowXTitle", QStringLiteral("0"));
    SetKey("Graphs", "ShowYTitle", QStringLiteral("1"));
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    EXPECT_FALSE(dlg.ShowYTitle->isChecked());  // a rose has no axis titles
    // Switching to a linear type enables the axis title boxes and restores each from its key, so X
    // stays off while Y comes back on.
    dlg.Linear->setChecked(true);
    EXPECT_FALSE(dlg.ShowXTitle->isChecked());
    EXPECT_TRUE(dlg.ShowYTitle->isChecked());
    EXPECT_TRUE(dlg.YAxisTitle->isEnabled());
}

TEST_F(GraphDialogTest, HistogramStatisticsRules)
{
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    // With no statistics the interval box and its levels are disabled; Mean enables them again,
    // and unchecking ConfInt disables both levels, so the levels need both Mean and ConfInt.
    dlg.NoStats->setChecked(true);
    EXPECT_FALSE(dlg.ConfInt->isEnabled());
    EXPECT_FALSE(dlg.Conf95->isEnabled());
    dlg.Mean->setChecked(true);
    EXPECT_TRUE(dlg.ConfInt->isEnabled());
    EXPECT_TRUE(dlg.Conf99->isEnabled());
    dlg.ConfInt->setChecked(false);
    EXPECT_FALSE(dlg.Conf95->isEnabled());
    EXPECT_FALSE(dlg.Conf99->isEnabled());
}

TEST_F(GraphDialogTest, StackedTypesNeedASubgroupVariable)
{
    // The remembered type is StackCirc, but this data set has no grouping on, so the dialog cannot
    // show a stacked type.
    SetKey("HistGraph", "Rose", QStringLiteral("0"));
    SetKey("HistGraph", "StackCirc", QStringLiteral("1"));
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    for (QRadioButton* b :
         {dlg.StackCirc, dlg.StackRose, dlg.StackRaw, dlg.StepCirc, dlg.StackLinear})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(dlg.Rose->isChecked());  // the remembered stacked type fell back
    EXPECT_FALSE(dlg.SubgroupMeans->isEnabled());
    dlg.Grouping->setChecked(true);
    EXPECT_TRUE(dlg.StackCirc->isEnabled());
    EXPECT_TRUE(dlg.SubgroupMeans->isEnabled());
    dlg.StackRaw->setChecked(true);
    dlg.SubgroupMeans->setChecked(true);
    // Turning grouping off while StackRaw and SubgroupMeans are checked falls back to Rose and
    // clears SubgroupMeans.
    dlg.NoGrouping->setChecked(true);
    EXPECT_TRUE(dlg.Rose->isChecked());
    EXPECT_FALSE(dlg.SubgroupMeans->isChecked());
}

TEST_F(GraphDialogTest, GroupedVariableGivesTheClassWidth)
{
    // GetVariable counts from 1, so variable 3 is Bearing, the third in the list; its group width
    // 15 is set before the dialog is built.
    auto data = MakeSet({{vtLinear, "Depth"}, {vtAxial, "Strike"}, {vtAngles, "Bearing"}});
    dynamic_cast<TAziCircular*>(data->GetVariable(3))->SetGroupWidth(15);
    // The remembered width 12.5 loses to the grouped variable's 15 in the first dialog; the second
    // set, where no group width was set, shows 12.5.
    SetKey("HistGraph", "ClassWidth", QStringLiteral("12.5"));
    THistGraphDlg dlg(*data);
    EXPECT_DOUBLE_EQ(dlg.BarWidth->value(), 15);

    auto plain = MakeSet({{vtAngles, "Bearing"}});
    THistGraphDlg remembered(*plain);
    EXPECT_DOUBLE_EQ(remembered.BarWidth->value(), 12.5);
}

TEST_F(GraphDialogTest, EditingShowsTheChartsStatisticsScaleAndWidth)
{
    auto data = GroupedSet();
    SetKey("HistGraph", "CI95", QStringLiteral("0"));
    SetKey("HistGraph", "CI99", QStringLiteral("1"));
    // Maps a chart's stats mode to what the editing dialog checks: 0 NoStats, 1 Mean without an
    // interval, 2 Mean with Conf95, 3 Mean with Conf99, 4 RVect. The keys above remember Conf99,
    // so mode 1, which carries no level, shows Conf99, while mode 2 still shows Conf95 from the
    // chart.
    struct TStats {
        int mode;
        // Member pointers let the table name buttons before any dialog exists; dlg.*s.kind picks
        // them out of each new dialog.
        QRadioButton* THistGraphDlg::*kind;
        bool confInt;
        QRadioButton* THistGraphDlg::*level;
    };
    const TStats stats[] = {{0, &THistGraphDlg::NoStats, true, &THistGraphDlg::Conf95},
                            {1, &THistGraphDlg::Mean, false, &THistGraphDlg::Conf99},
                            {2, &THistGraphDlg::Mean, true, &THistGraphDlg::Conf95},
                            {3, &THistGraphDlg::Mean, true, &THistGraphDlg::Conf99},
                            {4, &THistGraphDlg::RVect, true, &THistGraphDlg::Conf95}};
    for (const TStats& s : stats) {
        TAziHistChart chart;
        chart.SetStatsMode(static_cast<quint8>(s.mode));
        THistGraphDlg dlg(*data, &chart);
        EXPECT_TRUE((dlg.*s.kind)->isChecked()) << "mode " << s.mode;
        // Interval and level are checked only for modes 1 to 3; the other rows' values there go
        // unused.
        if (s.mode >= 1 && s.mode <= 3) {
            EXPECT_EQ(dlg.ConfInt->isChecked(), s.confInt) << "mode " << s.mode;
            EXPECT_TRUE((dlg.*s.level)->isChecked()) << "mode " << s.mode;
        }
    }

    // An area rose scaled by hand to 100 keeps the square-root radius 10 after drawing.
    TAziHistChart rose;
    // The dialog squares the stored radius for MaxY, 10 giving 100, shows YLabelCount 5 as 4 grid
    // lines, and maps choArea to rose type button 1.
    rose.SetCircHistOpt(choArea);
    rose.SetYAutoScale(false);
    rose.SetYMax(10);
    rose.SetYLabelCount(5);
    THistGraphDlg roseDlg(*data, &rose);
    EXPECT_TRUE(roseDlg.ManScale->isChecked());
    EXPECT_DOUBLE_EQ(roseDlg.MaxY->value(), 100);
    EXPECT_EQ(roseDlg.NumGridLines->value(), 4);
    EXPECT_EQ(roseDlg.RoseType->checkedId(), 1);

    // A raw-data plot counts in one-degree classes but shows the width typed.
    TAziHistChart raw;
    // Both the actual and requested widths are 7.5; the box shows 7.5, and the dialog built on
    // this chart hides the SelectPage tab.
    raw.SetHistType(htRaw);
    raw.SetClassWidth(7.5);
    raw.SetRequestedClassWidth(7.5);
    THistGraphDlg rawDlg(*data, &raw);
    EXPECT_TRUE(rawDlg.Raw->isChecked());
    EXPECT_DOUBLE_EQ(rawDlg.BarWidth->value(), 7.5);
    EXPECT_FALSE(
        rawDlg.PageControl1->isTabVisible(rawDlg.PageControl1->indexOf(rawDlg.SelectPage)));
}

TEST_F(GraphDialogTest, EditingAStackedChartKeepsItsTypeWithoutASubgrouping)
{
    auto data = GroupedSet();  // no subgrouping active in the data set
    TAziHistChart chart;
    // The data set has no grouping on, yet the chart's own stacked type stays checked and enabled,
    // unlike the fallback to Rose for a remembered one.
    chart.SetData({10, 20, 200}, {}, {}, {0, 1, 1}, nullptr, 0, 0);
    chart.SetHistType(htStackCirc);
    THistGraphDlg dlg(*data, &chart);
    EXPECT_TRUE(dlg.StackCirc->isChecked());
    EXPECT_TRUE(dlg.StackCirc->isEnabled());
    EXPECT_EQ(dlg.SelectedHistType(), htStackCirc);
}

TEST_F(GraphDialogTest, HistogramChoicesReachTheChart)
{
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    dlg.Grouping->setChecked(true);
    // One row per type button: the THistType it gives and the caption ApplyHistogramSettings
    // returns for a chart that has no graph name yet.
    struct TCase {
        QRadioButton* type;
        THistType histType;
        const char* caption;
    };
    const TCase cases[] = {
        {dlg.Rose, htRose, "Rose"},
        {dlg.StackRose, htStackRose, "Rose"},
        {dlg.Circ, htCirc, "Circular histogram"},
        {dlg.StackCirc, htStackCirc, "Circular histogram"},
        {dlg.StepCirc, htStepCirc, "Circular histogram"},
        {dlg.Raw, htRaw, "Raw data"},
        {dlg.StackRaw, htStackRaw, "Raw data"},
        {dlg.Arrow, htArrow, "Arrow"},
        {dlg.Linear, htLin, "Linear histogram"},
        {dlg.StackLinear, htStackLin, "Linear histogram"},
    };
    // Set once before the loop: rose type button 1 becomes choArea only for Rose and StackRose,
    // and every other type gets choRadius; SubgroupMeans reaches the chart only where
    // IsStackedHist holds.
    dlg.RoseType->button(1)->setChecked(true);
    dlg.SubgroupMeans->setChecked(true);
    for (const TCase& c : cases) {
        c.type->setChecked(true);
        TAziHistChart chart;
        chart.SetVarType(vtAngles);
        EXPECT_EQ(dlg.ApplyHistogramSettings(chart), QString::fromLatin1(c.caption));
        EXPECT_EQ(chart.HistType(), c.histType) << c.caption;
        EXPECT_EQ(chart.CircHistOpt(),
                  c.histType == htRose || c.histType == htStackRose ? choArea : choRadius)
            << c.caption;
        EXPECT_EQ(chart.SubgroupMeans(), IsStackedHist(c.histType)) << c.caption;
    }

    // Statistics to stats mode: NoStats gives 0 even with ConfInt checked, and Mean gives 1
    // without an interval, 2 with Conf95 and 3 with Conf99.
    struct TStats {
        QAbstractButton* kind;
        bool confInt;
        QRadioButton* level;
        int mode;
    };
    const TStats stats[] = {{dlg.NoStats, true, dlg.Conf95, 0},
                            {dlg.Mean, false, dlg.Conf95, 1},
                            {dlg.Mean, true, dlg.Conf95, 2},
                            {dlg.Mean, true, dlg.Conf99, 3}};
    // The type loop above ended on StackLinear, which disables RVect; Rose enables it again for
    // the check after this loop.
    dlg.Rose->setChecked(true);
    for (const TStats& s : stats) {
        s.kind->setChecked(true);
        dlg.ConfInt->setChecked(s.confInt);
        s.level->setChecked(true);
        TAziHistChart chart;
        dlg.ApplyHistogramSettings(chart);
        EXPECT_EQ(chart.StatsMode(), s.mode);
    }
    dlg.RVect->setChecked(true);
    TAziHistChart vector;
    dlg.ApplyHistogramSettings(vector);
    EXPECT_EQ(vector.StatsMode(), 4);
}

TEST_F(GraphDialogTest, HistogramWidthSizeScaleAndLabelsReachTheChart)
{
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    dlg.Linear->setChecked(true);
    dlg.LinType->button(2)->setChecked(true);
    dlg.BarWidth->setValue(7);
    dlg.RawSymbSize->setValue(5);
    dlg.VarArrowhead->setChecked(false);
    dlg.ManScale->setChecked(true);
    dlg.MaxY->setValue(40);
    dlg.NumGridLines->setValue(4);
    TAziHistChart chart;
    chart.SetVarType(vtAngles);
    dlg.ApplyHistogramSettings(chart);
    EXPECT_EQ(chart.LinHistOpt(), lhoDouble);
    EXPECT_DOUBLE_EQ(chart.RequestedClassWidth(), 7);
    // 360 / 7 is not whole: the chart takes 51 classes, as its own width rule says.
    EXPECT_DOUBLE_EQ(chart.ClassWidth(), 360.0 / 51);
    EXPECT_EQ(chart.RawSymbSize(), 5);
    EXPECT_FALSE(chart.VarArrowhead());
    EXPECT_FALSE(chart.YAutoScale());
    EXPECT_DOUBLE_EQ(chart.YMax(), 40);
    EXPECT_DOUBLE_EQ(chart.UserMaxY(), 40);
    // Four grid lines give five Y labels, one more than the lines, the reverse of the editing case
    // above.
    EXPECT_EQ(chart.YLabelCount(), 5);
    // Angles on a doubled linear axis, and the default X title a new graph keeps.
    EXPECT_EQ(chart.XLabels(), (QStringList{"0", "180", "360", "180", "360"}));
    EXPECT_EQ(chart.XAxisTitle(), QStringLiteral("Angles"));

    // Switching manual scaling off puts the chart back on automatic scaling with YMax reset to 0.
    dlg.ManScale->setChecked(false);
    dlg.ApplyHistogramSettings(chart);
    EXPECT_TRUE(chart.YAutoScale());
    EXPECT_DOUBLE_EQ(chart.YMax(), 0);

    // Once the chart has a graph name, ApplyHistogramSettings returns an empty caption rather than
    // a new one.
    chart.SetGraphName(QStringLiteral("Mine"));
    EXPECT_TRUE(dlg.ApplyHistogramSettings(chart).isEmpty());
}

TEST_F(GraphDialogTest, HistogramSettingsAreRememberedButEditingKeepsTheClassWidth)
{
    auto data = GroupedSet();
    {
        THistGraphDlg dlg(*data);
        dlg.Circ->setChecked(true);
        dlg.ConfInt->setChecked(false);
        dlg.BarWidth->setValue(12);
        dlg.RawSymbSize->setValue(6);
        dlg.CenterBars->setChecked(true);
        dlg.ManScale->setChecked(true);
        dlg.MaxY->setValue(55.5);
        dlg.NumGridLines->setValue(9);
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Key("HistGraph", "ClassWidth"), QStringLiteral("12"));
    EXPECT_EQ(Key("HistGraph", "MaxY"), QStringLiteral("55.5"));
    THistGraphDlg again(*data);
    EXPECT_TRUE(again.Circ->isChecked());
    EXPECT_FALSE(again.ConfInt->isChecked());
    EXPECT_DOUBLE_EQ(again.BarWidth->value(), 12);
    EXPECT_EQ(again.RawSymbSize->value(), 6);
    EXPECT_TRUE(again.CenterBars->isChecked());
    EXPECT_TRUE(again.ManScale->isChecked());
    EXPECT_DOUBLE_EQ(again.MaxY->value(), 55.5);
    EXPECT_EQ(again.NumGridLines->value(), 9);

    // Accepting a dialog that edits a chart of width 30 leaves the remembered ClassWidth at 12, so
    // editing does not overwrite the remembered width.
    TAziHistChart chart;
    chart.SetClassWidth(30);
    THistGraphDlg edit(*data, &chart);
    edit.accept();
    ASSERT_EQ(edit.result(), QDialog::Accepted);
    EXPECT_EQ(Key("HistGraph", "ClassWidth"), QStringLiteral("12"));
}

TEST_F(GraphDialogTest, HistogramHelpTopics)
{
    auto data = GroupedSet();
    THistGraphDlg dlg(*data);
    // Each page has its own help topic number, and HelpTopicOfPage follows whichever tab is
    // current.
    const std::pair<QWidget*, int> cases[] = {
        {dlg.MainPage, 604}, {dlg.OptPage, 266001}, {dlg.TitlesPage, 257000}};
    for (auto [page, topic] : cases) {
        dlg.PageControl1->setCurrentWidget(page);
        EXPECT_EQ(dlg.HelpTopicOfPage(), topic);
    }
}
