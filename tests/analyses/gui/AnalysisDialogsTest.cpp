/*
 * Tests the statistics, multisample-test and correlation dialogs against small data sets built by
 * MakeSet. Each test drives the widgets directly, then checks widget states, the choices each
 * dialog returns, the variables' Selected flags and the settings keys written on OK. The
 * DialogTest fixture clears the settings file and sends message boxes to a scripted recorder, so
 * stored options cannot carry over between tests and a refused OK shows up as recorded text.
 * Helpers turn list and combo contents into short strings such as "110" or "ede", so one
 * expectation compares a whole list.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>

#include "analyses/TCorrChoices.h"
#include "analyses/TPairTestChoices.h"
#include "analyses/TStatsChoices.h"
#include "analyses/gui/TCorrDialog.h"
#include "analyses/gui/TFloatSpinEdit.h"
#include "analyses/gui/TPairTestDlg.h"
#include "analyses/gui/TStatDlg.h"
#include "model/AziConstants.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziTempGroup.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/gui/THelpBrowser.h"
#include "stats/TPairTestList.h"

namespace {

// One variable for MakeSet: a type constant, a name and whether it starts ticked. An empty name
// leaves the variable unnamed, and the first test shows the dialog then listing it by type name
// and position.
struct TVarDef {
    int type;
    const char* name;
    // Defaults to ticked, so only the variables meant to start unticked need a third field.
    bool selected = true;
};

// A data set of the given variables with six cases each: angles 10, 40, ... for the numeric
// types, labels "a"/"b" alternating for subgroup variables, dates in January 2021.
std::unique_ptr<TAzi2Dat> MakeSet(const std::vector<TVarDef>& defs)
{
    // Case i of a numeric variable holds 10 + 30·i, so case 1 is 40 and case 6 is 190. Subgroup
    // and label variables read a, b, a, b, a, b because odd cases get "a". Dates run from
    // 01/4/2021 to 01/9/2021 because each is built from i + 3.
    auto data = std::make_unique<TAzi2Dat>();
    for (const TVarDef& d : defs) {
        TAziVariable* v = data->AddVariable(d.type, QString::fromUtf8(d.name));
        v->SetName(QString::fromUtf8(d.name));
        v->SetSelected(d.selected);
        for (int i = 1; i <= 6; ++i) {
            if (d.type == vtSubgroup || d.type == vtLabel)
                v->SetText(i, i % 2 ? QStringLiteral("a") : QStringLiteral("b"));
            else if (d.type == vtDate)
                v->SetText(i, QStringLiteral("01/%1/2021").arg(i + 3));
            else
                v->SetAsFloat(i, 10.0 + 30.0 * i);
        }
    }
    return data;
}

// Sets the class width of variable `index`, counted from 1 as GetVariable is here. ASSERT_NE in a
// void helper returns only from this helper, so the calling test keeps running after a failure.
void SetGrouped(TAzi2Dat& data, int index, double width)
{
    auto* c = dynamic_cast<TAziCircular*>(data.GetVariable(index));
    ASSERT_NE(c, nullptr);
    c->SetGroupWidth(width);
}

// Returns the item texts in row order, so the list can be compared with a QStringList in one
// expectation.
QStringList ItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Tick states as "1"/"0" and enabled states as "e"/"d", one character each per item.
QString Ticks(const QListWidget* list)
{
    QString s;
    for (int i = 0; i < list->count(); ++i)
        s += list->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Writes one character per item, 'e' when Qt::ItemIsEnabled is set and 'd' otherwise, in row
// order.
QString Enabled(const QListWidget* list)
{
    QString s;
    for (int i = 0; i < list->count(); ++i)
        s += list->item(i)->flags() & Qt::ItemIsEnabled ? QLatin1Char('e') : QLatin1Char('d');
    return s;
}

// Sets the check state directly on the item, like a user click, without going through the dialog's
// Select All or Deselect All commands.
void Tick(QListWidget* list, int row, bool on)
{
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Returns all entries of the combo box in order, not just the current one.
QStringList ComboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Fresh settings and scripted messages for every test.
class DialogTest : public ::testing::Test {
protected:
    // An empty settings file makes every dialog start from its built-in defaults. Installing the
    // recorder means a refused OK is recorded instead of shown as a box.
    void SetUp() override
    {
        IniFile().Clear();
        SetMessageServices(&messages);
    }
    // Removes the recorder before the member `messages` is destroyed, so the service is not left
    // pointing at it.
    void TearDown() override { SetMessageServices(nullptr); }

    // Returns the texts of the recorded messages in the order they were raised.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& r : messages.Records())
            texts << r.text;
        return texts;
    }

    TScriptedMessages messages;
};

// Settings section of the statistics dialog.
const QString kStats = QStringLiteral("Stats");
// Settings section used by both the multisample dialog and the correlation dialog, as the later
// tests read both from it.
const QString kPairwise = QStringLiteral("PairwiseTests");

// ---- The Select page ---------------------------------------------------------------------

TEST_F(DialogTest, VariableListHoldsCircularVariablesAndLinearOnlyWhenAsked)
{
    // Subgroup and Label variables are never listed. Linear is left out until SetIncludeLinear, so
    // only Angles, Axial and Time appear at first.
    auto data = MakeSet({{vtSubgroup, "Site"},
                         {vtAngles, "Bearing"},
                         {vtLinear, "Distance"},
                         {vtAxial, ""},
                         {vtLabel, "Note"},
                         {vtTime, "Clock", false}});
    TStatDlg d(*data);
    // Unnamed variables are listed by type name and position; ticks follow Selected.
    const QString axial = data->GetVariable(4)->GetTypeName() + QStringLiteral("4");
    EXPECT_EQ(ItemTexts(d.VarSelect), QStringList({"Bearing", axial, "Clock"}));
    // Clock was created with selected = false, so its tick is 0.
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("110"));
    // Maps a list row to the variable's position in the data set: row 2 is Clock, the sixth
    // variable.
    EXPECT_EQ(d.VariableOfItem(2), 6);

    // Distance is inserted at its data-set position, and the existing ticks keep their order:
    // "1110".
    d.SetIncludeLinear(true);
    EXPECT_EQ(ItemTexts(d.VarSelect), QStringList({"Bearing", "Distance", axial, "Clock"}));
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("1110"));
    // The grouping list holds every variable.
    EXPECT_EQ(ComboItems(d.GroupVar),
              QStringList({"Site", "Bearing", "Distance", axial, "Note", "Clock"}));
}

// For each case, the dialog's grouping controls should come either from the data set's active
// subgrouping or from the stored summary type.
TEST_F(DialogTest, SubgroupingPresetsFromTheDataSetOrTheStoredSummary)
{
    struct TCase {
        const char* what;
        int groupVar;  // 0: no active subgrouping
        int summary;   // of the active subgrouping
        int storedSummary;
        bool grouping;
        QString chosen;
        int summType;
        bool summEnabled;
        QString ticks;
    };
    // Case 1 has no subgrouping: the first non-circular variable, Site, is preset, and the stored
    // summary 2 shows but stays disabled. Case 2 groups by Weekday (variable 3), so its list row
    // is unticked. Its summary is 0 and disabled because Weekday is not a date. Case 3 groups by
    // the date When with summary 2, which wins over the stored 1 and is enabled.
    const TCase cases[] = {
        {"none: first non-circular variable", 0, 0, 2, false, "Site", 2, false, "111"},
        {"active by a circular variable", 3, 0, 0, true, "Weekday", 0, false, "101"},
        {"active by a date, by month", 4, 2, 1, true, "When", 2, true, "111"},
    };
    for (const TCase& c : cases) {
        // Cleared per case because each case writes its own stored summary type.
        IniFile().Clear();
        Keys::SummaryType.Write(c.storedSummary);
        auto data = MakeSet({{vtAngles, "Bearing"},
                             {vtSubgroup, "Site"},
                             {vtDayOfWeek, "Weekday"},
                             {vtDate, "When"},
                             {vtAxial, "Axis"}});
        // groupVar 0 means no subgrouping is set on the data set.
        if (c.groupVar)
            data->SetSubgroupingVar(data->GetVariable(c.groupVar), c.summary);
        TStatDlg d(*data);
        EXPECT_EQ(d.Grouping->isChecked(), c.grouping) << c.what;
        EXPECT_EQ(d.NoGrouping->isChecked(), !c.grouping) << c.what;
        EXPECT_EQ(d.GroupVar->currentText(), c.chosen) << c.what;
        EXPECT_EQ(d.GroupVar->isEnabled(), c.grouping) << c.what;
        EXPECT_EQ(d.SummType->checkedId(), c.summType) << c.what;
        EXPECT_EQ(d.SummTypeBox->isEnabled(), c.summEnabled) << c.what;
        // Bearing, Weekday, Axis: the grouping variable is unticked and disabled.
        EXPECT_EQ(Ticks(d.VarSelect), c.ticks) << c.what;
        // Only case 2 groups by a listed circular variable, so only there is an item (Weekday, row
        // 1) disabled.
        EXPECT_EQ(Enabled(d.VarSelect), c.groupVar == 3 ? "ede" : "eee") << c.what;
    }
}

TEST_F(DialogTest, GroupingChoiceDisablesTheGroupingItemAndKeepsTheOtherTicks)
{
    // The list shows A, W and X. D is a date, so it appears only in GroupVar, which holds all four
    // variables in data-set order.
    auto data = MakeSet({{vtAngles, "A"}, {vtDayOfWeek, "W"}, {vtDate, "D"}, {vtAxial, "X"}});
    TStatDlg d(*data);
    // Row 2 is X.
    Tick(d.VarSelect, 2, false);  // X unticked by the user
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("110"));

    // GroupVar index 1 is W, the variable's position 2.
    d.GroupVar->setCurrentIndex(1);  // W
    d.Grouping->setChecked(true);
    EXPECT_TRUE(d.GroupVar->isEnabled());
    // W is not a date, so the summary type box stays disabled.
    EXPECT_FALSE(d.SummTypeBox->isEnabled());
    // W's row is unticked and disabled, and X keeps the user's untick: "100" and "ede".
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("100"));
    EXPECT_EQ(Enabled(d.VarSelect), QStringLiteral("ede"));

    // Another grouping variable: W comes back with its tick, the date enables the summary.
    d.GroupVar->setCurrentIndex(2);
    // X stays unticked because only the grouping item's tick is restored, not ticks the user
    // removed.
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("110"));
    EXPECT_EQ(Enabled(d.VarSelect), QStringLiteral("eee"));
    EXPECT_TRUE(d.SummTypeBox->isEnabled());

    // Leaving grouping disables both the variable combo and the summary box.
    d.NoGrouping->setChecked(true);
    EXPECT_FALSE(d.GroupVar->isEnabled());
    EXPECT_FALSE(d.SummTypeBox->isEnabled());

    // Select All and Deselect All leave a disabled grouping item alone.
    d.GroupVar->setCurrentIndex(0);
    d.Grouping->setChecked(true);
    d.SelectAll1->trigger();
    // Select All ticks W and X but not the disabled A: "011".
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("011"));
    d.DeselectAll1->trigger();
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("000"));
    d.NoGrouping->setChecked(true);
    // After grouping ends, A gets back the tick it had before grouping disabled it, not the untick
    // that Deselect All gave the others.
    EXPECT_EQ(Ticks(d.VarSelect), QStringLiteral("100")) << "A keeps its remembered tick";

    // With everything ticked, Variables lists data-set positions 1, 2 and 4. D (3) is absent
    // because it never appears in the list.
    d.SelectAll1->trigger();
    const TSampleSelection s = d.Selection();
    EXPECT_EQ(s.Variables, std::vector<int>({1, 2, 4}));
    EXPECT_FALSE(s.Grouping);
}

// An empty data set leaves nothing to group by, so Grouping is disabled and NoGrouping stays
// checked.
TEST_F(DialogTest, GroupingNeedsAVariableToChooseFrom)
{
    TAzi2Dat empty;
    TStatDlg d(empty);
    EXPECT_FALSE(d.Grouping->isEnabled());
    EXPECT_TRUE(d.NoGrouping->isChecked());
    EXPECT_EQ(d.VarSelect->count(), 0);
}

TEST_F(DialogTest, OkRefusesTooFewTicksAndStoresTheSelectedFlags)
{
    struct TCase {
        const char* what;
        QString ticks;  // of A, W, X
        int groupVar;   // 0 none, else the GroupVar index + 1
        int minimum;
        QString message;  // empty: accepted
    };
    // In "only the grouping variable ticked", W is ticked and then chosen as the grouping variable
    // (index 1, hence 2), which unticks it, so nothing counts. "two of three required" fails
    // against a minimum of 3. "grouping variable skipped" passes because A is still ticked.
    const TCase cases[] = {
        {"nothing ticked", "000", 0, 1, "At least one variable must be selected."},
        {"only the grouping variable ticked", "010", 2, 1,
         "At least one variable must be selected."},
        {"two of three required", "110", 0, 3, "At least three variables must be selected."},
        {"one ticked", "100", 0, 1, ""},
        {"grouping variable skipped", "110", 2, 1, ""},
    };
    for (const TCase& c : cases) {
        messages.ClearRecords();
        IniFile().Clear();
        auto data = MakeSet({{vtAngles, "A"}, {vtDayOfWeek, "W"}, {vtAxial, "X"}});
        TStatDlg d(*data);
        d.SetMinSelect(c.minimum);
        // Ticks are set before grouping is chosen, so the grouping step can untick its own item.
        for (int row = 0; row < 3; ++row)
            Tick(d.VarSelect, row, c.ticks[row] == QLatin1Char('1'));
        if (c.groupVar) {
            d.GroupVar->setCurrentIndex(c.groupVar - 1);
            d.Grouping->setChecked(true);
        }
        // Summary 3 is picked so the settings key shows whether OK stored it.
        d.SummType->button(3)->setChecked(true);
        // Moving to the Main page first lets the test see a refused OK switch back to the Select
        // page.
        d.PageControl1->setCurrentWidget(d.MainPage);
        d.OKBtn->click();
        const bool refused = !c.message.isEmpty();
        EXPECT_EQ(d.result(), refused ? QDialog::Rejected : QDialog::Accepted) << c.what;
        EXPECT_EQ(messageTexts(), refused ? QStringList{c.message} : QStringList()) << c.what;
        if (refused) {
            EXPECT_EQ(d.PageControl1->currentWidget(), d.SelectPage) << c.what;
            // A refused OK writes no summary type.
            EXPECT_FALSE(IniFile().ValueExists("DateSummarize", "SummaryType")) << c.what;
        } else {
            EXPECT_EQ(Keys::SummaryType.Read(), 3) << c.what;
        }
        // The flags follow the ticks shown (the grouping variable's item is unticked).
        const QString shown = Ticks(d.VarSelect);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(data->GetVariable(i)->Selected(), shown[i - 1] == QLatin1Char('1'))
                << c.what << " variable " << i;
        EXPECT_EQ(d.NumSelected(), shown.count(QLatin1Char('1'))) << c.what;
    }
}

// ---- Statistics ----------------------------------------------------------------------------

struct TBoxExpectation {
    // A pointer to member lets one table reach the same check box in any TStatDlg instance.
    QCheckBox* TStatDlg::*box;
    const char* key;
    const char* caption;
    // The state expected with empty settings; `key` is the box's settings name.
    bool checked;
};

// The Chi S&quared box is stored under "ChiSqDist", not under its member name.
const TBoxExpectation kStatBoxes[] = {
    {&TStatDlg::MeanAng, "MeanAng", "&Mean Angle", true},
    {&TStatDlg::LenVect, "LenVect", "&Length of Vector (r)", true},
    {&TStatDlg::MedianAng, "MedianAng", "Media&n Angle", false},
    {&TStatDlg::Conc, "Conc", "&Concentration", true},
    {&TStatDlg::Variance, "Variance", "&Variance", true},
    {&TStatDlg::StdDev, "StdDev", "Standard &Deviation", true},
    {&TStatDlg::StdErr, "StdErr", "Standard &Error", false},
    {&TStatDlg::ConfInt, "ConfInt", "Confidence &Intervals", false},
    {&TStatDlg::Rayl, "Rayl", "&Rayleigh Uniformity Test", true},
    {&TStatDlg::VTest, "VTest", "&V Test", false},
    {&TStatDlg::RaoSpace, "RaoSpace", "Rao's &Spacing", true},
    {&TStatDlg::WatsonsU2, "WatsonsU2", "&Watson's U\u00B2", false},
    {&TStatDlg::Kuipers, "Kuipers", "&Kuiper's", false},
    {&TStatDlg::ChiSq, "ChiSqDist", "Chi S&quared", false},
};

TEST_F(DialogTest, StatisticsDialogStartsWithTheDesignedStates)
{
    auto data = MakeSet({{vtAngles, "A"}});
    // Grouping the angles enables ChiSq, so the loop can expect every box to be enabled.
    SetGrouped(*data, 1, 10);
    TStatDlg d(*data);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Statistics"));
    for (const TBoxExpectation& e : kStatBoxes) {
        QCheckBox* box = d.*e.box;
        EXPECT_EQ(box->text(), QString::fromUtf8(e.caption)) << e.key;
        EXPECT_EQ(box->isChecked(), e.checked) << e.key;
        EXPECT_TRUE(box->isEnabled()) << e.key;
    }
    EXPECT_EQ(ComboItems(d.WatsonDist), QStringList({"Uniform", "von Mises"}));
    EXPECT_EQ(d.WatsonDist->currentIndex(), 0);
    EXPECT_EQ(d.ExpMean->cleanText(), QStringLiteral("0"));
    EXPECT_EQ(d.ExpMean->maximum(), 360.0);
    // Compared as a flag because the alignment may include a vertical part.
    EXPECT_TRUE(d.ExpMean->alignment() & Qt::AlignRight);
    EXPECT_EQ(d.Label1->text(), QStringLiteral("&Test distribution"));
    EXPECT_EQ(d.ExpMeanLab->text(), QStringLiteral("E&xpected Mean"));
    // Main, Options and Select are shown; the p-values option starts off.
    EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.MainPage)));
    EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.OptPage)));
    EXPECT_EQ(d.PValues->text(), QStringLiteral("Show &p-values of the table-based tests"));
    EXPECT_FALSE(d.PValues->isChecked());
    EXPECT_EQ(d.PValues->parentWidget(), d.OptPage);
    EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.SelectPage)));
    EXPECT_EQ(d.PageControl1->currentWidget(), d.MainPage);
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.HelpBtn->text(), QStringLiteral("&Help"));
}

// ExpMean and its label follow the V test, and WatsonDist follows the two tests that use it.
TEST_F(DialogTest, StatisticsDialogEnablesTheTestParametersWithTheirTests)
{
    auto data = MakeSet({{vtAngles, "A"}});
    TStatDlg d(*data);
    EXPECT_FALSE(d.ExpMean->isEnabled());
    EXPECT_FALSE(d.ExpMeanLab->isEnabled());
    d.VTest->setChecked(true);
    EXPECT_TRUE(d.ExpMean->isEnabled());
    EXPECT_TRUE(d.ExpMeanLab->isEnabled());

    struct TCase {
        bool u2, kuiper, enabled;
    };
    // WatsonDist is enabled when either Watson's U² or Kuiper's is ticked, and disabled only when
    // both are off.
    for (const TCase c : {TCase{false, false, false}, TCase{true, false, true},
                          TCase{false, true, true}, TCase{true, true, true}}) {
        d.WatsonsU2->setChecked(c.u2);
        d.Kuipers->setChecked(c.kuiper);
        EXPECT_EQ(d.WatsonDist->isEnabled(), c.enabled) << c.u2 << c.kuiper;
    }
}

TEST_F(DialogTest, StatisticsOptionsAreRememberedAcrossOpenings)
{
    auto data = MakeSet({{vtAngles, "A"}});
    // A width of 15 enables ChiSq, so its inverted value is written as well.
    SetGrouped(*data, 1, 15);
    {
        TStatDlg d(*data);
        // Every box is inverted from its default, so each key read back with the default as
        // fallback fails when the key is missing.
        for (const TBoxExpectation& e : kStatBoxes)
            (d.*e.box)->setChecked(!e.checked);
        // Typing into the spin box's line edit and then calling interpretText takes the value the
        // way a user edit does. ExpMeanText keeps the typed "45.5".
        d.ExpMean->findChild<QLineEdit*>()->setText(QStringLiteral("45.5"));
        d.ExpMean->interpretText();
        d.WatsonDist->setCurrentIndex(1);
        d.PValues->setChecked(true);
        d.OKBtn->click();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        const TStatsChoices c = d.Choices();
        EXPECT_EQ(c.ExpMean, 45.5);
        EXPECT_EQ(c.ExpMeanText, QStringLiteral("45.5"));
        EXPECT_EQ(c.WatsonDist, 1);
        EXPECT_TRUE(c.ChiSq);
        EXPECT_TRUE(c.PValues);
        // Options() carries the p-values flag along with the choices.
        EXPECT_TRUE(c.Options().PValues);
    }
    EXPECT_TRUE(IniFile().ReadBool(kStats, "PValues", false));
    for (const TBoxExpectation& e : kStatBoxes)
        EXPECT_EQ(IniFile().ReadBool(kStats, e.key, e.checked), !e.checked) << e.key;
    // The expected mean is stored as text under "ExpectedMean".
    EXPECT_EQ(IniFile().ReadString(kStats, "ExpectedMean", ""), QStringLiteral("45.5"));
    // The test distribution index is stored under "WatsonsU2T".
    EXPECT_EQ(IniFile().ReadInteger(kStats, "WatsonsU2T", -1), 1);

    // A second dialog on the same data shows everything written by the first.
    TStatDlg again(*data);
    for (const TBoxExpectation& e : kStatBoxes)
        EXPECT_EQ((again.*e.box)->isChecked(), !e.checked) << e.key;
    EXPECT_TRUE(again.PValues->isChecked());
    EXPECT_EQ(again.ExpMean->value(), 45.5);
    EXPECT_EQ(again.WatsonDist->currentIndex(), 1);
    // The V test is on now, so its box is enabled from the start.
    EXPECT_TRUE(again.ExpMean->isEnabled());
}

// Cancel leaves the settings file without the changed key.
TEST_F(DialogTest, StatisticsCancelWritesNothing)
{
    auto data = MakeSet({{vtAngles, "A"}});
    TStatDlg d(*data);
    d.MedianAng->setChecked(true);
    d.CancelBtn->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(IniFile().ValueExists(kStats, "MedianAng"));
}

TEST_F(DialogTest, ChiSquaredIsOfferedOnlyForGroupedCircularData)
{
    struct TCase {
        const char* what;
        bool grouped;
        bool stored;
        bool tickInDialog;
        bool enabled;
        bool storedAfterOk;
    };
    // In case 1 the box is disabled and unchecked without grouping, yet OK keeps the stored true.
    // In cases 3 and 4 grouping enables the box, so OK writes the user's tick over the stored
    // value.
    const TCase cases[] = {
        {"ungrouped, stored on: unchecked, disabled, kept", false, true, false, false, true},
        {"ungrouped, stored off: kept off", false, false, false, false, false},
        {"grouped, stored on, unticked: written", true, true, false, true, false},
        {"grouped, stored off, ticked: written", true, false, true, true, true},
    };
    for (const TCase& c : cases) {
        IniFile().Clear();
        // Seeded per case after the clear.
        IniFile().WriteBool(kStats, "ChiSqDist", c.stored);
        // A grouped Linear variable does not count; only circular ones do.
        auto data = MakeSet({{vtAngles, "A"}, {vtLinear, "L"}});
        if (c.grouped)
            SetGrouped(*data, 1, 10);
        TStatDlg d(*data);
        EXPECT_EQ(d.ChiSq->isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(d.ChiSq->isChecked(), c.enabled && c.stored) << c.what;
        if (c.enabled)
            d.ChiSq->setChecked(c.tickInDialog);
        d.OKBtn->click();
        EXPECT_EQ(d.Choices().ChiSq, c.enabled && c.tickInDialog) << c.what;
        // The fallback is the opposite of the expected value, so a missing key fails the check.
        EXPECT_EQ(IniFile().ReadBool(kStats, "ChiSqDist", !c.storedAfterOk), c.storedAfterOk)
            << c.what;
    }
}

// A stored 2 is outside the two-entry combo (indexes 0 and 1), so the dialog falls back to
// Uniform.
TEST_F(DialogTest, StoredTestDistributionAboveOneIsIgnored)
{
    IniFile().WriteInteger(kStats, "WatsonsU2T", 2);
    auto data = MakeSet({{vtAngles, "A"}});
    TStatDlg d(*data);
    EXPECT_EQ(d.WatsonDist->currentIndex(), 0);
}

// ---- Multisample Tests ---------------------------------------------------------------------

TEST_F(DialogTest, MultisampleDialogStartsWithTheDesignedStates)
{
    auto data = MakeSet({{vtAngles, "A"}, {vtAngles, "B"}});
    TPairTestDlg d(*data);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Multisample Tests"));
    EXPECT_TRUE(d.FTest->isChecked());
    EXPECT_EQ(d.FTest->text(), QStringLiteral("Watson-Williams &F-Test"));
    EXPECT_EQ(d.ChiSq->text(), QStringLiteral("&Chi-Squared Test"));
    EXPECT_EQ(d.MWWTest->text(), QStringLiteral("&Mardia-Watson-Wheeler Test"));
    EXPECT_EQ(d.WatsonU2->text(), QStringLiteral("Watson &U\u00B2"));
    EXPECT_EQ(d.GroupBox1->title(), QStringLiteral("Choose test type"));
    EXPECT_EQ(d.TestTypeBox->title(), QStringLiteral("Calculate tests as:"));
    EXPECT_EQ(d.TestType->button(0)->text(), QStringLiteral("&Pairwise"));
    EXPECT_EQ(d.TestType->button(1)->text(), QStringLiteral("Mul&tisample"));
    EXPECT_EQ(d.TestType->checkedId(), TPairTestDlg::kPairwise);
    // The class width defaults to 10 within 1 to 180.
    EXPECT_EQ(d.CWidth->value(), 10);
    EXPECT_EQ(d.CWidth->minimum(), 1);
    EXPECT_EQ(d.CWidth->maximum(), 180);
    EXPECT_EQ(d.CWidthLabel->text(), QStringLiteral("&Class Width"));
    EXPECT_EQ(d.DropZero->text(), QStringLiteral("&Drop Classes with 0 Observations"));
    EXPECT_FALSE(d.DropZero->isChecked());
    // The chi-squared options wait for the chi-squared test.
    EXPECT_FALSE(d.CWidth->isEnabled());
    EXPECT_FALSE(d.CWidthLabel->isEnabled());
    EXPECT_FALSE(d.DropZero->isEnabled());
    EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.OptPage)));
}

TEST_F(DialogTest, MultisampleTestButtonsSetTheEnablingRules)
{
    auto data = MakeSet({{vtAngles, "A"}, {vtAngles, "B"}});
    TPairTestDlg d(*data);
    struct TCase {
        QRadioButton* TPairTestDlg::*button;
        bool chiOptions;
        bool testTypeEnabled;
    };
    // Only ChiSq enables the class width controls, and only WatsonU2 disables the test type box.
    // Cases run in order on one dialog, and FTest ends on the default state.
    const TCase cases[] = {
        {&TPairTestDlg::ChiSq, true, true},
        {&TPairTestDlg::MWWTest, false, true},
        {&TPairTestDlg::WatsonU2, false, false},
        {&TPairTestDlg::FTest, false, true},
    };
    for (const TCase& c : cases) {
        (d.*c.button)->setChecked(true);
        const QString name = (d.*c.button)->objectName();
        EXPECT_EQ(d.CWidth->isEnabled(), c.chiOptions) << name.toStdString();
        EXPECT_EQ(d.CWidthLabel->isEnabled(), c.chiOptions) << name.toStdString();
        EXPECT_EQ(d.DropZero->isEnabled(), c.chiOptions) << name.toStdString();
        EXPECT_EQ(d.TestTypeBox->isEnabled(), c.testTypeEnabled) << name.toStdString();
    }
}

TEST_F(DialogTest, WatsonU2ForcesPairwiseAndLeavingItRestoresTheChoice)
{
    auto data = MakeSet({{vtAngles, "A"}, {vtAngles, "B"}});
    TPairTestDlg d(*data);
    // Multisample is chosen before U², so the test can check that it is remembered.
    d.TestType->button(TPairTestDlg::kMultisample)->setChecked(true);
    d.WatsonU2->setChecked(true);
    // U² forces Pairwise, and Choices reports it.
    EXPECT_EQ(d.TestType->checkedId(), TPairTestDlg::kPairwise);
    EXPECT_FALSE(d.TestTypeBox->isEnabled());
    EXPECT_FALSE(d.Choices().Multisample);
    // Leaving U² restores the earlier Multisample choice.
    d.ChiSq->setChecked(true);
    EXPECT_EQ(d.TestType->checkedId(), TPairTestDlg::kMultisample);
    EXPECT_TRUE(d.Choices().Multisample);
    // The same holds when F-test is the test chosen after U².
    d.WatsonU2->setChecked(true);
    d.FTest->setChecked(true);
    EXPECT_EQ(d.TestType->checkedId(), TPairTestDlg::kMultisample);

    // Stored with U², the multisample choice comes back when another test is chosen.
    IniFile().WriteBool(kPairwise, "FTest", false);
    IniFile().WriteBool(kPairwise, "WatsonU2Two", true);
    IniFile().WriteInteger(kPairwise, "MultiTestType", 1);
    TPairTestDlg stored(*data);
    EXPECT_TRUE(stored.WatsonU2->isChecked());
    EXPECT_EQ(stored.TestType->checkedId(), TPairTestDlg::kPairwise);
    stored.MWWTest->setChecked(true);
    EXPECT_EQ(stored.TestType->checkedId(), TPairTestDlg::kMultisample);
}

TEST_F(DialogTest, MultisampleOptionsAreRememberedAcrossOpenings)
{
    auto data = MakeSet({{vtAngles, "A"}, {vtAngles, "B"}});
    {
        TPairTestDlg d(*data);
        d.ChiSq->setChecked(true);
        d.TestType->button(TPairTestDlg::kMultisample)->setChecked(true);
        d.CWidth->setValue(30);
        d.DropZero->setChecked(true);
        d.OKBtn->click();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        const TPairTestChoices c = d.Choices();
        EXPECT_EQ(c.TestType, TPairTestList::kChiSquared);
        EXPECT_TRUE(c.Multisample);
        EXPECT_EQ(c.ClassWidth, 30);
        EXPECT_TRUE(c.DropEmpty);
    }
    EXPECT_FALSE(IniFile().ReadBool(kPairwise, "FTest", true));
    EXPECT_TRUE(IniFile().ReadBool(kPairwise, "ChiSq", false));
    EXPECT_FALSE(IniFile().ReadBool(kPairwise, "MWWTest", true));
    EXPECT_FALSE(IniFile().ReadBool(kPairwise, "WatsonU2Two", true));
    EXPECT_EQ(IniFile().ReadInteger(kPairwise, "ClassWidth", 0), 30);
    EXPECT_TRUE(IniFile().ReadBool(kPairwise, "DropEmpty", false));
    // The stored 1 is the value that reopens as Multisample, as the previous test also shows.
    EXPECT_EQ(IniFile().ReadInteger(kPairwise, "MultiTestType", 0), 1);

    TPairTestDlg again(*data);
    EXPECT_TRUE(again.ChiSq->isChecked());
    EXPECT_EQ(again.TestType->checkedId(), TPairTestDlg::kMultisample);
    EXPECT_EQ(again.CWidth->value(), 30);
    EXPECT_TRUE(again.DropZero->isChecked());
    EXPECT_TRUE(again.CWidth->isEnabled());
}

TEST_F(DialogTest, ClassWidthStartsFromTheFirstGroupedAnglesAxialOrTimeVariable)
{
    // Written once. No case clicks OK, so nothing overwrites it.
    IniFile().WriteInteger(kPairwise, "ClassWidth", 20);
    struct TCase {
        const char* what;
        int groupedType;  // 0: nothing grouped
        int expected;
    };
    // Variable B is given width 15. The dialog's class width takes that width only when B is
    // grouped Angles, Axial or Time, and otherwise falls back to the stored 20.
    const TCase cases[] = {
        {"nothing grouped: the stored width", 0, 20},
        {"grouped angles", vtAngles, 15},
        {"grouped axial", vtAxial, 15},
        {"grouped time", vtTime, 15},
        {"grouped day of week does not count", vtDayOfWeek, 20},
    };
    for (const TCase& c : cases) {
        // B is Angles when no type is grouped.
        auto data = MakeSet({{vtAngles, "A"}, {c.groupedType ? c.groupedType : vtAngles, "B"}});
        if (c.groupedType)
            SetGrouped(*data, 2, 15);
        TPairTestDlg d(*data);
        EXPECT_EQ(d.CWidth->value(), c.expected) << c.what;
    }
}

// ---- Correlations --------------------------------------------------------------------------

TEST_F(DialogTest, CorrelationKindChoosesTheListedVariablesAndJackknife)
{
    // L is Linear, so the circular-circular default leaves it out of the list.
    auto data = MakeSet({{vtAngles, "A"}, {vtLinear, "L"}, {vtAxial, "X"}});
    TCorrDialog d(*data);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Correlations"));
    EXPECT_EQ(d.CircCircCorrel->text(), QStringLiteral("&Circular-Circular Correlation"));
    EXPECT_EQ(d.CircLinCorrel->text(), QStringLiteral("Circular-&Linear Correlation"));
    EXPECT_EQ(d.CalcProb->text(), QStringLiteral("Calc. jackknifed &probabilities"));
    EXPECT_TRUE(d.CircCircCorrel->isChecked());
    EXPECT_FALSE(d.CalcProb->isChecked());
    EXPECT_TRUE(d.CalcProb->isEnabled());
    // The correlation dialog has no Options tab.
    EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.OptPage)));
    EXPECT_EQ(ItemTexts(d.VarSelect), QStringList({"A", "X"}));

    d.CircLinCorrel->setChecked(true);
    EXPECT_TRUE(d.IncludeLinear());
    EXPECT_EQ(ItemTexts(d.VarSelect), QStringList({"A", "L", "X"}));
    // Jackknifed probabilities apply only to circular-circular correlation, so the box is disabled
    // for circular-linear.
    EXPECT_FALSE(d.CalcProb->isEnabled());

    // Switching back removes L again and re-enables the box.
    d.CircCircCorrel->setChecked(true);
    EXPECT_EQ(ItemTexts(d.VarSelect), QStringList({"A", "X"}));
    EXPECT_TRUE(d.CalcProb->isEnabled());
}

TEST_F(DialogTest, CorrelationOptionsAreRememberedAcrossOpenings)
{
    auto data = MakeSet({{vtAngles, "A"}, {vtLinear, "L"}});
    {
        TCorrDialog d(*data);
        d.CalcProb->setChecked(true);
        d.CircLinCorrel->setChecked(true);
        d.OKBtn->click();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.Choices().CircLin);
    }
    // Correlation keys live in the PairwiseTests section.
    EXPECT_FALSE(IniFile().ReadBool(kPairwise, "CircCirc", true));
    EXPECT_TRUE(IniFile().ReadBool(kPairwise, "CircLin", false));
    EXPECT_TRUE(IniFile().ReadBool(kPairwise, "CircCircProb", false));

    TCorrDialog again(*data);
    EXPECT_TRUE(again.CircLinCorrel->isChecked());
    EXPECT_TRUE(again.CalcProb->isChecked());
    // Reopened in circular-linear mode, the stored tick shows but the box stays disabled.
    EXPECT_FALSE(again.CalcProb->isEnabled());
    EXPECT_EQ(ItemTexts(again.VarSelect), QStringList({"A", "L"}));
}

// ---- Help ----------------------------------------------------------------------------------

TEST_F(DialogTest, HelpShowsTheTopicOfThePageShown)
{
    auto data = MakeSet({{vtAngles, "A"}, {vtAngles, "B"}});
    TStatDlg stat(*data);
    TPairTestDlg pair(*data);
    TCorrDialog corr(*data);
    struct TCase {
        TBaseSelDialog* dialog;
        QWidget* page;
        int topic;
    };
    // Each Main and Options page has its own topic. All three Select pages share 261000.
    const TCase cases[] = {
        {&stat, stat.MainPage, 601},      {&stat, stat.OptPage, 602},
        {&stat, stat.SelectPage, 261000}, {&pair, pair.MainPage, 57000},
        {&pair, pair.OptPage, 57001},     {&pair, pair.SelectPage, 261000},
        {&corr, corr.MainPage, 58000},    {&corr, corr.SelectPage, 261000},
    };
    for (const TCase& c : cases) {
        c.dialog->PageControl1->setCurrentWidget(c.page);
        // The topic depends on the page currently shown, so switching the page changes the result.
        EXPECT_EQ(c.dialog->HelpTopicOfPage(), c.topic) << c.page->objectName().toStdString();
        c.dialog->HelpBtn->click();
        // The Help button opens the shared browser at the page named after the topic.
        EXPECT_TRUE(THelpBrowser::Instance()->CurrentUrl().toString().endsWith(
            QStringLiteral("topic-%1.html").arg(c.topic)))
            << c.topic;
    }
    // The browser comes from Instance() and is shared, so it is closed here rather than left open
    // after the test.
    THelpBrowser::Instance()->close();
}

}  // namespace
