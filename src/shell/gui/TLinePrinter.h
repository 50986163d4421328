#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QFontMetricsF;
class QPaintDevice;
class QPainter;
class QPrinter;
class QRectF;

// Prints plain text lines on pages with a header and a footer. Margins are
// inches from the edges of the sheet; the header takes the first line of the
// printable area and the footer its last, each set off from the text by one
// empty line. Tabs go to every TabSize-th column; lines wider than the
// printable area wrap at a space where one is near, else at the width.
//
// Header and footer have a column format: columns separated by "|", each an
// alignment ("<" left, "^" centred, ">" right) followed by its width in
// inches ("^6.5" centres one column 6.5 inches wide). Their texts hold one
// part per column, also separated by "|" (the last column takes whatever is
// left); the field "{$PAGE}" stands for the page number.
class TLinePrinter {
public:
    QStringList Lines;
    QFont Font;
    double MarginLeft = 1, MarginRight = 1, MarginTop = 1, MarginBottom = 1;
    // Rules along the sides of the printable area.
    bool BorderLeft = false, BorderRight = false, BorderTop = false, BorderBottom = false;
    int TabSize = 8;
    QString HeaderFormat;
    QString HeaderText;
    QString FooterFormat;
    QString FooterText;

    // All four borders on or off.
    void SetBorders(bool on);

    // Prints every line on the printer and ends the print job, also when
    // printing fails. Returns the number of pages. Raises
    // std::runtime_error "Invalid printer" when the printer cannot be
    // painted on.
    int Print(QPrinter& printer);
    // The same on any paint device: paper is the sheet in the painter's
    // coordinates, newPage moves to a fresh sheet (false when it cannot).
    int Print(QPaintDevice& device, const QRectF& paper, const std::function<bool()>& newPage);
    // Pages printed by the last Print.
    int PagesPrinted() const { return FPages; }

    // The header or footer text of a page, fields filled in.
    static QString ExpandFields(const QString& text, int page);
    // The printed rows of the lines: tabs expanded and long lines wrapped to
    // width (in the metrics' device units).
    QStringList Rows(const QFontMetricsF& metrics, double width) const;

private:
    void drawColumns(QPainter& painter, const QString& format, const QString& text, int page,
                     const QRectF& row, double dpiX) const;

    int FPages = 0;
};
