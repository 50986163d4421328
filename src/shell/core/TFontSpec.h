#pragma once

#include <QString>

// A font as the settings store keeps it, without depending on Qt Gui: family
// name, point size, colour (a 32-bit colour value as stored; negative values
// are system colours) and the four style flags. The GUI converts it to and
// from QFont/QColor.
struct TFontSpec {
    QString name;
    int size = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const TFontSpec&) const = default;
};
