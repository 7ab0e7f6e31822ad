/*
 * Runs the toolbar customisation dialog over a working copy of the bar contents. The constructor
 * copies ToolbarManager::Contents into work_ and records each bar's visibility in shown_, which
 * stays index-parallel to work_ through every insert and erase. The bar list, command tree and
 * button list are views only: each edit changes work_ first, then FillButtons rebuilds the button
 * list and UpdateButtons re-enables the controls. CommandTree and ButtonList report keys, drags
 * and drops through std::function callbacks the constructor sets. On OK, CustomizeToolbars takes
 * EditedContents, applies it to the manager and then sets each bar's visibility.
 */
#include "shell/toolbar_editor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <set>

#include "base/text.h"
#include "platform/prompter.h"
#include "platform/qt/qt_text.h"
#include "shell/dialog_support.h"
#include "shell/toolbar_manager.h"

namespace lrv {
namespace {

// Drags carry the item's name, or the row of a button moved within its list.
const QString kItemMime = QStringLiteral("application/x-lorvane-bar-item");
// A row number means something only inside the list that started the drag, so ButtonList accepts
// this format only when it is itself the source.
const QString kRowMime = QStringLiteral("application/x-lorvane-bar-row");
// Holds the item name on tree and list items; group nodes of the command tree leave it unset,
// which is how they are told apart from commands.
constexpr int kItemRole = Qt::UserRole + 1;

// A null QVariant converts to an empty string, so callers treat an empty result as no command.
std::string ItemOf(const QVariant& v) { return v.toString().toStdString(); }

// The command list: groups like the menus, commands draggable.
class CommandTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Set by the dialog; called when Enter is pressed while a command is current.
  std::function<void()> addAsked;

 protected:
  // Enter puts the command on the bar instead of closing the dialog.
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Group nodes carry no item name, so Enter on them falls through to the default handling.
    if (enter && addAsked && currentItem() && !currentItem()->data(0, kItemRole).isNull()) return addAsked();
    QTreeWidget::keyPressEvent(event);
  }
  QStringList mimeTypes() const override { return {kItemMime}; }
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
    // Group nodes produce no drag data, so only commands can be dragged; only the first selected
    // item is carried.
    if (items.isEmpty() || items.first()->data(0, kItemRole).isNull()) return nullptr;
    auto* data = new QMimeData;
    data->setData(kItemMime, items.first()->data(0, kItemRole).toString().toUtf8());
    return data;
  }
};

// The buttons of the bar: takes commands dropped from the command list and
// its own rows moved; the dialog changes the contents and refills it.
class ButtonList : public QListWidget {
 public:
  // `dropped` gets the dragged command's name and the row it was dropped before; `moved` gets the
  // dragged row and its target row. Neither changes the list itself: the dialog edits work_ and
  // refills it.
  std::function<void(const std::string& item, int row)> dropped;
  std::function<void(int from, int to)> moved;
  std::function<void()> removeAsked;

  explicit ButtonList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
  }

 protected:
  QStringList mimeTypes() const override { return {kItemMime, kRowMime}; }
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
    if (items.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // Carries the row, not the name, because the dialog moves the entry in the bar's item list by
    // index.
    data->setData(kRowMime, QByteArray::number(row(items.first())));
    return data;
  }
  void dragEnterEvent(QDragEnterEvent* event) override { Accept(event); }
  void dragMoveEvent(QDragMoveEvent* event) override { Accept(event); }
  void dropEvent(QDropEvent* event) override {
    const QMimeData* data = event->mimeData();
    // Dropping on empty space finds no item and gives row -1, which becomes count(), so the item
    // is appended at the end.
    int at = row(itemAt(event->position().toPoint()));
    if (at < 0) at = count();
    // Copy, never move: the list must not take rows out by itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // A row from another widget would index a different list, so moves are taken only from this
    // list; command names are taken from any source.
    if (data->hasFormat(kRowMime) && event->source() == this) {
      bool ok = false;
      const int from = data->data(kRowMime).toInt(&ok);
      if (ok && moved) moved(from, at);
    } else if (data->hasFormat(kItemMime) && dropped) {
      dropped(QString::fromUtf8(data->data(kItemMime)).toStdString(), at);
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Delete removes the current button instead of reaching the list's own key handling.
    if (event->key() == Qt::Key_Delete && removeAsked) return removeAsked();
    QListWidget::keyPressEvent(event);
  }

 private:
  void Accept(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Command names are accepted from any source, row moves only from this list; any other drag is
    // ignored, so no drop is offered for it.
    const bool ours = data->hasFormat(kItemMime) || (data->hasFormat(kRowMime) && event->source() == this);
    if (!ours) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
};

// Captions stay in one column whether a command has a picture or not.
QIcon IconOrBlank(const QIcon& icon) {
  if (!icon.isNull()) return icon;
  // Matches the 16x16 icon size set on the button list.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Without this, a push button that had focus would become the dialog's default and take the
  // Enter key.
  button->setAutoDefault(false);
  return button;
}

QLabel* Title(QWidget* parent, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, parent);
  // The buddy lets the &-letter in the caption move focus to the list or tree it names.
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TfmCustomizeToolbars::TfmCustomizeToolbars(ToolbarManager& bars, const std::vector<CommandGroup>& groups,
                                           Prompter& prompter, HelpViewer& help, QWidget* parent)
    : QDialog(parent), bars_(bars), prompter_(prompter), work_(bars.Contents()) {
  setObjectName(QStringLiteral("TfmCustomizeToolbars"));
  setWindowTitle(QStringLiteral("Настройка панелей инструментов"));
  for (const BarContent& bar : work_) {
    const QToolBar* shown = bars_.Bar(bar.name);
    // A bar with no QToolBar in the window counts as hidden; shown_ gets exactly one entry per
    // work_ entry.
    shown_.push_back(shown != nullptr && !shown->isHidden());
  }

  // Controls are made in tab order.
  lbBars = new QListWidget(this);
  lbBars->setObjectName(QStringLiteral("lbBars"));
  btNewBar = Button(this, "btNewBar", QStringLiteral("Со&здать..."));
  btRenameBar = Button(this, "btRenameBar", QStringLiteral("Переи&меновать..."));
  btDeleteBar = Button(this, "btDeleteBar", QStringLiteral("Уда&лить"));
  auto* commandTree = new CommandTree(this);
  tvCommands = commandTree;
  tvCommands->setObjectName(QStringLiteral("tvCommands"));
  tvCommands->setHeaderHidden(true);
  tvCommands->setDragEnabled(true);
  tvCommands->setDragDropMode(QAbstractItemView::DragOnly);
  btAddButton = Button(this, "btAddButton", QStringLiteral("&Добавить >"));
  auto* buttonList = new ButtonList(this);
  lbButtons = buttonList;
  lbButtons->setObjectName(QStringLiteral("lbButtons"));
  lbButtons->setIconSize(QSize(16, 16));
  lbBars->setToolTip(QStringLiteral("Флажок: панель показана"));
  btAddSeparator = Button(this, "btAddSeparator", QStringLiteral("&Разделитель"));
  btRemoveButton = Button(this, "btRemoveButton", QStringLiteral("&Убрать"));
  btButtonUp = Button(this, "btButtonUp", QStringLiteral("&Вверх"));
  btButtonDown = Button(this, "btButtonDown", QStringLiteral("Вн&из"));

  auto* columns = new QHBoxLayout;
  auto* barColumn = new QVBoxLayout;
  barColumn->addWidget(Title(this, QStringLiteral("&Панели:"), lbBars));
  barColumn->addWidget(lbBars, 1);
  for (QPushButton* b : {btNewBar, btRenameBar, btDeleteBar}) barColumn->addWidget(b);
  columns->addLayout(barColumn, 2);

  auto* commandColumn = new QVBoxLayout;
  commandColumn->addWidget(Title(this, QStringLiteral("&Команды:"), tvCommands));
  commandColumn->addWidget(tvCommands, 1);
  auto* hint = new QLabel(QStringLiteral("Перетащите команду в список кнопок панели или нажмите «Добавить»."), this);
  hint->setWordWrap(true);
  commandColumn->addWidget(hint);
  columns->addLayout(commandColumn, 3);

  auto* addColumn = new QVBoxLayout;
  addColumn->addStretch(1);
  addColumn->addWidget(btAddButton);
  addColumn->addStretch(1);
  columns->addLayout(addColumn);

  auto* buttonColumn = new QVBoxLayout;
  lbButtonsTitle = Title(this, QStringLiteral("Кнопки &на панели:"), lbButtons);
  buttonColumn->addWidget(lbButtonsTitle);
  buttonColumn->addWidget(lbButtons, 1);
  auto* editRow = new QHBoxLayout;
  for (QPushButton* b : {btAddSeparator, btRemoveButton, btButtonUp, btButtonDown}) editRow->addWidget(b);
  buttonColumn->addLayout(editRow);
  columns->addLayout(buttonColumn, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  // The toolbar settings have no help topic of their own: the contents.
  const DialogButtons buttons = AddDialogButtons(this, layout, help, 0);
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);

  BuildCommandList(groups);
  // Switching bars shows the new bar's buttons with the first one current.
  connect(lbBars, &QListWidget::currentRowChanged, this, [this] {
    FillButtons(0);
    UpdateButtons();
  });
  connect(lbBars, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = lbBars->row(item);
    // Ticking a box only updates shown_; the toolbar itself changes visibility after OK.
    if (row >= 0 && static_cast<std::size_t>(row) < shown_.size()) shown_[row] = item->checkState() == Qt::Checked;
  });
  connect(lbButtons, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(tvCommands, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
  connect(tvCommands, &QTreeWidget::itemDoubleClicked, this, [this] { InsertItem(SelectedCommand(), -1); });
  commandTree->addAsked = [this] { InsertItem(SelectedCommand(), -1); };
  buttonList->dropped = [this](const std::string& item, int row) { InsertItem(item, row); };
  buttonList->moved = [this](int from, int to) { MoveButton(from, to); };
  buttonList->removeAsked = [this] { RemoveButton(); };
  connect(btAddButton, &QPushButton::clicked, this, [this] { InsertItem(SelectedCommand(), -1); });
  connect(btAddSeparator, &QPushButton::clicked, this, [this] { InsertItem(kBarSeparator, -1); });
  connect(btRemoveButton, &QPushButton::clicked, this, [this] { RemoveButton(); });
  connect(btButtonUp, &QPushButton::clicked, this, [this] { MoveButton(lbButtons->currentRow(), lbButtons->currentRow() - 1); });
  // MoveButton takes the row to go before, so moving down one passes current + 2: from row 1,
  // target 3, which MoveButton turns into row 2.
  connect(btButtonDown, &QPushButton::clicked, this,
          [this] { MoveButton(lbButtons->currentRow(), lbButtons->currentRow() + 2); });
  connect(btNewBar, &QPushButton::clicked, this, [this] { NewBar(); });
  connect(btRenameBar, &QPushButton::clicked, this, [this] { RenameBar(); });
  connect(btDeleteBar, &QPushButton::clicked, this, [this] { DeleteBar(); });

  // Fills the bar list, selects the first bar and shows its buttons.
  FillBars(0);
  resize(900, 520);
  lbBars->setFocus();
}

void TfmCustomizeToolbars::BuildCommandList(const std::vector<CommandGroup>& groups) {
  // Each command appears once in the whole tree: the first group that lists it keeps it and later
  // groups skip it.
  std::set<std::string> listed;
  // Adds a group under `parent` (the list itself for nullptr); empty ones go.
  std::function<void(QTreeWidgetItem*, const CommandGroup&)> addGroup = [&](QTreeWidgetItem* parent,
                                                                           const CommandGroup& g) {
    auto* group = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvCommands);
    group->setText(0, QString(g.caption).remove(QLatin1Char('&')));
    // Group nodes are enabled only, so they cannot be selected or dragged.
    group->setFlags(Qt::ItemIsEnabled);
    for (const std::string& name : g.names) {
      // Separators, names Known rejects and names already placed are left out of the tree.
      if (name == kBarSeparator || !bars_.Known(name) || listed.count(name)) continue;
      listed.insert(name);
      auto* item = new QTreeWidgetItem(group, {bars_.ItemCaption(name)});
      item->setIcon(0, IconOrBlank(bars_.ItemIcon(name)));
      item->setData(0, kItemRole, QString::fromStdString(name));
      item->setToolTip(0, bars_.ItemHint(name));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    for (const CommandGroup& sub : g.groups) addGroup(group, sub);
    // Runs after the subgroups, so a group whose subgroups were all dropped and which holds no
    // command is removed too.
    if (group->childCount() == 0) delete group;
  };
  for (const CommandGroup& g : groups) addGroup(nullptr, g);
  // Commands no menu holds can stand on a bar too.
  CommandGroup rest{QStringLiteral("Прочие команды"), {}, {}};
  // Gathers the bars' items, including submenus no menu group lists, then every known command;
  // addGroup skips names already listed, so this group holds only what no menu showed.
  for (const BarContent& bar : work_) rest.names.insert(rest.names.end(), bar.items.begin(), bar.items.end());
  for (const std::string& name : bars_.AllCommandNames()) rest.names.push_back(name);
  addGroup(nullptr, rest);
  tvCommands->expandAll();
}

QString TfmCustomizeToolbars::BarCaption(std::size_t bar) const {
  // Own bars show their stored caption; design bars show the live toolbar's title, or the object
  // name when the window has no such bar.
  if (work_[bar].own) return FromAnsi(work_[bar].caption);
  const QToolBar* shown = bars_.Bar(work_[bar].name);
  return shown ? shown->windowTitle() : QString::fromStdString(work_[bar].name);
}

void TfmCustomizeToolbars::FillBars(int current) {
  // Blocks currentRowChanged and itemChanged while rebuilding, so clearing and re-checking rows
  // neither writes shown_ nor refills the buttons midway; the refill is done explicitly below.
  const QSignalBlocker block(lbBars);
  lbBars->clear();
  for (std::size_t i = 0; i < work_.size(); ++i) {
    auto* item = new QListWidgetItem(BarCaption(i), lbBars);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(shown_[i] ? Qt::Checked : Qt::Unchecked);
  }
  // Clamps the wanted row into range: after the last of five bars is deleted, row 4 is asked for
  // and row 3 is selected.
  lbBars->setCurrentRow(std::clamp(current, 0, std::max(0, lbBars->count() - 1)));
  FillButtons(0);
  UpdateButtons();
}

void TfmCustomizeToolbars::FillButtons(int current) {
  lbButtons->clear();
  const BarContent* bar = CurrentBar();
  if (bar == nullptr) return;
  // The title is updated only when a bar is current.
  lbButtonsTitle->setText(QStringLiteral("Кнопки &на панели «%1»:").arg(BarCaption(lbBars->currentRow())));
  for (const std::string& name : bar->items) {
    auto* item = new QListWidgetItem(IconOrBlank(bars_.ItemIcon(name)), bars_.ItemCaption(name), lbButtons);
    item->setData(kItemRole, QString::fromStdString(name));
  }
  // Keeps the current row within the new list, so it still points at a button after a removal at
  // the end.
  if (lbButtons->count() > 0) lbButtons->setCurrentRow(std::clamp(current, 0, lbButtons->count() - 1));
}

void TfmCustomizeToolbars::UpdateButtons() {
  const BarContent* bar = CurrentBar();
  const int row = lbButtons->currentRow();
  // Only own bars may be renamed or deleted; design bars keep their names.
  btRenameBar->setEnabled(bar != nullptr && bar->own);
  btDeleteBar->setEnabled(bar != nullptr && bar->own);
  // Add needs both a current bar and a command selected in the tree; a group node gives an empty
  // name.
  btAddButton->setEnabled(bar != nullptr && !SelectedCommand().empty());
  btAddSeparator->setEnabled(bar != nullptr);
  btRemoveButton->setEnabled(row >= 0);
  btButtonUp->setEnabled(row > 0);
  btButtonDown->setEnabled(row >= 0 && row + 1 < lbButtons->count());
}

BarContent* TfmCustomizeToolbars::CurrentBar() {
  const int row = lbBars->currentRow();
  // Null when no bar is current or the row is out of range; every editing method checks for it.
  return row >= 0 && static_cast<std::size_t>(row) < work_.size() ? &work_[row] : nullptr;
}

std::string TfmCustomizeToolbars::SelectedCommand() const {
  const QTreeWidgetItem* item = tvCommands->currentItem();
  return item ? ItemOf(item->data(0, kItemRole)) : std::string();
}

void TfmCustomizeToolbars::InsertItem(const std::string& item, int row) {
  BarContent* bar = CurrentBar();
  // Unknown names, such as an empty selection or a stale drop, are ignored.
  if (bar == nullptr || item.empty() || !bars_.Known(item)) return;
  // A command stands on a bar once; adding it again picks the button.
  const auto existing = std::find(bar->items.begin(), bar->items.end(), item);
  // BarHolds ignores separators, so any number of them can be inserted; for a command already on
  // the bar, `existing` points at it and its row becomes current instead.
  if (BarHolds(*bar, item)) return lbButtons->setCurrentRow(static_cast<int>(existing - bar->items.begin()));
  const int size = static_cast<int>(bar->items.size());
  // An out-of-range row means after the current button: with five items and row 2 current, the
  // item goes to row 3; with no current button it goes to the end.
  if (row < 0 || row > size) row = lbButtons->currentRow() < 0 ? size : lbButtons->currentRow() + 1;
  bar->items.insert(bar->items.begin() + row, item);
  // Refills with the inserted item current.
  FillButtons(row);
  UpdateButtons();
}

void TfmCustomizeToolbars::MoveButton(int from, int to) {
  // `to` is the row the button goes before, as a drop gives it.
  BarContent* bar = CurrentBar();
  const int size = bar ? static_cast<int>(bar->items.size()) : 0;
  // Also covers no current bar, where size is 0, and a press of Up or Down with no current button
  // (row -1).
  if (from < 0 || from >= size) return;
  to = std::clamp(to, 0, size);
  std::string item = bar->items[from];
  bar->items.erase(bar->items.begin() + from);
  // Erasing `from` first shifts later rows up by one, so a later target drops by one: from 1 to 3
  // erases row 1 and inserts at 2. A drop past the end (to = size) lands the button last.
  if (to > from) --to;
  bar->items.insert(bar->items.begin() + to, std::move(item));
  FillButtons(to);
  UpdateButtons();
}

void TfmCustomizeToolbars::RemoveButton() {
  BarContent* bar = CurrentBar();
  const int row = lbButtons->currentRow();
  if (bar == nullptr || row < 0 || row >= static_cast<int>(bar->items.size())) return;
  bar->items.erase(bar->items.begin() + row);
  // Keeps the selection at the same row, which now holds the next button, or the last one when the
  // removed button was last.
  FillButtons(row);
  UpdateButtons();
}

std::optional<std::string> TfmCustomizeToolbars::AskCaption(const std::string& title, const QString& initial,
                                                            int except) {
  const auto typed = prompter_.Input(title, "Название панели:", initial.toStdString());
  if (!typed) return std::nullopt;
  // Leading and trailing spaces are dropped before the checks, so a caption of spaces counts as
  // empty.
  const QString caption = QString::fromStdString(*typed).trimmed();
  if (caption.isEmpty()) {
    prompter_.Warn("Название панели не может быть пустым!", 0, MessageButtons::Ok);
    return std::nullopt;
  }
  // ToAnsi gives nothing when the caption has characters Windows-1251 cannot store, and the
  // caption is refused.
  const auto ansi = ToAnsi(caption);
  if (!ansi) {
    prompter_.Warn("Название панели содержит символы, которые нельзя сохранить!", 0, MessageButtons::Ok);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < work_.size(); ++i) {
    // Skipping `except` lets a rename keep its own caption or change only its letter case; -1
    // skips no bar.
    if (static_cast<int>(i) == except) continue;
    // Compared case-insensitively with every bar's shown caption, design bars included.
    if (BarCaption(i).compare(caption, Qt::CaseInsensitive) == 0) {
      prompter_.Warn("Панель с таким названием уже есть!", 0, MessageButtons::Ok);
      return std::nullopt;
    }
  }
  return ansi;
}

void TfmCustomizeToolbars::NewBar() {
  int n = 1;
  auto taken = [this](const QString& caption) {
    for (std::size_t i = 0; i < work_.size(); ++i)
      if (BarCaption(i).compare(caption, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  while (taken(QStringLiteral("Панель %1").arg(n))) ++n;
  const auto caption = AskCaption("Новая панель", QStringLiteral("Панель %1").arg(n), -1);
  if (!caption) return;
  // The object name comes from NewOwnBarName over work_; the new bar starts empty and shown, and
  // FillBars selects it as the last row.
  work_.push_back({NewOwnBarName(work_), *caption, true, {}});
  shown_.push_back(true);
  FillBars(static_cast<int>(work_.size()) - 1);
}

void TfmCustomizeToolbars::RenameBar() {
  const int row = lbBars->currentRow();
  BarContent* bar = CurrentBar();
  if (bar == nullptr || !bar->own) return;
  const auto caption = AskCaption("Переименование панели", FromAnsi(bar->caption), row);
  if (!caption) return;
  bar->caption = *caption;
  // Refills the bar list to show the new caption, keeping the same row selected.
  FillBars(row);
}

void TfmCustomizeToolbars::DeleteBar() {
  const int row = lbBars->currentRow();
  BarContent* bar = CurrentBar();
  if (bar == nullptr || !bar->own) return;
  // The user confirms before the bar is taken out of work_.
  if (!prompter_.Confirm("Удалить панель \"" + BarCaption(row).toStdString() + "\"?", 0)) return;
  work_.erase(work_.begin() + row);
  // Erased at the same index as work_ so shown_ stays parallel to it.
  shown_.erase(shown_.begin() + row);
  // Selects the bar that moved into the deleted row, or the new last bar when the last was
  // deleted.
  FillBars(row);
}

BarContents TfmCustomizeToolbars::EditedContents() const {
  BarContents contents = work_;
  // Only the returned copy is tidied; work_ keeps the separators as placed.
  for (BarContent& bar : contents) bar.items = TidySeparators(std::move(bar.items));
  return contents;
}

bool CustomizeToolbars(ToolbarManager& bars, const std::vector<CommandGroup>& groups, Prompter& prompter,
                       HelpViewer& help, QWidget* parent) {
  TfmCustomizeToolbars dialog(bars, groups, prompter, help, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  const BarContents contents = dialog.EditedContents();
  // Apply runs first so new own bars exist before their visibility is set; index i matches shown_
  // because EditedContents keeps work_'s order.
  bars.Apply(contents);
  for (std::size_t i = 0; i < contents.size(); ++i)
    if (QToolBar* bar = bars.Bar(contents[i].name)) bar->setVisible(dialog.Shown(i));
  return true;
}

}  // namespace lrv
