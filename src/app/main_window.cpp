/*
 * Builds the program's main window: a splitter with a left panel (a stack holding the catalogue
 * tree page and, once set, a results page) beside a browser area, a fixed status toolbar at the
 * bottom, the menus, toolbars and two context menus. The constructor keeps a set order: layout,
 * own commands, every subsystem installer, then menus and toolbars filled from the command list,
 * menu preparations, tree signals, and FormCreate with the arguments. Subsystems plug in through
 * setters such as SetResultsPage, SetBrowserArea and SetTreeDrop. Whatever addedBars_ and
 * menuPreparations_ hold when BuildMenusAndToolbars and ConnectMenuPreparations run is all those
 * steps pick up. The toolbar and status methods share toolbars_, commands_ and the status labels.
 */
#include "app/main_window.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/menu_layout.h"
#include "app/settings.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/ui/catalogue_tree.h"
#include "platform/qt/qt_text.h"
#include "shell/command_list.h"
#include "shell/left_panel.h"
#include "shell/panel_title.h"
#include "shell/command_ids.h"
#include "shell/toolbar_manager.h"
#include "shell/window_teardown.h"

namespace lrv {
namespace {

// Makes a sunken, framed label findable by its object name; a width of zero or less leaves the
// minimum width unset, which the large status text relies on to stretch.
QLabel* StatusPanel(QWidget* parent, const char* name, int width) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameShape(QFrame::StyledPanel);
  label->setFrameShadow(QFrame::Sunken);
  label->setContentsMargins(4, 0, 4, 0);
  if (width > 0) label->setMinimumWidth(width);
  return label;
}

}  // namespace

TfmLrvMain::TfmLrvMain(AppServices& services, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), s_(services), journal_(services.dirs, services.disk),
      placement_(std::make_unique<FormPlacement>()) {
  setObjectName(QStringLiteral("TfmLrvMain"));
  setWindowTitle(QStringLiteral("Lorvane 6 Pro"));
  resize(1024, 720);
  commands_ = new CommandList(this);
  BuildLayout();
  BuildCommands();
  // Installers run after BuildCommands and before BuildMenusAndToolbars, so the actions they add
  // to commands_ are there when menus and bars are filled from it; an action added after this
  // point would be missing from them.
  for (CommandInstaller install : CommandInstallers()) install(*this);
  BuildMenusAndToolbars();
  ConnectMenuPreparations();
  ConnectTree();
  FormCreate(arguments);
}

TfmLrvMain::~TfmLrvMain() {
  // The tree control watches catalogue_ too.
  hide();
  DeleteSubsystemObjects(this);
  // Members such as catalogue_ are destroyed before the QMainWindow base deletes its child
  // widgets, so the tree is deleted here, while the catalogue it shows still exists, and its
  // pointer is cleared.
  delete tlMain;
  tlMain = nullptr;
}

// Creates the widget tree: Splitter holds pnLeft and pnBrowser, pnLeft holds the stack nbMain
// whose first page is the tree page, and tbStatus carries the counts, progress bar and large
// status text.
void TfmLrvMain::BuildLayout() {
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->setChildrenCollapsible(true);
  Splitter->setHandleWidth(4);
  setCentralWidget(Splitter);

  pnLeft = new QWidget(Splitter);
  pnLeft->setObjectName(QStringLiteral("pnLeft"));
  pnLeft->setMinimumWidth(1);
  auto* left = new QVBoxLayout(pnLeft);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);

  nbMain = new QStackedWidget(pnLeft);
  nbMain->setObjectName(QStringLiteral("nbMain"));
  pageMenu = new QWidget(nbMain);
  pageMenu->setObjectName(QStringLiteral("Menu"));
  auto* menuLayout = new QVBoxLayout(pageMenu);
  menuLayout->setContentsMargins(0, 0, 0, 0);
  menuLayout->setSpacing(0);
  // The tree page's title strip (the results page has its own): the
  // show-results button, the caption, the hide button.
  QToolButton* sbGoToFounded = TitleButton(pageMenu, "sbGoToFounded", QStringLiteral("Перейти к найденным статьям"),
                                           QStyle::SP_FileDialogDetailedView);
  QToolButton* sbHideMenuPanel2 = HidePanelButton(pageMenu, "sbHideMenuPanel2");
  menuLayout->addWidget(
      PanelTitleStrip(pageMenu, "pnTreeTitle", sbGoToFounded, QStringLiteral("Архив статей"), sbHideMenuPanel2));
  connect(sbGoToFounded, &QToolButton::clicked, this, [this] { commands_->Execute(cmd::acShowFoundedArticles); });
  connect(sbHideMenuPanel2, &QToolButton::clicked, this, [this] { HideLeftPanel(); });

  // The tree is built on catalogue_ by reference, which is why the destructor deletes it
  // explicitly.
  tlMain = new TCatalogueTree(catalogue_, TCatalogueTree::Kind::Catalogue, pageMenu);
  menuLayout->addWidget(tlMain);
  nbMain->addWidget(pageMenu);
  left->addWidget(nbMain, 1);

  pnBrowser = new QWidget(Splitter);
  pnBrowser->setObjectName(QStringLiteral("pnBrowser"));
  pnBrowser->setAutoFillBackground(true);
  QPalette pal = pnBrowser->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Base));
  pnBrowser->setPalette(pal);
  auto* browserLayout = new QVBoxLayout(pnBrowser);
  browserLayout->setContentsMargins(0, 0, 0, 0);
  Splitter->addWidget(pnLeft);
  Splitter->addWidget(pnBrowser);
  Splitter->setStretchFactor(1, 1);
  // At this point width() is the 1024 set by resize, so the browser gets 1024 minus
  // kLeftPanelWidth; the stretch factor on index 1 gives later growth to the browser, not the left
  // panel.
  Splitter->setSizes({kLeftPanelWidth, width() - kLeftPanelWidth});
  // Keeps the progress bar as wide as the left panel while the user drags the splitter.
  connect(Splitter, &QSplitter::splitterMoved, this, &TfmLrvMain::AdjustProgressWidth);

  // The status bar is a toolbar of its own at the bottom that cannot be
  // moved or closed.
  tbStatus = new QToolBar(QStringLiteral("Строка состояния"), this);
  tbStatus->setObjectName(QStringLiteral("dxDockStatus"));
  tbStatus->setMovable(false);
  tbStatus->setFloatable(false);
  // Hiding its toggle action and refusing a context menu leaves no way to switch the status bar
  // off.
  tbStatus->toggleViewAction()->setVisible(false);
  tbStatus->setContextMenuPolicy(Qt::PreventContextMenu);
  pnCatsCount = StatusPanel(tbStatus, "pnCatsCount", 110);
  pnSubCatsCount = StatusPanel(tbStatus, "pnSubCatsCount", 130);
  pnArticlesCount = StatusPanel(tbStatus, "pnArticlesCount", 150);
  pnProgress = new QProgressBar(tbStatus);
  pnProgress->setObjectName(QStringLiteral("pnProgress"));
  pnProgress->setTextVisible(false);
  pnProgress->setMaximumHeight(14);
  auto* large = new QWidget(tbStatus);
  auto* largeLayout = new QHBoxLayout(large);
  largeLayout->setContentsMargins(4, 0, 4, 0);
  pnStatusLargeImage = new QLabel(large);
  pnStatusLarge = StatusPanel(large, "pnStatusLarge", 0);
  pnStatusLarge->setFrameShape(QFrame::NoFrame);
  largeLayout->addWidget(pnStatusLargeImage);
  largeLayout->addWidget(pnStatusLarge, 1);
  large->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The first three panels and the progress bar share the left panel's width.
  auto* counts = new QWidget(tbStatus);
  auto* countsLayout = new QHBoxLayout(counts);
  countsLayout->setContentsMargins(0, 0, 0, 0);
  countsLayout->addWidget(pnCatsCount);
  countsLayout->addWidget(pnSubCatsCount);
  countsLayout->addWidget(pnArticlesCount);
  tbStatus->addWidget(counts);
  // Widgets added to a toolbar are shown and hidden through the action returned here, which
  // ShowLoadProgress uses to swap the counts for the bar.
  progressAction_ = tbStatus->addWidget(pnProgress);
  progressAction_->setVisible(false);
  tbStatus->addWidget(large);
  addToolBar(Qt::BottomToolBarArea, tbStatus);
}

// Every menu is filled from commands_ by its layout, so all command actions must exist before this
// runs.
void TfmLrvMain::BuildMenusAndToolbars() {
  menuBar()->setObjectName(QStringLiteral("dxMainMenu"));
  for (const MenuSpec& layout : MainMenuLayout()) {
    auto* menu = new QMenu(layout.caption, menuBar());
    menu->setObjectName(QString::fromLatin1(layout.objectName));
    FillMenu(menu, layout.items, *commands_);
    menuBar()->addMenu(menu);
    if (QLatin1String(layout.objectName) == QLatin1String("miView")) {
      // The list of toolbars with their visibility heads the view menu; its
      // last entry opens the customisation dialog.
      auto* bars = new QMenu(QStringLiteral("&Панели инструментов"), menu);
      bars->setObjectName(QStringLiteral("miToolbarsList"));
      auto* customise = new QAction(QStringLiteral("&Настройка..."), bars);
      customise->setObjectName(QStringLiteral("miToolbarsCustomize"));
      connect(customise, &QAction::triggered, this, [this] { commands_->Execute(cmd::acToolbarsSettings); });
      // The list is rebuilt each time it opens, so bars made or removed later show up; the lambda
      // reads toolbars_, which is only assigned further down, and works because it runs at opening
      // time.
      connect(bars, &QMenu::aboutToShow, this, [this, bars, customise] {
        bars->clear();
        for (QToolBar* bar : toolbars_->Bars()) bars->addAction(bar->toggleViewAction());
        bars->addSeparator();
        bars->addAction(customise);
      });
      // actions().value(0) is null for an empty menu, and inserting before null appends, so the
      // submenu lands first either way.
      menu->insertMenu(menu->actions().value(0), bars);
    }
  }

  toolbars_ = new ToolbarManager(*this, *commands_);
  tbNavigation = new QToolBar(QStringLiteral("Навигация"), this);
  tbNavigation->setObjectName(QStringLiteral("tbNavigation"));
  addToolBar(Qt::TopToolBarArea, tbNavigation);
  toolbars_->AddDesignBar(tbNavigation, NavigationToolbarLayout());
  // The subsystems' bars (the address bar) each on a row of its own.
  for (QToolBar* bar : addedBars_) {
    addToolBarBreak(Qt::TopToolBarArea);
    bar->setParent(this);
    addToolBar(Qt::TopToolBarArea, bar);
    // Subsystem bars are registered with an empty design item list.
    toolbars_->AddDesignBar(bar, {});
  }
  // Starts from the design contents; a saved layout replaces them later through
  // ApplyToolbarLayout.
  toolbars_->Apply(toolbars_->Design());
  // Bars the manager makes or rebuilds get the current style again.
  connect(toolbars_, &ToolbarManager::barsChanged, this, [this] { SetToolbarStyle(toolbarStyle_); });

  // The window sees keys typed anywhere in it first.
  qApp->installEventFilter(this);

  pmTreeList = new QMenu(this);
  pmTreeList->setObjectName(QStringLiteral("pmTreeList"));
  FillMenu(pmTreeList, TreeContextMenuLayout(), *commands_);
  pmSearch = new QMenu(this);
  pmSearch->setObjectName(QStringLiteral("pmSearch"));
  FillMenu(pmSearch, SearchContextMenuLayout(), *commands_);
}

// Each named preparation is connected to every child menu with that object name, found
// recursively; menus created after this call get none. The function is copied per menu so each
// lambda owns its own.
void TfmLrvMain::ConnectMenuPreparations() {
  for (auto& [name, prepare] : menuPreparations_) {
    for (QMenu* menu : findChildren<QMenu*>(QString::fromLatin1(name))) {
      auto work = prepare;
      connect(menu, &QMenu::aboutToShow, this, [menu, work] { work(menu); });
    }
  }
}

void TfmLrvMain::ConnectTree() {
  connect(tlMain, &TCatalogueTree::contextMenuRequested, this, [this](QPoint at) { pmTreeList->popup(at); });
  connect(tlMain, &TCatalogueTree::contextMenuRequestedAtPanel, this, [this] {
    const QPoint corner = pnLeft->mapTo(this, QPoint(0, 0));
    // A menu asked for at the panel opens at the left panel's top-left corner, moved down by one
    // title bar height, in global coordinates.
    pmTreeList->popup(mapToGlobal(QPoint(corner.x(), corner.y() + style()->pixelMetric(QStyle::PM_TitleBarHeight))));
  });
  connect(tlMain, &TCatalogueTree::openRequested, this, [this] {
    if (ArticleBrowser* browser = GetArticleBrowser()) browser->OpenSelectedArticle();
  });
  connect(tlMain, &TCatalogueTree::renameRequested, this, [this] {
    if (CatalogueEditor* editor = GetCatalogueEditor()) editor->RenameSelectedNode();
  });
  connect(tlMain, &TCatalogueTree::selectedCountChanged, this, &TfmLrvMain::ShowSelectionCount);
}

bool TfmLrvMain::eventFilter(QObject* watched, QEvent* event) {
  // Only while this window is active; other windows see their keys normally.
  if (event->type() == QEvent::KeyPress && isActiveWindow()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Shift, Ctrl and Alt are compared, so for example Ctrl+F6 with Meta held still matches.
    const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_F6 && mods == Qt::ControlModifier) {
      if (ArticleBrowser* browser = GetArticleBrowser()) browser->FocusAddressBox();
      // The key is consumed even when there is no browser, so it never reaches the focused widget.
      return true;
    }
    if (key->key() == Qt::Key_F3 && mods == Qt::ShiftModifier) {
      commands_->Execute(cmd::acSearch);  // the search window with the selected categories
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Open is strictly above kHiddenPanelLimit and hidden strictly below, so a width exactly at the
// limit counts as neither.
bool TfmLrvMain::LeftPanelOpen() const { return pnLeft->width() > kHiddenPanelLimit; }

bool TfmLrvMain::LeftPanelHidden() const { return pnLeft->width() < kHiddenPanelLimit; }

bool TfmLrvMain::LeftPanelVisible() const { return pnLeft->isVisible() && LeftPanelOpen(); }

bool TfmLrvMain::TreeInView() const { return CurrentLeftPage() == LeftPage::Tree && LeftPanelOpen(); }

LeftPage TfmLrvMain::CurrentLeftPage() const {
  // Results only when a results page was set and is the current stack page; anything else reads as
  // the tree.
  return pageSearch != nullptr && nbMain->currentWidget() == pageSearch ? LeftPage::Results : LeftPage::Tree;
}

void TfmLrvMain::ShowLeftPage(LeftPage page, bool openPanel) {
  // A request for results before any results page exists falls back to the tree page.
  QWidget* shown = page == LeftPage::Results && pageSearch != nullptr ? pageSearch : pageMenu;
  nbMain->setCurrentWidget(shown);
  // Only a hidden panel is reopened, to kLeftPanelWidth, leaving the browser the rest but at least
  // one pixel; a panel at the limit width stays as it is.
  if (openPanel && LeftPanelHidden())
    Splitter->setSizes({kLeftPanelWidth, std::max(1, Splitter->width() - kLeftPanelWidth)});
}

// The panel is shrunk to one pixel rather than removed, which LeftPanelHidden then reads as
// hidden.
void TfmLrvMain::HideLeftPanel() { Splitter->setSizes({1, Splitter->width()}); }

// Adds the page to the stack without switching to it; ShowLeftPage does that.
void TfmLrvMain::SetResultsPage(QWidget* page) {
  pageSearch = page;
  nbMain->addWidget(page);
}

void TfmLrvMain::FocusTree() { tlMain->setFocus(); }

void TfmLrvMain::RepaintTree() { tlMain->viewport()->update(); }

// Painting stays off until called again with false, so callers must pair the two calls.
void TfmLrvMain::SuspendTreeRepaint(bool suspend) { tlMain->setUpdatesEnabled(!suspend); }

// The filter replaces any earlier one, while each call adds one more nodesDropped connection.
void TfmLrvMain::SetTreeDrop(std::function<bool(CatalogueNode*)> over, std::function<void(CatalogueNode*)> drop) {
  tlMain->SetDropFilter(std::move(over));
  connect(tlMain, &TCatalogueTree::nodesDropped, this, [drop = std::move(drop)](CatalogueNode* target) { drop(target); });
}

void TfmLrvMain::UpdateStatusCounts() {
  // The lrv:: qualifier reaches the free function; unqualified, the name would find this member.
  const StatusCaptions captions = lrv::UpdateStatusCounts(catalogue_);
  pnCatsCount->setText(FromUtf8(captions.categories));
  pnSubCatsCount->setText(FromUtf8(captions.subcategories));
  pnArticlesCount->setText(FromUtf8(captions.articles));
}

void TfmLrvMain::ShowStatus(const QString& text, const QPixmap* image) {
  pnStatusLarge->setText(text);
  // The text is always replaced, and a null image clears the picture.
  if (image != nullptr) pnStatusLargeImage->setPixmap(*image);
  else pnStatusLargeImage->clear();
}

void TfmLrvMain::ShowSelectionCount(int count, bool shiftOrCtrlHeld) {
  // For example a count of 3 with Shift held shows "Выбрано: 3"; without Shift or Ctrl the large
  // status text is emptied.
  ShowStatus(shiftOrCtrlHeld ? QStringLiteral("Выбрано: ") + QString::number(count) : QString());
}

void TfmLrvMain::ShowLoadProgress(bool show, int position, int maximum) {
  for (QLabel* count : {pnCatsCount, pnSubCatsCount, pnArticlesCount}) count->setVisible(!show);
  progressAction_->setVisible(show);
  // Hiding only swaps the widgets back; the bar's range and value stay as they were.
  if (!show) return;
  pnProgress->setMaximum(maximum);
  pnProgress->setValue(position);
  // The bar takes the left panel's width less one, at least one pixel: a 220-pixel panel gives
  // 219.
  pnProgress->setFixedWidth(std::max(1, pnLeft->width() - 1));
}

void TfmLrvMain::SetBrowserArea(QWidget* area) {
  area->setParent(pnBrowser);
  // The browser layout is vertical, so each call stacks another area below the earlier ones.
  pnBrowser->layout()->addWidget(area);
}

QMenu* TfmLrvMain::ContextMenu(const char* objectName) {
  // Only the tree and search context menus are looked up; any other name, or a menu already
  // deleted, gives null.
  for (QMenu* menu : {pmTreeList.data(), pmSearch.data()})
    if (menu != nullptr && menu->objectName() == QLatin1String(objectName)) return menu;
  return nullptr;
}

void TfmLrvMain::AdjustProgressWidth() {
  // Skipped while the left panel is not visible; ShowLoadProgress sets the width again when the
  // bar is shown.
  if (!pnLeft->isVisible()) return;
  pnProgress->setFixedWidth(std::max(1, pnLeft->width() - 1));
}

void TfmLrvMain::SetToolbarStyle(int style) {
  toolbarStyle_ = style;
  // Standard: captions beside the pictures on plain bars; enhanced: raised
  // picture buttons on shaded bars; flat: flat picture buttons, no frames.
  const Qt::ToolButtonStyle buttons = style == kStyleStandard ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
  static const QString sheets[] = {
      QStringLiteral("QToolBar { border: 1px solid palette(mid); background: palette(button); }"),
      QStringLiteral("QToolBar { border: 1px solid palette(dark); border-radius: 3px;"
                     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 palette(light),"
                     " stop:1 palette(button)); }"),
      QStringLiteral("QToolBar { border: none; background: palette(window); }")};
  // Clamping keeps an out-of-range style from reading past the three sheets.
  const QString& sheet = sheets[std::clamp(style, 0, 2)];
  for (QToolBar* bar : toolbars_->Bars()) {
    bar->setToolButtonStyle(buttons);
    bar->setStyleSheet(sheet);
    // Buttons are raised only under the enhanced style.
    for (QToolButton* button : bar->findChildren<QToolButton*>()) button->setAutoRaise(style != kStyleEnhanced);
  }
  // Any style other than standard or enhanced checks the flat command.
  const char* checked = style == kStyleStandard ? cmd::acInterfaceStandard
                        : style == kStyleEnhanced ? cmd::acInterfaceEx : cmd::acInterfaceFlat;
  for (const char* name : {cmd::acInterfaceStandard, cmd::acInterfaceEx, cmd::acInterfaceFlat})
    if (QAction* a = (*commands_)[name]) a->setChecked(QLatin1String(name) == QLatin1String(checked));
}

void TfmLrvMain::ApplyToolbarLayout(const ToolbarLayout& layout) {
  // Own bars must exist before the window state can place them.
  toolbars_->Apply(toolbars_->Read(layout.file));
  // The saved window state is restored before the style is set again, so bars made by Apply get
  // the style too.
  restoreState(layout.state);
  SetToolbarStyle(layout.style);
}

void TfmLrvMain::SaveToolbarLayoutTo(const std::filesystem::path& file) const {
  // Saves the current style and bar contents with the window's state into the given file.
  SaveToolbarLayout(*this, toolbarStyle_, toolbars_->Contents(), file);
}

}  // namespace lrv
