#pragma once
// The tips window: one tip at a time, a random one first, "<< Назад" and
// "Дальше >>" step through the table and wrap around.

#include <QDialog>

#include "info/tips.h"

class QLabel;
class QPushButton;

namespace lrv {

class TfmAdvices : public QDialog {
  Q_OBJECT
 public:
  // `random` draws the first tip (tests fix it); empty: the clock-seeded one.
  explicit TfmAdvices(std::vector<info::TAdvices> tips, info::TipsCursor::RandomIndex random = {},
                      QWidget* parent = nullptr);

  void ShowTip(info::TipDirection direction);
  int CurrentTip() const { return cursor_.CurrentTip(); }

  QLabel* lbCaption;
  QLabel* lbText;
  QPushButton* btPrior;
  QPushButton* btNext;
  QPushButton* btClose;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  info::TipsCursor cursor_;
  bool shown_ = false;
};

}  // namespace lrv
