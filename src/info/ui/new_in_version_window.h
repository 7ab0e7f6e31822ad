#pragma once
// The what's-new window: the product's name and one of two lists, the
// features of this version or the hot keys; the command picks which.

#include <QDialog>

#include "info/news_lists.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lrv {

class HelpViewer;

class TfmNewInVersion : public QDialog {
  Q_OBJECT
 public:
  explicit TfmNewInVersion(HelpViewer& help, QWidget* parent = nullptr);

  // Sets the caption and shows that list alone.
  void ShowList(info::NewsList list);

  QPlainTextEdit* meNewInVersion;
  QPlainTextEdit* meHotKeys;
  QPushButton* btOk;
  QPushButton* btHelp;
};

}  // namespace lrv
