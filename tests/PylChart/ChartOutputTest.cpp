/*
 * Tests how a drawn TFrameChart leaves the program: as raster, SVG and PDF files, on the clipboard
 * and through a printer, plus the page-placement arithmetic. Each fixture test starts from the
 * same 320 x 240 chart built in SetUp, exports it with ExportToFile, CopyToClipboard or Print, and
 * reads the result back with Qt's own readers (QImage, QXmlStreamReader, raw PDF bytes). The
 * result is then compared with what the chart itself reports. SetUp enables drawing last, after
 * the size and labels are set. The placement table calls the static PrintPlacement directly and
 * needs no chart.
 */
#include <gtest/gtest.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "PylChart/ChartTestSupport.h"

namespace {

// A drawn 320 x 240 chart with a red axis on a silver background.
class ChartOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test before any export is aimed at a path inside a directory that was never
        // created.
        ASSERT_TRUE(dir.isValid());
        chart.SetAxesColor(PylColors::Red);
        chart.SetBackgroundColor(PylColors::Silver);
        chart.SetTitle("Wind rose");
        chart.SetShowMainTitle(true);
        chart.SetXLabels({"a", "b", "c"});
        chart.SetYLabels({"0", "1"});
        chart.Resize(320, 240);
        chart.SetDrawingEnabled(true);
    }
    // Every output file lands in the temporary directory, which QTemporaryDir deletes together
    // with the fixture.
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TFrameChart chart;
};

TEST_F(ChartOutput, RasterFilesReproduceTheScreenImage)
{
    struct Case {
        const char* name;
        int kind;
        bool lossless;
    };
    // The lossless flag picks an exact comparison for PNG and BMP and a tolerance check for JPEG.
    const Case cases[] = {{"g.png", PylExportPng, true},
                          {"g.bmp", PylExportBmp, true},
                          {"g.jpg", PylExportJpeg, false}};
    // The screen image is taken once, and every exported file is compared with this same picture.
    const QImage screen = chart.ToImage();
    for (const Case& c : cases) {
        chart.ExportToFile(path(c.name), c.kind);
        QImage read(path(c.name));
        ASSERT_FALSE(read.isNull()) << c.name;
        EXPECT_EQ(read.size(), QSize(320, 240)) << c.name;
        if (c.lossless) {
            // A file may load in another pixel format, so it is converted to RGB32 before the
            // pixel comparison with the screen image.
            EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), screen) << c.name;
        } else {
            // Quality 90: the mean difference per channel stays within a few levels.
            double diff = 0;
            for (int y = 0; y < 240; ++y) {
                for (int x = 0; x < 320; ++x) {
                    const QRgb a = read.pixel(x, y);
                    const QRgb b = screen.pixel(x, y);
                    diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                            std::abs(qBlue(a) - qBlue(b));
                }
            }
            // The sum covers 320 * 240 pixels times 3 channels, 230400 samples, so a limit of 3.0
            // means the average error stays under 3 of 255 levels.
            EXPECT_LT(diff / (320 * 240 * 3), 3.0);
            // Besides the mean, one pixel two in from the top-right corner must keep its red level
            // within 4 of 192 after compression.
            EXPECT_NEAR(read.pixelColor(318, 2).red(), 192, 4);
        }
    }
}

TEST_F(ChartOutput, SvgFileParsesAndHoldsTheTitle)
{
    chart.ExportToFile(path("g.svg"), PylExportSvg);
    QFile f(path("g.svg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QString text;
    bool svgRoot = false;
    // Character data of every element is joined, so the title is found whichever element holds it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("svg"))
            svgRoot = true;
        if (xml.isCharacters())
            text += xml.text();
    }
    // atEnd also turns true when the reader hits an error, so the loop ends on malformed XML and
    // this check then reports it.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(svgRoot);
    EXPECT_TRUE(text.contains("Wind rose"));
}

TEST_F(ChartOutput, PdfFileIsWritten)
{
    chart.ExportToFile(path("g.pdf"), PylExportPdf);
    QFile f(path("g.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the PDF header is checked; the content is not parsed.
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}

TEST_F(ChartOutput, UnavailableKindsAndUnwritableFilesRaise)
{
    // -1 is also what PylExportKindOfFile returns for an unknown extension; both out-of-range
    // kinds must raise rather than silently write nothing.
    for (int kind : {99, -1})
        EXPECT_THROW(chart.ExportToFile(path("g.x"), kind), EPylChartExport) << kind;
    // A folder that does not exist makes the target unwritable, which must raise the same
    // exception type.
    EXPECT_THROW(chart.ExportToFile(path("missing/dir/g.png"), PylExportPng), EPylChartExport);
}

TEST_F(ChartOutput, ClipboardGetsBitmapAndPicture)
{
    chart.CopyToClipboard();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    EXPECT_EQ(image.size(), QSize(320, 240));
    // The same clipboard entry carries both the bitmap and an SVG picture that holds the title
    // text.
    EXPECT_TRUE(mime->data("image/svg+xml").contains("Wind rose"));
}

// Counts page objects in the raw PDF text and returns -1 when the file cannot be opened. The
// pattern needs a character other than 's' after "/Page", so "/Type /Pages" (the page tree) is
// skipped while "/Type /Page/" or "/Type /Page" plus a newline count. fromLatin1 maps each byte to
// one character, so binary stream content cannot break the text. Only uncompressed page
// dictionaries are seen.
int pdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST_F(ChartOutput, PrintDrawsOnePagePerCopyUnlessTheDeviceCopies)
{
    const QFont title = chart.TitleFont();
    struct Case {
        int copies;
        bool deviceCopies;
        int pages;
    };
    // Three copies without device copying give three pages; with device copying only one page is
    // drawn; zero copies still give one page.
    const Case cases[] = {{1, false, 1}, {3, false, 3}, {3, true, 1}, {0, false, 1}};
    for (const Case& c : cases) {
        // The name joins copies and flag, e.g. 3 copies with device copying gives "p31.pdf", so
        // each case writes its own file.
        const QString file = path(QString("p%1%2.pdf").arg(c.copies).arg(c.deviceCopies));
        {
            // The inner scope destroys the writer, which finishes the PDF before pdfPages reads
            // it.
            QPdfWriter writer(file);
            writer.setResolution(300);
            chart.SetPrintFrame(true);
            chart.Print(writer, c.copies, {10, 10, 10, 10}, c.deviceCopies);
        }
        EXPECT_EQ(pdfPages(file), c.pages) << c.copies;
    }
    // Fonts, the update count and the screen picture are restored.
    EXPECT_EQ(chart.TitleFont(), title);
    EXPECT_EQ(chart.UpdateCount(), 0);
    EXPECT_EQ(chart.ChartWidth(), 320);
    EXPECT_EQ(chart.ChartHeight(), 240);
}

// Placement on the page, worked by hand: pixels per millimetre by integer
// division, margins less the physical offset (at least 1 pixel), the chart
// as large as the usable area allows at its aspect, centred in it.
TEST(ChartPrintPlacement, TableOfPages)
{
    struct Case {
        const char* what;
        TPylPageMetrics page;
        TPylPrintMargins margins;
        double aspect;
        TPylPrintPlacement want;
    };
    // First case worked through: 2480 / 210 = 11 px/mm, margins 110 px, usable 2260 x 3288; aspect
    // 0.5 gives 2260 x 1130, centred at y = 110 + (3288 - 1130) / 2 = 1189, scale 2260 / 2480.
    // With aspect 2.0 the height limits: 1644 x 3288, x = 110 + (2260 - 1644) / 2 = 418, scale
    // taken over the page height. In the tiny case the 40 px chart is wider than the 20 px usable
    // area, so centring puts x at 490 - 10 = 480.
    const Case cases[] = {
        // A4 portrait at 300 dpi: 11 px/mm, margins 110 px; usable 2260 x 3288.
        {"wide chart on portrait page",
         {2480, 3508, 210, 297, {}},
         {10, 10, 10, 10},
         0.5,
         {110, 1189, 2260, 1130, 2260.0 / 2480}},
        {"tall chart on portrait page",
         {2480, 3508, 210, 297, {}},
         {10, 10, 10, 10},
         2.0,
         {418, 110, 1644, 3288, 3288.0 / 3508}},
        // Narrow page, zero margins become 1 pixel: usable 998 x 2998; a square
        // chart is limited by the width.
        {"square chart limited by width",
         {1000, 3000, 100, 300, {}},
         {0, 0, 0, 0},
         1.0,
         {1, 1001, 998, 998, 998.0 / 3000}},
        // Physical offset (50, 60) at 10 px/mm: margins 50, 50, 40, 40.
        {"physical offset",
         {2000, 3000, 200, 300, {50, 60}},
         {10, 10, 10, 10},
         0.75,
         {50, 787, 1900, 1425, 1900.0 / 2000}},
        // Usable width 20 px: at least a tenth of the page (100), then cut to the height.
        {"tiny usable area",
         {1000, 1000, 100, 100, {}},
         {49, 49, 49, 49},
         0.5,
         {480, 490, 40, 20, 40.0 / 1000}},
    };
    for (const Case& c : cases) {
        // Each field is compared on its own so a failure names it; scale comes from a division and
        // gets a tolerance.
        const TPylPrintPlacement p = TPylBaseChart::PrintPlacement(c.page, c.margins, c.aspect);
        EXPECT_EQ(p.x, c.want.x) << c.what;
        EXPECT_EQ(p.y, c.want.y) << c.what;
        EXPECT_EQ(p.width, c.want.width) << c.what;
        EXPECT_EQ(p.height, c.want.height) << c.what;
        EXPECT_NEAR(p.scale, c.want.scale, 1e-12) << c.what;
    }
}

}  // namespace
