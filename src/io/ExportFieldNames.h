#pragma once

#include <QStringList>

// Field names of a database table made from column names: characters other
// than ASCII letters, digits and "_" become "_", a name is cut to maxLength,
// an empty name becomes "FIELD" and its column number, and a name that is
// already taken gets a number at its end ("NAME_2"). upper: in upper case.
QStringList UniqueFieldNames(const QStringList& names, int maxLength, bool upper);
