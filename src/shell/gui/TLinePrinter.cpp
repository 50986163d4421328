#include "shell/gui/TLinePrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

QString ExpandTabs(const QString& line, int tabSize)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString out;
    for (QChar c : line) {
        if (c == QLatin1Char('\t')) {
            const int stop = tabSize > 0 ? tabSize : 1;
            do
                out += QLatin1Char(' ');
            while (out.size() % stop != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// The longest prefix of text that fits the width (at least one character).
qsizetype FittingLength(const QFontMetricsF& metrics, const QString& text, double width)
{
    qsizetype lo = 1, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

class TPainterEnd {
public:
    explicit TPainterEnd(QPainter& painter) : painter_(painter) {}
    ~TPainterEnd()
    {
        if (painter_.isActive())
            painter_.end();
    }
    TPainterEnd(const TPainterEnd&) = delete;
    TPainterEnd& operator=(const TPainterEnd&) = delete;

private:
    QPainter& painter_;
};

}  // namespace

void TLinePrinter::SetBorders(bool on)
{
    BorderLeft = BorderRight = BorderTop = BorderBottom = on;
}

QString TLinePrinter::ExpandFields(const QString& text, int page)
{
    QString out = text;
    out.replace(QStringLiteral("{$PAGE}"), QString::number(page));
    return out;
}

QStringList TLinePrinter::Rows(const QFontMetricsF& metrics, double width) const
{
    QStringList rows;
    for (const QString& line : Lines) {
        QString rest = ExpandTabs(line, TabSize);
        while (rest.size() > 1 && metrics.horizontalAdvance(rest) > width) {
            qsizetype n = FittingLength(metrics, rest, width);
            if (n < rest.size()) {
                // Break after the last space of the part that fits.
                const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), n - 1);
                if (space > 0)
                    n = space + 1;
            }
            rows << rest.left(n);
            rest = rest.mid(n);
        }
        rows << rest;
    }
    return rows;
}

void TLinePrinter::drawColumns(QPainter& painter, const QString& format, const QString& text,
                               int page, const QRectF& row, double dpiX) const
{
    QStringList specs = format.split(QLatin1Char('|'));
    QStringList parts = ExpandFields(text, page).split(QLatin1Char('|'));
    while (parts.size() > specs.size() && parts.size() > 1) {
        const QString last = parts.takeLast();
        parts.last() += QLatin1Char('|') + last;
    }
    double x = row.left();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString spec = i < specs.size() ? specs[i].trimmed() : QString();
        Qt::Alignment align = Qt::AlignLeft;
        if (!spec.isEmpty()) {
            const QChar a = spec.front();
            if (a == QLatin1Char('^') || a == QLatin1Char('<') || a == QLatin1Char('>')) {
                align = a == QLatin1Char('^')   ? Qt::AlignHCenter
                        : a == QLatin1Char('>') ? Qt::AlignRight
                                                : Qt::AlignLeft;
                spec.remove(0, 1);
            }
        }
        bool ok = false;
        double width = spec.toDouble(&ok) * dpiX;
        if (!ok || width <= 0)
            width = row.right() - x;
        const QRectF cell(x, row.top(), width, row.height());
        painter.drawText(cell, static_cast<int>(align | Qt::AlignTop | Qt::TextSingleLine),
                         parts[i]);
        x += width;
    }
}

int TLinePrinter::Print(QPrinter& printer)
{
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    // The painter's origin is the corner of the printer's paint area.
    const QRectF paper = QRectF(layout.fullRectPixels(resolution))
                             .translated(-QPointF(layout.paintRectPixels(resolution).topLeft()));
    return Print(printer, paper, [&printer] { return printer.newPage(); });
}

int TLinePrinter::Print(QPaintDevice& device, const QRectF& paper,
                        const std::function<bool()>& newPage)
{
    FPages = 0;
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Invalid printer");
    TPainterEnd end(painter);

    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    const QRectF area = paper.adjusted(MarginLeft * dpiX, MarginTop * dpiY, -MarginRight * dpiX,
                                       -MarginBottom * dpiY);
    if (area.width() <= 0 || area.height() <= 0)
        throw std::runtime_error("The page margins leave no room for the text");
    const bool anyBorder = BorderLeft || BorderRight || BorderTop || BorderBottom;
    // The text keeps a little distance from the borders.
    const double padX = anyBorder ? 0.08 * dpiX : 0;
    const double padY = anyBorder ? 0.08 * dpiY : 0;
    const QRectF textArea = area.adjusted(padX, padY, -padX, -padY);

    painter.setFont(Font);
    const QFontMetricsF metrics(painter.font(), &device);
    const double lineHeight = metrics.lineSpacing();
    const int headerRows = HeaderText.isEmpty() ? 0 : 2;
    const int footerRows = FooterText.isEmpty() ? 0 : 2;
    const double bodyTop = textArea.top() + headerRows * lineHeight;
    const double bodyHeight = textArea.height() - (headerRows + footerRows) * lineHeight;
    const int rowsPerPage = std::max(1, static_cast<int>(std::floor(bodyHeight / lineHeight)));
    const QStringList rows = Rows(metrics, textArea.width());
    const int pages = std::max(1, static_cast<int>((rows.size() + rowsPerPage - 1) / rowsPerPage));

    QPen pen(Qt::black);
    pen.setWidthF(dpiX / 72.0);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !newPage())
            throw std::runtime_error("The printer did not take the next page");
        painter.setPen(pen);
        if (BorderTop)
            painter.drawLine(area.topLeft(), area.topRight());
        if (BorderBottom)
            painter.drawLine(area.bottomLeft(), area.bottomRight());
        if (BorderLeft)
            painter.drawLine(area.topLeft(), area.bottomLeft());
        if (BorderRight)
            painter.drawLine(area.topRight(), area.bottomRight());
        if (headerRows)
            drawColumns(painter, HeaderFormat, HeaderText, page,
                        QRectF(textArea.left(), textArea.top(), textArea.width(), lineHeight),
                        dpiX);
        const qsizetype first = static_cast<qsizetype>(page - 1) * rowsPerPage;
        const qsizetype last = std::min<qsizetype>(first + rowsPerPage, rows.size());
        for (qsizetype r = first; r < last; ++r) {
            const QRectF line(textArea.left(), bodyTop + (r - first) * lineHeight, textArea.width(),
                              lineHeight);
            painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, rows[r]);
        }
        if (footerRows)
            drawColumns(painter, FooterFormat, FooterText, page,
                        QRectF(textArea.left(), textArea.bottom() - lineHeight, textArea.width(),
                               lineHeight),
                        dpiX);
        FPages = page;
    }
    painter.end();
    return FPages;
}
