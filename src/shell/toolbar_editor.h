#pragma once
// The toolbar customisation dialog: show and hide bars, make, rename and
// delete own bars, put any command on any bar (from a list grouped like
// the menus, by dragging or with "Добавить"), remove and reorder buttons,
// separators. It edits a copy of the contents; OK hands them back.

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "shell/toolbar_content.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;

namespace lrv {

class HelpViewer;
class Prompter;
class ToolbarManager;

// One group of the command list: a menu's caption, the items it holds and
// its submenus.
struct CommandGroup {
  QString caption;
  std::vector<std::string> names;
  std::vector<CommandGroup> groups;
};

class TfmCustomizeToolbars : public QDialog {
  Q_OBJECT
 public:
  TfmCustomizeToolbars(ToolbarManager& bars, const std::vector<CommandGroup>& groups, Prompter& prompter,
                       HelpViewer& help, QWidget* parent);

  // The contents as edited (separators tidied) and whether each is shown.
  BarContents EditedContents() const;
  bool Shown(std::size_t bar) const { return shown_.at(bar); }

 private:
  void BuildCommandList(const std::vector<CommandGroup>& groups);
  void FillBars(int current);
  void FillButtons(int current);
  void UpdateButtons();
  BarContent* CurrentBar();
  std::string SelectedCommand() const;
  // Puts `item` on the current bar before `row` (-1: after the current button).
  void InsertItem(const std::string& item, int row);
  void MoveButton(int from, int to);
  void RemoveButton();
  void NewBar();
  void RenameBar();
  void DeleteBar();
  // The caption typed for a bar, in Windows-1251, or nothing after a message.
  std::optional<std::string> AskCaption(const std::string& title, const QString& initial, int except);
  QString BarCaption(std::size_t bar) const;

  ToolbarManager& bars_;
  Prompter& prompter_;
  BarContents work_;
  std::vector<bool> shown_;

  QListWidget* lbBars = nullptr;
  QPushButton* btNewBar = nullptr;
  QPushButton* btRenameBar = nullptr;
  QPushButton* btDeleteBar = nullptr;
  QTreeWidget* tvCommands = nullptr;
  QPushButton* btAddButton = nullptr;
  QListWidget* lbButtons = nullptr;
  QLabel* lbButtonsTitle = nullptr;
  QPushButton* btAddSeparator = nullptr;
  QPushButton* btRemoveButton = nullptr;
  QPushButton* btButtonUp = nullptr;
  QPushButton* btButtonDown = nullptr;
};

// Runs the dialog; on OK the window's bars follow it. Returns whether OK.
bool CustomizeToolbars(ToolbarManager& bars, const std::vector<CommandGroup>& groups, Prompter& prompter,
                       HelpViewer& help, QWidget* parent);

}  // namespace lrv
