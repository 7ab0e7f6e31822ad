/*
 * Builds and refills the main window's toolbars from BarContents. AddDesignBar registers each bar
 * the window made, with the actions it already holds, kept through every refill, and the submenu
 * specs its layout names, so those submenus may later stand on any bar. Apply is the one path for
 * changes: it removes own bars no longer listed, creates new own bars, refills each listed bar
 * through Fill, records the result as contents_ and emits barsChanged. Known decides which names
 * may stand on a bar, both for Fill and for reading a layout file.
 */
#include "shell/toolbar_manager.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QWidgetAction>

#include "base/ini_file.h"
#include "platform/qt/command_icons.h"
#include "platform/qt/qt_text.h"
#include "shell/command_list.h"

namespace lrv {
namespace {

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')); }

}  // namespace

ToolbarManager::ToolbarManager(QMainWindow& window, CommandList& commands)
    : QObject(&window), window_(window), commands_(commands) {}

void ToolbarManager::AddDesignBar(QToolBar* bar, const std::vector<MenuItemSpec>& layout) {
  // Design bars are named by their object name, carry no caption and are not own.
  BarContent content{bar->objectName().toStdString(), {}, false, {}};
  for (const MenuItemSpec& item : layout) {
    if (item.name) {
      content.items.emplace_back(item.name);
    } else {
      content.items.emplace_back(item.objectName);
      // An entry without a command name is stored by its object name and its spec is kept, so
      // Submenu can find it for Fill, Known and the captions.
      submenus_.push_back(item);
    }
  }
  // The actions present now become `fixed`: Fill never removes them.
  hosts_.push_back({bar, bar->actions(), false});
  design_.push_back(content);
}

ToolbarManager::Host* ToolbarManager::FindHost(const std::string& name) {
  for (Host& host : hosts_)
    if (host.bar->objectName() == QString::fromStdString(name)) return &host;
  return nullptr;
}

const MenuItemSpec* ToolbarManager::Submenu(const std::string& name) const {
  for (const MenuItemSpec& sub : submenus_)
    if (name == sub.objectName) return &sub;
  return nullptr;
}

void ToolbarManager::Apply(const BarContents& contents) {
  auto wanted = [&contents](const QToolBar* bar) {
    for (const BarContent& content : contents)
      if (bar->objectName() == QString::fromStdString(content.name)) return true;
    return false;
  };
  for (auto it = hosts_.begin(); it != hosts_.end();) {
    // Design bars always stay; only own bars missing from `contents` are removed.
    if (!it->own || wanted(it->bar)) {
      ++it;
      continue;
    }
    // Later: one of its own buttons may be what asked for this.
    window_.removeToolBar(it->bar);
    it->bar->deleteLater();
    it = hosts_.erase(it);
  }
  contents_.clear();
  for (const BarContent& content : contents) {
    Host* host = FindHost(content.name);
    if (host == nullptr) {
      // Such a bar is left out of contents_ too, so Bars never returns it.
      if (!content.own) continue;  // a design bar this window does not have
      auto* bar = new QToolBar(&window_);
      bar->setObjectName(QString::fromStdString(content.name));
      // The break puts each new own bar on a row of its own at the top.
      window_.addToolBarBreak(Qt::TopToolBarArea);
      window_.addToolBar(Qt::TopToolBarArea, bar);
      hosts_.push_back({bar, {}, true});
      // Takes the address only after push_back, since the push may move the vector's elements.
      host = &hosts_.back();
    }
    // Design bars keep the title the window gave them.
    if (content.own) host->bar->setWindowTitle(FromAnsi(content.caption));
    Fill(*host, content.items);
    contents_.push_back(content);
  }
  emit barsChanged();
}

void ToolbarManager::Fill(Host& host, const std::vector<std::string>& items) {
  for (QAction* action : host.bar->actions()) {
    // Fixed actions stay in front; everything else is cleared before the refill.
    if (host.fixed.contains(action)) continue;
    host.bar->removeAction(action);
    // Separators and submenus belong to the bar; commands to the window.
    if (auto* menu = qobject_cast<QMenu*>(action->parent()); menu && menu->parent() == host.bar) menu->deleteLater();
    else if (action->parent() == host.bar) action->deleteLater();
  }
  std::vector<MenuItemSpec> layout;
  for (const std::string& item : items) {
    if (item == kBarSeparator) layout.push_back(Sep());
    else if (const MenuItemSpec* sub = Submenu(item)) layout.push_back(*sub);
    else if (Known(item)) layout.push_back(Cmd(item.c_str()));
  }
  FillToolBar(host.bar, layout, commands_);
}

BarContents ToolbarManager::Read(const IniFile& ini) const {
  // Known filters the items read from the file, so a command that no longer exists never reaches a
  // bar.
  return ReadBarContents(ini, design_, [this](const std::string& item) { return Known(item); });
}

std::vector<QToolBar*> ToolbarManager::Bars() const {
  std::vector<QToolBar*> bars;
  // Order comes from contents_, so removed or skipped bars are not listed.
  for (const BarContent& content : contents_)
    for (const Host& host : hosts_)
      if (host.bar->objectName() == QString::fromStdString(content.name)) bars.push_back(host.bar);
  return bars;
}

QToolBar* ToolbarManager::Bar(const std::string& name) const {
  for (const Host& host : hosts_)
    if (host.bar->objectName() == QString::fromStdString(name)) return host.bar;
  return nullptr;
}

bool ToolbarManager::Known(const std::string& item) const {
  if (item == kBarSeparator || Submenu(item) != nullptr) return true;
  // A prefix test: only names starting with "ac" are looked up as commands.
  if (item.rfind("ac", 0) != 0) return false;
  QAction* action = commands_.Find(QString::fromStdString(item));
  // Widget actions, such as input boxes, cannot stand on a bar.
  return action != nullptr && qobject_cast<QWidgetAction*>(action) == nullptr;
}

std::vector<std::string> ToolbarManager::AllCommandNames() const {
  std::vector<std::string> names;
  for (const QAction* action : commands_.All())
    if (Known(action->objectName().toStdString())) names.push_back(action->objectName().toStdString());
  return names;
}

QString ToolbarManager::ItemCaption(const std::string& item) const {
  if (item == kBarSeparator) return QStringLiteral("——— Разделитель ———");
  if (const MenuItemSpec* sub = Submenu(item)) return Plain(sub->caption);
  // Captions lose their &-mnemonics; a name with no command or submenu is shown as it is.
  if (QAction* action = commands_.Find(QString::fromStdString(item))) return Plain(action->text());
  return QString::fromStdString(item);
}

QString ToolbarManager::ItemHint(const std::string& item) const {
  if (QAction* action = commands_.Find(QString::fromStdString(item))) return action->statusTip();
  return ItemCaption(item);
}

QIcon ToolbarManager::ItemIcon(const std::string& item) const {
  if (QAction* action = commands_.Find(QString::fromStdString(item))) return action->icon();
  // Separators and submenus have no action, so their picture comes from CommandIcon by name.
  return CommandIcon(item);
}

}  // namespace lrv
