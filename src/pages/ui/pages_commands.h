#pragma once
// The commands that show generated pages: all articles (acAllArticlesList),
// the category and subcategory choosers of the search menu, the authors
// list and rating (acAuthors, acAuthorsRating), and the tree statistics
// (acTreeStat) with their distribution window. The core in src/pages and
// src/editing builds every page and count; these commands show them.

#include <QObject>
#include <functional>
#include <string>
#include <string_view>

class QMenu;

namespace lrv {

class WindowShell;

// Adds the commands and the choosers' menu work. Runs from the window's
// constructor, before the menus are filled.
void InstallPagesCommands(WindowShell& shell);

class PagesCommands : public QObject {
  Q_OBJECT
 public:
  explicit PagesCommands(WindowShell& shell);

  // The pages commands of a window, or nullptr when not installed.
  static PagesCommands* Of(WindowShell& shell);

  // `GenerateIndexPage` for a category (Windows-1251 title); a heading
  // that is not blank is also the subcategory the page lists. Writes the
  // page (fixed disk only) and sends the browser to it.
  void ShowIndexPage(std::string_view category, std::string_view heading);
  // `GenerateAuthorsPage` with the progress window: the authors list, or
  // the rating.
  void ShowAuthorsPage(bool rating);
  // While the authors scan runs: no command may start another page build.
  bool Busy() const { return busy_; }

  // Told before each article page the authors scan reads (tests look at
  // the windows part-way with it).
  std::function<void()> ArticleScanned;

 private:
  void AddCommands();
  void FillCategoryChooser(QMenu* menu);
  void FillSubcategoryChooser(QMenu* menu);
  void OpenTreeStatistics();

  WindowShell& w_;
  bool busy_ = false;
};

}  // namespace lrv
