#include "search/ui/search_progress.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

#include "shell/progress_window.h"
#include "base/text.h"
#include "base/fit_text.h"
#include "platform/qt/qt_text.h"

namespace lrv {

QString FoundCountText(int count) { return QStringLiteral("Найдено статей: %1").arg(count); }

ProgressWindowFeed::ProgressWindowFeed(TfmProgress& window, bool* cancelFlag, QLabel* countLabel)
    : window_(window), cancelFlag_(cancelFlag), countLabel_(countLabel) {}

void ProgressWindowFeed::LetMessagesRun() {
  // Every 10 ms at most: a search asks after every article, and letting
  // the messages run (and repainting) each time cost ten times the search
  // on a large archive. Esc still stops it at once to the eye.
  if (cancelFlag_ == nullptr || (sincePump_.isValid() && sincePump_.elapsed() < 10)) return;
  Show();
  QApplication::processEvents();
  sincePump_.restart();
}

void ProgressWindowFeed::Show() {
  if (countLabel_ != nullptr && shownCount_ != found_) {
    countLabel_->setText(FoundCountText(found_));
    shownCount_ = found_;
  }
  if (!changed_) return;
  changed_ = false;
  window_.Progress1->setMaximum(state_.max1);
  window_.Progress1->setValue(state_.value1);
  window_.Progress2->setMaximum(state_.max2);
  window_.Progress2->setValue(state_.value2);
  QString text = FromAnsi(state_.title);
  if (state_.fitTitle) {
    const QFontMetrics metrics(window_.lbText->font());
    text = FromUtf8(FitTextToWidth(text::Cp1251ToUtf8(state_.title), window_.lbText->width(),
                                   [&](std::string_view utf8) {
                                     return metrics.horizontalAdvance(FromUtf8(std::string(utf8)));
                                   }));
  }
  window_.lbText->setText(text);
  window_.lbStatus->setText(QStringLiteral("%1 из %2").arg(state_.value1).arg(state_.max1));
  // A view lets no messages run: it paints as it goes.
  if (cancelFlag_ == nullptr) {
    window_.lbText->repaint();
    window_.lbStatus->repaint();
  }
}

ProgressWindowFeed::~ProgressWindowFeed() {
  if (countLabel_ != nullptr && shownCount_ != found_) countLabel_->setText(FoundCountText(found_));
}

void ProgressWindowFeed::ShowWindow() {
  if (window_.isVisible()) return;
  Show();             // the state just reported, in the first paint
  window_.ShowNow();  // painted: the messages run next in 10 ms, as usual
  sincePump_.restart();
}

void ProgressWindowFeed::Category(int position, int count, std::string_view title, int subcategories) {
  state_ = {count, position, subcategories, 0, std::string(title), false};
  changed_ = true;
  ShowWindow();
  if (cancelFlag_ == nullptr) Show();
  LetMessagesRun();
}

void ProgressWindowFeed::Subcategory(int position) {
  state_.value2 = position;
  changed_ = true;
}

void ProgressWindowFeed::Row(int position, int count, std::string_view title) {
  state_ = {count, position, count, position, std::string(title), true};
  changed_ = true;
  ShowWindow();
  if (cancelFlag_ == nullptr) Show();
  LetMessagesRun();
}

void ProgressWindowFeed::Found(const ResultRow& /*row*/, int count) {
  found_ = count;  // shown when messages run: a label set per row cost more than the search
  if (RowFound) RowFound(count);
}

bool ProgressWindowFeed::Cancelled() {
  if (stopped_) return true;
  if (cancelFlag_ == nullptr) return false;
  LetMessagesRun();
  if (!*cancelFlag_) return false;
  *cancelFlag_ = false;
  stopped_ = true;
  return true;
}

}  // namespace lrv
