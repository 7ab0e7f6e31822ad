/*
 * Shared dialog helpers. They build a right-aligned OK/Cancel/Help row and recolour fields with
 * the look that ShowFieldActive picks. They fill combo boxes and list widgets with titles whose
 * raw bytes ride along in item data, and they convert "description|mask" filters to Qt's form.
 * std::exception errors are routed to the platform error box. FillChoices and ChosenEntry work as
 * a pair: ChosenEntry finds the bytes only in lists that FillChoices filled.
 */
#include "shell/dialog_support.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QStyle>
#include <QPushButton>
#include <exception>

#include "base/field_look.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "platform/qt/qt_text.h"

namespace lrv {
namespace {

// Used for list widget items only; the combo box keeps the bytes as addItem's user data instead.
constexpr int kEntryBytesRole = Qt::UserRole + 1;

// QColor components lie in 0–255, so the casts keep their values.
Rgb ToRgb(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}
QColor ToColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The explicit size keeps any embedded zero bytes.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
std::string FromBytes(const QVariant& v) {
  const QByteArray b = v.toByteArray();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace

// OK gets no connection, so the caller must connect it. Help captures `help` by reference, so the
// viewer must outlive the dialog. With autoDefault off on Cancel and Help, Enter presses OK.
DialogButtons AddDialogButtons(QDialog* dialog, QBoxLayout* layout, HelpViewer& help, int helpContext) {
  DialogButtons b;
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  b.ok = new QPushButton(QStringLiteral("&OK"), dialog);
  b.ok->setObjectName(QStringLiteral("btOk"));
  b.ok->setDefault(true);
  b.cancel = new QPushButton(QStringLiteral("О&тмена"), dialog);
  b.cancel->setObjectName(QStringLiteral("btCancel"));
  b.help = new QPushButton(QStringLiteral("&Справка"), dialog);
  b.help->setObjectName(QStringLiteral("btHelp"));
  b.help->setAutoDefault(false);
  b.cancel->setAutoDefault(false);
  for (QPushButton* button : {b.ok, b.cancel, b.help}) row->addWidget(button);
  layout->addLayout(row);
  QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(b.help, &QPushButton::clicked, dialog, [&help, helpContext] { help.ShowContext(helpContext); });
  return b;
}

void ApplyFieldLook(QWidget* field, bool active) {
  // The style's standard palette is used rather than the field's current one, so colours set by an
  // earlier call do not feed back into the next.
  const QPalette system = field->style() ? field->style()->standardPalette() : QPalette();
  const FieldLook look = ShowFieldActive(
      active, {ToRgb(system.color(QPalette::Base)), ToRgb(system.color(QPalette::Text)),
               ToRgb(system.color(QPalette::Button))});
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, ToColor(look.background));
  // Button roles are set as well so drop-down lists follow the same look as edit boxes.
  palette.setColor(QPalette::Button, ToColor(look.background));
  palette.setColor(QPalette::Text, ToColor(look.text));
  palette.setColor(QPalette::ButtonText, ToColor(look.text));
  field->setPalette(palette);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setReadOnly(look.readOnly);
    // A field that is not a tab stop can still take focus by a click.
    edit->setFocusPolicy(look.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void FillChoices(QComboBox* list, const std::vector<std::string>& titles, int chosen) {
  list->clear();
  // The text shown is the converted title; the data holds the unconverted bytes.
  for (const std::string& title : titles) list->addItem(FromAnsi(title), Bytes(title));
  // An out-of-range index, for example 3 with three titles, leaves nothing chosen.
  list->setCurrentIndex(chosen >= 0 && chosen < list->count() ? chosen : -1);
}

void FillChoices(QListWidget* list, const std::vector<std::string>& titles, int chosen) {
  list->clear();
  for (const std::string& title : titles) {
    auto* item = new QListWidgetItem(FromAnsi(title), list);
    item->setData(kEntryBytesRole, Bytes(title));
  }
  if (chosen >= 0 && chosen < list->count()) list->setCurrentRow(chosen);
  else list->setCurrentRow(-1);
}

std::optional<std::string> ChosenEntry(const QComboBox* list) {
  // Nothing chosen yields nullopt rather than an empty string.
  if (list->currentIndex() < 0) return std::nullopt;
  return FromBytes(list->currentData());
}

std::optional<std::string> ChosenEntry(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  // A current row that is not selected counts as no choice.
  if (item == nullptr || !item->isSelected()) return std::nullopt;
  return FromBytes(item->data(kEntryBytesRole));
}

// Example: "Текст (*.txt)|*.txt;*.*" splits into a description and masks. The description loses
// its own parenthesised part and the masks become "*.txt *", giving "Текст (*.txt *)". A final
// description without a mask is dropped.
QString FileDialogFilter(std::string_view filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    // `open > 0` keeps a description that starts with "(" as it is.
    if (const qsizetype open = description.lastIndexOf(u'('); open > 0 && description.endsWith(u')'))
      description = description.left(open).trimmed();
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      const QString trimmed = pattern.trimmed();
      if (!trimmed.isEmpty()) patterns << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
    filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

void ShowErrorBox(Prompter& prompter, const std::exception& error) {
  // Help context 0 means the box offers no help.
  prompter.Error(error.what(), 0, MessageButtons::Ok);
}

void RunReportingErrors(Prompter& prompter, const std::function<void()>& step) {
  // Only std::exception is caught; anything else thrown propagates to the caller.
  try {
    step();
  } catch (const std::exception& e) {
    ShowErrorBox(prompter, e);
  }
}

}  // namespace lrv
