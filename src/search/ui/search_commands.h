#pragma once
// The search commands of the main window: the search window (F3, Shift+F3
// with the selected categories), the nine filtered views, showing the
// result list, and the "Search" page of the left panel with the result
// list `tlSearch`, its title bar and the count label `pnFoundCount`.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "search/result_views.h"
#include "search/search_pass.h"
#include "shell/window_shell.h"

class QLabel;
class QMenu;

namespace lrv {

class IndexKeeper;
class TfmSearch;
class TSearchList;

// Builds the results page with the result list tlSearch for the shell to
// place, adds the commands and registers the list as the shell's
// ResultListView. Runs from the window's constructor, before the menus
// are filled.
void InstallSearchCommands(WindowShell& shell);

class SearchCommands : public QObject, public ResultListView {
  Q_OBJECT
 public:
  explicit SearchCommands(WindowShell& shell);

  // The search commands of a window, or nullptr when not installed.
  static SearchCommands* Of(WindowShell& shell);

  TSearchList* List() const { return list_; }
  QLabel* CountLabel() const { return pnFoundCount_; }
  // `SearchHistory`: the queries kept while the program runs.
  std::vector<std::string>& History() { return history_; }
  // What the last search or view hands to the highlighter.
  SearchHandover& LastSearch() { return lastSearch_; }

  // ResultListView.
  std::vector<int> SelectedRows() const override;
  void RowsChanged() override;
  void SelectByTitle(const std::string& title) override { SelectResultByTitle(title); }
  void Focus() override;

  // `OpenSearchWindow`; `preselect`: Shift was held (the selected
  // categories only).
  void OpenSearchWindow(bool preselect);
  // One filtered view: fill the list, show it.
  void RunView(ResultView view);
  // `ClearResultList` of tlSearch, with its count.
  void ClearResultList();
  // `ShowSearchResults`: the message for an empty list, else the result
  // page; the count label either way.
  void ShowSearchResults();
  // `SelectResultByTitle`.
  void SelectResultByTitle(const std::string& title);
  // A double click or Enter on one row: the found article, highlighted
  // when the last search looked into page text.
  void OpenResultRow(const ResultRow& row);
  // acRandArticle.
  void OpenRandomArticle();

  // The page-text index that narrows searches in page text.
  IndexKeeper* Index() const { return index_; }

  // Told after each row a search finds (tests cancel part-way with it).
  std::function<void(int count)> RowFound;

 private:
  void BuildPage();
  void AddCommands();
  void RunSearchPass(TfmSearch& form, const SearchQuery& query);
  void SetCount();
  void ShowFoundArticles();
  void SuspendRepaint(bool suspend);
  void OpenSelectedRow();
  void ShowContextMenu(QPoint globalPos);
  void EnableBrowsingGroups(QMenu* menu);

  WindowShell& w_;
  TSearchList* list_ = nullptr;
  QLabel* pnFoundCount_ = nullptr;
  IndexKeeper* index_ = nullptr;
  std::vector<std::string> history_;
  SearchHandover lastSearch_;
};

}  // namespace lrv
