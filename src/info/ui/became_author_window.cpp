/*
 * Builds one contact dialog that holds all three contact texts, hidden, in the same grid cell.
 * ShowContact must be called before the dialog is shown: it sets the caption, reveals the text for
 * the chosen kind and fixes the height to fit it. A left-button click on the e-mail label asks the
 * shell to open a mail address built from the label's text. Help opens the contact help page.
 */
#include "info/ui/became_author_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/help_viewer.h"
#include "platform/qt/qt_text.h"
#include "platform/shell.h"

namespace lrv {
namespace {
// The dialog's fixed width. ShowContact also measures the visible text at this width to get the
// height, so both uses rely on the same number.
constexpr int kWidth = 460;
}  // namespace

TfmBecameAuthor::TfmBecameAuthor(Shell& shell, HelpViewer& help, const std::string& projectEmail, QWidget* parent)
    : QDialog(parent), shell_(shell) {
  setObjectName(QStringLiteral("TfmBecameAuthor"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);

  auto* body = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  body->addWidget(icon);
  // The three texts share one place; a command shows one of them.
  auto* texts = new QGridLayout;
  // Each label takes its text and object name from the contact table and starts hidden. All three
  // go into cell (0, 0); hidden widgets take no room in a layout, so only the visible one decides
  // the size.
  auto makeText = [&](info::ContactKind kind) {
    const info::ContactTexts contact = info::ContactFor(kind);
    auto* label = new QLabel(FromUtf8(contact.text), this);
    label->setObjectName(FromUtf8(contact.labelName));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    texts->addWidget(label, 0, 0);
    return label;
  };
  lbBecameAuthor = makeText(info::ContactKind::BecameAuthor);
  lbWriteAboutError = makeText(info::ContactKind::WriteAboutError);
  lbReviewsAndSupplies = makeText(info::ContactKind::ReviewsAndSupplies);
  body->addLayout(texts, 1);
  layout->addLayout(body, 1);

  auto* mail = new QHBoxLayout;
  mail->addWidget(new QLabel(QStringLiteral("E-mail:"), this));
  lbEmail = new QLabel(FromUtf8(projectEmail), this);
  lbEmail->setObjectName(QStringLiteral("lbEmail"));
  lbEmail->setTextFormat(Qt::PlainText);
  lbEmail->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  lbEmail->setCursor(Qt::PointingHandCursor);
  lbEmail->setToolTip(FromUtf8(std::string(info::kEmailHint)));
  lbEmail->installEventFilter(this);
  mail->addWidget(lbEmail);
  mail->addStretch(1);
  layout->addLayout(mail);

  auto* buttons = new QHBoxLayout;
  btOk = new QPushButton(QStringLiteral("&OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  btHelp = new QPushButton(QStringLiteral("&Справка"), this);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  btHelp->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(btOk);
  buttons->addWidget(btHelp);
  layout->addLayout(buttons);

  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  // The lambda holds a reference to help, so the HelpViewer must outlive the dialog.
  connect(btHelp, &QPushButton::clicked, this, [&help] { help.ShowContext(info::kContactHelp); });
  setFixedWidth(kWidth);
}

void TfmBecameAuthor::ShowContact(info::ContactKind kind) {
  const info::ContactTexts contact = info::ContactFor(kind);
  setWindowTitle(FromUtf8(contact.caption));
  lbBecameAuthor->setVisible(kind == info::ContactKind::BecameAuthor);
  lbWriteAboutError->setVisible(kind == info::ContactKind::WriteAboutError);
  lbReviewsAndSupplies->setVisible(kind == info::ContactKind::ReviewsAndSupplies);
  // A fixed dialog as tall as the shown text needs at its width.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  // totalHeightForWidth returns the layout's height at kWidth, where the word-wrapped text of the
  // one visible label sets the height.
  setFixedHeight(layout()->totalHeightForWidth(kWidth));
}

bool TfmBecameAuthor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbEmail && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // The address is rebuilt from the label's current text each time. Returning true keeps the
    // release from reaching the label itself.
    shell_.OpenUrl(info::MailtoAddress(ToUtf8(lbEmail->text())));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace lrv
