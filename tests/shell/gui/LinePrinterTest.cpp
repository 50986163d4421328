#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "shell/gui/TLinePrinter.h"

namespace {

// A sheet of 8.5 x 11 inches at 300 dots per inch that records what is
// painted on it, page by page.
class RecordingEngine : public QPaintEngine {
public:
    struct TText {
        int page;
        QPointF at;  // left end of the baseline
        QString text;
    };
    struct TLine {
        int page;
        QLineF line;
    };
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.push_back({page, p, item.text()});
    }
    void drawLines(const QLineF* l, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.push_back({page, l[i]});
    }
    void drawLines(const QLine* l, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.push_back({page, QLineF(l[i])});
    }
    Type type() const override { return QPaintEngine::User; }

    int page = 1;
    std::vector<TText> texts;
    std::vector<TLine> lines;
};

class RecordingSheet : public QPaintDevice {
public:
    static constexpr int Dpi = 300;
    QPaintEngine* paintEngine() const override { return &engine; }
    QRectF paper() const { return QRectF(0, 0, width(), height()); }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
            case PdmWidth:
                return 2550;
            case PdmHeight:
                return 3300;
            case PdmWidthMM:
                return 216;
            case PdmHeightMM:
                return 279;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return Dpi;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }
};

// The printer with the notepad's header and footer (one column as wide as
// the sheet less the margins).
TLinePrinter NotesPrinter(const QStringList& lines)
{
    TLinePrinter p;
    p.Lines = lines;
    p.Font = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    p.MarginLeft = 1.25;
    p.MarginRight = 0.75;
    p.HeaderFormat = p.FooterFormat = QStringLiteral("^6.5");
    p.HeaderText = QStringLiteral("Notes for trip.azi");
    p.FooterText = QStringLiteral("{$PAGE}");
    return p;
}

int Print(TLinePrinter& printer, RecordingSheet& sheet)
{
    return printer.Print(sheet, sheet.paper(), [&sheet] {
        ++sheet.engine.page;
        return true;
    });
}

TEST(LinePrinter, EveryLineOnceInOrderWithHeaderAndPageNumberOnEachPage)
{
    QStringList lines;
    for (int i = 1; i <= 130; ++i)
        lines << QStringLiteral("line %1").arg(i);
    TLinePrinter printer = NotesPrinter(lines);
    RecordingSheet sheet;
    const int pages = Print(printer, sheet);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(printer.PagesPrinted(), pages);
    EXPECT_EQ(sheet.engine.page, pages);

    const QFontMetricsF metrics(printer.Font, &sheet);
    const double left = 1.25 * RecordingSheet::Dpi;
    // The column of header and footer spans the printable width, so its
    // text is centred between the margins.
    const double centre = left + 6.5 * RecordingSheet::Dpi / 2;
    QStringList body;
    std::vector<int> perPage(pages + 1, 0);
    for (int page = 1; page <= pages; ++page) {
        std::vector<RecordingEngine::TText> onPage;
        for (const auto& t : sheet.engine.texts)
            if (t.page == page)
                onPage.push_back(t);
        ASSERT_GE(onPage.size(), 3u) << page;
        const auto& header = onPage.front();
        const auto& footer = onPage.back();
        EXPECT_EQ(header.text, QStringLiteral("Notes for trip.azi")) << page;
        EXPECT_EQ(footer.text, QString::number(page)) << page;
        for (const auto* t : {&header, &footer})
            EXPECT_NEAR(t->at.x() + metrics.horizontalAdvance(t->text) / 2, centre, 2.0) << page;
        // Header at the top margin, footer above the bottom margin, the
        // lines in between and one empty line away from both.
        EXPECT_NEAR(header.at.y() - metrics.ascent(), 1.0 * RecordingSheet::Dpi, 1.0);
        EXPECT_NEAR(footer.at.y() + metrics.descent(), 10.0 * RecordingSheet::Dpi, 1.0);
        for (size_t i = 1; i + 1 < onPage.size(); ++i) {
            EXPECT_NEAR(onPage[i].at.x(), left, 0.5);
            EXPECT_GE(onPage[i].at.y(), header.at.y() + 2 * metrics.lineSpacing() - 0.5);
            EXPECT_LE(onPage[i].at.y(), footer.at.y() - 2 * metrics.lineSpacing() + 0.5);
            body << onPage[i].text;
            ++perPage[page];
        }
    }
    EXPECT_EQ(body, lines);
    // A page ends only when it is full.
    for (int page = 2; page < pages; ++page)
        EXPECT_EQ(perPage[page], perPage[1]);
    EXPECT_LE(perPage[pages], perPage[1]);
    EXPECT_GT(perPage[pages], 0);
    EXPECT_TRUE(sheet.engine.lines.empty());
}

TEST(LinePrinter, LongLinesWrapAndTabsExpand)
{
    QString words;
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    words = words.trimmed();
    TLinePrinter printer =
        NotesPrinter({words, QStringLiteral("a\tb"), QStringLiteral("abcdefg\th"),
                      QString(QStringLiteral("x").repeated(400))});
    RecordingSheet sheet;
    const QFontMetricsF metrics(printer.Font, &sheet);
    const double width = 6.5 * RecordingSheet::Dpi;
    const QStringList rows = printer.Rows(metrics, width);
    ASSERT_GT(rows.size(), 4);
    // The words come back whole when the rows are joined again, and every
    // row but the last of a line fits and ends at a space.
    qsizetype r = 0;
    QString joined;
    while (r < rows.size() && !rows[r].startsWith(QLatin1Char('a'))) {
        EXPECT_LE(metrics.horizontalAdvance(rows[r]), width);
        joined += rows[r];
        ++r;
    }
    EXPECT_GT(r, 1);
    EXPECT_EQ(joined, words);
    for (qsizetype i = 0; i + 1 < r; ++i)
        EXPECT_TRUE(rows[i].endsWith(QLatin1Char(' '))) << i;
    ASSERT_LT(r + 1, rows.size());
    EXPECT_EQ(rows[r], QStringLiteral("a       b"));
    EXPECT_EQ(rows[r + 1], QStringLiteral("abcdefg h"));
    // A line without spaces breaks where the width ends.
    QString xs;
    for (qsizetype i = r + 2; i < rows.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(rows[i]), width);
        xs += rows[i];
    }
    EXPECT_EQ(xs, QStringLiteral("x").repeated(400));
    EXPECT_GT(rows.size() - (r + 2), 1);

    // Printed, the rows are what Rows gave.
    Print(printer, sheet);
    QStringList printed;
    for (const auto& t : sheet.engine.texts)
        if (t.text != QStringLiteral("Notes for trip.azi") && t.text != QStringLiteral("1"))
            printed << t.text;
    QStringList expected = rows;
    for (QString& row : expected)
        row = row.trimmed();
    for (QString& row : printed)
        row = row.trimmed();
    EXPECT_EQ(printed, expected);
}

TEST(LinePrinter, BordersEmptyTextAndImpossibleMargins)
{
    // Borders lie on the margins; the text keeps clear of them.
    TLinePrinter printer = NotesPrinter({QStringLiteral("inside")});
    printer.SetBorders(true);
    RecordingSheet sheet;
    EXPECT_EQ(Print(printer, sheet), 1);
    ASSERT_EQ(sheet.engine.lines.size(), 4u);
    const double dpi = RecordingSheet::Dpi;
    const QRectF area(1.25 * dpi, 1.0 * dpi, 6.5 * dpi, 9.0 * dpi);
    for (const auto& l : sheet.engine.lines) {
        const bool vertical = l.line.x1() == l.line.x2();
        if (vertical) {
            EXPECT_TRUE(l.line.x1() == area.left() || l.line.x1() == area.right());
            EXPECT_DOUBLE_EQ(std::abs(l.line.dy()), area.height());
        } else {
            EXPECT_TRUE(l.line.y1() == area.top() || l.line.y1() == area.bottom());
            EXPECT_DOUBLE_EQ(std::abs(l.line.dx()), area.width());
        }
    }
    for (const auto& t : sheet.engine.texts)
        EXPECT_GT(t.at.x(), area.left());

    // No lines: one page with header and footer.
    TLinePrinter empty = NotesPrinter({});
    RecordingSheet blank;
    EXPECT_EQ(Print(empty, blank), 1);
    ASSERT_EQ(blank.engine.texts.size(), 2u);
    EXPECT_EQ(blank.engine.texts[1].text, QStringLiteral("1"));

    // Margins wider than the sheet leave no room.
    TLinePrinter wide = NotesPrinter({QStringLiteral("x")});
    wide.MarginLeft = 5;
    wide.MarginRight = 4;
    RecordingSheet none;
    EXPECT_THROW(Print(wide, none), std::runtime_error);
}

TEST(LinePrinter, ColumnsAndFields)
{
    EXPECT_EQ(TLinePrinter::ExpandFields(QStringLiteral("Page {$PAGE} of notes"), 12),
              QStringLiteral("Page 12 of notes"));
    // Three columns of two inches from the left margin: left, centred and
    // right aligned; a "|" beyond the last column stays in its text.
    TLinePrinter printer;
    printer.Font = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    printer.HeaderFormat = QStringLiteral("<2|^2|>2");
    printer.HeaderText = QStringLiteral("L|C|R|x");
    RecordingSheet sheet;
    Print(printer, sheet);
    ASSERT_EQ(sheet.engine.texts.size(), 3u);
    const QFontMetricsF metrics(printer.Font, &sheet);
    const double dpi = RecordingSheet::Dpi;
    const auto& t = sheet.engine.texts;
    EXPECT_EQ(t[0].text, QStringLiteral("L"));
    EXPECT_NEAR(t[0].at.x(), 1.0 * dpi, 0.5);
    EXPECT_EQ(t[1].text, QStringLiteral("C"));
    EXPECT_NEAR(t[1].at.x() + metrics.horizontalAdvance(QStringLiteral("C")) / 2, 4.0 * dpi, 1.0);
    EXPECT_EQ(t[2].text, QStringLiteral("R|x"));
    EXPECT_NEAR(t[2].at.x() + metrics.horizontalAdvance(QStringLiteral("R|x")), 7.0 * dpi, 1.0);
}

}  // namespace
