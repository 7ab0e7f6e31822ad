/*
 * Builds the integration dialog, with two check boxes and OK, Cancel and Help buttons, and runs it
 * as the acAppInIE command. acAppInIEExecute fills the boxes from PrepareIntegration's answer and
 * shows the dialog modally. Only on OK does it pass both box states to ApplyIntegration. A
 * RegistryRefused thrown while preparing or applying is caught and shown through the prompter as
 * an error with a single OK button.
 */
#include "integration/ui/integration_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "integration/browser_buttons.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"

namespace lrv {

// The Help handler captures `help` by reference, so the viewer must outlive the dialog;
// acAppInIEExecute keeps the dialog on its own stack, inside the caller's lifetime of `help`.
TfmIntegration::TfmIntegration(HelpViewer& help, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfmIntegration"));
  setWindowTitle(QStringLiteral("Интеграция программы"));
  // Drops the title bar's context-help button, since help comes from the Help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);

  gbIE = new QGroupBox(QStringLiteral("Интеграция программы в Internet Explorer"), this);
  gbIE->setObjectName(QStringLiteral("gbIE"));
  auto* boxes = new QVBoxLayout(gbIE);
  cbSite = new QCheckBox(QStringLiteral("Кнопка на панели инструментов для быстрого перехода на web-сайт проекта"), gbIE);
  cbSite->setObjectName(QStringLiteral("cbSite"));
  cbMail = new QCheckBox(QStringLiteral("Кнопка, ссылающаяся на e-mail, по которому можно высылать свои статьи"), gbIE);
  cbMail->setObjectName(QStringLiteral("cbMail"));
  boxes->addWidget(cbSite);
  boxes->addWidget(cbMail);
  layout->addWidget(gbIE);

  auto* buttons = new QHBoxLayout;
  btOk = new QPushButton(QStringLiteral("&OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  // OK is the default, so Enter accepts. Cancel and Help lose auto-default so that taking focus
  // never makes them the Enter button.
  btOk->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("О&тмена"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  btCancel->setAutoDefault(false);
  btHelp = new QPushButton(QStringLiteral("&Справка"), this);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  btHelp->setAutoDefault(false);
  buttons->addStretch(1);
  for (QPushButton* b : {btOk, btCancel, btHelp}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [&help] { help.ShowContext(integration::kIntegrationHelp); });
  // Fixed to the size the finished layout asks for, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

void acAppInIEExecute(integration::BrowserButtons& buttons, Prompter& prompter, HelpViewer& help, QWidget* parent) {
  try {
    TfmIntegration window(help, parent);
    // Runs after the window is built but before it is shown; a refusal here ends the command
    // before anything appears.
    const integration::IntegrationChoice shown = integration::PrepareIntegration(buttons);
    window.cbSite->setChecked(shown.site);
    window.cbMail->setChecked(shown.mail);
    // Cancel, Escape or closing the window all return here without touching the browser buttons.
    if (window.exec() != QDialog::Accepted) return;
    integration::ApplyIntegration(buttons, {window.cbSite->isChecked(), window.cbMail->isChecked()}, prompter);
  } catch (const integration::RegistryRefused& e) {
    prompter.Error(e.what(), 0, MessageButtons::Ok);
  }
}

}  // namespace lrv
