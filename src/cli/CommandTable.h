#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "cli/TCliCommand.h"

// Every command of azimara-cli, in the order of the usage text. A new
// command is one class in its own file and one line in CommandTable.cpp.
std::vector<std::unique_ptr<TCliCommand>> CreateCommands();

// The command of that name among `commands`, or nullptr.
TCliCommand* FindCommand(const std::vector<std::unique_ptr<TCliCommand>>& commands,
                         const QString& name);
