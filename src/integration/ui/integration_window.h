#pragma once
// The integration window: two boxes for the browser's toolbar buttons.
// acAppInIEExecute opens it with the buttons' present state and applies
// the boxes when it closes with OK.

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace lrv {

class HelpViewer;
class Prompter;

namespace integration {
class BrowserButtons;
}

class TfmIntegration : public QDialog {
  Q_OBJECT
 public:
  explicit TfmIntegration(HelpViewer& help, QWidget* parent = nullptr);

  QGroupBox* gbIE;
  QCheckBox* cbSite;
  QCheckBox* cbMail;
  QPushButton* btOk;
  QPushButton* btCancel;
  QPushButton* btHelp;
};

// The command acAppInIE (enabled only when the browser is installed). A
// registry write the system refuses ends it with the error's message.
void acAppInIEExecute(integration::BrowserButtons& buttons, Prompter& prompter, HelpViewer& help,
                      QWidget* parent = nullptr);

}  // namespace lrv
