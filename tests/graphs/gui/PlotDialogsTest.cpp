/*
 * Tests four more graph dialogs the same way: two-variable histograms (THist2VarGraphDlg), vector
 * plots (TTwoVarVectDlg), distribution plots (TDistGraphDlg) and two-sample plots
 * (TScatter2Dialog). Each test builds a data set, opens a dialog fresh or around a chart to edit,
 * and drives its widgets. It then checks the rules between widgets, what the dialog's Apply method
 * writes into a chart with the caption it returns, and what accept stores in keys or in the data
 * set. Check and Checks drive and read the check state of list rows.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "PylChart/TAziHistChart.h"
#include "PylChart/TAziScatterChart.h"
#include "PylChart/TPylUniformChart.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "graphs/gui/GraphDialogFixture.h"
#include "graphs/gui/TDistGraphDlg.h"
#include "graphs/gui/THist2VarGraphDlg.h"
#include "graphs/gui/TScatter2Dialog.h"
#include "graphs/gui/TTwoVarVectDlg.h"

using namespace GraphDialogTesting;

namespace {

// Bearing, Strike (circular), Depth (linear), When (date), Site (subgroup), Speed (linear).
std::unique_ptr<TAzi2Dat> PairSet()
{
    // GetVariable numbers these from 1, so Bearing is 1, Strike 2 and Speed 6, which the
    // pair-variable checks below rely on.
    return MakeSet({{vtAngles, "Bearing"},
                    {vtAxial, "Strike"},
                    {vtLinear, "Depth"},
                    {vtDate, "When"},
                    {vtSubgroup, "Site"},
                    {vtLinear, "Speed"}});
}

}  // namespace

// ---- Two variables --------------------------------------------------------------------------

TEST_F(GraphDialogTest, TwoVariableHistogramDialogLayout)
{
    auto data = PairSet();
    THist2VarGraphDlg dlg(*data);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Two-Variable Histograms"));
    EXPECT_TRUE(dlg.TypeGroup->isHidden());
    EXPECT_FALSE(dlg.TypePanel->isHidden());
    EXPECT_TRUE(dlg.StackRose2->isChecked());
    for (QRadioButton* b : {dlg.StackRose2, dlg.StackCirc2, dlg.StepCirc2, dlg.StackLinear2})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(dlg.NumSegs->value(), 5);
    EXPECT_TRUE(dlg.VarArrowhead->isHidden());
    EXPECT_FALSE(dlg.ExcludeZeros->isChecked());
    EXPECT_TRUE(dlg.ShowLegendTitle->isEnabled());
    // Every numeric variable that is not a date: circular and linear ones.
    EXPECT_EQ(ItemTexts(dlg.Var2), (QStringList{"Bearing", "Strike", "Depth", "Speed"}));
    // Checks gives one character per row, 1 for checked: the first list shows two rows here,
    // Bearing and Strike, with Bearing checked.
    EXPECT_EQ(Checks(dlg.VarSelect), QStringLiteral("10"));
    EXPECT_EQ(Checks(dlg.Var2), QStringLiteral("0100"));  // not the first variable again

    // A linear type enables the linear type box and X title and disables the rose box and RVect;
    // StackRose2 undoes this.
    dlg.StackLinear2->setChecked(true);
    EXPECT_TRUE(dlg.LinTypeBox->isEnabled());
    EXPECT_FALSE(dlg.RoseTypeBox->isEnabled());
    EXPECT_FALSE(dlg.RVect->isEnabled());
    EXPECT_TRUE(dlg.ShowXTitle->isEnabled());
    dlg.StackRose2->setChecked(true);
    EXPECT_TRUE(dlg.RoseTypeBox->isEnabled());
    EXPECT_FALSE(dlg.ShowXTitle->isEnabled());
}

TEST_F(GraphDialogTest, TheTwoVariableListsNeverShareAVariable)
{
    auto data = PairSet();
    THist2VarGraphDlg dlg(*data);
    // Choosing the second list's variable as the first moves the second list on.
    Check(dlg.VarSelect, 1);  // Strike
    // Strike was the second list's choice, so that list's check moves on one row to Depth.
    EXPECT_EQ(Checks(dlg.VarSelect), QStringLiteral("01"));
    EXPECT_EQ(Checks(dlg.Var2), QStringLiteral("0010"));
    // And the other way round, cyclically.
    Check(dlg.Var2, 1);
    EXPECT_EQ(Checks(dlg.VarSelect), QStringLiteral("10"));
    EXPECT_EQ(dlg.FirstVariable(), 1);
    EXPECT_EQ(dlg.SecondVariable(), 2);
    // A subgroup variable is disabled in the second list and its check moves on.
    TVarDef defs[] = {{vtAngles, "Bearing"}, {vtLinear, "Depth"}, {vtLinear, "Speed"}};
    auto grouped = MakeSet({defs[0], defs[1], defs[2]});
    THist2VarGraphDlg g(*grouped);
    // Depth, row 1, is checked because Bearing is the first variable.
    EXPECT_EQ(Checks(g.Var2), QStringLiteral("010"));
    g.GroupVar->setCurrentIndex(1);  // Depth
    g.Grouping->setChecked(true);
    // d marks the disabled Depth row, and its check has moved to Speed; turning grouping off
    // enables Depth again but leaves the check on Speed.
    EXPECT_EQ(Checks(g.Var2), QStringLiteral("0d1"));
    g.NoGrouping->setChecked(true);
    EXPECT_EQ(Checks(g.Var2), QStringLiteral("001"));
}

TEST_F(GraphDialogTest, TwoVariableChoicesAreRememberedAndApplied)
{
    auto data = PairSet();
    {
        THist2VarGraphDlg dlg(*data);
        Check(dlg.Var2, 3);  // Speed
        dlg.StepCirc2->setChecked(true);
        dlg.NumSegs->setValue(8);
        dlg.ExcludeZeros->setChecked(true);
        // Accepting also stores the chosen pair in the data set: PairVariable1 becomes Bearing (1)
        // and PairVariable2 Speed (6).
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(data->PairVariable1(), data->GetVariable(1));
    EXPECT_EQ(data->PairVariable2(), data->GetVariable(6));
    THist2VarGraphDlg again(*data);
    EXPECT_TRUE(again.StepCirc2->isChecked());
    EXPECT_EQ(again.NumSegs->value(), 8);
    EXPECT_TRUE(again.ExcludeZeros->isChecked());
    EXPECT_EQ(again.SecondVariable(), 6);

    const std::pair<QRadioButton*, THistType> types[] = {{again.StackRose2, htStackRose},
                                                         {again.StackCirc2, htStackCirc},
                                                         {again.StepCirc2, htStepCirc},
                                                         {again.StackLinear2, htStackLin}};
    // Each two-variable button maps to its THistType, and ExcludeZeros reaches the chart for every
    // type.
    for (auto [button, type] : types) {
        button->setChecked(true);
        TAziHistChart chart;
        again.ApplyHistogramSettings(chart);
        EXPECT_EQ(chart.HistType(), type);
        EXPECT_TRUE(chart.ExcludeZeros());
    }

    // Editing takes the chart's state: ExcludeZeros shows unchecked although checked was
    // remembered above, and NumSegs is disabled.
    TAziHistChart edited;
    edited.SetHistType(htStackLin);
    edited.SetTwoVariable(true);
    THist2VarGraphDlg edit(*data, &edited);
    EXPECT_TRUE(edit.StackLinear2->isChecked());
    EXPECT_FALSE(edit.NumSegs->isEnabled());
    EXPECT_FALSE(edit.ExcludeZeros->isChecked());
}

// ---- Vectors ---------------------------------------------------------------------------------

TEST_F(GraphDialogTest, VectorDialogDefaultsApplyingAndSettings)
{
    auto data = PairSet();
    {
        // Defaults: arrows, width 1, symbol size 3, mean statistics, and variable 2, Strike, as
        // the second.
        TTwoVarVectDlg dlg(*data);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Two-Variable Vector Plot"));
        EXPECT_TRUE(dlg.ArrowBtn->isChecked());
        EXPECT_DOUBLE_EQ(dlg.BarWidth->value(), 1);
        EXPECT_EQ(dlg.RawSymbSize->value(), 3);
        EXPECT_TRUE(dlg.Mean->isChecked());
        EXPECT_EQ(dlg.SecondVariable(), 2);

        dlg.ManScale->setChecked(true);
        dlg.MaxY->setValue(30);
        TAziHistChart chart;
        chart.SetVarType(vtCompass);
        // ApplyVectorSettings returns the caption Vector and sets the arrow or bar type from the
        // checked button.
        EXPECT_EQ(dlg.ApplyVectorSettings(chart), QStringLiteral("Vector"));
        EXPECT_EQ(chart.HistType(), htVectArrow);
        EXPECT_TRUE(chart.CenterBars());  // compass classes are centred on a circular plot
        EXPECT_DOUBLE_EQ(chart.YMax(), 30);
        EXPECT_DOUBLE_EQ(chart.UserMaxY(), 0);  // the vector scale has no user maximum
        dlg.BarBtn->setChecked(true);
        dlg.ApplyVectorSettings(chart);
        EXPECT_EQ(chart.HistType(), htVectBar);
        dlg.BarWidth->setValue(4);
        // Accepting stores the bar choice as VectorBar 1 and the width as ClassWidth 4, which the
        // next dialog reads back together with manual scaling.
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Key("VectGraph", "VectorBar"), QStringLiteral("1"));
    EXPECT_EQ(Key("VectGraph", "ClassWidth"), QStringLiteral("4"));
    TTwoVarVectDlg again(*data);
    EXPECT_TRUE(again.BarBtn->isChecked());
    EXPECT_TRUE(again.ManScale->isChecked());
    EXPECT_DOUBLE_EQ(again.BarWidth->value(), 4);

    TAziHistChart chart;
    chart.SetHistType(htVectArrow);
    chart.SetStatsMode(4);
    chart.SetClassWidth(5);
    // Editing reads the chart: stats mode 4 checks RVect and its class width 5 fills the width
    // box.
    TTwoVarVectDlg edit(*data, &chart);
    EXPECT_TRUE(edit.ArrowBtn->isChecked());
    EXPECT_TRUE(edit.RVect->isChecked());
    EXPECT_DOUBLE_EQ(edit.BarWidth->value(), 5);
}

// ---- Distribution plots ----------------------------------------------------------------------

TEST_F(GraphDialogTest, DistributionDialogRulesAndApplying)
{
    // Seeded on, yet the distribution dialog shows the legend title box disabled and unchecked,
    // and its options tab is hidden too.
    SetKey("Graphs", "ShowLegendTitle", QStringLiteral("1"));
    auto data = PairSet();
    TDistGraphDlg dlg(*data);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Distribution Plots"));
    EXPECT_FALSE(dlg.PageControl1->isTabVisible(dlg.PageControl1->indexOf(dlg.OptPage)));
    EXPECT_FALSE(dlg.ShowLegendTitle->isEnabled());
    EXPECT_FALSE(dlg.ShowLegendTitle->isChecked());
    EXPECT_TRUE(dlg.BasicExt->isChecked());
    EXPECT_EQ(dlg.SymbSize->value(), 2);
    // The extended option is disabled for von Mises and enabled for uniform plots.
    dlg.DistType->button(TDistGraphDlg::kVonMises)->setChecked(true);
    EXPECT_FALSE(dlg.ExtendExt->isEnabled());
    dlg.DistType->button(TDistGraphDlg::kUniform)->setChecked(true);
    EXPECT_TRUE(dlg.ExtendExt->isEnabled());

    // Rows give plot type, which extent button is checked, caption, expected PlotKind and
    // Extended. The von Mises row checks ExtendExt yet gets Extended false, while that box is
    // disabled for von Mises.
    struct TCase {
        int type;
        bool extendedBox;
        const char* caption;
        quint8 kind;
        bool extended;
    };
    const TCase cases[] = {{TDistGraphDlg::kUniform, false, "Uniform", 0, false},
                           {TDistGraphDlg::kUniform, true, "Uniform", 0, true},
                           {TDistGraphDlg::kVonMises, true, "Von Mises", 1, false}};
    for (const TCase& c : cases) {
        dlg.DistType->button(c.type)->setChecked(true);
        (c.extendedBox ? dlg.ExtendExt : dlg.BasicExt)->setChecked(true);
        dlg.SymbSize->setValue(4);
        TPylUniformChart chart;
        EXPECT_EQ(dlg.ApplyDistributionSettings(chart), QString::fromLatin1(c.caption));
        EXPECT_EQ(chart.PlotKind(), c.kind) << c.caption;
        EXPECT_EQ(chart.Extended(), c.extended) << c.caption;
        EXPECT_EQ(chart.SymbolSize(), 4);
    }
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // The last choice, von Mises, is stored as 1.
    EXPECT_EQ(Key("DistGraph", "DistPlotType"), QStringLiteral("1"));
    // The disabled legend title box leaves its remembered state alone.
    EXPECT_EQ(Key("Graphs", "ShowLegendTitle"), QStringLiteral("1"));

    TPylUniformChart chart;
    chart.SetPlotKind(TPylUniformChart::UniformPlot);
    chart.SetExtended(true);
    chart.SetSymbolSize(7);
    // Editing a uniform extended chart of symbol size 7 shows those three settings.
    TDistGraphDlg edit(*data, &chart);
    EXPECT_EQ(edit.DistType->checkedId(), TDistGraphDlg::kUniform);
    EXPECT_TRUE(edit.ExtendExt->isChecked());
    EXPECT_EQ(edit.SymbSize->value(), 7);
}

// ---- Two-sample plots ------------------------------------------------------------------------

TEST_F(GraphDialogTest, TwoSampleDialogSelectionRules)
{
    // A scatterplot lists every variable but the subgroup Site; a Q-Q plot keeps only Bearing and
    // Strike and disables Scale360.
    auto data = MakeSet({{vtAngles, "Bearing"},
                         {vtLinear, "Depth", false},
                         {vtAxial, "Strike", false},
                         {vtSubgroup, "Site", false}});
    TScatter2Dialog dlg(*data);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Two Sample Plots"));
    EXPECT_EQ(ItemTexts(dlg.VarSelect), (QStringList{"Bearing", "Depth", "Strike"}));
    EXPECT_TRUE(dlg.Scale360->isChecked());
    dlg.GraphType->button(TScatter2Dialog::kQQPlot)->setChecked(true);
    EXPECT_EQ(ItemTexts(dlg.VarSelect), (QStringList{"Bearing", "Strike"}));
    EXPECT_FALSE(dlg.Scale360->isEnabled());

    struct TCase {
        bool qq, grouping;
        int ticked;  // of the first list lines
        bool accepted;
    };
    // One ticked variable is accepted only for a Q-Q plot with grouping on, a scatterplot with two
    // ticked is accepted, and every refused case shows the same message.
    const TCase cases[] = {{false, false, 1, false},
                           {false, true, 1, false},
                           {true, false, 1, false},
                           {true, true, 1, true},
                           {false, false, 2, true}};
    for (const TCase& c : cases) {
        // Cleared each round so messageTexts holds only this case's message.
        messages.ClearRecords();
        TScatter2Dialog d(*data);
        d.GraphType->button(c.qq ? TScatter2Dialog::kQQPlot : TScatter2Dialog::kScatterplot)
            ->setChecked(true);
        // GroupVar lists variables in data set order, so index 3 is Site.
        d.GroupVar->setCurrentIndex(3);
        (c.grouping ? d.Grouping : d.NoGrouping)->setChecked(true);
        // Ticks the first rows and clears the rest; the Q-Q list here has two rows, the
        // scatterplot list three.
        for (int row = 0; row < d.VarSelect->count(); ++row)
            d.VarSelect->item(row)->setCheckState(row < c.ticked ? Qt::Checked : Qt::Unchecked);
        d.accept();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted)
            << "qq " << c.qq << " grouping " << c.grouping << " ticked " << c.ticked;
        if (!c.accepted) {
            EXPECT_EQ(messageTexts(), QStringList{"At least two variables must be selected."});
        }
    }
}

TEST_F(GraphDialogTest, TwoSampleDialogEditingAndApplying)
{
    auto data = PairSet();
    TAziScatterChart scatter;
    scatter.SetScale360(false);
    scatter.SetSymbolSize(6);
    scatter.SetXVarType(vtAngles);
    TScatter2Dialog edit(*data, &scatter);
    // Editing an existing scatter chart locks the graph type and reads Scale360 and the symbol
    // size from it; ReverseChanged stays false until ReverseXY is checked.
    EXPECT_FALSE(edit.GraphTypeBox->isEnabled());
    EXPECT_FALSE(edit.IsQQPlot());
    EXPECT_FALSE(edit.Scale360->isChecked());
    EXPECT_EQ(edit.SymbSize->value(), 6);
    EXPECT_FALSE(edit.ReverseChanged());
    edit.ReverseXY->setChecked(true);
    EXPECT_TRUE(edit.ReverseChanged());
    edit.Scale360->setChecked(true);
    // Applying writes Scale360 back to the chart and returns Scatterplot while the chart is
    // unnamed.
    EXPECT_EQ(edit.ApplyTwoSampleSettings(scatter), QStringLiteral("Scatterplot"));
    EXPECT_TRUE(scatter.Scale360());
    EXPECT_EQ(scatter.XLabels().size(), 5);  // angles 0 .. 360 labelled by the variable type

    TPylUniformChart qq;
    qq.SetPlotKind(TPylUniformChart::QQPlot);
    qq.SetExtended(true);
    // A chart of PlotKind QQPlot opens the dialog in Q-Q mode; applying returns its caption and
    // clears Extended.
    TScatter2Dialog qqEdit(*data, &qq);
    EXPECT_TRUE(qqEdit.IsQQPlot());
    EXPECT_EQ(qqEdit.ApplyTwoSampleSettings(qq), QStringLiteral("Q-Q Plot"));
    EXPECT_EQ(qq.PlotKind(), TPylUniformChart::QQPlot);
    EXPECT_FALSE(qq.Extended());
    // With a graph name set, the caption comes back empty.
    qq.SetGraphName(QStringLiteral("Pair"));
    EXPECT_TRUE(qqEdit.ApplyTwoSampleSettings(qq).isEmpty());
}
