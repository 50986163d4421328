#pragma once

#include <QColor>
#include <QPicture>
#include <QSize>
#include <QString>

// The file name with its extension (the part from the last dot of the last
// path component) replaced by ".wmf", or ".wmf" appended when it has none.
QString PylWmfFileName(const QString& fileName);

// Replays the picture on the background colour into an Enhanced Metafile
// (or a placeable Windows Metafile) of the size in pixels at the resolution
// and writes it to the file. Returns false when the file cannot be written;
// a file is replaced only when complete.
bool PylWriteMetafile(const QPicture& picture, QSize size, int dpi, QColor background,
                      bool placeableWmf, const QString& fileName);
// The same onto a device open for writing.
bool PylWriteMetafile(const QPicture& picture, QSize size, int dpi, QColor background,
                      bool placeableWmf, QIODevice& out);
