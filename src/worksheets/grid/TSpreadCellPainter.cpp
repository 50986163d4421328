#include "worksheets/grid/TSpreadCellPainter.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr int kPad = 3;  // pixels between a cell's edges and its text

bool LeftAligned(Qt::Alignment align)
{
    return (align & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
}

}  // namespace

TSpreadCellPainter::TSpreadCellPainter(QPainter& painter, const TPylSpreadModel& model,
                                       const QPalette& palette)
    : FPainter(painter), FModel(model), FPalette(palette)
{
}

void TSpreadCellPainter::SetGridLines(bool horizontal, bool vertical, bool solid)
{
    FHoriz = horizontal;
    FVert = vertical;
    FSolid = solid;
}

bool TSpreadCellPainter::IsSelected(int col, int row) const
{
    for (const QRect& r : FSelected)
        if (col >= r.left() && col <= r.right() && row >= r.top() && row <= r.bottom())
            return true;
    return false;
}

int TSpreadCellPainter::DrawText(const TPylSpreadModel::TCellLook& look, const QRect& cell,
                                 int clipRight, bool selected)
{
    QString text = look.Text;
    if (text.contains(QLatin1Char('\n')))
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(text, *look.Font, FPainter.device());
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return 0;
    }
    line.setLineWidth(1e6);
    layout.endLayout();

    const qreal width = line.naturalTextWidth();
    const int room = cell.width() - 2 * kPad;
    const bool fits = width <= room;
    qreal x = cell.left() + kPad;
    if (fits) {
        if (look.Align & Qt::AlignRight)
            x = cell.right() + 1 - kPad - width;
        else if (look.Align & Qt::AlignHCenter)
            x = cell.left() + (cell.width() - width) / 2;
    }
    qreal y = cell.top() + (cell.height() - line.height()) / 2;
    if (look.Align & Qt::AlignTop)
        y = cell.top() + 1;
    else if (look.Align & Qt::AlignBottom)
        y = cell.bottom() - line.height();

    if (FFont != look.Font) {
        FPainter.setFont(*look.Font);
        FFont = look.Font;
    }
    const QColor pen = selected              ? FPalette.color(QPalette::HighlightedText)
                       : look.Fore.isValid() ? look.Fore
                                             : FPalette.color(QPalette::Text);
    if (FPainter.pen().color() != pen)
        FPainter.setPen(pen);
    if (fits) {
        line.draw(&FPainter, QPointF(x, y));
        return 0;
    }
    // Too wide: clipped at the cell, or at the end of the room it may run on.
    int right = cell.right() + 1;
    if (clipRight > right && LeftAligned(look.Align))
        right = clipRight;
    FPainter.save();
    FPainter.setClipRect(QRect(cell.left(), cell.top(), right - cell.left(), cell.height()),
                         Qt::IntersectClip);
    line.draw(&FPainter, QPointF(x, y));
    FPainter.restore();
    FFont = nullptr;  // restore() may have changed what the painter holds
    const int end = qMin(right, int(std::ceil(x + width)));
    return end > cell.right() + 1 ? end : 0;
}

void TSpreadCellPainter::PaintRow(int row, int y, int h, const std::vector<TColumn>& columns,
                                  const TPane& pane)
{
    const size_t n = columns.size();
    if (n == 0 || h <= 0)
        return;
    FLooks.resize(n);
    FCovered.assign(n, 0);
    std::vector<bool> selected(n);
    for (size_t i = 0; i < n; ++i) {
        const TColumn& c = columns[i];
        FModel.Look(c.Col, row, FLooks[i]);
        selected[i] = IsSelected(c.Col, row);
        const QRect rect(c.X, y, c.Width, h);
        if (selected[i])
            FPainter.fillRect(rect, FPalette.color(QPalette::Highlight));
        else if (FLooks[i].Back.isValid())
            FPainter.fillRect(rect, FLooks[i].Back);
    }

    // Where a text may run on to: the next cell holding a value, or the
    // pane's edge.
    auto overflowEnd = [&](int col) {
        const int next = FModel.NextFilledCol(row, col);
        return next > 0 ? qMin(pane.ColumnX(next), pane.Right) : pane.Right;
    };
    auto cover = [&](size_t from, int end) {
        for (size_t j = from; j < n && columns[j].X < end; ++j)
            FCovered[j] = end;
    };
    // A text from a cell left of the painted ones (scrolled out or outside
    // the area being painted) may run on into them.
    if (FOverflow && FLooks[0].Text.isEmpty()) {
        const int from = FModel.PrevFilledCol(row, columns[0].Col);
        if (from >= pane.FirstCol && pane.ColumnWidth(from) > 0) {
            TPylSpreadModel::TCellLook look;
            FModel.Look(from, row, look);
            if (LeftAligned(look.Align)) {
                const QRect cell(pane.ColumnX(from), y, pane.ColumnWidth(from), h);
                cover(0, DrawText(look, cell, overflowEnd(from), IsSelected(from, row)));
            }
        } else if (from >= 1 && from <= pane.FrozenLast) {
            // A text of a frozen column continues past the frozen edge.
            const int next = FModel.NextFilledCol(row, from);
            TPylSpreadModel::TCellLook look;
            FModel.Look(from, row, look);
            if (LeftAligned(look.Align) && (next <= 0 || next >= pane.FirstCol)) {
                const QRect cell(pane.FrozenX(from), y, pane.FrozenWidth(from), h);
                cover(0, DrawText(look, cell, overflowEnd(from), IsSelected(from, row)));
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const TPylSpreadModel::TCellLook& look = FLooks[i];
        if (look.Text.isEmpty())
            continue;
        const TColumn& c = columns[i];
        const int clipRight = FOverflow && LeftAligned(look.Align) ? overflowEnd(c.Col) : 0;
        cover(i + 1, DrawText(look, QRect(c.X, y, c.Width, h), clipRight, selected[i]));
    }

    if (FHoriz || FVert) {
        // Solid lines are filled one pixel wide, which costs far less than
        // drawing them with a pen.
        const QColor color(192, 192, 192);
        QPen dotted(color);
        dotted.setStyle(Qt::DotLine);
        if (!FSolid)
            FPainter.setPen(dotted);
        auto line = [&](int x1, int y1, int x2, int y2) {
            if (FSolid)
                FPainter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
            else
                FPainter.drawLine(x1, y1, x2, y2);
        };
        const int bottom = y + h - 1;
        if (FHoriz)
            line(columns.front().X, bottom, columns.back().X + columns.back().Width - 1, bottom);
        if (FVert)
            for (size_t i = 0; i < n; ++i) {
                // No line where a text runs on over the next cell.
                if (i + 1 < n && FCovered[i + 1] > 0)
                    continue;
                const int right = columns[i].X + columns[i].Width - 1;
                line(right, y, right, bottom);
            }
    }
    for (size_t i = 0; i < n; ++i) {
        const TCellBorder& border = FLooks[i].Border;
        if (!border.Edges)
            continue;
        const QRect r(columns[i].X, y, columns[i].Width, h);
        FPainter.setPen(QPen(border.Color, 1, Qt::PenStyle(border.Style)));
        if (border.Edges & TCellBorder::Left)
            FPainter.drawLine(r.topLeft(), r.bottomLeft());
        if (border.Edges & TCellBorder::Top)
            FPainter.drawLine(r.topLeft(), r.topRight());
        if (border.Edges & TCellBorder::Right)
            FPainter.drawLine(r.topRight(), r.bottomRight());
        if (border.Edges & TCellBorder::Bottom)
            FPainter.drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (row == FFocusRow)
        for (const TColumn& c : columns)
            if (c.Col == FFocusCol) {
                FPainter.setPen(QPen(FPalette.color(QPalette::Text), 2));
                FPainter.setBrush(Qt::NoBrush);
                FPainter.drawRect(QRect(c.X, y, c.Width, h).adjusted(1, 1, -1, -1));
            }
}
