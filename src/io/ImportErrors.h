#pragma once

#include "model/ModelErrors.h"

// A foreign file that cannot be opened or read for import. The message is the
// text shown to the user.
class EImportError : public EAziError {
public:
    using EAziError::EAziError;
};

// "Cannot open file %s for import. ..." with the file name.
QString CannotOpenForImportText(const QString& fileName);
// "No data found in selected file or page."
QString NoDataFoundText();
// "The file %s is in the older dBase II file format; ..." with the file name.
QString DBase2RefusedText(const QString& fileName);

// Raises EImportError unless the file is a regular file (a named pipe, a
// device or a folder is named as what it is).
void RequireRegularFile(const QString& fileName);
