/*
 * Builds the user-facing import messages, and turns a non-empty NotRegularFileMessage into an
 * EImportError.
 */
#include "io/ImportErrors.h"

#include "shell/core/RegularFileCheck.h"

QString CannotOpenForImportText(const QString& fileName)
{
    return QStringLiteral(
               "Cannot open file %1 for import. This problem is usually caused by some "
               "peculiarities in the spreadsheet. \r\nTry saving the file under another "
               "format (preferably Excel or comma/tab delimited plain text) and "
               "importing the new file.")
        .arg(fileName);
}

QString NoDataFoundText()
{
    return QStringLiteral("No data found in selected file or page.");
}

QString DBase2RefusedText(const QString& fileName)
{
    return QStringLiteral(
               "The file %1 is in the older dBase II file format; Azimara cannot import these "
               "files.")
        .arg(fileName);
}

void RequireRegularFile(const QString& fileName)
{
    const QString message = NotRegularFileMessage(fileName);
    // An empty message means the file is a regular file, and nothing is thrown.
    if (!message.isEmpty())
        throw EImportError(message);
}
