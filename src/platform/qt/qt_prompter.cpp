/*
 * Shows messages and text prompts as modal Qt dialogs whose parent is fetched from the stored
 * callback at the moment each dialog opens. Show builds a message box with a fixed caption, an
 * icon for the message kind, plain text with unified line breaks, OK and an optional Cancel, and a
 * help button that opens a help topic without closing the box. Input builds a text dialog widened
 * to fit its initial text. Both block in exec until the dialog closes.
 */
#include "platform/qt/qt_prompter.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_text.h"

namespace lrv {

namespace {

const QString kCaption = QStringLiteral("Lorvane 6 Pro");

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
  }
  // Reached only when kind holds a value outside the listed enumerators; the box then shows no
  // icon.
  return QMessageBox::NoIcon;
}

}  // namespace

// An empty callback gives dialogs with no parent.
QtPrompter::QtPrompter(std::function<QWidget*()> parent, HelpViewer& help) : parent_(std::move(parent)), help_(help) {}

QtPrompter::QtPrompter(QWidget* parent, HelpViewer& help)
    : QtPrompter([parent] { return parent; }, help) {}

// Pairs are collapsed before lone "\r", so "a\r\nb\rc" becomes "a\nb\nc"; turning each "\r" into
// "\n" first would make "a\n\nb" instead.
QString QtPrompter::ScreenText(const std::string& utf8) {
  QString text = FromUtf8(utf8);
  text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

Answer QtPrompter::Show(const Message& message) {
  QMessageBox box(parent_ ? parent_() : nullptr);
  box.setObjectName(QStringLiteral("PrompterMessageBox"));
  box.setWindowTitle(kCaption);
  box.setIcon(IconOf(message.kind));
  // Messages quote file names and titles; never let them turn into markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(ScreenText(message.text));

  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* cancel = nullptr;
  if (message.buttons == MessageButtons::OkCancelHelp) {
    cancel = box.addButton(QMessageBox::Cancel);
    cancel->setText(QStringLiteral("Отмена"));
  }
  box.setDefaultButton(ok);
  // Esc and the window's close button answer Cancel (OK when there is none).
  box.setEscapeButton(cancel ? static_cast<QAbstractButton*>(cancel) : ok);

  // Every button set except plain Ok gets the help button.
  if (message.buttons != MessageButtons::Ok) {
    QPushButton* help = box.addButton(QStringLiteral("&Справка"), QMessageBox::HelpRole);
    help->setObjectName(QStringLiteral("btHelp"));
    // Any button of a message box closes it; the help button must not, so it
    // is cut off from the box and opens the topic itself.
    QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
    // A positive context opens that topic; zero or a negative value opens the help contents.
    const int context = message.helpContext;
    QObject::connect(help, &QAbstractButton::clicked, &box, [this, context] {
      if (context > 0) help_.ShowContext(context);
      else help_.ShowContents();
    });
  }

  box.exec();
  // The box can close with no clicked button, and that also counts as Cancel.
  return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}

std::optional<std::string> QtPrompter::Input(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) {
  QInputDialog dialog(parent_ ? parent_() : nullptr);
  dialog.setObjectName(QStringLiteral("PrompterInputBox"));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(FromUtf8(caption));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(initial));
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Отмена"));
  // Wide enough to show the whole text (a long title), within the screen.
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    // For a text 300 pixels wide and an average character of 7 pixels, wanted is 328; on a
    // 1920-pixel-wide screen the limit is 1536, so the minimum width is 328.
    const int wanted = edit->fontMetrics().horizontalAdvance(dialog.textValue()) + 4 * edit->fontMetrics().averageCharWidth();
    const QScreen* screen = dialog.screen();
    const int limit = screen != nullptr ? screen->availableGeometry().width() * 4 / 5 : wanted;
    edit->setMinimumWidth(std::min(wanted, limit));
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ToUtf8(dialog.textValue());
}

}  // namespace lrv
