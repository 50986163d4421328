/*
 * Thin wrappers that read and write graph-dialog options in the settings store returned by
 * IniFile(), turning C-string section and key names into QString through text. Integers fall back
 * to the default when the store throws EIniConvertError. Reals are stored as text and fall back
 * when the text does not parse or is not finite. Fonts go through TFontSpec using FontSpecOf and
 * FontOfSpec. Every function fetches IniFile() itself, and no state is kept between calls.
 */
#include "graphs/gui/GraphDialogSettings.h"

#include <cmath>

#include "shell/core/ShellErrors.h"
#include "shell/core/TPylIniFile.h"

namespace {

QString text(const char* s)
{
    // Section and key names are taken byte for byte as Latin-1.
    return QString::fromLatin1(s);
}

}  // namespace

bool ReadGraphBool(const char* section, const char* ident, bool def)
{
    return IniFile().ReadBool(text(section), text(ident), def);
}

void WriteGraphBool(const char* section, const char* ident, bool value)
{
    IniFile().WriteBool(text(section), text(ident), value);
}

int ReadGraphInt(const char* section, const char* ident, int def)
{
    try {
        // A stored value that is not an integer makes ReadInteger throw EIniConvertError; catching
        // it gives def to the caller.
        return IniFile().ReadInteger(text(section), text(ident), def);
    } catch (const EIniConvertError&) {
        return def;
    }
}

void WriteGraphInt(const char* section, const char* ident, int value)
{
    IniFile().WriteInteger(text(section), text(ident), value);
}

double ReadGraphReal(const char* section, const char* ident, double def)
{
    // Trimming lets " 0.5 " read as 0.5. Text that does not parse, or parses to an infinity or
    // NaN, gives def.
    const QString s = IniFile().ReadString(text(section), text(ident)).trimmed();
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

void WriteGraphReal(const char* section, const char* ident, double value)
{
    // Fifteen significant digits in 'g' form keep short values short, so 20 is written "20" and
    // 0.5 is written "0.5".
    IniFile().WriteString(text(section), text(ident), QString::number(value, 'g', 15));
}

void ReadGraphFont(const char* section, const char* ident, QFont& font)
{
    // spec starts as the current font, and font is replaced only when ReadFont returns true.
    TFontSpec spec = FontSpecOf(font);
    if (IniFile().ReadFont(text(section), text(ident), spec))
        font = FontOfSpec(spec);
}

void WriteGraphFont(const char* section, const char* ident, const QFont& font)
{
    IniFile().WriteFont(text(section), text(ident), FontSpecOf(font));
}

TFontSpec FontSpecOf(const QFont& font)
{
    TFontSpec spec;
    spec.name = font.family();
    // Point sizes round to whole points. A font sized in pixels converts at 0.75 points per pixel,
    // so 40 px becomes 30 pt.
    spec.size = font.pointSizeF() > 0 ? static_cast<int>(std::lround(font.pointSizeF()))
                                      : static_cast<int>(std::lround(font.pixelSize() * 0.75));
    // QFont carries no colour, so the spec's colour is fixed at 0.
    spec.color = 0;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikeOut = font.strikeOut();
    return spec;
}

QFont FontOfSpec(const TFontSpec& spec)
{
    QFont font(spec.name);
    // A size of 0 or less keeps QFont's default size.
    if (spec.size > 0)
        font.setPointSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}
