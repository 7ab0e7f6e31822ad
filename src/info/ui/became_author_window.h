#pragma once
// The contact window: how to become an author, reporting an error, or
// reviews and offers; each shows its text and the project's e-mail
// address, which opens a new message when clicked.

#include <QDialog>
#include <string>

#include "info/contact.h"

class QLabel;
class QPushButton;

namespace lrv {

class HelpViewer;
class Shell;

class TfmBecameAuthor : public QDialog {
  Q_OBJECT
 public:
  TfmBecameAuthor(Shell& shell, HelpViewer& help, const std::string& projectEmail, QWidget* parent = nullptr);

  // Sets the caption and shows that text alone.
  void ShowContact(info::ContactKind kind);

  QLabel* lbBecameAuthor;
  QLabel* lbWriteAboutError;
  QLabel* lbReviewsAndSupplies;
  QLabel* lbEmail;
  QPushButton* btOk;
  QPushButton* btHelp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Shell& shell_;
};

}  // namespace lrv
