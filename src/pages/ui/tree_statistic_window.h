#pragma once
// TfmTreeStatistic: the structural analysis of the catalogue, counted
// with the progress window "Анализ дерева" as the window is made. The nine
// captions of the article group run the main window's views while the
// window stays open; "&Вложения..." opens the distribution window.

#include <QDialog>
#include <functional>
#include <string>

#include "editing/tree_statistics.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace lrv {

class WindowShell;

// Shows the index page of a category (Windows-1251), headed by and limited
// to a subcategory when the heading is not empty.
using ShowIndexPageFn = std::function<void(const std::string& category, const std::string& heading)>;

// Both statistics windows open in the middle of the screen.
void CentreOnScreen(QWidget* window);

class TfmTreeStatistic : public QDialog {
  Q_OBJECT
 public:
  TfmTreeStatistic(WindowShell& shell, ShowIndexPageFn showPage);

  // Shows the window modally until it closes. Not exec(): the distribution
  // window hides this one, and hiding an exec'd dialog would end it.
  int Run();

  const TreeStatistics& Counts() const { return counts_; }
  // The caption that runs the view of a command, or nullptr.
  QLabel* CaptionFor(const char* commandName) const;

  QLabel* lbCatsTotalValue;
  QLabel* lbCatsEmptyValue;
  QGroupBox* gbSunCats;
  QLabel* lbSubCatsTotalValue;
  QLabel* lbSubCatsEmptyValue;
  QLabel* lbArticlesTotalValue;
  QLabel* lbArticlesFavValue;
  QLabel* lbArticlesNewValue;
  QLabel* lbArticlesReaValue;
  QLabel* lbArticlesNReValue;
  QLabel* lbWithNoteValue;
  QLabel* lbWithoutNoteValue;
  QLabel* lbLookValue;
  QLabel* lbNotLookValue;
  QPushButton* btIncludes;
  QPushButton* btOk;
  QPushButton* btHelp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Count();
  void ShowCounts();
  void btIncludesClick();

  WindowShell& w_;
  ShowIndexPageFn showPage_;
  TreeStatistics counts_;
};

}  // namespace lrv
