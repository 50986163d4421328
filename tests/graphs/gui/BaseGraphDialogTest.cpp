/*
 * Drives TBaseGraphDialog through its widgets and checks both directions of its data path. Form
 * values, remembered settings or an existing chart fill the widgets, and accept and
 * ApplyBaseSettings write the widgets back to the Graphs settings and to a chart. Each test builds
 * a data set with MakeSet and a dialog over it. A null chart means a new graph, which shows the
 * Select page and needs a selected variable; a chart means editing. Settings stored by one dialog
 * are read by the next one in the same test, so the order of steps inside a test matters.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "PylChart/TAziHistChart.h"
#include "graphs/gui/GraphDialogFixture.h"
#include "graphs/gui/TBaseGraphDialog.h"
#include "graphs/gui/TColorBox.h"
#include "graphs/gui/TStyleBox.h"
#include "shell/core/SettingsLayout.h"

using namespace GraphDialogTesting;

namespace {

// Collects the captions of visible tabs only, so a hidden page such as Select while editing drops
// out of the list.
QStringList TabCaptions(const QTabWidget* tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            captions << tabs->tabText(i);
    return captions;
}

// A chart whose every appearance property differs from the defaults of a new graph.
void Decorate(TPylBaseChart& c)
{
    // Every value set here differs from what a new graph shows, so a round trip that lost any
    // property would show up in the comparison.
    c.SetTitle(QStringLiteral("Wind"));
    c.SetXAxisTitle(QStringLiteral("Bearing"));
    c.SetYAxisTitle(QStringLiteral("Count"));
    c.SetLegendTitle(QStringLiteral("Sites"));
    c.SetShowMainTitle(true);
    c.SetShowXTitle(false);
    c.SetShowYTitle(true);
    c.SetShowLegendTitle(false);
    c.SetTitleBoxStyle(pylboxRDouble);
    c.SetLegendBoxStyle(pylboxSingle);
    c.SetLegendPos(pylLegendBottomLeft);
    // Courier at 19 pt italic differs from the default Arial in family, size and style.
    QFont title(QStringLiteral("Courier"));
    title.setPointSize(19);
    title.setItalic(true);
    c.SetTitleFont(title);
    c.SetBackgroundColor(PylColors::Silver);
    c.SetGridBackgroundColor(0xF0CAA6);   // sky blue, an extended colour
    c.SetTitleBackgroundColor(0x123456);  // a colour no list holds
    c.SetLegendBackgroundColor(PylColors::Yellow);
    c.SetAxesColor(PylColors::Navy);
    c.SetGridColor(PylColors::Gray);
    c.SetStatsLinesColor(PylColors::Red);
    c.SetAxesStyle(pylpsSolid);
    c.SetAxesWidth(4);
    c.SetGridStyle(pylpsDot);
    c.SetGridWidth(1);
    c.SetPatternedBars(true);
    c.SetOutlineShapes(false);
    c.SetOutlineSymbols(true);
    c.SetDrawGrid(false);
    c.SetUseAPIHatching(true);
    // Colour index 17 is the last of the 18 default series colours, so the round trip must carry
    // the end of the list.
    c.SetSeriesColor(0, PylColors::Green);
    c.SetSeriesColor(17, PylColors::Maroon);
    c.SetSeriesPattern(0, 6);
    // Pattern 6 for series 1 and pattern 2 for series 8 differ from the defaults listed for a new
    // graph.
    c.SetSeriesPattern(7, 2);
}

}  // namespace

TEST_F(GraphDialogTest, NewGraphStartsFromTheFormValues)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    // A null chart makes this a new graph, so the widgets take the form values.
    TBaseGraphDialog dlg(*data, nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("BaseGraphDialog"));
    EXPECT_EQ(TabCaptions(dlg.PageControl1),
              (QStringList{"Main", "Options", "Titles", "Fonts", "Colors", "Lines && Patterns",
                           "Select"}));
    // All four title check boxes start checked, with their edits enabled.
    for (QCheckBox* b : {dlg.ShowMainTitle, dlg.ShowXTitle, dlg.ShowYTitle, dlg.ShowLegendTitle})
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_TRUE(dlg.MainTitle->isEnabled());
    EXPECT_EQ(dlg.TitleBox->currentIndex(), 0);
    // The legend box starts at index 3, unlike the title box at 0.
    EXPECT_EQ(dlg.LegendBox->currentIndex(), 3);
    EXPECT_EQ(dlg.LegendPos->currentIndex(), 1);
    EXPECT_EQ(dlg.LegendPos->currentText(), QStringLiteral("Top Right"));
    EXPECT_EQ(dlg.TitleEx->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(dlg.TitleEx->font().pointSize(), 30);  // 40 pixels at 96 per inch
    EXPECT_EQ(dlg.AxesEx->font().pointSize(), 17);   // 23 pixels
    for (TColorBox* b : {dlg.ChartBack, dlg.GridBack, dlg.TitleBack, dlg.LegendBack})
        EXPECT_EQ(b->Color(), PylColors::White);
    EXPECT_EQ(dlg.AxesColor->Color(), PylColors::Black);
    EXPECT_EQ(dlg.StatsColor->Color(), PylColors::Blue);
    EXPECT_EQ(dlg.AxesStyle->currentText(), QStringLiteral("Solid"));
    EXPECT_EQ(dlg.GridStyle->currentText(), QStringLiteral("Dash"));
    EXPECT_EQ(dlg.AxesWidth->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(dlg.MonoPlot->isChecked());
    EXPECT_TRUE(dlg.OutlineShapes->isChecked());
    EXPECT_FALSE(dlg.OutlineSymbols->isChecked());
    EXPECT_TRUE(dlg.DrawGrid->isChecked());
    EXPECT_FALSE(dlg.AltHatchPrint->isChecked());
    // The series lists hold the chart defaults: 18 colours, 8 patterns.
    ASSERT_EQ(dlg.PlotSeries->count(), 18);
    // Each item reads "Series n - " followed by the colour name.
    EXPECT_EQ(dlg.PlotSeries->item(0)->text(), QStringLiteral("Series 1 - Blue"));
    EXPECT_EQ(dlg.PlotSeries->item(1)->text(), QStringLiteral("Series 2 - Red"));
    EXPECT_EQ(dlg.PlotSeries->item(17)->text(), QStringLiteral("Series 18 - Silver"));
    EXPECT_EQ(
        ItemTexts(dlg.PatternSeries),
        (QStringList{"Series 1 - Solid", "Series 2 - Clear", "Series 3 - Horizontal",
                     "Series 4 - Vertical", "Series 5 - Diagonal Right", "Series 6 - Diagonal Left",
                     "Series 7 - Cross", "Series 8 - DiagCross"}));
    // Both edit groups stay disabled until a series row is selected.
    EXPECT_FALSE(dlg.SeriesColorGroup->isEnabled());
    EXPECT_FALSE(dlg.SeriesPatternGroup->isEnabled());
}

TEST_F(GraphDialogTest, WideLinesAreSolidAndStyledLinesThin)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    // Each case changes one box and expects the coupled box to move from otherBefore to
    // otherAfter. Width boxes use index = width - 1.
    struct TCase {
        const char* what;
        TStyleBox* changed;
        int index;
        TStyleBox* other;
        int otherBefore;
        int otherAfter;
    };
    const TCase cases[] = {
        {"axes width 3 makes the axes solid", dlg.AxesWidth, 2, dlg.AxesStyle, pylpsDash,
         pylpsSolid},
        {"axes dot style makes the width 1", dlg.AxesStyle, pylpsDot, dlg.AxesWidth, 4, 0},
        {"grid width 2 makes the grid solid", dlg.GridWidth, 1, dlg.GridStyle, pylpsDashDot,
         pylpsSolid},
        {"grid clear style makes the width 1", dlg.GridStyle, pylpsClear, dlg.GridWidth, 9, 0},
        {"width 1 keeps a dashed style", dlg.AxesWidth, 0, dlg.AxesStyle, pylpsDash, pylpsDash},
    };
    for (const TCase& c : cases) {
        // Putting the changed box at a neutral value first (width 1 or solid) lets the other box
        // take otherBefore without being forced. It also makes the next step a real change that
        // fires the coupling.
        c.changed->setCurrentIndex(
            c.changed == dlg.AxesWidth || c.changed == dlg.GridWidth ? 0 : pylpsSolid);
        c.other->setCurrentIndex(c.otherBefore);
        c.changed->setCurrentIndex(c.index);
        // For example, width index 2 (width 3) turns dashed axes solid, and a dotted style drops
        // axes width index 4 to 0.
        EXPECT_EQ(c.other->currentIndex(), c.otherAfter) << c.what;
    }
}

TEST_F(GraphDialogTest, MonochromeDisablesTheColourBoxesAndTheirLabels)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    // Collects every widget on the Colors page whose tag property is 1; these are the ones the
    // monochrome switch governs.
    const auto tagged = [&] {
        QList<QWidget*> list;
        for (QWidget* w : dlg.ColorsPage->findChildren<QWidget*>())
            if (w->property("tag").toInt() == 1)
                list << w;
        return list;
    }();
    ASSERT_EQ(tagged.size(), 15);  // seven boxes with labels and the series colour box
    // Selecting a series row first enables the series colour box, so the check also covers
    // MonoPlot disabling it.
    dlg.PlotSeries->setCurrentRow(0);
    dlg.MonoPlot->setChecked(true);
    for (QWidget* w : tagged)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The series list itself is not tagged and stays usable.
    EXPECT_TRUE(dlg.PlotSeries->isEnabled());
    // Unchecking MonoPlot enables every tagged widget again.
    dlg.MonoPlot->setChecked(false);
    for (QWidget* w : tagged)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(GraphDialogTest, SelectedSeriesLineTakesANewColourOrPattern)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    // Selecting row 1 enables the colour group and loads that series' colour into the box.
    dlg.PlotSeries->setCurrentRow(1);
    EXPECT_TRUE(dlg.SeriesColorGroup->isEnabled());
    EXPECT_EQ(dlg.SeriesColor->Color(), PylColors::Red);
    dlg.SeriesColor->SetColor(PylColors::Green);
    // SeriesColorChange copies the box colour into the selected row, putting its name in the text
    // and its number in Qt::UserRole.
    dlg.SeriesColorChange();
    EXPECT_EQ(dlg.PlotSeries->item(1)->text(), QStringLiteral("Series 2 - Green"));
    EXPECT_EQ(dlg.PlotSeries->item(1)->data(Qt::UserRole).toInt(), PylColors::Green);

    // Row 3 holds Vertical. Choosing index 7 stores pattern 7 in the row and its name in the text.
    dlg.PatternSeries->setCurrentRow(3);
    EXPECT_TRUE(dlg.SeriesPatternLabel->isEnabled());
    EXPECT_EQ(dlg.SeriesPattern->currentText(), QStringLiteral("Vertical"));
    dlg.SeriesPattern->setCurrentIndex(7);
    dlg.SeriesPatternChange();
    EXPECT_EQ(dlg.PatternSeries->item(3)->text(), QStringLiteral("Series 4 - DiagCross"));
    EXPECT_EQ(dlg.PatternSeries->item(3)->data(Qt::UserRole).toInt(), 7);

    // With no current row the pattern box is disabled again.
    dlg.PatternSeries->clearSelection();
    dlg.PatternSeries->setCurrentRow(-1);
    EXPECT_FALSE(dlg.SeriesPattern->isEnabled());
}

TEST_F(GraphDialogTest, TitleEditsFollowTheirCheckBoxes)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    const std::pair<QCheckBox*, QLineEdit*> pairs[] = {{dlg.ShowMainTitle, dlg.MainTitle},
                                                       {dlg.ShowXTitle, dlg.XAxisTitle},
                                                       {dlg.ShowYTitle, dlg.YAxisTitle},
                                                       {dlg.ShowLegendTitle, dlg.LegendTitle}};
    // Unchecking a box disables its edit, and checking it again enables the edit.
    for (auto [box, edit] : pairs) {
        box->setChecked(false);
        EXPECT_FALSE(edit->isEnabled()) << box->objectName().toStdString();
        box->setChecked(true);
        EXPECT_TRUE(edit->isEnabled()) << box->objectName().toStdString();
    }
}

TEST_F(GraphDialogTest, FontButtonsChangeTheirExampleLabels)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    QFont chosen(QStringLiteral("Courier"));
    chosen.setPointSize(14);
    bool accept = true;
    QFont offered;
    // FontChooser stands in for the font dialog. It receives the label's current font, may
    // overwrite it, and returns whether the choice was accepted.
    dlg.FontChooser = [&](QFont& f) {
        offered = f;
        if (accept)
            f = chosen;
        return accept;
    };
    const std::pair<QPushButton*, QLabel*> pairs[] = {{dlg.TitleBtn, dlg.TitleEx},
                                                      {dlg.AxesBtn, dlg.AxesEx},
                                                      {dlg.LargeAxBtn, dlg.LargeAxEx},
                                                      {dlg.SmallAxBtn, dlg.SmallAxEx},
                                                      {dlg.LegendBtn, dlg.LegendEx}};
    // Each button is pressed twice. A refused choice leaves the example font as it was, and an
    // accepted one gives Courier 14.
    for (auto [button, label] : pairs) {
        const QFont before = label->font();
        accept = false;
        button->click();
        EXPECT_EQ(offered, before) << button->objectName().toStdString();
        EXPECT_EQ(label->font(), before);
        accept = true;
        button->click();
        EXPECT_EQ(label->font().family(), QStringLiteral("Courier"));
        EXPECT_EQ(label->font().pointSize(), 14);
    }
    // A button whose tag has no label is disabled when pressed.
    dlg.TitleBtn->setProperty("tag", 99);
    // The tag is what links a button to its example label, and 99 matches no label.
    dlg.TitleBtn->click();
    EXPECT_FALSE(dlg.TitleBtn->isEnabled());
}

TEST_F(GraphDialogTest, OkRemembersTheAppearanceForTheNextGraph)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    {
        // The dialog lives in its own block, so it is gone before the stored settings and the
        // second dialog are read.
        TBaseGraphDialog dlg(*data, nullptr);
        QFont legend(QStringLiteral("Courier"));
        legend.setPointSize(11);
        legend.setBold(true);
        dlg.FontChooser = [&](QFont& f) {
            f = legend;
            return true;
        };
        // The legend font arrives through the chooser hook, so no real dialog opens.
        dlg.LegendBtn->click();
        dlg.TitleBox->setCurrentIndex(2);
        dlg.LegendBox->setCurrentIndex(6);
        dlg.LegendPos->setCurrentIndex(4);
        dlg.ShowMainTitle->setChecked(false);
        dlg.ShowYTitle->setChecked(false);
        dlg.ChartBack->SetColor(PylColors::Aqua);
        dlg.StatsColor->SetColor(0xA4A0A0);
        dlg.GridStyle->setCurrentIndex(pylpsDashDotDot);
        dlg.AxesWidth->setCurrentIndex(5);
        dlg.MonoPlot->setChecked(true);
        dlg.OutlineSymbols->setChecked(true);
        dlg.DrawGrid->setChecked(false);
        dlg.AltHatchPrint->setChecked(true);
        dlg.PlotSeries->setCurrentRow(0);
        dlg.SeriesColor->SetColor(PylColors::Purple);
        dlg.SeriesColorChange();
        dlg.PatternSeries->setCurrentRow(1);
        dlg.SeriesPattern->setCurrentIndex(0);
        // Series 2 gets pattern 0, Solid, which shows as the second entry of PlotPatterns.
        dlg.SeriesPatternChange();
        // Bearing is selected, so accept succeeds and stores the appearance in the Graphs settings
        // group.
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    // A font is stored as family, point size, 0 and the style set in brackets, here bold.
    EXPECT_EQ(Key("Graphs", "LegendFont"), QStringLiteral("Courier,11,0,[fsBold]"));
    EXPECT_EQ(Key("Graphs", "ChartBack"), QStringLiteral("14"));  // Aqua's place in the list
    // The stored colours start with series 1's new colour, then series 2's unchanged one, written
    // as numbers.
    EXPECT_TRUE(Key("Graphs", "PlotColors").startsWith(QStringLiteral("8388736,255,")));
    EXPECT_EQ(Key("Graphs", "PlotPatterns"), QStringLiteral("0,0,2,3,4,5,6,7"));

    // A new dialog over the same data reads every remembered value back into its widgets.
    TBaseGraphDialog again(*data, nullptr);
    EXPECT_EQ(again.LegendEx->font().family(), QStringLiteral("Courier"));
    EXPECT_TRUE(again.LegendEx->font().bold());
    EXPECT_EQ(again.TitleBox->currentIndex(), 2);
    EXPECT_EQ(again.LegendBox->currentIndex(), 6);
    EXPECT_EQ(again.LegendPos->currentIndex(), 4);
    EXPECT_FALSE(again.ShowMainTitle->isChecked());
    EXPECT_TRUE(again.ShowXTitle->isChecked());
    EXPECT_FALSE(again.ShowYTitle->isChecked());
    EXPECT_EQ(again.ChartBack->Color(), PylColors::Aqua);
    // The stored grey comes back as the named list entry MedGray.
    EXPECT_EQ(again.StatsColor->currentText(), QStringLiteral("MedGray"));
    EXPECT_EQ(again.GridStyle->currentIndex(), pylpsDashDotDot);
    EXPECT_EQ(again.AxesWidth->currentIndex(), 5);
    EXPECT_TRUE(again.MonoPlot->isChecked());
    EXPECT_TRUE(again.OutlineSymbols->isChecked());
    EXPECT_FALSE(again.DrawGrid->isChecked());
    EXPECT_TRUE(again.AltHatchPrint->isChecked());
    EXPECT_EQ(again.PlotSeries->item(0)->text(), QStringLiteral("Series 1 - Purple"));
    EXPECT_EQ(again.PatternSeries->item(1)->text(), QStringLiteral("Series 2 - Solid"));
}

TEST_F(GraphDialogTest, FiveRememberedColoursColourTheFirstFiveSeries)
{
    // Only five colours are remembered, fewer than the 18 series.
    SetKey("Graphs", "PlotColors", QStringLiteral("255,65280,16711680,0,8421504"));
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    // The list shows just the five remembered colours, by name.
    EXPECT_EQ(ItemTexts(dlg.PlotSeries),
              (QStringList{"Series 1 - Red", "Series 2 - Lime", "Series 3 - Blue",
                           "Series 4 - Black", "Series 5 - Gray"}));
    TAziHistChart chart;
    const TPylDynArrayInt defaults = chart.SeriesColors();
    // ApplyBaseSettings replaces only the first five series colours; the remaining series keep the
    // chart's defaults.
    dlg.ApplyBaseSettings(chart);
    const TPylDynArrayInt expected = {255, 65280, 16711680, 0, 8421504};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(chart.SeriesColor(i), i < 5 ? expected[i] : defaults[i]) << "series " << i;
}

TEST_F(GraphDialogTest, UnreadableSettingsFallBackToTheFormValues)
{
    // Each key holds something the dialog cannot use: a word where a number belongs, an index
    // outside the list, colour names instead of numbers, and text that is no font.
    SetKey("Graphs", "LegendPos", QStringLiteral("left"));
    SetKey("Graphs", "TitleBox", QStringLiteral("42"));
    SetKey("Graphs", "PlotColors", QStringLiteral("red,green"));
    SetKey("Graphs", "TitleFont", QStringLiteral("no font here"));
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    // Each widget falls back to its form value: Top Right, title box 0, the 18 default colours and
    // the 30 pt title.
    EXPECT_EQ(dlg.LegendPos->currentIndex(), 1);
    EXPECT_EQ(dlg.TitleBox->currentIndex(), 0);
    EXPECT_EQ(dlg.PlotSeries->count(), 18);
    EXPECT_EQ(dlg.TitleEx->font().pointSize(), 30);
}

TEST_F(GraphDialogTest, EditingShowsTheChartAndWritesItBackUnchanged)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TAziHistChart chart;
    Decorate(chart);
    // Passing the chart makes this an edit, so the widgets show the chart's values and the Select
    // page is hidden.
    TBaseGraphDialog dlg(*data, &chart);
    EXPECT_FALSE(dlg.PageControl1->isTabVisible(dlg.PageControl1->indexOf(dlg.SelectPage)));
    EXPECT_EQ(dlg.MainTitle->text(), QStringLiteral("Wind"));
    EXPECT_FALSE(dlg.ShowXTitle->isChecked());
    EXPECT_EQ(dlg.TitleBox->currentIndex(), pylboxRDouble);
    EXPECT_EQ(dlg.LegendPos->currentIndex(), pylLegendBottomLeft);
    EXPECT_EQ(dlg.TitleEx->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(dlg.GridBack->currentText(), QStringLiteral("SkyBlue"));
    // A colour found in no list is shown as hex text with a leading dollar sign.
    EXPECT_EQ(dlg.TitleBack->currentText(), QStringLiteral("$00123456"));
    EXPECT_EQ(dlg.AxesWidth->currentIndex(), 3);  // width 4
    EXPECT_TRUE(dlg.MonoPlot->isChecked());
    EXPECT_FALSE(dlg.AltHatchPrint->isChecked());  // the chart uses the platform's hatching
    EXPECT_EQ(dlg.PlotSeries->item(0)->text(), QStringLiteral("Series 1 - Green"));
    EXPECT_EQ(dlg.PatternSeries->count(), TBaseGraphDialog::PatternLines);
    // Pattern 6, set on series 1 by Decorate, shows by name as Cross.
    EXPECT_EQ(dlg.PatternSeries->item(0)->text(), QStringLiteral("Series 1 - Cross"));

    // ShowFontsFirst turns the dialog to the Fonts page.
    dlg.ShowFontsFirst();
    EXPECT_EQ(dlg.PageControl1->currentWidget(), dlg.FontsPage);

    TAziHistChart copy;
    // Writing the dialog into a fresh chart must reproduce every property Decorate set.
    dlg.ApplyBaseSettings(copy);
    EXPECT_EQ(copy.Title(), chart.Title());
    EXPECT_EQ(copy.XAxisTitle(), chart.XAxisTitle());
    EXPECT_EQ(copy.YAxisTitle(), chart.YAxisTitle());
    EXPECT_EQ(copy.LegendTitle(), chart.LegendTitle());
    EXPECT_EQ(copy.ShowMainTitle(), chart.ShowMainTitle());
    EXPECT_EQ(copy.ShowXTitle(), chart.ShowXTitle());
    EXPECT_EQ(copy.ShowYTitle(), chart.ShowYTitle());
    EXPECT_EQ(copy.ShowLegendTitle(), chart.ShowLegendTitle());
    EXPECT_EQ(copy.TitleBoxStyle(), chart.TitleBoxStyle());
    EXPECT_EQ(copy.LegendBoxStyle(), chart.LegendBoxStyle());
    EXPECT_EQ(copy.LegendPos(), chart.LegendPos());
    EXPECT_EQ(copy.TitleFont(), chart.TitleFont());
    EXPECT_EQ(copy.LegendFont(), chart.LegendFont());
    EXPECT_EQ(copy.BackgroundColor(), chart.BackgroundColor());
    EXPECT_EQ(copy.GridBackgroundColor(), chart.GridBackgroundColor());
    EXPECT_EQ(copy.TitleBackgroundColor(), chart.TitleBackgroundColor());
    EXPECT_EQ(copy.LegendBackgroundColor(), chart.LegendBackgroundColor());
    EXPECT_EQ(copy.AxesColor(), chart.AxesColor());
    EXPECT_EQ(copy.GridColor(), chart.GridColor());
    EXPECT_EQ(copy.StatsLinesColor(), chart.StatsLinesColor());
    EXPECT_EQ(copy.AxesStyle(), chart.AxesStyle());
    EXPECT_EQ(copy.AxesWidth(), chart.AxesWidth());
    EXPECT_EQ(copy.GridStyle(), chart.GridStyle());
    EXPECT_EQ(copy.GridWidth(), chart.GridWidth());
    EXPECT_EQ(copy.PatternedBars(), chart.PatternedBars());
    EXPECT_EQ(copy.OutlineShapes(), chart.OutlineShapes());
    EXPECT_EQ(copy.OutlineSymbols(), chart.OutlineSymbols());
    EXPECT_EQ(copy.DrawGrid(), chart.DrawGrid());
    EXPECT_EQ(copy.UseAPIHatching(), chart.UseAPIHatching());
    EXPECT_EQ(copy.SeriesColors(), chart.SeriesColors());
    // Patterns are compared one at a time over the PatternLines entries the dialog shows.
    for (int i = 0; i < TBaseGraphDialog::PatternLines; ++i)
        EXPECT_EQ(copy.SeriesPattern(i), chart.SeriesPattern(i)) << "pattern " << i;
}

TEST_F(GraphDialogTest, NewGraphKeepsPreparedTitlesWhereTheEditsAreEmpty)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    // For a new graph only the main title edit is filled, and the legend and X title edits stay
    // empty.
    dlg.MainTitle->setText(QStringLiteral("Mine"));
    TAziHistChart chart;
    chart.SetLegendTitle(QStringLiteral("Site"));
    chart.SetXAxisTitle(QStringLiteral("Angles"));
    // Empty edits keep the titles already on the chart, while the filled edit replaces its title.
    dlg.ApplyBaseSettings(chart);
    EXPECT_EQ(chart.Title(), QStringLiteral("Mine"));
    EXPECT_EQ(chart.LegendTitle(), QStringLiteral("Site"));
    EXPECT_EQ(chart.XAxisTitle(), QStringLiteral("Angles"));

    // Editing: a cleared edit clears the title.
    TBaseGraphDialog edit(*data, &chart);
    edit.LegendTitle->clear();
    edit.ApplyBaseSettings(chart);
    EXPECT_TRUE(chart.LegendTitle().isEmpty());
}

TEST_F(GraphDialogTest, EditingAcceptsWithoutAVariableSelection)
{
    // The third field leaves Bearing unselected, so no variable is chosen.
    auto data = MakeSet({{vtAngles, "Bearing", false}});
    TAziHistChart chart;
    TBaseGraphDialog edit(*data, &chart);
    // Editing is accepted anyway, shows no message and still stores the appearance, LegendBox
    // among it.
    edit.accept();
    EXPECT_EQ(edit.result(), QDialog::Accepted);
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(Key("Graphs", "LegendBox"), QStringLiteral("0"));

    TBaseGraphDialog make(*data, nullptr);
    // A new graph is refused; the dialog shows the message and turns to the Select page so a
    // variable can be chosen.
    make.accept();
    EXPECT_NE(make.result(), QDialog::Accepted);
    EXPECT_EQ(messageTexts(), QStringList{"At least one variable must be selected."});
    EXPECT_EQ(make.PageControl1->currentWidget(), make.SelectPage);
}

TEST_F(GraphDialogTest, HelpTopicsOfTheAppearancePages)
{
    auto data = MakeSet({{vtAngles, "Bearing"}});
    TBaseGraphDialog dlg(*data, nullptr);
    // Each appearance page has its own help topic number.
    const std::pair<QWidget*, int> cases[] = {{dlg.TitlesPage, 257000},
                                              {dlg.FontsPage, 258000},
                                              {dlg.ColorsPage, 259000},
                                              {dlg.LinesPage, 260000},
                                              {dlg.SelectPage, 261000}};
    for (auto [page, topic] : cases) {
        // HelpTopicOfPage answers for the current page, so each page is made current first.
        dlg.PageControl1->setCurrentWidget(page);
        EXPECT_EQ(dlg.HelpTopicOfPage(), topic) << page->objectName().toStdString();
    }
}
