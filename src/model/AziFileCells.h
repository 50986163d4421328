#pragma once

#include <QByteArrayView>

class TAziVariable;
class TTextStream;

// The cells of a version-2 data file without a text object per cell. For
// the common kinds (Linear, Angles, Axial, Time, Label) the cell's file text
// is formed and read straight from bytes, with exactly the results of the
// variable's own GetFileText and SetFileText; other kinds, and tokens of any
// other shape, go through the variable.

// Writes GetFileText(i) of the variable.
void WriteFileCell(TTextStream& out, const TAziVariable& var, int i);

// Stores a token in the simple form of the variable's kind ("-12.5",
// "06:30:00") and returns true; false leaves the cell untouched, and the
// caller passes the token to SetFileText. Raises what SetFileText would
// raise for a value the kind refuses (an angle outside 0..360).
bool ReadFileCell(TAziVariable& var, int i, QByteArrayView token);
