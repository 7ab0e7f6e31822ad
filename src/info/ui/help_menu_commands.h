#pragma once
// The help menu's commands in the main window (what's new, hot keys, tips,
// the contact windows, the mail and site commands, F1) and acGetNews of the
// service menu. The about box shows the program's splash window and is
// added by the program itself, with InfoCommand for its texts.

#include <functional>
#include <string_view>

#include "shell/command_list.h"

namespace lrv {

class WindowShell;

// Runs from the window's constructor, before the menus are filled.
void InstallInfoCommands(WindowShell& shell);

// A command of the help menu with the caption, hint and shortcut of its
// row in info::InfoCommandTexts().
CommandSpec InfoCommand(std::string_view name, std::function<void()> execute, std::function<bool()> enabled = {});

}  // namespace lrv
