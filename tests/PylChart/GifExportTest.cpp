/*
 * Checks GIF export by writing a chart or a synthetic image to a temporary file, decoding it again
 * with giflib's reader and comparing the pixels. decodeGif turns the file's palette indices back
 * into RGB32, so the comparisons are exact colour matches. Each test gets a fresh temporary
 * directory from the fixture, and path() builds file names inside it.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PylChart/ChartTestSupport.h"
#include "PylChart/GifExport.h"

namespace {

// Decodes a GIF with giflib's reader into an RGB32 image (null on failure).
QImage decodeGif(const QString& fileName)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(fileName).constData(), &error);
    if (!gif)
        return QImage();
    QImage image;
    // Only a file that reads completely and holds exactly one frame is decoded; otherwise the
    // returned image stays null and any comparison with it fails.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& frame = gif->SavedImages[0];
        // A frame's local colour map, when present, is used instead of the screen's global one.
        const ColorMapObject* map =
            frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        const int w = frame.ImageDesc.Width;
        const int h = frame.ImageDesc.Height;
        if (map) {
            image = QImage(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // RasterBits is row-major with row length w, and each byte indexes the colour
                    // map.
                    const GifColorType c = map->Colors[frame.RasterBits[y * w + x]];
                    image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
                }
            }
        }
    }
    // Closed on every path after a successful open, including a failed read.
    DGifCloseFile(gif, &error);
    return image;
}

class GifExport : public ::testing::Test {
protected:
    // An ASSERT in SetUp stops the test before anything is written to an invalid directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(GifExport, ChartGifDecodesToTheScreenImage)
{
    TFrameChart chart;
    chart.SetAxesColor(PylColors::Red);
    chart.SetBackgroundColor(PylColors::Silver);
    chart.SetTitle("Wind rose");
    chart.SetShowMainTitle(true);
    chart.SetXLabels({"a", "b", "c"});
    chart.SetYLabels({"0", "1"});
    chart.Resize(320, 240);
    chart.SetDrawingEnabled(true);
    chart.ExportToFile(path("g.gif"), PylExportGif);
    QFile f(path("g.gif"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(6) == "GIF89a");
    // A chart has few colours, so the palette is exact and so is every pixel.
    const QImage screen = chart.ToImage();
    // Exact equality below holds only if the indexed version needed no quantising, so at most 256
    // colours are required.
    ASSERT_LE(PylIndexedImage(screen).colorCount(), 256);
    EXPECT_EQ(decodeGif(path("g.gif")), screen);
    // A target in a directory that does not exist makes export throw instead of failing silently.
    EXPECT_THROW(chart.ExportToFile(path("missing/dir/g.gif"), PylExportGif), EPylChartExport);
}

// Images of 1, 2, 3 and 256 colours keep their exact colours (palettes of
// 1 and 3 entries are padded to a power of two in the file); one of
// 65536 colours is quantised to at most 256.
TEST_F(GifExport, PaletteIsExactUpTo256ColoursAndQuantisedBeyond)
{
    struct Case {
        const char* name;
        int colours;
    };
    const Case cases[] = {{"one", 1}, {"two", 2}, {"three", 3}, {"full", 256}, {"many", 65536}};
    for (const Case& c : cases) {
        QImage image(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // k cycles through 0..colours-1; for 65536 colours k = y*256 + x, giving rgb(x, y,
                // 255 - x), so every pixel differs.
                const int k = (y * 256 + x) % c.colours;
                image.setPixel(x, y, qRgb(k % 256, (k / 256) % 256, 255 - k % 256));
            }
        const QImage indexed = PylIndexedImage(image);
        EXPECT_EQ(indexed.format(), QImage::Format_Indexed8) << c.name;
        EXPECT_LE(indexed.colorCount(), 256) << c.name;
        const QString file = path(QString("%1.gif").arg(c.name));
        ASSERT_TRUE(PylWriteGif(image, file)) << c.name;
        const QImage decoded = decodeGif(file);
        ASSERT_EQ(decoded.size(), image.size()) << c.name;
        if (c.colours <= 256) {
            EXPECT_EQ(indexed.colorCount(), c.colours) << c.name;
            EXPECT_EQ(decoded, image) << c.name;
        } else {
            // Quantised: the image still matches the indexed version exactly.
            EXPECT_EQ(decoded, indexed.convertToFormat(QImage::Format_RGB32)) << c.name;
        }
    }
    // A null image is rejected with false rather than written.
    EXPECT_FALSE(PylWriteGif(QImage(), path("null.gif")));
}

}  // namespace
