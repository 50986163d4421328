/*
 * Renders a QPicture into EMF or placeable WMF bytes and writes them out. The device overload
 * picks one writer and wraps it in a TMetafilePaintDevice of the given size and resolution. It
 * paints the background, replays the picture, then writes the device's collected bytes. The file
 * overload goes through a TSafeFile that is committed only after a complete write.
 */
#include "PylChart/MetafileExport.h"

#include <QIODevice>
#include <QPainter>

#include "PylChart/TEmfWriter.h"
#include "PylChart/TMetafilePaintDevice.h"
#include "PylChart/TWmfWriter.h"
#include "shell/core/TSafeFile.h"

QString PylWmfFileName(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    // A dot counts only when it lies after the last slash, so a dotted folder name is left alone.
    // Example: "a.b/c" becomes "a.b/c.wmf" and "c.emf" becomes "c.wmf".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".wmf");
}

bool PylWriteMetafile(const QPicture& picture, QSize size, int dpi, QColor background,
                      bool placeableWmf, const QString& fileName)
{
    TSafeFile out(fileName);
    return out.Open() &&
           PylWriteMetafile(picture, size, dpi, background, placeableWmf, out.Device()) &&
           out.Commit();
}

bool PylWriteMetafile(const QPicture& picture, QSize size, int dpi, QColor background,
                      bool placeableWmf, QIODevice& out)
{
    // An empty size writes nothing and returns false.
    if (size.isEmpty())
        return false;
    // Both writers are built, but only the selected one receives the drawing.
    TEmfWriter emf;
    TWmfWriter wmf;
    TMetafileWriter& writer = placeableWmf ? static_cast<TMetafileWriter&>(wmf) : emf;
    TMetafilePaintDevice device(writer, size, dpi);
    {
        QPainter p;
        if (!p.begin(&device))
            return false;
        p.fillRect(QRect(QPoint(0, 0), size), background);
        p.drawPicture(0, 0, picture);
    }
    const QByteArray bytes = device.Data();
    return out.write(bytes) == bytes.size();
}
