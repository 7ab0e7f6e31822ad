#pragma once
// The window's toolbars made from their contents (toolbar_content.h). A
// design bar keeps the actions it was made with (the address box) and
// shows its listed items after them; own bars are made and removed as the
// contents say. Buttons carry their command's drop-down menu (the history
// menus), wherever the user puts them.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "shell/menu_builder.h"
#include "shell/toolbar_content.h"

class QAction;
class QMainWindow;
class QToolBar;

namespace lrv {

class CommandList;

class ToolbarManager : public QObject {
  Q_OBJECT
 public:
  ToolbarManager(QMainWindow& window, CommandList& commands);

  // A bar of the design layout, already placed; `layout` is what it shows
  // after the actions it holds now. Its submenus may stand on any bar.
  void AddDesignBar(QToolBar* bar, const std::vector<MenuItemSpec>& layout);

  const BarContents& Design() const { return design_; }
  const BarContents& Contents() const { return contents_; }
  // Makes the bars show `contents`; own bars not named there are removed.
  void Apply(const BarContents& contents);
  // Reads the bar sections of a layout file over the design contents.
  BarContents Read(const class IniFile& ini) const;

  // The bars in content order (the status and note bars are not here).
  std::vector<QToolBar*> Bars() const;
  QToolBar* Bar(const std::string& name) const;

  // Whether `item` may stand on a bar: a separator, a bar submenu, or a
  // command ("ac…") that exists and is no box.
  bool Known(const std::string& item) const;
  // Every command that may stand on a bar, in the order they were made.
  std::vector<std::string> AllCommandNames() const;
  QString ItemCaption(const std::string& item) const;
  QIcon ItemIcon(const std::string& item) const;
  // The command's hint, for a tooltip.
  QString ItemHint(const std::string& item) const;

 signals:
  // Bars were made, removed or refilled (the window applies its style).
  void barsChanged();

 private:
  struct Host {
    QToolBar* bar;
    QList<QAction*> fixed;
    bool own;
  };
  Host* FindHost(const std::string& name);
  const MenuItemSpec* Submenu(const std::string& name) const;
  void Fill(Host& host, const std::vector<std::string>& items);

  QMainWindow& window_;
  CommandList& commands_;
  std::vector<Host> hosts_;
  std::vector<MenuItemSpec> submenus_;
  BarContents design_;
  BarContents contents_;
};

}  // namespace lrv
