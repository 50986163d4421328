#pragma once

#include <QFont>
#include <QString>

#include "shell/core/TFontSpec.h"

// Reading and writing the options of the graph dialogs in the settings store. A value that is
// absent or cannot be read gives the default (the dialog's own designed value).

bool ReadGraphBool(const char* section, const char* ident, bool def);
void WriteGraphBool(const char* section, const char* ident, bool value);
int ReadGraphInt(const char* section, const char* ident, int def);
void WriteGraphInt(const char* section, const char* ident, int value);
// Real numbers are kept as text ("20", "0.5").
double ReadGraphReal(const char* section, const char* ident, double def);
void WriteGraphReal(const char* section, const char* ident, double value);
// Fonts in the store's font format; an absent or malformed entry leaves font as it is.
void ReadGraphFont(const char* section, const char* ident, QFont& font);
void WriteGraphFont(const char* section, const char* ident, const QFont& font);

// The font as the store keeps it (point size rounded, black) and back.
TFontSpec FontSpecOf(const QFont& font);
QFont FontOfSpec(const TFontSpec& spec);
