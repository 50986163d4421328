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

void TSpreadPrinter::DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                              bool grid) const
{
    const QColor back = FModel.BackAt(col, row);
    if (back.isValid())
        painter.fillRect(rect, back);
    QString text;
    Qt::Alignment align = FModel.AlignAt(col, row);
    if (row == 0 || col == 0) {
        const QString stored = FModel.Stored(col, row);
        text = !stored.isEmpty()
                   ? stored
                   : FModel.DefaultHeaderText(row == 0 ? Qt::Horizontal : Qt::Vertical,
                                              row == 0 ? col : row);
        if (!(align & Qt::AlignHorizontal_Mask))
            align |= Qt::AlignHCenter;
    } else {
        const TSpreadCellType type = FModel.TypeAt(col, row);
        text = StoredToText(type, FModel.Stored(col, row), FModel.Locale());
        if (!(align & Qt::AlignHorizontal_Mask))
            align |= (type.Kind == TCellKind::Number || type.Kind == TCellKind::Integer)
                         ? Qt::AlignRight
                         : Qt::AlignLeft;
    }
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
    if (grid) {
        painter.save();
        painter.setPen(QPen(QColor(160, 160, 160), 0));
        painter.drawRect(rect);
        painter.restore();
    }
    const TCellBorder border = FModel.BorderAt(col, row);
    if (border.Edges) {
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
            int right = rowHeaderW;
            if (options.ColHeaders) {
                int x = rowHeaderW;
                for (int c = cols.First; c <= cols.Last; ++c) {
                    DrawCell(painter, QRect(x, y, ColPx(c), colHeaderH), c, 0, true);
                    x += ColPx(c);
                }
                y += colHeaderH;
            }
            for (int r = rows.First; r <= rows.Last; ++r) {
                const int h = RowPx(r);
                if (options.RowHeaders)
                    DrawCell(painter, QRect(0, y, rowHeaderW, h), 0, r, true);
                int x = rowHeaderW;
                for (int c = cols.First; c <= cols.Last; ++c) {
                    DrawCell(painter, QRect(x, y, ColPx(c), h), c, r, options.GridLines);
                    x += ColPx(c);
                }
                right = x;
                y += h;
            }
            if (options.Border) {
                painter.save();
                painter.setPen(QPen(Qt::black, qMax(1.0, FScale)));
                painter.drawRect(QRect(0, gridTop, right, y - gridTop));
                painter.restore();
            }
        }
    }
    painter.end();
    return printed;
}
