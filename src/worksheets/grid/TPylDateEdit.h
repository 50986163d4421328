#pragma once

#include <QLineEdit>
#include <QLocale>

#include "worksheets/grid/TPylCalendarPopup.h"
#include "worksheets/grid/TSpreadCellType.h"

class QToolButton;

// The editor of a date cell: a line edit for typing the date, with a
// drop-down button (also Alt+Down or F4) that opens a month calendar. A day
// accepted in the calendar replaces the text with that date in the cell's
// format; the text is committed like typed text when editing ends.
class TPylDateEdit : public QLineEdit {
    Q_OBJECT
public:
    TPylDateEdit(const TSpreadCellType& type, const QLocale& locale,
                 const TPylCalendarPopup::TTexts& texts, QWidget* parent);

    // The date of the text (invalid when the text is no date).
    QDate TextDate() const;
    // Opens the calendar at the date of the text, or at today.
    void ShowCalendar();
    bool CalendarShown() const;
    // The calendar (none before it was first opened).
    TPylCalendarPopup* Calendar() const { return FCalendar; }
    QToolButton* DropButton() const { return FButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TakeDate(const QDate& date);

    TSpreadCellType FType;
    QLocale FLocale;
    TPylCalendarPopup::TTexts FTexts;
    QToolButton* FButton;
    TPylCalendarPopup* FCalendar = nullptr;
};
