#pragma once
// The design layout of the main menu, the navigation toolbar and the tree's
// context menu, as data (see shell/menu_builder.h): each subsystem adds its
// commands to the command list and they appear in their places.

#include <vector>

#include "shell/menu_builder.h"
#include "shell/toolbar_editor.h"

namespace lrv {

// The main menu bar: "&Сервис", "&Правка", "По&иск", "&Вид", "&Браузер", "Спр&авка".
const std::vector<MenuSpec>& MainMenuLayout();
// The "Навигация" toolbar.
const std::vector<MenuItemSpec>& NavigationToolbarLayout();
// The command list of the toolbar customisation: one group per menu of
// the main menu, with the submenus the toolbars may hold.
std::vector<CommandGroup> ToolbarCommandGroups();
// The tree's context menu pmTreeList.
const std::vector<MenuItemSpec>& TreeContextMenuLayout();
// The result list's context menu pmSearch.
const std::vector<MenuItemSpec>& SearchContextMenuLayout();

}  // namespace lrv
