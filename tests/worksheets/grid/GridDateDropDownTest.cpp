/*
 * Drives the date drop-down of a date-typed grid column through real key and mouse events. The
 * tests open the calendar popup with Alt+Down, F4 or its button, and check that it uses the grid's
 * calendar texts and starts at the cell's date or today. The chosen day only goes into the
 * still-open editor. The tests then press Return, check the cell text, and check that OnChange
 * fired once only when the date differed. A last test covers typed dates, refused typing, and
 * cells outside the date column, which keep the plain editor.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "worksheets/grid/GridFixture.h"
#include "worksheets/grid/TPylCalendarPopup.h"
#include "worksheets/grid/TPylDateEdit.h"
#include "worksheets/grid/TPylMonthView.h"

namespace {

// Calendar texts other than the locale's, so that the test sees they are used.
const QString kShortDays = "So\tMo\tDi\tMi\tDo\tFr\tSa";
const QString kLongDays = "Sonntag\tMontag\tDienstag\tMittwoch\tDonnerstag\tFreitag\tSamstag";
const QString kShortMonths = "Jan\tFeb\tMrz\tApr\tMai\tJun\tJul\tAug\tSep\tOkt\tNov\tDez";
const QString kLongMonths =
    "Januar\tFebruar\tMaerz\tApril\tMai\tJuni\tJuli\tAugust\tSeptember\tOktober\tNovember\tDezembe"
    "r";

// Every row of column 2 gets the date type, and the calendar texts replace the locale's day and
// month names and the button captions.
class GridDateDropDown : public GridWidget {
protected:
    void SetUp() override
    {
        GridWidget::SetUp();
        grid.SetCellType(2, -1, TSpreadCellType::DateType());
        grid.SetCalendarTexts(kShortDays, kLongDays, kShortMonths, kLongMonths, "Nehmen", "Lassen");
    }
    // Opens the editor on cell (2, 3) holding the text; null on failure.
    TPylDateEdit* EditDateCell(const QString& text)
    {
        grid.SetText(2, 3, text);
        grid.SetActiveCell(2, 3);
        grid.SetEditMode(true);
        // qobject_cast gives null when the focused editor is not a date editor.
        return qobject_cast<TPylDateEdit*>(QApplication::focusWidget());
    }
    // The shown calendar of an editor, with the focus in its days.
    static TPylCalendarPopup* ShownCalendar(TPylDateEdit* editor)
    {
        TPylCalendarPopup* calendar = editor->Calendar();
        // Waiting for exposure makes sure the following clicks reach the popup; the focus must be
        // in the month view so that keyboard cases act on the days.
        if (!calendar || !calendar->isVisible() || !QTest::qWaitForWindowExposed(calendar))
            return nullptr;
        if (QApplication::focusWidget() != calendar->MonthView())
            return nullptr;
        return calendar;
    }
};

TEST_F(GridDateDropDown, CalendarUsesTheGridTextsAndStartsAtTheCellDate)
{
    TPylDateEdit* editor = EditDateCell("3/14/2024");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->DropButton()->isVisible());
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    TPylCalendarPopup* calendar = ShownCalendar(editor);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Date(), QDate(2024, 3, 14));
    EXPECT_EQ(calendar->MonthBox()->currentText(), "Maerz");
    EXPECT_EQ(calendar->MonthBox()->count(), 12);
    EXPECT_EQ(calendar->OkButton()->text(), "Nehmen");
    EXPECT_EQ(calendar->CancelButton()->text(), "Lassen");
    // The next-month button's tooltip is the short name of the month after March.
    EXPECT_EQ(calendar->NextButton()->toolTip(), "Apr");
    // The en_US week begins on Sunday; 1 March 2024 was a Friday.
    TPylMonthView* days = calendar->MonthView();
    EXPECT_EQ(days->DayName(0), "So");
    EXPECT_EQ(days->DayName(5, true), "Freitag");
    // Friday 1 March minus five days is Sunday 25 February, the first cell of the month grid.
    EXPECT_EQ(days->FirstShownDate(), QDate(2024, 2, 25));
    // DateAt reverses DayRect, which the clicks in the other test depend on.
    EXPECT_EQ(days->DateAt(days->DayRect(QDate(2024, 3, 1)).center()), QDate(2024, 3, 1));
    // Below the editor.
    EXPECT_GE(calendar->geometry().top(), editor->mapToGlobal(QPoint(0, editor->height())).y());

    // A cell that is empty or holds no date opens the calendar at today.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    grid.SetEditMode(false);
    editor = EditDateCell("");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F4);
    ASSERT_NE(ShownCalendar(editor), nullptr);
    EXPECT_EQ(editor->Calendar()->Date(), QDate::currentDate());
}

TEST_F(GridDateDropDown, ChosenDayGoesIntoTheEditorAndIsCommittedWithEnter)
{
    using TAction = std::function<void(TPylCalendarPopup*)>;
    // Clicks the centre of the day's cell, which selects that day without closing the popup.
    auto clickDay = [](TPylCalendarPopup* c, const QDate& d) {
        QTest::mouseClick(c->MonthView(), Qt::LeftButton, {}, c->MonthView()->DayRect(d).center());
    };
    struct TCase {
        const char* name;
        int open;  // 0 Alt+Down, 1 F4, 2 the drop-down button
        TAction act;
        QString expected;  // the editor's text afterwards, and the cell's after Enter
    } cases[] = {
        {"ClickDayAndOk", 0,
         [&](TPylCalendarPopup* c) {
             clickDay(c, QDate(2024, 3, 20));
             QTest::mouseClick(c->OkButton(), Qt::LeftButton);
         },
         "3/20/2024"},
        {"ArrowKeysAndEnter", 1,
         [](TPylCalendarPopup* c) {
             // From 14 March, Right moves to the 15th and Down a week on to the 22nd, and Return
             // accepts that day.
             QTest::keyClick(c->MonthView(), Qt::Key_Right);
             QTest::keyClick(c->MonthView(), Qt::Key_Down);  // a week on
             QTest::keyClick(c->MonthView(), Qt::Key_Return);
         },
         "3/22/2024"},
        {"DoubleClickADayOfTheNextMonth", 2,
         [](TPylCalendarPopup* c) {
             TPylMonthView* days = c->MonthView();
             // 2 April appears among the trailing days of the March grid, and a double click
             // accepts it without OK.
             QTest::mouseDClick(days, Qt::LeftButton, {},
                                days->DayRect(QDate(2024, 4, 2)).center());
         },
         "4/2/2024"},
        {"NextMonthAndYearThenOk", 0,
         [](TPylCalendarPopup* c) {
             // The day stays the 14th while the month moves to April and the year to 2025.
             QTest::mouseClick(c->NextButton(), Qt::LeftButton);
             c->YearBox()->setValue(2025);
             QTest::mouseClick(c->OkButton(), Qt::LeftButton);
         },
         "4/14/2025"},
        {"LastDayOfAShorterMonth", 1,
         [](TPylCalendarPopup* c) {
             // PageDown from 31 March lands on 30 April, because April has only 30 days.
             QTest::keyClick(c->MonthView(), Qt::Key_End);  // 31 March
             QTest::keyClick(c->MonthView(), Qt::Key_PageDown);
             QTest::keyClick(c->MonthView(), Qt::Key_Enter);
         },
         "4/30/2024"},
        {"CancelButton", 0,
         [&](TPylCalendarPopup* c) {
             clickDay(c, QDate(2024, 3, 5));
             // Cancel discards the clicked 5 March, so the editor keeps the cell's date; the
             // Escape case does the same with the Left step.
             QTest::mouseClick(c->CancelButton(), Qt::LeftButton);
         },
         "3/14/2024"},
        {"Escape", 2,
         [](TPylCalendarPopup* c) {
             QTest::keyClick(c->MonthView(), Qt::Key_Left);
             QTest::keyClick(c->MonthView(), Qt::Key_Escape);
         },
         "3/14/2024"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPylDateEdit* editor = EditDateCell("3/14/2024");
        ASSERT_NE(editor, nullptr);
        // Created after the cell is filled, so only changes made from this point on are counted.
        QSignalSpy changes(&grid, &TPylSpreadDLL::OnChange);
        if (c.open == 0)
            QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        else if (c.open == 1)
            QTest::keyClick(editor, Qt::Key_F4);
        else
            QTest::mouseClick(editor->DropButton(), Qt::LeftButton);
        TPylCalendarPopup* calendar = ShownCalendar(editor);
        ASSERT_NE(calendar, nullptr);
        c.act(calendar);
        EXPECT_FALSE(calendar->isVisible());
        // Still editing, with the date in the editor; nothing committed yet.
        ASSERT_TRUE(grid.EditMode());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), c.expected);
        EXPECT_TRUE(changes.isEmpty());
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(grid.EditMode());
        EXPECT_EQ(grid.GetText(2, 3), c.expected);
        // An unchanged date commits without OnChange; a new one fires it once.
        EXPECT_EQ(changes.size(), c.expected == "3/14/2024" ? 0 : 1);
    }
}

TEST_F(GridDateDropDown, TypedDatesStillWork)
{
    QSignalSpy changes(&grid, &TPylSpreadDLL::OnChange);
    QSignalSpy errors(&grid, &TPylSpreadDLL::OnEditError);
    grid.SetActiveCell(2, 5);
    TypeIntoActiveCell("12/25/2023");
    EXPECT_EQ(grid.GetText(2, 5), "12/25/2023");
    EXPECT_EQ(grid.GetValue(2, 5), "12252023");
    EXPECT_EQ(changes.size(), 1);
    grid.SetActiveCell(2, 5);
    // There is no month 13, so the edit is refused: the cell keeps 12/25/2023 and OnEditError
    // reports eeInvalid as its second argument.
    TypeIntoActiveCell("13/45/2023");
    EXPECT_EQ(grid.GetText(2, 5), "12/25/2023");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][1].toInt(), eeInvalid);
    // Other cells keep the plain editor.
    grid.SetActiveCell(3, 5);
    grid.SetEditMode(true);
    EXPECT_EQ(qobject_cast<TPylDateEdit*>(QApplication::focusWidget()), nullptr);
    grid.SetEditMode(false);
}

}  // namespace
