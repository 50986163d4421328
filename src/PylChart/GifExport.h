#pragma once

#include <QImage>
#include <QString>

// The image reduced to at most 256 colours: an exact palette when it holds
// no more colours than that, otherwise Qt's own quantisation. The result is
// of Format_Indexed8 (a null image for a null input).
QImage PylIndexedImage(const QImage& image);

class QIODevice;

// Writes the image as a GIF89a file through giflib. Returns false when the
// image or the file cannot be written; a file is replaced only when complete.
bool PylWriteGif(const QImage& image, const QString& fileName);
// The same onto a device open for writing.
bool PylWriteGif(const QImage& image, QIODevice& out);
