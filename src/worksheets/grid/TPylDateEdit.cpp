#include "worksheets/grid/TPylDateEdit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

#include "worksheets/grid/SpreadCellText.h"

TPylDateEdit::TPylDateEdit(const TSpreadCellType& type, const QLocale& locale,
                           const TPylCalendarPopup::TTexts& texts, QWidget* parent)
    : QLineEdit(parent), FType(type), FLocale(locale), FTexts(texts)
{
    FButton = new QToolButton(this);
    FButton->setArrowType(Qt::DownArrow);
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setCursor(Qt::ArrowCursor);
    connect(FButton, &QToolButton::clicked, this, &TPylDateEdit::ShowCalendar);
}

QDate TPylDateEdit::TextDate() const
{
    const TCellParse parsed = ParseCellText(FType, text(), FLocale);
    if (!parsed.ok() || parsed.Stored.isEmpty())
        return QDate();
    return QDate::fromString(parsed.Stored, QStringLiteral("MMddyyyy"));
}

void TPylDateEdit::ShowCalendar()
{
    if (!FCalendar) {
        FCalendar = new TPylCalendarPopup(FTexts, FLocale.firstDayOfWeek(), this);
        connect(FCalendar, &TPylCalendarPopup::Accepted, this, &TPylDateEdit::TakeDate);
        connect(FCalendar, &TPylCalendarPopup::Cancelled, this,
                [this] { setFocus(Qt::PopupFocusReason); });
    }
    const QDate date = TextDate();
    FCalendar->SetDate(date.isValid() ? date : QDate::currentDate());
    FCalendar->PopUpBelow(this);
}

bool TPylDateEdit::CalendarShown() const
{
    return FCalendar && FCalendar->isVisible();
}

void TPylDateEdit::TakeDate(const QDate& date)
{
    setText(StoredToText(FType, date.toString(QStringLiteral("MMddyyyy")), FLocale));
    selectAll();
    setFocus(Qt::PopupFocusReason);
}

void TPylDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        ShowCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TPylDateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The button fills the right end, as wide as a scroll bar.
    const int width = qMin(style()->pixelMetric(QStyle::PM_ScrollBarExtent), this->width() / 2);
    FButton->setGeometry(this->width() - width, 0, width, height());
    setTextMargins(0, 0, width, 0);
}
