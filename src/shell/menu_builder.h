#pragma once
// Menus and toolbars from layouts written as data. A name stands for a
// command ("acTreeLoad"); "|" is a separator; a submenu is a nested entry.
// Commands that do not exist are left out, and so are separators that
// would then stand doubled or at an edge, and submenus left empty.

#include <QList>
#include <QString>
#include <vector>

class QMenu;
class QToolBar;

namespace lrv {

class CommandList;

struct MenuItemSpec {
  const char* name = nullptr;             // command name, "|" or nullptr for a submenu
  QString caption;                        // submenu caption
  const char* objectName = nullptr;       // submenu object name ("miInterface")
  std::vector<MenuItemSpec> children;     // submenu items
};

struct MenuSpec {
  QString caption;
  const char* objectName;
  std::vector<MenuItemSpec> items;
};

// Layout entries: a command, a separator, a submenu.
inline MenuItemSpec Cmd(const char* name) { return {name, {}, nullptr, {}}; }
inline MenuItemSpec Sep() { return {"|", {}, nullptr, {}}; }
inline MenuItemSpec Sub(QString caption, const char* objectName, std::vector<MenuItemSpec> items) {
  return {nullptr, std::move(caption), objectName, std::move(items)};
}

// Every command name a layout mentions, submenus included.
std::vector<const char*> CommandNames(const std::vector<MenuItemSpec>& items);

// Fills a menu from the layout; returns whether anything was added.
bool FillMenu(QMenu* menu, const std::vector<MenuItemSpec>& items, CommandList& commands);
void FillToolBar(QToolBar* bar, const std::vector<MenuItemSpec>& items, CommandList& commands);

}  // namespace lrv
