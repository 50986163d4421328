#include "worksheets/grid/TPylCalendarPopup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "worksheets/grid/TPylMonthView.h"

namespace {

// A tab-separated list of count names, or the fallback when it has fewer.
QStringList NameList(const QStringList& texts, int index, int count,
                     const std::function<QString(int)>& fallback)
{
    QStringList names;
    if (index < texts.size())
        names = texts[index].split(QLatin1Char('\t'));
    if (names.size() >= count)
        return names.mid(0, count);
    names.clear();
    for (int i = 0; i < count; ++i)
        names << fallback(i);
    return names;
}

}  // namespace

TPylCalendarPopup::TTexts TPylCalendarPopup::TTexts::FromGrid(const QStringList& texts,
                                                              const QLocale& locale)
{
    // QLocale counts days from Monday = 1; the lists begin with Sunday.
    auto day = [&](QLocale::FormatType format) {
        return [&locale, format](int i) { return locale.dayName(i == 0 ? 7 : i, format); };
    };
    auto month = [&](QLocale::FormatType format) {
        return [&locale, format](int i) { return locale.monthName(i + 1, format); };
    };
    TTexts t;
    t.ShortDays = NameList(texts, 0, 7, day(QLocale::ShortFormat));
    t.LongDays = NameList(texts, 1, 7, day(QLocale::LongFormat));
    t.ShortMonths = NameList(texts, 2, 12, month(QLocale::ShortFormat));
    t.LongMonths = NameList(texts, 3, 12, month(QLocale::LongFormat));
    t.Ok = texts.size() > 4 && !texts[4].isEmpty() ? texts[4] : QStringLiteral("OK");
    t.Cancel = texts.size() > 5 && !texts[5].isEmpty() ? texts[5] : QStringLiteral("Cancel");
    return t;
}

TPylCalendarPopup::TPylCalendarPopup(const TTexts& texts, Qt::DayOfWeek firstDay, QWidget* parent)
    : QFrame(parent, Qt::Popup), FTexts(texts)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAttribute(Qt::WA_WindowPropagation);

    FPrevious = new QToolButton(this);
    FPrevious->setArrowType(Qt::LeftArrow);
    FPrevious->setAutoRaise(true);
    FPrevious->setFocusPolicy(Qt::NoFocus);
    FNext = new QToolButton(this);
    FNext->setArrowType(Qt::RightArrow);
    FNext->setAutoRaise(true);
    FNext->setFocusPolicy(Qt::NoFocus);
    FMonth = new QComboBox(this);
    FMonth->addItems(FTexts.LongMonths);
    FYear = new QSpinBox(this);
    FYear->setRange(100, 9999);
    FDays = new TPylMonthView(this);
    FDays->SetDayNames(FTexts.ShortDays, FTexts.LongDays);
    FDays->SetFirstDayOfWeek(firstDay);
    FOk = new QPushButton(FTexts.Ok, this);
    FOk->setDefault(true);
    FCancel = new QPushButton(FTexts.Cancel, this);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(FPrevious);
    navigation->addWidget(FMonth, 1);
    navigation->addWidget(FYear);
    navigation->addWidget(FNext);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(navigation);
    layout->addWidget(FDays, 1);
    layout->addLayout(buttons);

    connect(FDays, &TPylMonthView::DateChanged, this, &TPylCalendarPopup::ShowDate);
    connect(FDays, &TPylMonthView::Activated, this, &TPylCalendarPopup::Accept);
    connect(FMonth, &QComboBox::activated, this,
            [this](int index) { ChooseMonth(FYear->value(), index + 1); });
    connect(FYear, &QSpinBox::valueChanged, this,
            [this](int year) { ChooseMonth(year, FMonth->currentIndex() + 1); });
    connect(FPrevious, &QToolButton::clicked, this,
            [this] { FDays->SetDate(FDays->Date().addMonths(-1)); });
    connect(FNext, &QToolButton::clicked, this,
            [this] { FDays->SetDate(FDays->Date().addMonths(1)); });
    connect(FOk, &QPushButton::clicked, this, &TPylCalendarPopup::Accept);
    connect(FCancel, &QPushButton::clicked, this, &TPylCalendarPopup::Cancel);
    ShowDate(FDays->Date());
}

QDate TPylCalendarPopup::Date() const
{
    return FDays->Date();
}

void TPylCalendarPopup::SetDate(const QDate& date)
{
    FDays->SetDate(date);
    ShowDate(FDays->Date());
}

void TPylCalendarPopup::ShowDate(const QDate& date)
{
    const QSignalBlocker blockMonth(FMonth), blockYear(FYear);
    FMonth->setCurrentIndex(date.month() - 1);
    FYear->setValue(date.year());
    const int previous = date.addMonths(-1).month() - 1, next = date.addMonths(1).month() - 1;
    FPrevious->setToolTip(FTexts.ShortMonths.value(previous));
    FNext->setToolTip(FTexts.ShortMonths.value(next));
}

void TPylCalendarPopup::ChooseMonth(int year, int month)
{
    // The same day of the chosen month, or its last day when shorter.
    const QDate first(year, month, 1);
    if (first.isValid())
        FDays->SetDate(first.addDays(qMin(FDays->Date().day(), first.daysInMonth()) - 1));
}

void TPylCalendarPopup::PopUpBelow(QWidget* widget)
{
    adjustSize();
    QPoint pos = widget->mapToGlobal(QPoint(0, widget->height()));
    if (const QScreen* screen = widget->screen()) {
        const QRect available = screen->availableGeometry();
        if (pos.y() + height() > available.bottom())
            pos.setY(widget->mapToGlobal(QPoint(0, 0)).y() - height());
        pos.setX(
            qBound(available.left(), pos.x(), qMax(available.left(), available.right() - width())));
    }
    move(pos);
    show();
    FDays->setFocus(Qt::PopupFocusReason);
}

void TPylCalendarPopup::Accept()
{
    const QDate date = FDays->Date();
    hide();
    emit Accepted(date);
}

void TPylCalendarPopup::Cancel()
{
    hide();
    emit Cancelled();
}

void TPylCalendarPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Escape:
            Cancel();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Accept();
            return;
        default:
            QFrame::keyPressEvent(event);
    }
}
