#pragma once
// The one main window. Its object name is "TfmLrvMain", the name by which
// the single-instance rule finds a running program. It owns the catalogue,
// the command list and the window's state; every dialog reads and changes
// the catalogue through it.

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/journal.h"
#include "catalogue/result_list.h"
#include "catalogue/startup_load.h"
#include "shell/app_services.h"
#include "shell/window_shell.h"

class QComboBox;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QTreeView;

namespace lrv {

class CommandList;
class FormPlacement;
class TCatalogueTree;
class ToolbarManager;
struct ToolbarLayout;

// Subsystems add their commands, widgets and providers to the main window
// through the shell; each installer runs in the window's constructor after
// the shell's own commands and before the menus and toolbars are filled
// from their layout.
using CommandInstaller = void (*)(WindowShell& shell);
std::vector<CommandInstaller>& CommandInstallers();

class TfmLrvMain : public QMainWindow, public WindowShell {
  Q_OBJECT
 public:
  // Runs the creation steps (folders, running marker, command-line
  // argument, start-up loading, counts, layout and placement).
  TfmLrvMain(AppServices& services, const QStringList& arguments, QWidget* parent = nullptr);
  ~TfmLrvMain() override;

  // What start-up decided about the program's run.
  bool EndRequested() const { return endRequested_; }          // restore window said "end"
  bool RelaunchRequested() const { return relaunchRequested_; }  // after an outline import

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
  void AddToolBar(QToolBar* bar) override { addedBars_.push_back(bar); }
  QMenu* ContextMenu(const char* objectName) override;
  void OnMenuOpen(const char* menuName, std::function<void(QMenu* menu)> prepare) override {
    menuPreparations_.push_back({menuName, std::move(prepare)});
  }
  void AddStoredProperty(StoredProperty property) override { storedProperties_.push_back(std::move(property)); }
  void OnFirstShow(std::function<void()> work) override { firstShowWork_.push_back(std::move(work)); }

  // The toolbar style: 0 standard, 1 enhanced, 2 flat.
  int ToolbarStyleValue() const { return toolbarStyle_; }
  void SetToolbarStyle(int style);
  // The bars, their buttons, places and style as a layout file keeps them.
  void ApplyToolbarLayout(const ToolbarLayout& layout);
  void SaveToolbarLayoutTo(const std::filesystem::path& file) const;

  // Files dropped from the shell (also what dropEvent calls).
  void DropFiles(const std::vector<std::filesystem::path>& files);
  // Stand-ins for the file dialogs (tests).
  std::function<QString()> OpenTreeDialog;
  std::function<QString()> SaveTreeDialog;

 signals:
  // The first show has finished (tests and the screenshot script wait for it).
  void firstShown();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildLayout();
  void BuildCommands();
  void BuildCatalogueCommands();
  QString TreeFolder() const;
  QString AskTreeFileToOpen();
  QString AskTreeFileToSave();
  void BuildMenusAndToolbars();
  void FormCreate(const QStringList& arguments);
  void FormShow();
  void FormClose();
  void ApplyCommandLine(const QStringList& arguments);
  void WarnAboutFreeSpace();
  void SaveStateAtShutdown();
  void AdjustProgressWidth();
  void ConnectTree();
  void ConnectMenuPreparations();

  AppServices& s_;
  Catalogue catalogue_;
  UndoJournal journal_;
  ResultList results_;
  CommandList* commands_ = nullptr;
  std::unique_ptr<FormPlacement> placement_;

  // The window's controls.
  QWidget* pnLeft = nullptr;
  QStackedWidget* nbMain = nullptr;
  QWidget* pageMenu = nullptr;
  QWidget* pageSearch = nullptr;
  TCatalogueTree* tlMain = nullptr;
  QSplitter* Splitter = nullptr;
  QWidget* pnBrowser = nullptr;
  QToolBar* tbNavigation = nullptr;
  QToolBar* tbStatus = nullptr;
  ToolbarManager* toolbars_ = nullptr;
  QLabel* pnCatsCount = nullptr;
  QLabel* pnSubCatsCount = nullptr;
  QLabel* pnArticlesCount = nullptr;
  QProgressBar* pnProgress = nullptr;
  QAction* progressAction_ = nullptr;
  QLabel* pnStatusLargeImage = nullptr;
  QLabel* pnStatusLarge = nullptr;
  QPointer<QMenu> pmTreeList;
  QPointer<QMenu> pmSearch;
  std::vector<QToolBar*> addedBars_;

  std::string currentTreeFileName_ = "tree.info";
  bool wasRunning_ = false;
  bool outlineImported_ = false;
  bool outlineImportProblems_ = false;
  // A catalogue that was never loaded (a folder could not be made, the
  // outline list could not be read) is never saved over a tree file.
  bool catalogueLoaded_ = false;
  bool saveCatalogueAtShutdown_ = false;
  bool treeFileWritten_ = false;
  StartupLoadResult startup_;
  bool noSavedLayout_ = true;
  bool endRequested_ = false;
  bool relaunchRequested_ = false;
  bool firstShowDone_ = false;
  bool closing_ = false;
  int toolbarStyle_ = 2;
  std::vector<StoredProperty> storedProperties_;
  std::vector<std::pair<const char*, std::function<void(QMenu*)>>> menuPreparations_;
  std::vector<std::function<void()>> firstShowWork_;
};

}  // namespace lrv
