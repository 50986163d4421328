/*
 * Writes an image as a GIF through giflib. PylIndexedImage first maps the image to an 8-bit
 * palette, which is exact when the image has at most 256 distinct colours. The device overload
 * builds a power-of-two colour map from that palette, streams the descriptors and every scan line
 * through writeToDevice, and closes the giflib handle whichever step failed. The file overload
 * wraps the device overload in a TSafeFile that is committed only after a successful write.
 */
#include "PylChart/GifExport.h"

#include <gif_lib.h>

#include <QHash>
#include <QIODevice>
#include <vector>

#include "shell/core/TSafeFile.h"

namespace {

// giflib's output function: every byte goes to the device of the file.
int writeToDevice(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<QIODevice*>(gif->UserData);
    const qint64 n = out->write(reinterpret_cast<const char*>(bytes), length);
    // Reporting 0 for a partial write lets giflib see the failure.
    return n == length ? length : 0;
}

}  // namespace

QImage PylIndexedImage(const QImage& image)
{
    if (image.isNull())
        return QImage();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> index;
    QList<QRgb> table;
    // The scan stops as soon as a 257th colour turns up; after the inner break, the row loop's
    // condition ends the outer loop too.
    for (int y = 0; y < rgb.height() && table.size() <= 256; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Alpha is forced to opaque so that the hash keys match the colour-table entries
            // looked up below.
            const QRgb c = line[x] | 0xff000000u;
            if (!index.contains(c)) {
                index.insert(c, static_cast<int>(table.size()));
                table.append(c);
                if (table.size() > 256)
                    break;
            }
        }
    }
    if (table.size() > 256)
        return rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        // The first pass saw every pixel when the table stayed within 256, so each lookup finds
        // its index.
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = static_cast<uchar>(index.value(line[x] | 0xff000000u));
    }
    return indexed;
}

bool PylWriteGif(const QImage& image, const QString& fileName)
{
    TSafeFile out(fileName);
    return out.Open() && PylWriteGif(image, out.Device()) && out.Commit();
}

bool PylWriteGif(const QImage& image, QIODevice& out)
{
    const QImage indexed = PylIndexedImage(image);
    if (indexed.isNull())
        return false;
    const QList<QRgb> table = indexed.colorTable();
    // A GIF colour table holds a power of two entries; the rest stay black.
    const int bits = GifBitSize(static_cast<int>(std::max<qsizetype>(table.size(), 2)));
    std::vector<GifColorType> colors(std::size_t{1} << bits, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < table.size(); ++i)
        colors[static_cast<std::size_t>(i)] = GifColorType{
            static_cast<GifByteType>(qRed(table[i])), static_cast<GifByteType>(qGreen(table[i])),
            static_cast<GifByteType>(qBlue(table[i]))};
    int error = 0;
    // The device pointer becomes giflib's user data, which writeToDevice reads back.
    GifFileType* gif = EGifOpen(&out, writeToDevice, &error);
    if (!gif)
        return false;
    ColorMapObject* map = GifMakeMapObject(1 << bits, colors.data());
    bool ok = map != nullptr;
    // Asks giflib to write the GIF89a version.
    EGifSetGifVersion(gif, true);
    // Once a step fails, ok short-circuits every later one; the background index is 0 and the
    // colour resolution is the map's bit count.
    ok = ok && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK;
    // No local colour map and no interlacing, so the image uses the screen's global map.
    ok = ok &&
         EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        const uchar* in = indexed.constScanLine(y);
        // Qt scan lines may be padded at their end, so exactly width bytes are copied into the
        // line buffer.
        std::copy(in, in + indexed.width(), line.begin());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // Once EGifOpen has succeeded, the map is freed and the handle closed on every path, whether
    // or not a step failed.
    GifFreeMapObject(map);
    // Closing writes the last bytes of the file, so a failure here fails the whole write.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok;
}
