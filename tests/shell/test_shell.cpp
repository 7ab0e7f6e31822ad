/*
 * Builds a window that stands in for the main window in subsystem tests. The constructor lays out
 * a splitter: on the left, a stacked panel holding the catalogue tree; on the right, an empty
 * browser area. It registers the tree command, runs the setup's installers, and only then builds
 * the menu bar and context menus from the command list those installers filled. It copies the
 * sample pages into the archive folder, imports the outline into the catalogue and records one
 * startup journal entry. Every left-panel query compares the width of pnLeft with
 * kHiddenPanelLimit. ShellFixture creates the window, shows it and waits for it; Restart replaces
 * it with a new one on the same services.
 */
#include "test_shell.h"

#include <QCloseEvent>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>

#include "base/files.h"
#include "base/text.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/journal_entries.h"
#include "catalogue/outline_import.h"
#include "catalogue/ui/catalogue_tree.h"
#include "platform/qt/qt_text.h"
#include "shell/command_ids.h"
#include "shell/command_list.h"
#include "shell/left_panel.h"
#include "shell/window_teardown.h"

namespace lrv::testing {
namespace {

// Three categories, six subcategories, twelve articles: pages of the sample
// archive, so the browser tests have real text to show and search.
constexpr const char* kOutline[] = {
    "Базы данных",
    "\tЯзык SQL",
    "\t\tСоединения таблиц в SQL | sql_joins.html",
    "\t\tГруппировка и агрегатные функции | sql_group_by.html",
    "\t\tПодзапросы и EXISTS | sql_subqueries.html",
    "\tИндексы и производительность",
    "\t\tКак устроен индекс на B-дереве | btree_index.html",
    "\t\tСоставные индексы и порядок столбцов | composite_index.html",
    "Графика и Игры",
    "\tРастровая графика",
    "\t\tАлгоритм Брезенхема для отрезка | bresenham_line.html",
    "\t\tАльфа-смешивание пикселей | alpha_blending.html",
    "\tИгровой цикл",
    "\t\tПроверка столкновений прямоугольников | aabb_collision.html",
    "Алгоритмы",
    "\tПоиск",
    "\t\tДвоичный поиск | binary_search.html",
    "\t\tХеш-таблицы | hash_tables.html",
    "\tСтруктуры данных",
    "\t\tДвоичная куча и очередь с приоритетом | binary_heap.html",
    "\t\tСтек и очередь | stack_queue.html",
};

// The pages, their style sheet, template and pictures. A restart on the
// same folder keeps what the previous run left there.
void CopySamplePages(const std::filesystem::path& base) {
  namespace fs = std::filesystem;
  // LRV_SOURCE_DIR is a compile definition. The pages come from sample/base in the source tree.
  const fs::path sample = fs::path(LRV_SOURCE_DIR) / "sample" / "base";
  // skip_existing keeps any file already in base, so a Restart on the same folder does not
  // overwrite what the previous shell changed. recursive is needed for the images folder.
  const auto keep = fs::copy_options::skip_existing | fs::copy_options::recursive;
  fs::create_directories(base);
  for (const char* line : kOutline) {
    const std::string_view entry(line);
    // Only article lines contain " | ". Category and subcategory lines have none and copy nothing.
    // For "\t\tTitle | page.html", bar points at the space before the bar, and substr(bar + 3) is
    // "page.html", free of the leading tabs.
    const auto bar = entry.find(" | ");
    // The same relative name is used on both sides, so every page lands flat in base.
    if (bar != std::string_view::npos) fs::copy(sample / entry.substr(bar + 3), base / entry.substr(bar + 3), keep);
  }
  // With recursive set, "images" is copied together with its contents.
  for (const char* file : {"css.css", "_template_.html", "images"}) fs::copy(sample / file, base / file, keep);
}

}  // namespace

TestShell::TestShell(AppServices& services, const TestShellSetup& setup)
    : s_(services), journal_(services.dirs, services.disk) {
  setObjectName(QStringLiteral("TestShell"));
  setWindowTitle(QStringLiteral("Lorvane 6 Pro"));
  resize(1024, 720);
  // The command list must exist before the installers run. The layout must exist before the tree's
  // signals are connected below.
  commands_ = new CommandList(this);
  BuildLayout();
  // F11 shows the tree page and opens the panel if it is hidden. The second function is true only
  // while the results page is current or the panel is hidden, so it is false when the tree is
  // already in view.
  commands_->Add({cmd::acTreeList, QStringLiteral("&Показать дерево статей"), QString(), {QKeySequence(Qt::Key_F11)},
                  [this] { ShowLeftPage(LeftPage::Tree, true); },
                  [this] { return CurrentLeftPage() == LeftPage::Results || LeftPanelHidden(); }});
  // Installers run in the given order, after the tree command exists, so they can refer to it.
  for (Installer install : setup.installers) install(*this);

  // Menus are filled after every installer has run, so FillMenu gets a command list that already
  // holds each command the installers added.
  for (const MenuSpec& layout : setup.menus) {
    auto* menu = new QMenu(layout.caption, menuBar());
    menu->setObjectName(QString::fromLatin1(layout.objectName));
    FillMenu(menu, layout.items, *commands_);
    menuBar()->addMenu(menu);
  }
  // Each context menu is parented to this window. Keeping it as a QPointer lets ContextMenu skip
  // any menu that has been deleted.
  for (const auto& [name, items] : setup.contextMenus) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    FillMenu(menu, items, *commands_);
    contextMenus_.emplace_back(menu);
  }
  // This is the only place preparations are connected, after both menu kinds exist, because
  // findChildren locates menus by object name. A name with no menu connects to nothing. Several
  // menus sharing a name each get their own copy of the function.
  for (auto& [name, prepare] : menuPreparations_)
    for (QMenu* menu : findChildren<QMenu*>(QString::fromLatin1(name)))
      connect(menu, &QMenu::aboutToShow, this, [menu, work = prepare] { work(menu); });

  // The browser is looked up when the signal arrives. If no browser subsystem is installed, the
  // request does nothing.
  connect(tlMain, &TCatalogueTree::openRequested, this, [this] {
    if (ArticleBrowser* browser = GetArticleBrowser()) browser->OpenSelectedArticle();
  });
  // As above: without a catalogue editor, a rename request is dropped.
  connect(tlMain, &TCatalogueTree::renameRequested, this, [this] {
    if (CatalogueEditor* editor = GetCatalogueEditor()) editor->RenameSelectedNode();
  });
  connect(tlMain, &TCatalogueTree::selectedCountChanged, this, &TestShell::ShowSelectionCount);
  // Command hints pass through ShowStatus, so they are also appended to statusTexts.
  connect(commands_, &CommandList::hintShown, this, [this](const QString& hint) { ShowStatus(hint); });

  // The tree was built over the still-empty catalogue_; filling it here, after the connections
  // exist, lets the tree and the counts show the sample outline.
  LoadSmallCatalogue();
  UpdateStatusCounts();
}

TestShell::~TestShell() {
  // The tree control watches catalogue_, which goes before the children.
  hide();
  // This runs while the window is hidden and before the tree is deleted.
  DeleteSubsystemObjects(this);
  // The body runs before the members are destroyed. If the tree were left to QWidget's child
  // cleanup, it would be deleted after catalogue_ was already gone.
  delete tlMain;
  // Clearing the pointer keeps any later call that reaches tlMain during teardown from touching
  // the deleted tree.
  tlMain = nullptr;
}

void TestShell::BuildLayout() {
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->setChildrenCollapsible(true);
  setCentralWidget(Splitter);
  pnLeft = new QWidget(Splitter);
  pnLeft->setObjectName(QStringLiteral("pnLeft"));
  // A minimum of 1 lets HideLeftPanel shrink the panel to a one-pixel strip.
  pnLeft->setMinimumWidth(1);
  auto* left = new QVBoxLayout(pnLeft);
  left->setContentsMargins(0, 0, 0, 0);
  nbMain = new QStackedWidget(pnLeft);
  nbMain->setObjectName(QStringLiteral("nbMain"));
  pageMenu = new QWidget(nbMain);
  pageMenu->setObjectName(QStringLiteral("Menu"));
  auto* menuLayout = new QVBoxLayout(pageMenu);
  menuLayout->setContentsMargins(0, 0, 0, 0);
  // The tree watches catalogue_, which is empty at this point. LoadSmallCatalogue fills it later
  // in the constructor.
  tlMain = new TCatalogueTree(catalogue_, TCatalogueTree::Kind::Catalogue, pageMenu);
  menuLayout->addWidget(tlMain);
  // pageMenu is the first page of nbMain, so it stays current until ShowLeftPage changes it. The
  // results page is added only by SetResultsPage.
  nbMain->addWidget(pageMenu);
  left->addWidget(nbMain);

  pnBrowser = new QWidget(Splitter);
  pnBrowser->setObjectName(QStringLiteral("pnBrowser"));
  auto* browserLayout = new QVBoxLayout(pnBrowser);
  browserLayout->setContentsMargins(0, 0, 0, 0);
  Splitter->addWidget(pnLeft);
  Splitter->addWidget(pnBrowser);
  // On resize, the browser side takes the extra width and the left panel keeps its own.
  Splitter->setStretchFactor(1, 1);
  // width() is already 1024 from the earlier resize, so the browser starts at 1024 minus
  // kLeftPanelWidth.
  Splitter->setSizes({kLeftPanelWidth, width() - kLeftPanelWidth});

  auto* status = new QWidget(this);
  auto* row = new QHBoxLayout(status);
  row->setContentsMargins(0, 0, 0, 0);
  // Each count label gets an object name so that tests can find it.
  auto label = [status, row](const char* name) {
    auto* panel = new QLabel(status);
    panel->setObjectName(QString::fromLatin1(name));
    row->addWidget(panel);
    return panel;
  };
  pnCatsCount = label("pnCatsCount");
  pnSubCatsCount = label("pnSubCatsCount");
  pnArticlesCount = label("pnArticlesCount");
  pnProgress = new QProgressBar(status);
  pnProgress->setObjectName(QStringLiteral("pnProgress"));
  pnProgress->setTextVisible(false);
  pnProgress->setMaximumHeight(14);
  // The progress bar stays hidden until ShowLoadProgress shows it in place of the counts.
  pnProgress->hide();
  row->addWidget(pnProgress);
  // The picture first, then the text, in one frame of their own: tests find
  // the picture as the first item of the text's parent.
  auto* large = new QWidget(status);
  auto* largeLayout = new QHBoxLayout(large);
  pnStatusLargeImage = new QLabel(large);
  pnStatusLarge = new QLabel(large);
  pnStatusLarge->setObjectName(QStringLiteral("pnStatusLarge"));
  largeLayout->addWidget(pnStatusLargeImage);
  // Stretch 1 gives the text whatever width the picture leaves.
  largeLayout->addWidget(pnStatusLarge, 1);
  row->addWidget(large, 1);
  // The page-load bar takes the counts' place without changing the bar's
  // height, so the browser above keeps its size while a page loads.
  status->setFixedHeight(status->sizeHint().height());
  // Stretch 1 lets the status row fill the whole bar.
  statusBar()->addWidget(status, 1);
}

void TestShell::LoadSmallCatalogue() {
  // Pages are copied first, so every article imported below has its page in BaseDir.
  CopySamplePages(s_.dirs.baseDir);
  EnsureFolder(s_.dirs.NotesDir());
  EnsureFolder(s_.dirs.TempDir());
  std::vector<std::string> lines;
  // Each outline line is converted with text::Ansi before import. The journal is reset so its
  // first entry is this startup state, including after a Restart.
  for (const char* line : kOutline) lines.push_back(text::Ansi(line));
  // The callback answers true for every string it is given.
  ImportOutlineLines(catalogue_, lines, [](const std::string&) { return true; });
  journal_.Reset();
  journal_.RecordJournalEntry(catalogue_, JournalOp::Startup);
}

void TestShell::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open.
  if (MayClose()) event->accept();
  else event->ignore();
}

void TestShell::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The flag makes the code below run on the first show only, not after a later hide and show.
  if (firstShowDone_) return;
  firstShowDone_ = true;
  // The deferred start on the blank page, after the first show's work.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (ArticleBrowser* browser = GetArticleBrowser()) browser->StartPage();
      },
      Qt::QueuedConnection);
  for (const auto& work : firstShowWork_) work();
}

// Both comparisons are strict, so a width exactly equal to kHiddenPanelLimit counts as neither
// open nor hidden.
bool TestShell::LeftPanelOpen() const { return pnLeft->width() > kHiddenPanelLimit; }
bool TestShell::LeftPanelHidden() const { return pnLeft->width() < kHiddenPanelLimit; }
// Visible means the widget is shown and also wide enough to count as open.
bool TestShell::LeftPanelVisible() const { return pnLeft->isVisible() && LeftPanelOpen(); }
bool TestShell::TreeInView() const { return CurrentLeftPage() == LeftPage::Tree && LeftPanelOpen(); }

LeftPage TestShell::CurrentLeftPage() const {
  // Results is reported only when a results page has been set and is current; otherwise the tree
  // page is reported.
  return pageSearch != nullptr && nbMain->currentWidget() == pageSearch ? LeftPage::Results : LeftPage::Tree;
}

void TestShell::ShowLeftPage(LeftPage page, bool openPanel) {
  // A Results request made before any SetResultsPage falls back to the tree page.
  nbMain->setCurrentWidget(page == LeftPage::Results && pageSearch != nullptr ? pageSearch : pageMenu);
  // The panel is reopened only when it is hidden. std::max keeps the browser at least one pixel
  // wide when the splitter is narrower than kLeftPanelWidth.
  if (openPanel && LeftPanelHidden())
    Splitter->setSizes({kLeftPanelWidth, std::max(1, Splitter->width() - kLeftPanelWidth)});
}

// One pixel goes to the left panel and the whole splitter width is offered to the browser.
void TestShell::HideLeftPanel() { Splitter->setSizes({1, Splitter->width()}); }

void TestShell::SetResultsPage(QWidget* page) {
  // The page is added to the stack but not made current. A second call adds another page, and
  // pageSearch then names the later one.
  pageSearch = page;
  nbMain->addWidget(page);
}

void TestShell::FocusTree() { tlMain->setFocus(); }
void TestShell::RepaintTree() { tlMain->viewport()->update(); }
// While suspended, the tree's updates are disabled. Passing false enables them again.
void TestShell::SuspendTreeRepaint(bool suspend) { tlMain->setUpdatesEnabled(!suspend); }

// The filter is replaced on each call, but each call adds another connection to nodesDropped.
void TestShell::SetTreeDrop(std::function<bool(CatalogueNode*)> over, std::function<void(CatalogueNode*)> drop) {
  tlMain->SetDropFilter(std::move(over));
  connect(tlMain, &TCatalogueTree::nodesDropped, this, [drop = std::move(drop)](CatalogueNode* target) { drop(target); });
}

void TestShell::UpdateStatusCounts() {
  // The qualified name calls the free function that computes the captions, not this member.
  const StatusCaptions captions = lrv::UpdateStatusCounts(catalogue_);
  pnCatsCount->setText(FromUtf8(captions.categories));
  pnSubCatsCount->setText(FromUtf8(captions.subcategories));
  pnArticlesCount->setText(FromUtf8(captions.articles));
}

void TestShell::ShowStatus(const QString& text, const QPixmap* image) {
  // Every text is recorded, including the empty ones from ShowSelectionCount.
  statusTexts.push_back(text);
  pnStatusLarge->setText(text);
  // Without a picture, the old one is cleared, so a previous picture never stays next to new text.
  if (image != nullptr) pnStatusLargeImage->setPixmap(*image);
  else pnStatusLargeImage->clear();
}

void TestShell::ShowSelectionCount(int count, bool shiftOrCtrlHeld) {
  // With count 3 and Shift held, the text is "Выбрано: " followed by "3". With no modifier held,
  // the field is cleared, and an empty string is still recorded.
  ShowStatus(shiftOrCtrlHeld ? QStringLiteral("Выбрано: ") + QString::number(count) : QString());
}

void TestShell::ShowLoadProgress(bool show, int position, int maximum) {
  for (QLabel* count : {pnCatsCount, pnSubCatsCount, pnArticlesCount}) count->setVisible(!show);
  pnProgress->setVisible(show);
  // When the bar is hidden again, its range and value are left as they were. For example, (true,
  // 40, 100) shows the bar at 40 of 100.
  if (!show) return;
  pnProgress->setMaximum(maximum);
  pnProgress->setValue(position);
}

void TestShell::SetBrowserArea(QWidget* area) {
  // A second call puts another area below the first in pnBrowser's vertical layout.
  area->setParent(pnBrowser);
  pnBrowser->layout()->addWidget(area);
}

void TestShell::AddToolBar(QToolBar* bar) {
  bar->setParent(this);
  addToolBar(Qt::TopToolBarArea, bar);
}

QMenu* TestShell::ContextMenu(const char* objectName) {
  // Returns the first live menu with that name. Deleted entries are null and are skipped. Returns
  // nullptr if no match is found.
  for (const QPointer<QMenu>& menu : contextMenus_)
    if (menu && menu->objectName() == QLatin1String(objectName)) return menu;
  return nullptr;
}

void TestShell::OnMenuOpen(const char* menuName, std::function<void(QMenu* menu)> prepare) {
  // The function is only stored here. It is connected in the constructor after the installers have
  // run, so a call made after construction is never connected.
  menuPreparations_.push_back({menuName, std::move(prepare)});
}

// setup_ is kept for Restart. The members are initialised before the body runs, so f's services
// exist when the shell is made.
ShellFixture::ShellFixture(TestShellSetup setup) : setup_(std::move(setup)) {
  shell = std::make_unique<TestShell>(*f.services, setup_);
  shell->show();
  // This waits until the window is exposed; a timeout does not stop the test.
  [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(shell.get());
  // Messages raised while the shell was starting are dropped, so tests see only their own.
  f.prompter.Clear();
}

// A shell rejects the close only when its closeEvent ignores it, and reset destroys it either way.
// The new shell is not shown, so its OnFirstShow work and StartPage wait until a test shows it.
void ShellFixture::Restart() {
  shell->close();
  shell.reset();
  shell = std::make_unique<TestShell>(*f.services, setup_);
}

}  // namespace lrv::testing
