#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

// The days of one month as a table of weeks under a row of day names, for the
// date drop-down of the grid. The month shown is the month of the chosen date;
// days of the weeks before and after it are shown greyed and can be chosen
// too. A click chooses a day, a double click or Enter activates it; the arrow
// keys move by a day or a week, Page Up and Page Down by a month, Home and End
// to the first and last day of the month.
class TPylMonthView : public QWidget {
    Q_OBJECT
public:
    explicit TPylMonthView(QWidget* parent = nullptr);

    // Short names (shown) and long names (tool tips), Sunday first.
    void SetDayNames(const QStringList& shortNames, const QStringList& longNames);
    void SetFirstDayOfWeek(Qt::DayOfWeek day);
    Qt::DayOfWeek FirstDayOfWeek() const { return FFirstDay; }

    QDate Date() const { return FDate; }
    void SetDate(const QDate& date);

    // The first day shown (top left) and the rectangle of a shown day (empty
    // when the day is not shown).
    QDate FirstShownDate() const;
    QRect DayRect(const QDate& date) const;
    QDate DateAt(const QPoint& point) const;

    // The day name shown over a column (0 to 6); the long one is its tool tip.
    QString DayName(int column, bool longName = false) const;

    QSize sizeHint() const override;

signals:
    void DateChanged(const QDate& date);
    void Activated(const QDate& date);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kWeeks = 6;
    QSize CellSize() const;

    QStringList FShortDays, FLongDays;
    Qt::DayOfWeek FFirstDay = Qt::Sunday;
    QDate FDate;
};
