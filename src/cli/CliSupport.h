#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TAzi2Dat;

namespace Cli {

// Opens a data file the way the program's open flow does: the header first
// (a malformed one is shown and abandons), then the body. Raises on failure
// (SilentAbort after the message was shown, EAziError otherwise). The data
// set is opened read-only, so the command line never locks the file.
std::unique_ptr<TAzi2Dat> OpenDataFile(const QString& fileName);

// Writes text to standard output as UTF-8.
void Print(const QString& text);
void PrintLine(const QString& line);

// Raises ECliUsage unless args has between min and max entries.
void CheckArgumentCount(const QStringList& args, int min, int max);

}  // namespace Cli
