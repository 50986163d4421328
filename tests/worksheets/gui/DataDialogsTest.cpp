/*
 * Tests the worksheet data dialogs: grouped-data confirmation, sorting, changing a variable's
 * type, changing the data layout, filling a variable, the frequency editor and the rule for a
 * suggested group width. Most tests build a small data set with Typed, open a dialog over it, set
 * its widgets directly and check the dialog's getters, captions and enabled states. The
 * DataDialogTest fixture erases the "Azimara" settings section before and after each test, so
 * choices that dialogs remember on OK start from their defaults and do not leak into later tests.
 * Messages a dialog reports are read back through lastMessage, and modal dialogs reached through
 * the GUI services are answered by a ModalDriver callback.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "TestSheet.h"
#include "model/AziText.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TAziCircular.h"
#include "model/TAziGroup.h"
#include "model/TScriptedDataServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/gui/DesktopTestSupport.h"
#include "shell/gui/TGuiDataServices.h"
#include "worksheets/gui/TChangeLayoutDlg.h"
#include "worksheets/gui/TChangeVarType.h"
#include "worksheets/gui/TDataGroupedDlg.h"
#include "worksheets/gui/TFillDialog.h"
#include "worksheets/gui/TFreqModeEdit.h"
#include "worksheets/gui/TSSFreqDataEditUndoItem.h"
#include "worksheets/gui/TSortDialog.h"

namespace {

// One variable of each given type named V1, V2, ... with `cases` missing cases.
std::unique_ptr<TAzi2Dat> Typed(const std::vector<int>& types, int cases = 0)
{
    // Variables are numbered from 1 in the order they are added, so types[0] becomes variable 1,
    // named V1.
    auto data = std::make_unique<TAzi2Dat>();
    for (size_t k = 0; k < types.size(); ++k) {
        TAziVariable* v = data->AddVariable(types[k], QStringLiteral("V%1").arg(k + 1));
        // Marking cases 1..cases missing gives every variable that many cases with no values; with
        // the default of 0 the variables stay empty.
        for (int i = 1; i <= cases; ++i)
            v->SetMissing(i);
    }
    return data;
}

// Fixture for the dialog tests that adds settings cleanup and access to the last reported message.
class DataDialogTest : public WorksheetFixture {
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        // Erased first so a value stored by an earlier run cannot preset a dialog, since several
        // tests check the defaults.
        IniFile().EraseSection(QStringLiteral("Azimara"));
    }
    void TearDown() override
    {
        // Erased again so this test's accepted choices, such as CreateNew or the fill kind, do not
        // preset another test's dialog.
        IniFile().EraseSection(QStringLiteral("Azimara"));
        WorksheetFixture::TearDown();
    }
    QString lastMessage() const
    {
        // Returns an empty string when nothing was reported, so a comparison with an expected
        // message fails instead of reading past the end of an empty list.
        return messages.Records().empty() ? QString() : messages.Records().back().text;
    }
};

// ---- Grouped-data confirmation -----------------------------------------------------------

TEST_F(DataDialogTest, GroupedDialogShowsTheVariableAndClampsTheSuggestedWidth)
{
    // A suggested width of 45 lies inside the allowed range, so Width() returns it unchanged.
    TDataGroupedDlg dialog(QStringLiteral("Wind"), 45);
    EXPECT_EQ(dialog.windowTitle(), "Confirm Grouped Data");
    EXPECT_TRUE(dialog.Message->text().startsWith(
        "The data in variable \"Wind\" appear to be grouped (i.e. only certain values"));
    EXPECT_EQ(dialog.TimeNote->text(), "(NB: for time variables, one hour equals 15 degrees)");
    EXPECT_TRUE(dialog.IsGrouped());
    EXPECT_DOUBLE_EQ(dialog.Width(), 45);
    // Unticking Grouped disables the width box, because a width has no meaning for ungrouped data.
    dialog.Grouped->setChecked(false);
    EXPECT_FALSE(dialog.GrpWidth->isEnabled());

    // The box holds 10 to 180 degrees.
    EXPECT_DOUBLE_EQ(TDataGroupedDlg(QStringLiteral("x"), 5).Width(), 10);
    // A suggestion of 5 is raised to the minimum of 10, and 200 is lowered to the maximum of 180.
    EXPECT_DOUBLE_EQ(TDataGroupedDlg(QStringLiteral("x"), 200).Width(), 180);
}

// The data set's question goes through the GUI services to the dialog: OK
// with and without the tick, and Cancel.
TEST_F(DataDialogTest, GuiServicesAnswerTheGroupedQuestionWithTheDialog)
{
    // The fallback records any grouped question it receives; the check at the end proves every
    // question went to the dialog instead.
    TScriptedDataServices fallback;
    TGuiDataServices services(fallback);
    // accept picks OK or Cancel, tick is the Grouped box and typed is the width entered; ok,
    // grouped and width are the expected outputs.
    struct TCase {
        bool accept;
        bool tick;
        double typed;
        bool ok, grouped;
        double width;
    } cases[] = {
        {true, true, 30, true, true, 30},
        {true, false, 30, true, false, 30},
        {false, true, 30, false, true, 0},
    };
    for (const TCase& c : cases) {
        ModalDriver<TDataGroupedDlg> driver([&](TDataGroupedDlg& d) {
            // The suggested width of 20 passed to ConfirmGroupedData is what the dialog opens
            // with.
            EXPECT_DOUBLE_EQ(d.Width(), 20);
            d.GrpWidth->setValue(c.typed);
            d.Grouped->setChecked(c.tick);
            c.accept ? d.accept() : d.reject();
        });
        // grouped starts true and width starts 0, so the Cancel case can show that both outputs
        // stay untouched when the dialog is cancelled.
        bool grouped = true;
        double width = 0;
        EXPECT_EQ(services.ConfirmGroupedData(QStringLiteral("Dir"), 20, grouped, width), c.ok);
        // Each question opens exactly one dialog.
        EXPECT_EQ(driver.runs, 1);
        EXPECT_EQ(grouped, c.grouped);
        EXPECT_DOUBLE_EQ(width, c.width);
    }
    // Nothing reached the fallback, so every answer came from the dialog.
    EXPECT_TRUE(fallback.GroupedRecords().empty());
}

// ---- Sort ---------------------------------------------------------------------------------

TEST_F(DataDialogTest, SortDialogPresetsTheActiveColumnAndNoSecondKey)
{
    // Three variables of different types give three choices for the first key.
    auto data = Typed({vtAngles, vtLinear, vtLabel});
    TSortDialog dialog(*data, 2);
    EXPECT_EQ(dialog.windowTitle(), "Sort Data");
    EXPECT_EQ(dialog.cbSortVar1->count(), 3);
    // The second key list has "None" first, so its index equals the variable number and 0 means no
    // second key.
    EXPECT_EQ(dialog.cbSortVar2->count(), 4);
    EXPECT_EQ(dialog.cbSortVar2->itemText(0), "None");
    // The column passed to the constructor (2) is preset as the first key.
    EXPECT_EQ(dialog.Key(), 2);
    EXPECT_EQ(dialog.SecondKey(), 0);
    EXPECT_TRUE(dialog.KeyAscending());
    EXPECT_TRUE(dialog.SecondAscending());
    dialog.cbSortVar2->setCurrentIndex(3);
    dialog.Reverse1->setChecked(true);
    // Choosing index 3 in the second list selects variable 3 as the second key.
    EXPECT_EQ(dialog.SecondKey(), 3);
    // Reverse1 controls the direction of the first key only.
    EXPECT_FALSE(dialog.KeyAscending());
    EXPECT_EQ(dialog.Reverse2->text(), "Re&verse order");
}

// ---- Change variable type -------------------------------------------------------------------

TEST_F(DataDialogTest, ChangeTypePresetsFromTheVariableAndEnablesGroupingForAnglesAxialTime)
{
    auto data = Typed({vtLinear, vtAngles, vtTime});
    // Variable 2 is an angles variable; giving it a group width of 30 makes the dialog open with
    // grouping ticked and that width.
    static_cast<TAziCircular*>(data->GetVariable(2))->SetGroupWidth(30);
    TChangeVarType dialog(*data, 2);
    EXPECT_EQ(dialog.windowTitle(), "Change Variable Type");
    // The type list holds 12 basic types.
    EXPECT_EQ(dialog.BasicVarType->count(), 12);
    EXPECT_EQ(dialog.NewType(), vtAngles);
    EXPECT_TRUE(dialog.DataGrouped->isEnabled());
    EXPECT_TRUE(dialog.DataGrouped->isChecked());
    EXPECT_DOUBLE_EQ(dialog.GroupWidth(), 30);
    EXPECT_FALSE(dialog.CreateNew->isChecked());

    // Unticking gives width 0; ticking again brings the width back, at least 10.
    dialog.DataGrouped->setChecked(false);
    // Unticking shows a width of 0 and disables the box.
    EXPECT_DOUBLE_EQ(dialog.GrpWidth->value(), 0);
    EXPECT_FALSE(dialog.GrpWidth->isEnabled());
    dialog.DataGrouped->setChecked(true);
    // Ticking again restores the width of 30 that was shown before unticking.
    EXPECT_DOUBLE_EQ(dialog.GrpWidth->value(), 30);
    dialog.GrpWidth->setValue(3);
    // A width of 3 is raised to the box's minimum of 10.
    EXPECT_DOUBLE_EQ(dialog.GrpWidth->value(), 10);
    EXPECT_DOUBLE_EQ(dialog.GrpWidth->maximum(), 180);

    // A target type without grouping disables it.
    dialog.BasicVarType->setCurrentIndex(vtCompass - 1);
    EXPECT_FALSE(dialog.DataGrouped->isEnabled());
    EXPECT_FALSE(dialog.Grouped());
    dialog.BasicVarType->setCurrentIndex(vtAxial - 1);
    EXPECT_TRUE(dialog.DataGrouped->isEnabled());

    // A linear variable offers no grouping whatever the target; an
    // ungrouped time variable starts unticked.
    dialog.ChVar->setCurrentIndex(0);
    EXPECT_EQ(dialog.NewType(), vtLinear);
    dialog.BasicVarType->setCurrentIndex(vtAngles - 1);
    EXPECT_FALSE(dialog.DataGrouped->isEnabled());
    // Index 2 is V3, a time variable that Typed never gave a group width, so grouping is offered
    // but unticked with width 0.
    dialog.ChVar->setCurrentIndex(2);
    EXPECT_EQ(dialog.NewType(), vtTime);
    EXPECT_TRUE(dialog.DataGrouped->isEnabled());
    EXPECT_FALSE(dialog.DataGrouped->isChecked());
    EXPECT_DOUBLE_EQ(dialog.GroupWidth(), 0);
}

// CreateNew is stored in the settings only when the dialog is accepted, and a later dialog reads
// it back.
TEST_F(DataDialogTest, ChangeTypeRemembersCreateNewOnOkOnly)
{
    auto data = Typed({vtAngles});
    {
        TChangeVarType dialog(*data, 1);
        dialog.CreateNew->setChecked(true);
        // Cancelling discards the tick, so the stored value stays false.
        dialog.reject();
    }
    EXPECT_FALSE(Keys::CreateNew.Read());
    {
        TChangeVarType dialog(*data, 1);
        dialog.CreateNew->setChecked(true);
        // Accepting stores the tick.
        dialog.accept();
    }
    EXPECT_TRUE(Keys::CreateNew.Read());
    // A new dialog presets CreateNew from the stored value.
    TChangeVarType again(*data, 1);
    EXPECT_TRUE(again.CreateNew->isChecked());
}

// ---- Change layout ---------------------------------------------------------------------------

TEST_F(DataDialogTest, ChangeLayoutOffersWhatTheDataAllow)
{
    // consol and unconsol say which layout choice is enabled, consolidate is the expected preset
    // of Consolidate(), and explanation is the start of the text shown.
    struct TCase {
        std::vector<int> types;
        bool consol, unconsol, consolidate;
        const char* explanation;
    } cases[] = {
        {{vtAngles, vtAngles},
         true,
         false,
         true,
         "To consolidate the data into subgrouping "
         "format ensure the Consolidate option"},
        {{vtAngles, vtSubgroup}, false, true, false, "To separate out the subgroups"},
        {{vtAngles, vtLinear, vtSubgroup},
         false,
         true,
         false,
         "This file has several different types of data, along with a subgrouping variable."},
        {{vtAngles, vtLinear},
         false,
         false,
         true,
         "To consolidate the data into subgrouping format all variables must be of the same "
         "type."},
    };
    // Cases in order: two angles variables can only be consolidated; angles with a subgroup
    // variable can only be separated; mixed types with a subgroup variable allow neither; mixed
    // types without a subgroup variable allow neither.
    for (const TCase& c : cases) {
        auto data = Typed(c.types);
        TChangeLayoutDlg dialog(*data);
        // The explanation labels any failure with its case.
        SCOPED_TRACE(c.explanation);
        EXPECT_EQ(dialog.windowTitle(), "Change data layout");
        EXPECT_EQ(dialog.Consol->isEnabled(), c.consol);
        EXPECT_EQ(dialog.Unconsol->isEnabled(), c.unconsol);
        EXPECT_TRUE(dialog.Explain->text().startsWith(QString::fromUtf8(c.explanation)));
        // OK is enabled only when at least one layout choice is.
        EXPECT_EQ(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled(),
                  c.consol || c.unconsol);
        // Consolidate() is checked only when a choice is enabled, because OK is disabled
        // otherwise.
        if (c.consol || c.unconsol) {
            EXPECT_EQ(dialog.Consolidate(), c.consolidate);
        }
    }
}

// ---- Fill ------------------------------------------------------------------------------------

TEST_F(DataDialogTest, FillDialogDefaultsAndKindsByVariableType)
{
    // One variable of each type whose fill kinds differ; the dialog opens on variable 1.
    auto data = Typed({vtAngles, vtLinear, vtLabel, vtDate, vtSubgroup});
    TFillDialog dialog(*data, 1);
    EXPECT_EQ(dialog.windowTitle(), "Fill Variable With Data");
    // Defaults: Identical is ticked, filling starts at row 1 and covers 100 rows, and the
    // increment box and date box are disabled.
    EXPECT_TRUE(dialog.FillIdent->isChecked());
    EXPECT_EQ(dialog.StartRow->value(), 1);
    EXPECT_EQ(dialog.NumRows->value(), 100);
    EXPECT_EQ(dialog.StartRow->maximum(), 2000000000);
    EXPECT_EQ(dialog.StartLabel->text(), "Val&ue:");
    EXPECT_FALSE(dialog.IncVal->isEnabled());
    EXPECT_FALSE(dialog.DateBox->isEnabled());

    // rand, vm and date are the expected enabled states of Random, von Mises random and Date fills
    // for each variable; Identical and Incrementing are checked as enabled for every type.
    struct TCase {
        int var;
        bool rand, vm, date;
    } cases[] = {
        {1, true, true, false},    // angles: circular
        {2, false, false, false},  // linear
        {3, false, false, false},  // label
        {4, false, false, true},   // date
        {5, false, false, false},  // subgroup
    };
    for (const TCase& c : cases) {
        dialog.FillVar->setCurrentIndex(c.var - 1);
        SCOPED_TRACE(c.var);
        EXPECT_TRUE(dialog.FillIdent->isEnabled());
        EXPECT_TRUE(dialog.FillIncr->isEnabled());
        EXPECT_EQ(dialog.FillRand->isEnabled(), c.rand);
        EXPECT_EQ(dialog.FillVMRand->isEnabled(), c.vm);
        EXPECT_EQ(dialog.FillDate->isEnabled(), c.date);
    }

    // A kind the new variable does not allow falls back to Identical.
    dialog.FillVar->setCurrentIndex(0);
    dialog.FillVMRand->setChecked(true);
    EXPECT_EQ(dialog.StartLabel->text(), "Mean:");
    EXPECT_EQ(dialog.IncLabel->text(), "Concentration:");
    dialog.FillVar->setCurrentIndex(1);
    // The kind falls back to Identical.
    EXPECT_TRUE(dialog.FillIdent->isChecked());

    // The captions of each kind; incrementing presets the increment.
    dialog.FillVar->setCurrentIndex(0);
    dialog.FillRand->setChecked(true);
    EXPECT_EQ(dialog.StartLabel->text(), "M&in. Value:");
    EXPECT_EQ(dialog.IncLabel->text(), "Ma&x. Value:");
    // The increment box is cleared so that the preset of "1" made by ticking Incrementing can be
    // seen.
    dialog.IncVal->clear();
    dialog.FillIncr->setChecked(true);
    EXPECT_EQ(dialog.StartLabel->text(), "Start Val&ue:");
    EXPECT_EQ(dialog.IncLabel->text(), "&Increment:");
    EXPECT_EQ(dialog.IncVal->text(), "1");
    EXPECT_TRUE(dialog.IncVal->isEnabled());
    // Index 3 is V4, the date variable, which offers Date fills.
    dialog.FillVar->setCurrentIndex(3);
    dialog.FillDate->setChecked(true);
    EXPECT_TRUE(dialog.DateBox->isEnabled());
    // Date button id 2 selects a fill by month.
    dialog.DateFill->button(2)->setChecked(true);
    EXPECT_EQ(dialog.Kind(), fkDateByMonth);
}

// The chosen kind and date button are stored only on an accepted OK, and a new dialog presets
// them.
TEST_F(DataDialogTest, FillDialogRemembersTheKindOnOk)
{
    auto data = Typed({vtDate});
    {
        TFillDialog dialog(*data, 1);
        dialog.FillDate->setChecked(true);
        // Date button id 3 selects a fill by year, which the reopened dialog reports below.
        dialog.DateFill->button(3)->setChecked(true);
        dialog.StartVal->setText(QStringLiteral("1/31/2001"));
        dialog.accept();
        // The date text is valid for a date variable, so validation lets the dialog close as
        // Accepted.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Choosing Date clears the stored Identical flag.
    EXPECT_FALSE(Keys::FillTypeIdent.Read());
    EXPECT_TRUE(Keys::FillTypeDate.Read());
    EXPECT_EQ(Keys::FillDate.Read(), 3);
    TFillDialog again(*data, 1);
    EXPECT_TRUE(again.FillDate->isChecked());
    EXPECT_EQ(again.Kind(), fkDateByYear);
    EXPECT_TRUE(again.DateBox->isEnabled());
}

// Empty boxes get the defaults of the kind and type before the check.
TEST_F(DataDialogTest, FillDialogFillsEmptyBoxesWithDefaults)
{
    // One variable for each type whose default fill values differ, in the order the cases refer to
    // them.
    auto data = Typed({vtAngles, vtTime, vtDayOfWeek, vtMonthOfYear, vtCompass, vtWeekOfYear,
                       vtDayOfYear, vtLinear});
    // var is the variable number, kind the fill chosen, and start and second the texts expected in
    // the parameters.
    struct TCase {
        int var;
        std::uint8_t kind;
        QString start, second;
    } cases[] = {
        {1, fkVonMisesRandom, "0", "2"},
        {1, fkRandom, "1", "360"},
        {2, fkRandom, "00:00", "23:59"},
        {3, fkRandom, LongDayName(1), LongDayName(7)},
        {4, fkRandom, LongMonthName(1), LongMonthName(12)},
        {5, fkRandom, "N", "NNW"},
        {6, fkRandom, "1", "52"},
        {7, fkRandom, "1", "365"},
        {3, fkIncrementing, LongDayName(1), "1"},
        {5, fkIdentical, "N", "0"},
        {8, fkIncrementing, "1", "1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.var << " kind " << int(c.kind));
        // Example from the cases: von Mises random on angles defaults to a mean of "0" and a
        // concentration of "2", and a random angle runs from "1" to "360".
        TFillDialog dialog(*data, c.var);
        (c.kind == fkRandom           ? dialog.FillRand
         : c.kind == fkVonMisesRandom ? dialog.FillVMRand
         : c.kind == fkIncrementing   ? dialog.FillIncr
                                      : dialog.FillIdent)
            ->setChecked(true);
        // Both boxes are emptied so Validate must supply the defaults itself.
        dialog.StartVal->clear();
        dialog.IncVal->clear();
        // On failure the assertion prints the message the dialog reported.
        ASSERT_TRUE(dialog.Validate()) << lastMessage().toStdString();
        const TFillDataParams p = dialog.Params();
        EXPECT_EQ(p.Kind, c.kind);
        EXPECT_EQ(p.StartText, c.start);
        EXPECT_EQ(p.SecondText, c.second);
    }
    // No case reported a message, so the defaults never took an error path.
    EXPECT_TRUE(messages.Records().empty());
}

TEST_F(DataDialogTest, FillDialogRefusesValuesThatDoNotSuitTheType)
{
    auto data = Typed({vtAngles, vtLabel, vtWeekOfYear, vtDayOfWeek, vtLinear, vtCompass});
    // message is the exact text reported, and secondBox says whether the increment box rather than
    // the start box should get the focus.
    struct TCase {
        int var;
        std::uint8_t kind;
        QString start, second;
        QString message;
        bool secondBox;
    } cases[] = {
        {1, fkVonMisesRandom, "0", "150",
         "The value in the 'Concentration' box (currently '150') must be a valid number between "
         "0 and 100 (variable 'V1').",
         true},
        {1, fkIdentical, "400", "",
         "The value in the 'Value' box (currently '400') must be a valid number between 0 and "
         "360 (variable 'V1').",
         false},
        {3, fkIncrementing, "54", "1",
         "The value in the 'Start Value' box (currently '54') must be a valid number between 1 "
         "and 53 (variable 'V3').",
         false},
        {3, fkIncrementing, "5", "1.5",
         "The value in the 'Increment' box (currently '1.5') must be a valid integer (variable "
         "'V3').",
         true},
        {4, fkIdentical, "Caturday", "",
         "The value in the 'Value' box (currently 'Caturday') must be a valid day name (e.g. '" +
             LongDayName(1) + "') (variable 'V4').",
         false},
        {5, fkIdentical, "abc", "",
         "The value in the 'Value' box (currently 'abc') must be a valid number (variable 'V5').",
         false},
        {6, fkIdentical, "NX", "",
         "The value in the 'Value' box (currently 'NX') must be a valid compass direction (e.g. "
         "'NE') (variable 'V6').",
         false},
        {2, fkIdentical, "", "", "You must enter a starting value in the 'Value' box", false},
    };
    // Failures covered: a concentration above 100, an angle above 360, week 54 past 53, a
    // fractional increment for a week variable, an unknown day name, text for a linear variable,
    // an unknown compass point and an empty start value.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TFillDialog dialog(*data, c.var);
        // Shown so that visibility and focus can be checked after the refused OK.
        dialog.show();
        (c.kind == fkVonMisesRandom ? dialog.FillVMRand
         : c.kind == fkIncrementing ? dialog.FillIncr
                                    : dialog.FillIdent)
            ->setChecked(true);
        dialog.StartVal->setText(c.start);
        dialog.IncVal->setText(c.second);
        // Cleared so that lastMessage returns only this case's message.
        messages.ClearRecords();
        dialog.accept();
        // Lets pending events run so the focus move to the offending box takes effect before it is
        // checked.
        QApplication::processEvents();
        // A refused OK leaves the dialog open and not accepted.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(lastMessage(), c.message);
        QLineEdit* box = c.secondBox ? dialog.IncVal : dialog.StartVal;
        EXPECT_EQ(dialog.focusWidget(), box);
        // Hidden before the next case opens its own dialog.
        dialog.hide();
    }
}

// Day and month numbers become names; the parameters carry the range of cases.
TEST_F(DataDialogTest, FillDialogTurnsNumbersIntoNamesAndFormsTheParameters)
{
    auto data = Typed({vtDayOfWeek, vtMonthOfYear});
    TFillDialog days(*data, 1);
    days.FillIncr->setChecked(true);
    days.StartVal->setText(QStringLiteral("6"));
    days.IncVal->setText(QStringLiteral("2"));
    // Rows 5 to 8 are filled: EndRow = 5 + 4 - 1 = 8.
    days.SetStartRow(5);
    days.SetNumRows(4);
    ASSERT_TRUE(days.Validate());
    TFillDataParams p = days.Params();
    EXPECT_EQ(p.Kind, fkIncrementing);
    EXPECT_EQ(p.Variable, 1);
    EXPECT_EQ(p.StartRow, 5);
    EXPECT_EQ(p.Count, 4);
    EXPECT_EQ(p.EndRow, 8);
    // The start text "6" becomes the sixth long day name, while the increment stays a number.
    EXPECT_EQ(p.StartText, LongDayName(6));
    EXPECT_EQ(p.SecondText, "2");

    // This dialog keeps the preset Identical kind, since the settings were erased.
    TFillDialog months(*data, 2);
    months.StartVal->setText(QStringLiteral("12"));
    // With an Identical fill the increment box is not validated, so "junk" passes.
    months.IncVal->setText(QStringLiteral("junk"));
    ASSERT_TRUE(months.Validate());
    p = months.Params();
    EXPECT_EQ(p.StartText, LongMonthName(12));
    // Identical fills carry "0" as their second text.
    EXPECT_EQ(p.SecondText, "0");
}

// ---- Frequency editor -------------------------------------------------------------------------

TEST_F(DataDialogTest, FrequencyEditorCountsDistinctValuesInOrder)
{
    // An angles variable for numeric values and a label variable for text values.
    auto data = Typed({vtAngles, vtLabel});
    TAziVariable& a = *data->GetVariable(1);
    // Values 20, 10, missing, 10 count as 10 twice and 20 once; case 3 is also marked missing so
    // it is left out.
    const double values[] = {20, 10, MissingValue, 10};
    for (int i = 1; i <= 4; ++i)
        a.SetAsFloat(i, values[i - 1]);
    a.SetMissing(3);
    TFreqModeEdit edit(a);
    EXPECT_EQ(edit.windowTitle(), "Frequency Editor");
    EXPECT_EQ(edit.SS->GetText(1, 0), "Value");
    EXPECT_EQ(edit.SS->GetText(2, 0), "Frequency");
    EXPECT_EQ(edit.SS->MaxCols(), 2);
    // The grid has 100 rows for the two distinct values here and 200 for the 150 labels below.
    EXPECT_EQ(edit.SS->MaxRows(), 100);
    const TFreqRows rows = edit.ReadRows();
    ASSERT_EQ(rows.size(), 2u);
    // Numbers are read back in their shortest form.
    EXPECT_EQ(rows[0].Value, "10");
    EXPECT_EQ(rows[0].Frequency, 2);
    EXPECT_EQ(rows[1].Value, "20");
    EXPECT_EQ(rows[1].Frequency, 1);
    // The grid shows the value in the variable's own format, as case 2 (10) is shown, even though
    // ReadRows returns the short form.
    EXPECT_EQ(edit.SS->GetText(1, 1), a.GetText(2));

    TAziVariable& l = *data->GetVariable(2);
    for (int i = 1; i <= 150; ++i)
        l.SetText(i, QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')));
    TFreqModeEdit labels(l);
    EXPECT_EQ(labels.SS->MaxRows(), 200);
    EXPECT_EQ(labels.ReadRows().size(), 150u);
    EXPECT_EQ(labels.ReadRows().front(), (TFreqRow{QStringLiteral("L001"), 1}));
}

// Rows missing a value or a frequency are dropped from the result.
TEST_F(DataDialogTest, FrequencyEditorResultKeepsRowsWithValueAndFrequency)
{
    auto data = Typed({vtAngles});
    data->GetVariable(1)->SetAsFloat(1, 10);
    TFreqModeEdit edit(*data->GetVariable(1));
    // The existing value 10 is in grid row 1, so rows 2 to 4 add a value with no frequency, a
    // frequency with no value, and a complete row.
    edit.SS->SetText(1, 2, QStringLiteral("45"));  // no frequency
    edit.SS->SetValue(2, 3, QStringLiteral("4"));  // no value
    edit.SS->SetText(1, 4, QStringLiteral("90"));
    edit.SS->SetValue(2, 4, QStringLiteral("3"));
    // Finishing with true commits the grid so Result can read it.
    edit.Finish(true);
    const TFreqRows rows = edit.Result();
    ASSERT_EQ(rows.size(), 2u);
    // Only rows 1 and 4 are complete, so the result has 10 (frequency 1) and 90 (frequency 3).
    EXPECT_EQ(rows[0].Frequency, 1);
    EXPECT_EQ(rows[1], (TFreqRow{QStringLiteral("90"), 3}));
}

// Group widths suggested by sorted distinct angles (worked by hand from the
// rule: the smallest positive step, above 10, with every changing later step
// a multiple of 10 or 15).
TEST(FreqGroupWidthTest, SuggestedWidthFollowsTheSteps)
{
    // angles is the list of distinct angles, in any order, and width the expected suggestion, 0
    // meaning no suggestion.
    struct TCase {
        std::vector<double> angles;
        double width;
    } cases[] = {
        {{0, 30, 60, 90}, 30},
        {{90, 0, 60, 30}, 30},
        {{0, 45, 90, 180}, 45},
        {{0, 20, 27, 60}, 0},   // 7 changes the step and is no multiple of 10 or 15
        {{0, 12, 24, 36}, 12},  // even steps
        {{0, 12, 25, 40}, 0},   // 13 changes and is no multiple of 10 or 15
        {{0, 5, 10}, 0},        // too small
        {{100}, 0},             // no step
    };
    // Example: {0, 45, 90, 180} has steps 45, 45 and 90; the smallest is 45 and the changed step
    // 90 is a multiple of 15, so 45 is suggested. The unsorted {90, 0, 60, 30} gives 30 like its
    // sorted form.
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(TSSFreqDataEditUndoItem::SuggestedGroupWidth(c.angles), c.width);
}

}  // namespace
