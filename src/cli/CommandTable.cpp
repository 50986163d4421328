#include "cli/CommandTable.h"

#include "cli/TConvertCommand.h"
#include "cli/TCorrelateCommand.h"
#include "cli/TDumpCommand.h"
#include "cli/TExportCommand.h"
#include "cli/TGraphCommand.h"
#include "cli/TImportCommand.h"
#include "cli/TInfoCommand.h"
#include "cli/TMultisampleCommand.h"
#include "cli/TStatsCommand.h"

std::vector<std::unique_ptr<TCliCommand>> CreateCommands()
{
    std::vector<std::unique_ptr<TCliCommand>> commands;
    commands.push_back(std::make_unique<TInfoCommand>());
    commands.push_back(std::make_unique<TDumpCommand>());
    commands.push_back(std::make_unique<TConvertCommand>());
    commands.push_back(std::make_unique<TImportCommand>());
    commands.push_back(std::make_unique<TExportCommand>());
    commands.push_back(std::make_unique<TStatsCommand>());
    commands.push_back(std::make_unique<TMultisampleCommand>());
    commands.push_back(std::make_unique<TCorrelateCommand>());
    commands.push_back(std::make_unique<TGraphCommand>());
    return commands;
}

TCliCommand* FindCommand(const std::vector<std::unique_ptr<TCliCommand>>& commands,
                         const QString& name)
{
    for (const auto& c : commands)
        if (c->Name() == name)
            return c.get();
    return nullptr;
}
