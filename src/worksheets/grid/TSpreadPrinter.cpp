#include "worksheets/grid/TSpreadPrinter.h"

#include <QFontMetricsF>
#include <QPrinter>

#include "worksheets/grid/SpreadCellText.h"
#include "worksheets/grid/TPylSpreadModel.h"

TSpreadPrinter::TSpreadPrinter(const TPylSpreadModel& model, double screenDpi)
    : FModel(model), FScreenDpi(screenDpi)
{
}

void TSpreadPrinter::SetArea(int col1, int row1, int col2, int row2)
{
    FCol1 = col1;
    FRow1 = row1;
    FCol2 = col2;
    FRow2 = row2;
}

int TSpreadPrinter::ColPx(int col) const
{
    const QFontMetricsF fm(FModel.GridFont());
    return qMax(1, qRound(FModel.ColWidth(col) * fm.horizontalAdvance(QLatin1Char('0')) * FScale));
}

int TSpreadPrinter::RowPx(int row) const
{
    return qMax(1, qRound(FModel.RowHeight(row) * FScreenDpi / 72.0 * FScale));
}

std::vector<TSpreadPrinter::TBand> TSpreadPrinter::Bands(int first, int last, int available,
                                                         bool columns) const
{
    std::vector<TBand> bands;
    int start = first;
    while (start <= last) {
        int used = 0, end = start;
        // At least one row or column per page, however large.
        while (end <= last) {
            const int size = columns ? ColPx(end) : RowPx(end);
            if (end > start && used + size > available)
                break;
            used += size;
            ++end;
        }
        bands.push_back({start, end - 1});
        start = end;
    }
    return bands;
}

namespace {

constexpr QRgb kGridColor = qRgb(160, 160, 160);

}  // namespace

void TSpreadPrinter::DrawBorder(QPainter& painter, const QRect& rect,
                                const TCellBorder& border) const
{
    if (!border.Edges)
        return;
    painter.save();
    painter.setPen(QPen(border.Color, qMax(1.0, FScale), Qt::PenStyle(border.Style)));
    if (border.Edges & TCellBorder::Left)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (border.Edges & TCellBorder::Top)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (border.Edges & TCellBorder::Right)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    if (border.Edges & TCellBorder::Bottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.restore();
}

void TSpreadPrinter::DrawHeaderCell(QPainter& painter, const QRect& rect, int col, int row) const
{
    const QColor back = FModel.BackAt(col, row);
    if (back.isValid())
        painter.fillRect(rect, back);
    const QString stored = FModel.Stored(col, row);
    const QString text = !stored.isEmpty()
                             ? stored
                             : FModel.DefaultHeaderText(row == 0 ? Qt::Horizontal : Qt::Vertical,
                                                        row == 0 ? col : row);
    Qt::Alignment align = FModel.AlignAt(col, row);
    if (!(align & Qt::AlignHorizontal_Mask))
        align |= Qt::AlignHCenter;
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    if (!text.isEmpty()) {
        painter.save();
        painter.setFont(QFont(FModel.FontAt(col, row), painter.device()));
        const QColor fore = FModel.ForeAt(col, row);
        painter.setPen(fore.isValid() ? fore : QColor(Qt::black));
        const int pad = qRound(2 * FScale);
        painter.drawText(rect.adjusted(pad, 0, -pad, 0), int(align), text);
        painter.restore();
    }
    painter.save();
    painter.setPen(QPen(QColor(kGridColor), 0));
    painter.drawRect(rect);
    painter.restore();
    DrawBorder(painter, rect, FModel.BorderAt(col, row));
}

int TSpreadPrinter::DrawCellText(QPainter& painter, const QRect& rect, int col, int row,
                                 int clipRight) const
{
    TPylSpreadModel::TCellLook look;
    FModel.Look(col, row, look);
    if (look.Text.isEmpty())
        return 0;
    painter.save();
    painter.setFont(QFont(*look.Font, painter.device()));
    painter.setPen(look.Fore.isValid() ? look.Fore : QColor(Qt::black));
    const int pad = qRound(2 * FScale);
    const QRect inner = rect.adjusted(pad, 0, -pad, 0);
    const int width = painter.fontMetrics().horizontalAdvance(look.Text);
    int end = 0;
    if (width > inner.width() && clipRight > rect.right() + 1 &&
        (look.Align & Qt::AlignHorizontal_Mask) == Qt::AlignLeft) {
        // Runs on over the empty cells to its right.
        painter.setClipRect(QRect(rect.left(), rect.top(), clipRight - rect.left(), rect.height()),
                            Qt::IntersectClip);
        painter.drawText(QRect(inner.left(), inner.top(), width + 1, inner.height()),
                         int(look.Align) | Qt::TextDontClip, look.Text);
        end = qMin(clipRight, inner.left() + width + 1);
    } else {
        painter.drawText(inner, int(look.Align), look.Text);
    }
    painter.restore();
    return end > rect.right() + 1 ? end : 0;
}

QPoint TSpreadPrinter::PaintCells(QPainter& painter, int col1, int col2, int row1, int row2,
                                  const QPoint& origin, bool gridLines) const
{
    std::vector<QRect> rects;
    std::vector<bool> covered;  // a text runs on over the cell from its left
    int y = origin.y(), right = origin.x();
    for (int r = row1; r <= row2; ++r) {
        const int h = RowPx(r);
        rects.clear();
        int x = origin.x();
        for (int c = col1; c <= col2; ++c) {
            rects.emplace_back(x, y, ColPx(c), h);
            x += ColPx(c);
        }
        right = x;
        covered.assign(rects.size(), false);
        for (size_t i = 0; i < rects.size(); ++i) {
            const QColor back = FModel.BackAt(col1 + int(i), r);
            if (back.isValid())
                painter.fillRect(rects[i], back);
        }
        // The x where a text of column c may end: the next cell holding a
        // value, or the page's edge.
        auto runOnEnd = [&](int c) {
            if (!FOverflow)
                return 0;
            const int next = FModel.NextFilledCol(r, c);
            return next > 0 && next <= col2 ? rects[size_t(next - col1)].left() : right;
        };
        // Columns from the given one on that a text ending at x runs over.
        auto cover = [&](size_t from, int end) {
            for (size_t j = from; j < rects.size() && rects[j].left() < end; ++j)
                covered[j] = true;
        };
        if (FOverflow && FModel.Stored(col1, r).isEmpty()) {
            // A text from a column of the page before may run on into this one.
            const int from = FModel.PrevFilledCol(r, col1);
            if (from > 0) {
                int left = origin.x();
                for (int c = from; c < col1; ++c)
                    left -= ColPx(c);
                painter.save();
                painter.setClipRect(QRect(origin.x(), y, right - origin.x(), h), Qt::IntersectClip);
                cover(1, DrawCellText(painter, QRect(left, y, ColPx(from), h), from, r,
                                      runOnEnd(from)));
                painter.restore();
            }
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            const int c = col1 + int(i);
            cover(i + 1, DrawCellText(painter, rects[i], c, r, runOnEnd(c)));
        }
        if (gridLines) {
            painter.save();
            painter.setPen(QPen(QColor(kGridColor), 0));
            painter.drawLine(origin.x(), y, right, y);
            painter.drawLine(origin.x(), y + h, right, y + h);
            for (size_t i = 0; i < rects.size(); ++i)
                if (!covered[i])
                    painter.drawLine(rects[i].left(), y, rects[i].left(), y + h);
            painter.drawLine(right, y, right, y + h);
            painter.restore();
        }
        for (size_t i = 0; i < rects.size(); ++i)
            DrawBorder(painter, rects[i], FModel.BorderAt(col1 + int(i), r));
        y += h;
    }
    return QPoint(right, y);
}

int TSpreadPrinter::Print(QPrinter& printer, const QString& jobName,
                          const TSpreadPrintOptions& options, const TPrintCallback& callback)
{
    printer.setDocName(jobName);
    printer.setFullPage(false);
    printer.setPageMargins(
        QMarginsF(options.MarginLeft, options.MarginTop, options.MarginRight, options.MarginBottom),
        QPageLayout::Inch);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    FScale = printer.logicalDpiX() / FScreenDpi;
    const QRect page(0, 0, printer.width(), printer.height());
    const int headerH = callback ? callback(TPrintCallbackKind::HeaderHeight, painter, page, 0) : 0;
    const int footerH = callback ? callback(TPrintCallbackKind::FooterHeight, painter, page, 0) : 0;
    const int colHeaderH = options.ColHeaders ? RowPx(0) : 0;
    const int rowHeaderW = options.RowHeaders ? ColPx(0) : 0;
    const int gridTop = headerH;
    const int gridBottom = page.height() - footerH;

    const auto rowBands = Bands(FRow1, FRow2, gridBottom - gridTop - colHeaderH, false);
    const auto colBands = Bands(FCol1, FCol2, page.width() - rowHeaderW, true);
    int pageNo = 0, printed = 0;
    for (const TBand& cols : colBands) {
        for (const TBand& rows : rowBands) {
            ++pageNo;
            if (options.Range == TSpreadPrintOptions::prPages &&
                (pageNo < options.FromPage || pageNo > options.ToPage))
                continue;
            if (printed > 0)
                printer.newPage();
            ++printed;
            if (callback) {
                callback(TPrintCallbackKind::DrawHeader, painter,
                         QRect(0, 0, page.width(), headerH), pageNo);
                callback(TPrintCallbackKind::DrawFooter, painter,
                         QRect(0, page.height() - footerH, page.width(), footerH), pageNo);
            }
            int y = gridTop;
            if (options.ColHeaders) {
                int x = rowHeaderW;
                for (int c = cols.First; c <= cols.Last; ++c) {
                    DrawHeaderCell(painter, QRect(x, y, ColPx(c), colHeaderH), c, 0);
                    x += ColPx(c);
                }
                y += colHeaderH;
            }
            if (options.RowHeaders)
                for (int r = rows.First, ry = y; r <= rows.Last; ry += RowPx(r), ++r)
                    DrawHeaderCell(painter, QRect(0, ry, rowHeaderW, RowPx(r)), 0, r);
            const QPoint end = PaintCells(painter, cols.First, cols.Last, rows.First, rows.Last,
                                          QPoint(rowHeaderW, y), options.GridLines);
            if (options.Border) {
                painter.save();
                painter.setPen(QPen(Qt::black, qMax(1.0, FScale)));
                painter.drawRect(QRect(0, gridTop, end.x(), end.y() - gridTop));
                painter.restore();
            }
        }
    }
    painter.end();
    return printed;
}
