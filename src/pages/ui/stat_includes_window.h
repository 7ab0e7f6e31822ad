#pragma once
// TfmStatIncludes: how the articles divide over the categories or the
// subcategories, and the index page of the one chosen. While it is shown
// the statistics window that opened it is hidden.

#include <QDialog>
#include <string>

#include "pages/ui/tree_statistic_window.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace lrv {

class Catalogue;
class HelpViewer;

class TfmStatIncludes : public QDialog {
  Q_OBJECT
 public:
  // `statistics`: the window hidden while this one is shown (may be null).
  TfmStatIncludes(const Catalogue& catalogue, HelpViewer& help, ShowIndexPageFn showPage, QWidget* statistics);

  enum class Mode { Categories, Subcategories };
  // Refills the list in a mode, sorted by the current sort column.
  void Fill(Mode mode);
  // btShow and a double click: the page of the one selected row.
  void btShowClick();

  QLabel* lbBand;  // the band caption over the list
  QTreeWidget* tlCats;
  QRadioButton* rbCats;
  QRadioButton* rbSubCats;
  QPushButton* btShow;
  QPushButton* btOk;
  QPushButton* btHelp;

  static constexpr int ColTitle = 0;
  static constexpr int ColCount = 1;

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ModeChosen(QRadioButton* button, Mode mode);

  const Catalogue& catalogue_;
  ShowIndexPageFn showPage_;
  QWidget* statistics_;
  Mode mode_ = Mode::Categories;
};

}  // namespace lrv
