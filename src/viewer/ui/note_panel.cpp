/*
 * Builds the note panel under the browser and passes each note command between the widgets and the
 * NotePanel rules. The constructor adds pnNote, with its toolbar and monospaced editor, to the
 * browser host's splitter. Each step method hands the rules the editor's text and the address
 * box's text, applies the editor update they return, then calls ShowState so the pin, toolbar
 * visibility, splitter height and command states match the rules again. The settingText_ flag
 * keeps the rules' own loading and clearing from coming back to them as user edits. Text reaches
 * the rules as Windows-1251 lines.
 */
#include "viewer/ui/note_panel.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "shell/command_list.h"
#include "shell/dialog_support.h"
#include "shell/window_shell.h"
#include "platform/qt/qt_text.h"
#include "viewer/ui/browser_host.h"
#include "shell/command_ids.h"

namespace lrv::viewer {
namespace {

// "Описание|маска|..." as Qt's file dialogs take it: "Описание;;...".
QString FileDialogFilter() {
  // Only the descriptions at even places are kept: "A|m1|B|m2" gives "A;;B", and a trailing
  // description without a mask is dropped.
  const QStringList parts = FromUtf8(std::string(kNoteFileFilter)).split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  return filters.join(QStringLiteral(";;"));
}

std::optional<std::filesystem::path> AskNoteFile(QWidget* parent) {
  QFileDialog dialog(parent, QString(), QString(), FileDialogFilter());
  // ExistingFile lets the user pick only a file that already exists.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(FromUtf8(std::string(kNoteFileExtension)));
  // Cancel or an empty selection gives nullopt, which the rules take as a cancelled load.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToPath(dialog.selectedFiles().first());
}

// The first character of a line that has no Windows-1251 form (UTF-8).
std::string FirstUnsavable(const QString& line) {
  for (qsizetype i = 0; i < line.size(); ++i) {
    // A surrogate pair is tested as one character, so a character outside the BMP is reported
    // whole; a high surrogate at the end is tested alone.
    const qsizetype length = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
    const QString character = line.mid(i, length);
    if (!ToAnsi(character)) return ToUtf8(character);
    i += length - 1;
  }
  // Empty when every character of the line has a Windows-1251 form.
  return {};
}

}  // namespace

NotePanelHost::NotePanelHost(WindowShell& window, BrowserHost& host)
    : QObject(window.window()), window_(window), host_(host),
      notes_(host.Viewer(), window.services().prompter, window.services().disk) {
  setObjectName(QStringLiteral("NotePanelHost"));
  splitter_ = host.NoteSplitter();

  pnNote_ = new QWidget(splitter_);
  pnNote_->setObjectName(QStringLiteral("pnNote"));
  // The splitter may shrink the panel to its 2-pixel edge, whatever its
  // contents ask for.
  pnNote_->setMinimumHeight(kCollapsedNoteHeight);
  auto* layout = new QVBoxLayout(pnNote_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  dxDockNote_ = new QToolBar(QStringLiteral("Примечание"), pnNote_);
  dxDockNote_->setObjectName(QStringLiteral("dxDockNote"));
  dxDockNote_->setMovable(false);
  dxDockNote_->setFloatable(false);
  dxDockNote_->toggleViewAction()->setVisible(false);  // cannot be closed
  dxDockNote_->setContextMenuPolicy(Qt::PreventContextMenu);
  dxDockNote_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  dxDockNote_->setIconSize(QSize(16, 16));
  layout->addWidget(dxDockNote_);

  seNote_ = new QPlainTextEdit(pnNote_);
  seNote_->setObjectName(QStringLiteral("seNote"));
  seNote_->setFrameShape(QFrame::NoFrame);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  seNote_->setFont(font);
  seNote_->installEventFilter(this);
  layout->addWidget(seNote_, 1);

  splitter_->addWidget(pnNote_);
  // Stretch 0 for the panel: when the window is resized, the browser takes the change and the note
  // keeps its height.
  splitter_->setStretchFactor(1, 0);
  splitter_->setCollapsible(0, false);
  splitter_->setCollapsible(1, false);
  // The browser gets what is left, at least 1: a 600-pixel splitter with a 150-pixel note gives
  // {450, 150}.
  splitter_->setSizes({std::max(1, splitter_->height() - notes_.Height()), notes_.Height()});

  // A drag stores the panel's new height in the rules; value(1) gives 0 if the splitter has fewer
  // than two panes.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { notes_.SetHeight(splitter_->sizes().value(1)); });
  // seNoteChange
  connect(seNote_, &QPlainTextEdit::textChanged, this, [this] {
    if (settingText_) return;
    notes_.EditorChanged(EditorText());
    ShowState();
  });
}

NotePanelHost* NotePanelHostOf(WindowShell& window) {
  // Found by the object name the constructor sets, among the window's direct children only.
  return window.window()->findChild<NotePanelHost*>(QStringLiteral("NotePanelHost"), Qt::FindDirectChildrenOnly);
}

void NotePanelHost::FillToolbar(CommandList& commands) {
  auto* caption = new QLabel(QStringLiteral("Примечание"), dxDockNote_);
  caption->setObjectName(QStringLiteral("dxNoteNote"));
  caption->setContentsMargins(4, 0, 8, 0);
  dxDockNote_->addWidget(caption);
  // A command that is missing from the list is skipped, not added as an empty button.
  for (const char* name : {cmd::acNoteSave, cmd::acNoteLoad, cmd::acNoteDelete})
    if (QAction* action = commands[name]) dxDockNote_->addAction(action);
  // The pin button sits at the right end.
  auto* gap = new QWidget(dxDockNote_);
  gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  dxDockNote_->addWidget(gap);
  if (QAction* lock = commands[cmd::acNoteLockPanel]) dxDockNote_->addAction(lock);
}

// ---- Steps.

void NotePanelHost::FirstShow() {
  notes_.FirstShow();
  ShowState();
}

void NotePanelHost::NavigateComplete(const NavigateCompleteSteps& steps) {
  ApplyEditor(notes_.NavigateComplete(steps));
  ShowState();
}

void NotePanelHost::Add() {
  ApplyEditor(notes_.AddExecute());
  ShowState();
}

void NotePanelHost::Save() {
  // ShowState runs even after an error box, so the screen follows whatever the rules reached.
  ReportingIoErrors([this] { notes_.SaveExecute(Address(), EditorText()); });
  ShowState();
}

void NotePanelHost::Load() {
  // The test's chooser wins over the real dialog when one is set.
  const auto choose = [this] { return ChooseNoteFile ? ChooseNoteFile() : AskNoteFile(window_.window()); };
  ReportingIoErrors([&] { ApplyEditor(notes_.LoadExecute(Address(), EditorText(), choose)); });
  ShowState();
}

void NotePanelHost::Delete() {
  ReportingIoErrors([this] { ApplyEditor(notes_.DeleteExecute(Address())); });
  ShowState();
}

void NotePanelHost::LockPanel() {
  notes_.LockPanelExecute();
  ShowState();
}

void NotePanelHost::DeleteAllNotes() {
  notes_.DelAllNotesExecute();
  ShowState();
}

bool NotePanelHost::KeepBeforeLeaving(Leaving leaving, bool ask) {
  // An unmodified note lets the page or program go without saving or asking.
  if (!notes_.Modified()) return true;
  const NoteText text = EditorText();
  const bool go = ask ? notes_.KeepBeforeLeaving(text, leaving) : notes_.SaveBeforeLeaving(text);
  ShowState();
  return go;
}

void NotePanelHost::PrepareMenu(QMenu* menu, const QString& submenuName) {
  QAction* submenu = nullptr;
  // When several submenus carry the name, the last one wins.
  for (QAction* action : menu->actions())
    if (action->menu() != nullptr && action->menu()->objectName() == submenuName) submenu = action;
  const NoteMenu prepared = notes_.PrepareMenu(Address());
  if (submenu) submenu->setEnabled(prepared.enabled);
  // The add command's caption changes only when the rules give one.
  if (prepared.addCaption)
    if (QAction* add = window_.commands()[cmd::acNoteAdd]) add->setText(FromUtf8(*prepared.addCaption));
  ShowState();
}

// The first show puts the restored state on the screen.
void NotePanelHost::RestorePinned(bool pinned) {
  notes_.SetPinned(pinned);
  if (QAction* lock = window_.commands()[cmd::acNoteLockPanel]) lock->setChecked(pinned);
}

void NotePanelHost::RestoreHeight(int height) { notes_.SetHeight(height); }

// ---- The editor.

NoteText NotePanelHost::EditorText() const {
  NoteText text;
  // An empty document gives no lines at all rather than one empty line.
  if (seNote_->document()->isEmpty()) return text;
  // Block texts keep every character as typed (toPlainText would turn
  // no-break spaces into spaces).
  for (QTextBlock block = seNote_->document()->begin(); block.isValid(); block = block.next()) {
    // Soft line breaks (U+2028) inside a block become separate lines, like paragraph breaks.
    for (const QString& line : block.text().split(QChar::LineSeparator)) {
      if (auto ansi = ToAnsi(line)) {
        text.lines.push_back(std::move(*ansi));
        continue;
      }
      // Only the first unsavable character is recorded; its line is kept as an empty line so the
      // line count still matches the editor.
      if (text.unsavable.empty()) text.unsavable = FirstUnsavable(line);
      text.lines.emplace_back();
    }
  }
  return text;
}

void NotePanelHost::ApplyEditor(const NoteEditorUpdate& update) {
  // Clearing and setPlainText both emit textChanged; the flag keeps those signals from reaching
  // EditorChanged.
  settingText_ = true;
  if (update.clear) seNote_->clear();
  if (update.lines) {
    QStringList lines;
    for (const std::string& line : *update.lines) lines << FromAnsi(line);
    seNote_->setPlainText(lines.join(QLatin1Char('\n')));
  }
  settingText_ = false;
  // Focus is given only when the editor is visible and enabled.
  if (update.focus && seNote_->isVisible() && seNote_->isEnabled()) seNote_->setFocus(Qt::OtherFocusReason);
}

bool NotePanelHost::eventFilter(QObject* watched, QEvent* event) {
  // F1 in the editor reaches the application's help command.
  if (watched == seNote_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a bare F1 is taken; Shift+F1 and other combinations reach the editor.
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      window_.commands().Execute(cmd::acHelp);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---- The window's side.

std::string NotePanelHost::Address() { return host_.Viewer().History().BoxText(); }

void NotePanelHost::ShowState() {
  if (QAction* lock = window_.commands()[cmd::acNoteLockPanel]) lock->setChecked(notes_.Pinned());
  dxDockNote_->setVisible(notes_.ToolbarVisible());
  const int height = notes_.Height();
  const QList<int> sizes = splitter_->sizes();
  // The sizes are set only when they differ: with panes {400, 200} and a height of 150, the total
  // of 600 gives {450, 150}.
  if (sizes.value(1) != height) {
    const int total = sizes.value(0) + sizes.value(1);
    splitter_->setSizes({std::max(1, total - height), height});
  }
  // Re-runs every command's enable test, since the rules' state may have changed.
  window_.commands().UpdateAll();
}

void NotePanelHost::ReportingIoErrors(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ShowErrorBox(window_.services().prompter, e);
  }
}

}  // namespace lrv::viewer
