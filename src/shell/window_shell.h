#pragma once
// What a subsystem's windows may ask of the main window. The main window
// implements it and keeps its widgets to itself; subsystems build their
// own widgets and hand them over to be placed, and they reach one another
// through the small provider interfaces below, which the owning subsystem
// registers here.

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/journal.h"
#include "catalogue/result_list.h"
#include "pages/temp_page.h"
#include "shell/app_services.h"

class QMenu;
class QPixmap;
class QToolBar;
class QWidget;

namespace lrv {

class CommandList;

// The search's result list tlSearch.
class ResultListView {
 public:
  virtual ~ResultListView() = default;
  // Row numbers of the shell's results(), in selection order.
  virtual std::vector<int> SelectedRows() const = 0;
  // The rows' states changed elsewhere (marking, undo): show them anew.
  virtual void RowsChanged() = 0;
  // `SelectResultByTitle` (Windows-1251 title).
  virtual void SelectByTitle(const std::string& title) = 0;
  virtual void Focus() = 0;
};

// The viewer's browser.
class ArticleBrowser {
 public:
  virtual ~ArticleBrowser() = default;
  // `GoToAddress` (archive form: Windows-1251 path or URL).
  virtual void GoToAddress(std::string_view address) = 0;
  // Enter or a double click on the tree: the selected article.
  virtual void OpenSelectedArticle() = 0;
  // The temporary page "_temp_.html" and the title it shows.
  virtual TempPage& TemporaryPage() = 0;
  // The address box's text, as the registry keeps it ("CurPage").
  virtual QString AddressText() const = 0;
  virtual void SetAddressText(const QString& text) = 0;
  // Ctrl+F6: into the address box, its text selected for editing.
  virtual void FocusAddressBox() = 0;
  // The first show's deferred start: the address box's text, the blank
  // page when it is empty.
  virtual void StartPage() = 0;
  // Before a command changes what the shown page is (the temporary page
  // rewritten): work kept for the page is saved first, or the user decides
  // to stay (false). Navigations started here ask by themselves.
  virtual bool MayLeavePage() { return true; }
};

// The editing commands the tree and the window's drops start.
class CatalogueEditor {
 public:
  virtual ~CatalogueEditor() = default;
  // F2 on the tree.
  virtual void RenameSelectedNode() = 0;
  // A page of BaseDir dropped on the window: the add-article dialog for it
  // (the file name, Windows-1251, without folder).
  virtual void AddArticleFromDrop(const std::string& articleFile) = 0;
};

// A property of a control that "form.ini" keeps between runs (address
// list, note panel). `restore` runs at creation when the file holds the
// value; `save` at shutdown.
struct StoredProperty {
  const char* name;  // "pnNote.Height"
  std::function<QString()> save;
  std::function<void(const QString&)> restore;
};

// The two pages of the left panel.
enum class LeftPage { Tree, Results };

class WindowShell {
 public:
  virtual ~WindowShell() = default;

  // ---- What the window holds.
  virtual Catalogue& catalogue() = 0;
  virtual UndoJournal& journal() = 0;
  // The rows of the result list, in the order shown.
  virtual ResultList& results() = 0;
  virtual AppServices& services() = 0;
  virtual CommandList& commands() = 0;
  // The owner of dialogs and of the subsystems' objects.
  virtual QWidget* window() = 0;

  // ---- The left panel.
  // Wider than 18 pixels.
  virtual bool LeftPanelOpen() const = 0;
  // Narrower than 18 pixels: at exactly 18 the panel is neither open nor
  // hidden, and the commands that show a page stay disabled.
  virtual bool LeftPanelHidden() const = 0;
  // Open and shown (not hidden with the window).
  virtual bool LeftPanelVisible() const = 0;
  // The tree page is on top and the panel open.
  virtual bool TreeInView() const = 0;
  virtual LeftPage CurrentLeftPage() const = 0;
  // Puts a page on top; `openPanel` also opens a hidden panel to its
  // usual width.
  virtual void ShowLeftPage(LeftPage page, bool openPanel) = 0;
  virtual void HideLeftPanel() = 0;
  // The results page: the search builds it and the shell places it.
  virtual void SetResultsPage(QWidget* page) = 0;

  // ---- The catalogue tree tlMain.
  virtual void FocusTree() = 0;
  virtual void RepaintTree() = 0;
  // While suspended the tree does not repaint (long walks and moves).
  virtual void SuspendTreeRepaint(bool suspend) = 0;
  // Dragging the tree's selected nodes: `over` tells whether a drop on the
  // node is allowed; `drop` makes it.
  virtual void SetTreeDrop(std::function<bool(CatalogueNode* target)> over,
                           std::function<void(CatalogueNode* target)> drop) = 0;

  // ---- Status bar, caption.
  // The three counts from the catalogue.
  virtual void UpdateStatusCounts() = 0;
  // The large field with an optional picture.
  virtual void ShowStatus(const QString& text, const QPixmap* image = nullptr) = 0;
  // "Выбрано: n" while Shift or Ctrl is held, an empty field otherwise.
  virtual void ShowSelectionCount(int count, bool shiftOrCtrlHeld) = 0;
  // The page-load bar in place of the three counts.
  virtual void ShowLoadProgress(bool show, int position, int maximum) = 0;
  virtual void SetCaption(const QString& caption) = 0;

  // ---- Places for the subsystems' widgets.
  // The right panel: the browser with whatever lies under it.
  virtual void SetBrowserArea(QWidget* area) = 0;
  // A bar of the top area, placed after the navigation bar on a row of
  // its own; it follows the toolbar style and the saved layout.
  virtual void AddToolBar(QToolBar* bar) = 0;
  // A context menu of the design layout by object name ("pmSearch").
  virtual QMenu* ContextMenu(const char* objectName) = 0;

  // ---- Work at given moments.
  // Each time the menu with that object name opens ("miEdit", "pmTreeList").
  virtual void OnMenuOpen(const char* menuName, std::function<void(QMenu* menu)> prepare) = 0;
  virtual void AddStoredProperty(StoredProperty property) = 0;
  // After the window's own first-show steps.
  virtual void OnFirstShow(std::function<void()> work) = 0;

  // ---- Closing.
  // Asked in turn before the window closes; one answering false (the user
  // keeps unsaved work) keeps the window open.
  void OnCloseRequest(std::function<bool()> mayClose) { closeChecks_.push_back(std::move(mayClose)); }
  bool MayClose() {
    for (const auto& check : closeChecks_)
      if (!check()) return false;
    return true;
  }

  // ---- Providers.
  void SetResultListView(ResultListView* view) { resultListView_ = view; }
  ResultListView* GetResultListView() const { return resultListView_; }
  void SetArticleBrowser(ArticleBrowser* browser) { articleBrowser_ = browser; }
  ArticleBrowser* GetArticleBrowser() const { return articleBrowser_; }
  void SetCatalogueEditor(CatalogueEditor* editor) { catalogueEditor_ = editor; }
  CatalogueEditor* GetCatalogueEditor() const { return catalogueEditor_; }

 private:
  std::vector<std::function<bool()>> closeChecks_;
  ResultListView* resultListView_ = nullptr;
  ArticleBrowser* articleBrowser_ = nullptr;
  CatalogueEditor* catalogueEditor_ = nullptr;
};

}  // namespace lrv

namespace lrv {

// The tree repaints again when the scope ends, whichever way it ends.
class TreeRepaintSuspended {
 public:
  explicit TreeRepaintSuspended(WindowShell& shell) : shell_(shell) { shell_.SuspendTreeRepaint(true); }
  ~TreeRepaintSuspended() { shell_.SuspendTreeRepaint(false); }
  TreeRepaintSuspended(const TreeRepaintSuspended&) = delete;
  TreeRepaintSuspended& operator=(const TreeRepaintSuspended&) = delete;

 private:
  WindowShell& shell_;
};

}  // namespace lrv
