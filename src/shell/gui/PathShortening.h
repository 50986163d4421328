#pragma once

#include <QString>

// Shortens a path for display (the main title, the recent-file entries) to at
// most maxLength characters by replacing leading folders with "...": a path
// that fits is returned unchanged; otherwise the first folder is replaced
// step by step (/a/b/c/d.azi, /.../b/c/d.azi, /.../c/d.azi, /.../d.azi,
// .../d.azi, d.azi). A drive ("C:") is dropped once no folder is left to
// remove. Both "/" and "\" separate folders; the path's own separator is kept.
QString ShortenPath(const QString& path, int maxLength);
