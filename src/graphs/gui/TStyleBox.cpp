/*
 * Fills a combo box with one item per name of its kind, each showing an icon drawn on a 48 by 14
 * white pixmap. The item's position in Names is also the index passed to Sample, so the selected
 * index and the sample always agree. For BrushPattern, Sample fills an outlined rectangle with the
 * pattern; for the other kinds it draws a horizontal line whose style or width comes from the
 * index.
 */
#include "graphs/gui/TStyleBox.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "PylChart/PylGConst.h"

TStyleBox::TStyleBox(TKind kind, QWidget* parent) : QComboBox(parent), FKind(kind)
{
    // Matches the 48 by 14 pixmap of Sample, so icons are shown at their drawn size.
    setIconSize(QSize(48, 14));
    const QStringList names = Names(kind);
    for (int i = 0; i < names.size(); ++i)
        addItem(Sample(kind, i), names[i]);
    setCurrentIndex(0);
}

QStringList TStyleBox::Names(TKind kind)
{
    switch (kind) {
        case PenStyle:
            return {QStringLiteral("Solid"),      QStringLiteral("Dash"),
                    QStringLiteral("Dot"),        QStringLiteral("DashDot"),
                    QStringLiteral("DashDotDot"), QStringLiteral("Clear")};
        case PenWidth: {
            QStringList widths;
            for (int w = 1; w <= 10; ++w)
                widths << QString::number(w);
            return widths;
        }
        case BrushPattern:
            return {QStringLiteral("Solid"),          QStringLiteral("Clear"),
                    QStringLiteral("Horizontal"),     QStringLiteral("Vertical"),
                    QStringLiteral("Diagonal Right"), QStringLiteral("Diagonal Left"),
                    QStringLiteral("Cross"),          QStringLiteral("DiagCross")};
    }
    // A kind outside the three cases gives an empty list, and the box then has no items.
    return {};
}

QIcon TStyleBox::Sample(TKind kind, int index)
{
    QPixmap pixmap(48, 14);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    if (kind == BrushPattern) {
        p.setPen(Qt::black);
        p.setBrush(QBrush(Qt::black, PylToQtBrushStyle(index)));
        // With a one-pixel pen, the rectangle covers pixels 1 to 46 across and 1 to 12 down,
        // leaving a one-pixel white margin.
        p.drawRect(1, 1, pixmap.width() - 3, pixmap.height() - 3);
    } else {
        QPen pen(Qt::black);
        pen.setStyle(kind == PenStyle ? PylToQtPenStyle(static_cast<quint8>(index))
                                      : Qt::SolidLine);
        // Index 0 draws width 1, which matches the name "1"; index 4 draws a 5-pixel line, shown
        // as "5".
        pen.setWidth(kind == PenWidth ? index + 1 : 1);
        // Flat caps keep wide lines from running past their end points.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(2, pixmap.height() / 2, pixmap.width() - 3, pixmap.height() / 2);
    }
    return QIcon(pixmap);
}
