#include "worksheets/grid/TPylMonthView.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TPylMonthView::TPylMonthView(QWidget* parent) : QWidget(parent), FDate(QDate::currentDate())
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TPylMonthView::SetDayNames(const QStringList& shortNames, const QStringList& longNames)
{
    FShortDays = shortNames;
    FLongDays = longNames;
    updateGeometry();
    update();
}

void TPylMonthView::SetFirstDayOfWeek(Qt::DayOfWeek day)
{
    FFirstDay = day;
    update();
}

void TPylMonthView::SetDate(const QDate& date)
{
    if (!date.isValid() || date == FDate)
        return;
    FDate = date;
    update();
    emit DateChanged(FDate);
}

QString TPylMonthView::DayName(int column, bool longName) const
{
    const QStringList& names = longName ? FLongDays : FShortDays;
    // Column 0 is the first day of the week; the lists begin with Sunday (7).
    const int day = (int(FFirstDay) - 1 + column) % 7 + 1;  // 1 Monday .. 7 Sunday
    const int index = day % 7;
    return index < names.size() ? names[index] : QString();
}

QDate TPylMonthView::FirstShownDate() const
{
    const QDate first(FDate.year(), FDate.month(), 1);
    const int before = (first.dayOfWeek() - int(FFirstDay) + 7) % 7;
    return first.addDays(-before);
}

QSize TPylMonthView::CellSize() const
{
    const QFontMetrics fm(font());
    int width = fm.horizontalAdvance(QStringLiteral("00"));
    for (int c = 0; c < 7; ++c)
        width = qMax(width, fm.horizontalAdvance(DayName(c)));
    return QSize(width + 12, fm.height() + 8);
}

QSize TPylMonthView::sizeHint() const
{
    const QSize cell = CellSize();
    return QSize(7 * cell.width(), (kWeeks + 1) * cell.height());
}

QRect TPylMonthView::DayRect(const QDate& date) const
{
    const qint64 index = FirstShownDate().daysTo(date);
    if (index < 0 || index >= 7 * kWeeks)
        return QRect();
    const QSize cell = CellSize();
    const int column = int(index % 7), week = int(index / 7);
    return QRect(column * cell.width(), (week + 1) * cell.height(), cell.width(), cell.height());
}

QDate TPylMonthView::DateAt(const QPoint& point) const
{
    const QSize cell = CellSize();
    const int column = point.x() / cell.width(), row = point.y() / cell.height();
    if (point.x() < 0 || point.y() < 0 || column >= 7 || row < 1 || row > kWeeks)
        return QDate();
    return FirstShownDate().addDays((row - 1) * 7 + column);
}

bool TPylMonthView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QSize cell = CellSize();
        const int column = help->pos().x() / cell.width();
        if (help->pos().y() < cell.height() && column < 7)
            QToolTip::showText(help->globalPos(), DayName(column, true), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TPylMonthView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize cell = CellSize();
    const QPalette& pal = palette();
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(pal.color(QPalette::Text));
    for (int c = 0; c < 7; ++c)
        painter.drawText(QRect(c * cell.width(), 0, cell.width(), cell.height()), Qt::AlignCenter,
                         DayName(c));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(0, cell.height() - 1, 7 * cell.width(), cell.height() - 1);
    painter.setFont(font());
    const QDate today = QDate::currentDate();
    for (QDate d = FirstShownDate(); !DayRect(d).isEmpty(); d = d.addDays(1)) {
        const QRect r = DayRect(d);
        QColor text =
            pal.color(d.month() == FDate.month() ? QPalette::Text : QPalette::PlaceholderText);
        if (d == FDate) {
            painter.fillRect(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Highlight));
            text = pal.color(QPalette::HighlightedText);
        }
        if (d == today) {
            painter.setPen(pal.color(QPalette::Highlight));
            painter.drawRect(r.adjusted(1, 1, -2, -2));
        }
        painter.setPen(text);
        painter.drawText(r, Qt::AlignCenter, QString::number(d.day()));
    }
}

void TPylMonthView::mousePressEvent(QMouseEvent* event)
{
    const QDate d = DateAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && d.isValid())
        SetDate(d);
}

void TPylMonthView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QDate d = DateAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !d.isValid())
        return;
    SetDate(d);
    emit Activated(FDate);
}

void TPylMonthView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Left:
            SetDate(FDate.addDays(-1));
            break;
        case Qt::Key_Right:
            SetDate(FDate.addDays(1));
            break;
        case Qt::Key_Up:
            SetDate(FDate.addDays(-7));
            break;
        case Qt::Key_Down:
            SetDate(FDate.addDays(7));
            break;
        case Qt::Key_PageUp:
            SetDate(FDate.addMonths(-1));
            break;
        case Qt::Key_PageDown:
            SetDate(FDate.addMonths(1));
            break;
        case Qt::Key_Home:
            SetDate(QDate(FDate.year(), FDate.month(), 1));
            break;
        case Qt::Key_End:
            SetDate(QDate(FDate.year(), FDate.month(), FDate.daysInMonth()));
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit Activated(FDate);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}
