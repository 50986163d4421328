#pragma once

#include <QStringList>
#include <span>

// One command of the main window as it appears in the menus: the action's
// name, caption (an ampersand marks the access key), shortcut, hint (shown in
// the status line), the menu it belongs to and its tool-bar icon (a resource
// under ":/icons", empty for none). A name "-" is a separator in its menu.
struct TAziCommandDef {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* hint;
    const char* menu;
    const char* icon;
};

// Every command in menu order, menus in the order of the menu bar.
std::span<const TAziCommandDef> AziCommandTable();
// The captions of the menu bar's menus, in order.
QStringList AziMenuCaptions();
// The tool bar's commands as first installed ("-" for a separator).
QStringList DefaultToolBarCommands();
