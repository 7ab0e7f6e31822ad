#pragma once
// A window that stands in for the main window in a subsystem's window
// tests. It implements the shell over fake services and a small catalogue
// built in code (three categories, twelve articles with their pages in
// BaseDir), runs only the installers a test names, and fills only the
// menus a test gives it. Its controls carry the main window's object names,
// so tests find them the same way (tests/app/window_parts.h); what the
// subsystems tell it through the status bar is also recorded in order.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/journal.h"
#include "catalogue/result_list.h"
#include "fake_services.h"
#include "shell/menu_builder.h"
#include "shell/window_shell.h"

class QLabel;
class QProgressBar;
class QSplitter;
class QStackedWidget;

namespace lrv {
class TCatalogueTree;
}

namespace lrv::testing {

// A subsystem's installer (InstallSearchCommands...).
using Installer = void (*)(WindowShell& shell);

struct TestShellSetup {
  // Run in this order, lowest subsystem first, as the main window runs them.
  std::vector<Installer> installers;
  // Menus of the menu bar, for tests that open them ("miEdit").
  std::vector<MenuSpec> menus;
  // Context menus by object name ("pmTreeList").
  std::vector<std::pair<const char*, std::vector<MenuItemSpec>>> contextMenus;
};

class TestShell : public QMainWindow, public WindowShell {
  Q_OBJECT
 public:
  TestShell(AppServices& services, const TestShellSetup& setup);
  ~TestShell() override;

  // ---- WindowShell.
  Catalogue& catalogue() override { return catalogue_; }
  UndoJournal& journal() override { return journal_; }
  ResultList& results() override { return results_; }
  AppServices& services() override { return s_; }
  CommandList& commands() override { return *commands_; }
  QWidget* window() override { return this; }
  bool LeftPanelOpen() const override;
  bool LeftPanelHidden() const override;
  bool LeftPanelVisible() const override;
  bool TreeInView() const override;
  LeftPage CurrentLeftPage() const override;
  void ShowLeftPage(LeftPage page, bool openPanel) override;
  void HideLeftPanel() override;
  void SetResultsPage(QWidget* page) override;
  void FocusTree() override;
  void RepaintTree() override;
  void SuspendTreeRepaint(bool suspend) override;
  void SetTreeDrop(std::function<bool(CatalogueNode*)> over, std::function<void(CatalogueNode*)> drop) override;
  void UpdateStatusCounts() override;
  void ShowStatus(const QString& text, const QPixmap* image = nullptr) override;
  void ShowSelectionCount(int count, bool shiftOrCtrlHeld) override;
  void ShowLoadProgress(bool show, int position, int maximum) override;
  void SetCaption(const QString& caption) override { setWindowTitle(caption); }
  void SetBrowserArea(QWidget* area) override;
  void AddToolBar(QToolBar* bar) override;
  QMenu* ContextMenu(const char* objectName) override;
  void OnMenuOpen(const char* menuName, std::function<void(QMenu* menu)> prepare) override;
  void AddStoredProperty(StoredProperty property) override { storedProperties.push_back(std::move(property)); }
  void OnFirstShow(std::function<void()> work) override { firstShowWork_.push_back(std::move(work)); }

  // ---- What tests look at.
  // Every text of the large status field, in order.
  std::vector<QString> statusTexts;
  // The properties the subsystems asked to keep between runs.
  std::vector<StoredProperty> storedProperties;

 protected:
  void showEvent(QShowEvent* event) override;
  // As the main window: a subsystem keeping unsaved work keeps it open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void LoadSmallCatalogue();

  AppServices& s_;
  Catalogue catalogue_;
  UndoJournal journal_;
  ResultList results_;
  CommandList* commands_ = nullptr;

  QSplitter* Splitter = nullptr;
  QWidget* pnLeft = nullptr;
  QStackedWidget* nbMain = nullptr;
  QWidget* pageMenu = nullptr;
  QWidget* pageSearch = nullptr;
  TCatalogueTree* tlMain = nullptr;
  QWidget* pnBrowser = nullptr;
  QLabel* pnCatsCount = nullptr;
  QLabel* pnSubCatsCount = nullptr;
  QLabel* pnArticlesCount = nullptr;
  QProgressBar* pnProgress = nullptr;
  QLabel* pnStatusLargeImage = nullptr;
  QLabel* pnStatusLarge = nullptr;
  std::vector<QPointer<QMenu>> contextMenus_;
  std::vector<std::pair<const char*, std::function<void(QMenu*)>>> menuPreparations_;
  std::vector<std::function<void()>> firstShowWork_;
  bool firstShowDone_ = false;
};

// The shell over its own fake services, shown, with the messages of its
// start cleared: what a window test builds first.
struct ShellFixture {
  FakeServices f;
  std::unique_ptr<TestShell> shell;

  explicit ShellFixture(TestShellSetup setup);
  TestShell& w() { return *shell; }
  Catalogue& c() { return shell->catalogue(); }
  // A new shell on the same archive and services, not yet shown: what the
  // subsystems keep for themselves between runs is there again.
  void Restart();

 private:
  TestShellSetup setup_;
};

}  // namespace lrv::testing
