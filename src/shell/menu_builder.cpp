/*
 * Builds menus and toolbars from MenuItemSpec layouts, looking commands up in a CommandList. Fill
 * walks a layout, builds nested QMenus through FillMenu recursively, and holds each separator back
 * until a real item follows. Leading, trailing and doubled separators therefore vanish. FillMenu
 * registers each menu it fills, submenus included, so enabling rules run when the menu opens.
 * FillToolBar gives buttons the drop-down menus registered for their commands.
 */
#include "shell/menu_builder.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "platform/qt/command_icons.h"
#include "shell/command_list.h"

namespace lrv {

// Names are collected whether or not the command exists; only "|" is skipped. Submenus are walked
// depth first, in layout order.
std::vector<const char*> CommandNames(const std::vector<MenuItemSpec>& items) {
  std::vector<const char*> names;
  for (const MenuItemSpec& item : items) {
    if (item.name == nullptr) {
      for (const char* name : CommandNames(item.children)) names.push_back(name);
    } else if (QLatin1String(item.name) != QLatin1String("|")) {
      names.push_back(item.name);
    }
  }
  return names;
}

namespace {

// Walks a layout: existing commands and non-empty submenus are handed to
// `add`, with a separator before them when one stood between them and the
// previous item. Returns whether anything was added.
template <class AddAction, class AddSeparator>
bool Fill(QWidget* owner, const std::vector<MenuItemSpec>& items, CommandList& commands, AddAction add,
          AddSeparator separator) {
  bool pendingSeparator = false;
  bool any = false;
  for (const MenuItemSpec& item : items) {
    if (item.name && QLatin1String(item.name) == QLatin1String("|")) {
      // A separator before the first item is dropped, and several in a row collapse into one.
      pendingSeparator = any;
      continue;
    }
    QAction* action = nullptr;
    if (item.name) {
      action = commands[item.name];
    } else {
      auto* sub = new QMenu(item.caption, owner);
      sub->setObjectName(QString::fromLatin1(item.objectName));
      sub->setIcon(CommandIcon(item.objectName));
      // A submenu that received nothing is deleted, so empty submenus never show.
      if (FillMenu(sub, item.children, commands)) action = sub->menuAction();
      else delete sub;
    }
    // A missing command keeps any pending separator for the next item that does exist.
    if (!action) continue;
    if (pendingSeparator) separator();
    pendingSeparator = false;
    add(action, item.name == nullptr);
    any = true;
  }
  return any;
}

}  // namespace

bool FillMenu(QMenu* menu, const std::vector<MenuItemSpec>& items, CommandList& commands) {
  commands.WatchMenu(menu);
  return Fill(
      menu, items, commands, [menu](QAction* action, bool) { menu->addAction(action); },
      [menu] { menu->addSeparator(); });
}

void FillToolBar(QToolBar* bar, const std::vector<MenuItemSpec>& items, CommandList& commands) {
  Fill(
      bar, items, commands,
      [bar, &commands](QAction* action, bool submenu) {
        bar->addAction(action);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (!button) return;
        if (submenu) {
          // A submenu button opens its menu on click. A command with a drop-down runs the command
          // from the button and opens the menu from its arrow.
          button->setPopupMode(QToolButton::InstantPopup);
        } else if (QMenu* dropDown = commands.DropDownMenu(action)) {
          button->setMenu(dropDown);
          button->setPopupMode(QToolButton::MenuButtonPopup);
        }
      },
      [bar] { bar->addSeparator(); });
}

}  // namespace lrv
