/*
 * Builds the what's-new dialog with both read-only lists filled once at construction and hidden.
 * ShowList then sets the caption and makes exactly one list visible, so it must be called before
 * the dialog is shown. The header and the OK and Help buttons serve both lists.
 */
#include "info/ui/new_in_version_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/help_viewer.h"
#include "platform/qt/qt_text.h"

namespace lrv {
namespace {

// Joins the lines with newlines into one plain-text block. An empty input line stays an empty
// line, which keeps the groups apart. With wrapping off, long lines scroll sideways, and the
// vertical bar always shows.
QPlainTextEdit* ListField(QWidget* parent, const char* name, const std::vector<std::string>& lines) {
  auto* field = new QPlainTextEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setReadOnly(true);
  field->setFrameShape(QFrame::NoFrame);
  field->setLineWrapMode(QPlainTextEdit::NoWrap);
  field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList text;
  for (const auto& line : lines) text << FromUtf8(line);
  field->setPlainText(text.join(QLatin1Char('\n')));
  // Hidden until ShowList picks this list. A hidden widget takes no room in the layout, so the
  // visible list gets all the stretch.
  field->hide();
  return field;
}

}  // namespace

TfmNewInVersion::TfmNewInVersion(HelpViewer& help, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfmNewInVersion"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);

  auto* header = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
  auto* names = new QVBoxLayout;
  auto* product = new QLabel(QStringLiteral("Lorvane 6"), this);
  QFont bold = product->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  product->setFont(bold);
  names->addWidget(product);
  names->addWidget(new QLabel(QStringLiteral("Professional Edition"), this));
  header->addWidget(icon);
  header->addLayout(names, 1);
  layout->addLayout(header);

  meNewInVersion = ListField(this, "meNewInVersion", info::NewInVersionLines());
  meHotKeys = ListField(this, "meHotKeys", info::HotKeyLines());
  layout->addWidget(meNewInVersion, 1);
  layout->addWidget(meHotKeys, 1);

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

  // OK is both the default and the cancel button: Enter and Esc close.
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btHelp, &QPushButton::clicked, this, [&help] { help.ShowContext(info::kNewInVersionHelp); });
  // The size is fixed at 520 x 420 for both lists; a long list scrolls instead of growing the
  // window.
  setFixedSize(520, 420);
}

void TfmNewInVersion::ShowList(info::NewsList list) {
  setWindowTitle(FromUtf8(info::NewsCaption(list)));
  meNewInVersion->setVisible(list == info::NewsList::Features);
  meHotKeys->setVisible(list == info::NewsList::HotKeys);
}

}  // namespace lrv
