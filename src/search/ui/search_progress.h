#pragma once
// The progress window of the search and of the filtered views, fed by the
// core's SearchProgress calls. The search lets pending messages run
// between articles so the window repaints and hears Esc; a view does not
// and cannot be cancelled.

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <string>

#include "search/search_pass.h"

class QLabel;

namespace lrv {

class TfmProgress;

class ProgressWindowFeed : public SearchProgress {
 public:
  // `cancelFlag` is the search window's SearchCancelled (nullptr for a
  // view); `countLabel` shows "Найдено статей: %d" as rows arrive.
  ProgressWindowFeed(TfmProgress& window, bool* cancelFlag, QLabel* countLabel);
  ~ProgressWindowFeed() override;

  void Category(int position, int count, std::string_view title, int subcategories) override;
  void Subcategory(int position) override;
  void Row(int position, int count, std::string_view title) override;
  void Found(const ResultRow& row, int count) override;
  bool Cancelled() override;

  // Told after each row found (tests cancel a search part-way with it).
  std::function<void(int count)> RowFound;

 private:
  // Shows the window at the first report when the caller has not: a search
  // reports first once its pages are being read, so showing the window
  // then keeps the other core busy meanwhile.
  void ShowWindow();
  // Puts the state into the window; a search does it only when it lets
  // messages run.
  void Show();
  void LetMessagesRun();

  TfmProgress& window_;
  bool* cancelFlag_;
  QLabel* countLabel_;
  bool stopped_ = false;
  QElapsedTimer sincePump_;
  int found_ = 0;
  int shownCount_ = -1;
  struct State {
    int max1 = 0, value1 = 0, max2 = 0, value2 = 0;
    std::string title;      // Windows-1251
    bool fitTitle = false;  // a row's title, cut to the label's width
  } state_;
  bool changed_ = false;
};

// "Найдено статей: %d".
QString FoundCountText(int count);

}  // namespace lrv
