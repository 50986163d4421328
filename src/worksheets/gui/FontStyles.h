#pragma once

#include <QString>

class QFont;

// The style set of a font as one integer, as settings and desktop records
// keep it: bold 1, italic 2, underline 4, strike-out 8.
enum TFontStyleBit { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

int FontStyleBits(const QFont& font);
void SetFontStyleBits(QFont& font, int bits);

// "name,size,style" of the "_Font" settings and back. FontFromSettingText
// takes the size (default 10) and style (default 0) from the last two fields,
// so a name may hold commas; an empty text leaves the font unchanged and
// gives false.
QString FontToSettingText(const QFont& font);
bool FontFromSettingText(const QString& text, QFont& font);
