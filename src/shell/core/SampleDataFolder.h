#pragma once

#include <QString>

// The folder of the bundled sample data files, ending in "/": "SampData" beside the program
// when it runs from its build folder; else, for an installed program, "share/azimara/SampData"
// under the prefix it is installed in (beside "bin"); else "azimara/SampData" in the data
// folders of $XDG_DATA_HOME and $XDG_DATA_DIRS. When none exists, the folder beside the
// program. programDir empty: the running program's folder.
QString SampleDataFolder(const QString& programDir = QString());
