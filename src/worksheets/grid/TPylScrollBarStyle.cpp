#include "worksheets/grid/TPylScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

TPylScrollBarStyle::TPylScrollBarStyle(QObject* parent)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(parent);
}

void TPylScrollBarStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar ||
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Fusion's colours: its button colour, a little darker for the groove.
    QColor button = bar->palette.button().color();
    button = button.lighter(100 + qMax(1, (180 - qGray(button.rgb())) / 6));
    button.setHsv(button.hue(), int(button.saturation() * 0.75), button.value());
    const QColor edge = bar->palette.color(QPalette::Mid);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    // Opaque rectangles only: the raster engine fills them in one go.
    auto frame = [&](const QRect& r) {
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), edge);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), edge);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), edge);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), edge);
    };
    if (bar->subControls & SC_ScrollBarGroove) {
        const QRect groove = bar->rect;
        painter->fillRect(groove, button.darker(105));
        painter->fillRect(horizontal ? QRect(groove.left(), groove.top(), groove.width(), 1)
                                     : QRect(groove.left(), groove.top(), 1, groove.height()),
                          edge);
    }
    if ((bar->subControls & SC_ScrollBarSlider) && bar->maximum > bar->minimum) {
        const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        const bool down = active && (bar->state & State_Sunken);
        painter->fillRect(slider, down     ? button.darker(110)
                                  : active ? button.lighter(104)
                                           : button);
        frame(slider);
    }
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~(SC_ScrollBarGroove | SC_ScrollBarSlider);
    if (rest.subControls)
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}
