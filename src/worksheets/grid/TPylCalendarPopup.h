#pragma once

#include <QDate>
#include <QFrame>
#include <QLocale>
#include <QStringList>

class QComboBox;
class QPushButton;
class QSpinBox;
class QToolButton;
class TPylMonthView;

// The month calendar that drops down from the editor of a date cell: buttons
// for the previous and next month, the month and year, the days of the month,
// and the OK and Cancel buttons. OK, Enter or a double click on a day accepts
// the chosen day; Cancel, Esc or a click elsewhere closes it without a choice.
class TPylCalendarPopup : public QFrame {
    Q_OBJECT
public:
    // Day names Sunday first, month names January first, button captions.
    struct TTexts {
        QStringList ShortDays, LongDays, ShortMonths, LongMonths;
        QString Ok, Cancel;
        // From the grid's calendar texts: six entries, the four name lists
        // tab-separated; a missing or incomplete entry is taken from the locale.
        static TTexts FromGrid(const QStringList& texts, const QLocale& locale);
    };

    TPylCalendarPopup(const TTexts& texts, Qt::DayOfWeek firstDay, QWidget* parent);

    QDate Date() const;
    void SetDate(const QDate& date);
    // Shows the calendar below the widget (above it when there is no room).
    void PopUpBelow(QWidget* widget);

    TPylMonthView* MonthView() const { return FDays; }
    QComboBox* MonthBox() const { return FMonth; }
    QSpinBox* YearBox() const { return FYear; }
    QToolButton* PreviousButton() const { return FPrevious; }
    QToolButton* NextButton() const { return FNext; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }

signals:
    void Accepted(const QDate& date);
    void Cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Accept();
    void Cancel();
    void ShowDate(const QDate& date);
    void ChooseMonth(int year, int month);

    TTexts FTexts;
    TPylMonthView* FDays;
    QComboBox* FMonth;
    QSpinBox* FYear;
    QToolButton *FPrevious, *FNext;
    QPushButton *FOk, *FCancel;
};
