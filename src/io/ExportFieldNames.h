#pragma once

#include <QStringList>

// Field names of a database table made from column names: a name is cut to
// maxLength, an empty name becomes "FIELD" and its column number, and a name
// that is already taken (letter case ignored) gets a number at its end
// ("NAME_2"). dBase rules: characters other than ASCII letters, digits and "_"
// become "_" and the name is in upper case.
QStringList UniqueFieldNames(const QStringList& names, int maxLength, bool dBaseRules);
