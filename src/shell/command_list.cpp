/*
 * Keeps the window's named actions in three views: a name lookup, the order they were added, and a
 * map from action to enabling rule. Enabling rules run on a 250 ms timer and whenever a watched
 * menu opens. They also run for the actions bound to a key when that key arrives as a shortcut
 * override, so enabled states are current before Qt matches the shortcut. Execute runs one
 * command's rule itself before triggering it.
 */
#include "shell/command_list.h"

#include "platform/qt/command_icons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace lrv {

CommandList::CommandList(QWidget* owner) : QObject(owner), owner_(owner) {
  // The timer runs for the object's whole life, and each tick re-evaluates every rule through
  // UpdateAll.
  idle_.setInterval(250);
  connect(&idle_, &QTimer::timeout, this, &CommandList::UpdateAll);
  idle_.start();
  // Every key is offered as a shortcut override before the shortcut map
  // looks at the actions' enabled states.
  qApp->installEventFilter(this);
}

// The action is parented to and added to owner_, so its window-wide shortcuts work anywhere in
// that window. A second command with the same name replaces the first in the name lookup, but both
// stay in ordered_ and both keep their rules.
QAction* CommandList::Add(const CommandSpec& command) {
  auto* action = new QAction(command.caption, owner_);
  action->setObjectName(QString::fromLatin1(command.name));
  action->setIcon(CommandIcon(command.name));
  action->setStatusTip(command.hint);
  // Every '&' and '.' is removed, so "&Загрузить дерево..." becomes the tooltip "Загрузить
  // дерево"; a dot inside the caption is removed too.
  action->setToolTip(QString(command.caption).remove(QLatin1Char('&')).remove(QLatin1Char('.')));
  action->setShortcuts(command.shortcuts);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setCheckable(command.checkable);
  if (command.execute) {
    // The handler is copied into the lambda, so the spec passed in need not outlive the action.
    auto run = command.execute;
    connect(action, &QAction::triggered, this, [run] { run(); });
  }
  connect(action, &QAction::hovered, this, [this, action] { emit hintShown(action->statusTip()); });
  owner_->addAction(action);
  actions_.insert(action->objectName(), action);
  if (command.enabled) enabling_.insert(action, command.enabled);
  ordered_.append(action);
  return action;
}

void CommandList::Register(QAction* action, std::function<bool()> enabled) {
  actions_.insert(action->objectName(), action);
  if (enabled) enabling_.insert(action, std::move(enabled));
  ordered_.append(action);
}

QAction* CommandList::operator[](const char* name) const { return actions_.value(QString::fromLatin1(name)); }

void CommandList::UpdateAll() { UpdateWhere([](QAction*) { return true; }); }

// Actions without a rule are never touched and keep whatever state they were given. setEnabled is
// called only on a real change, so the frequent idle runs leave unchanged actions alone.
void CommandList::UpdateWhere(const std::function<bool(QAction*)>& wanted) {
  for (auto it = enabling_.cbegin(); it != enabling_.cend(); ++it) {
    if (!wanted(it.key())) continue;
    const bool on = it.value()();
    if (it.key()->isEnabled() != on) it.key()->setEnabled(on);
  }
}

bool CommandList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the four real modifiers are kept, so a flag such as the keypad bit does not stop Ctrl+5
    // from the keypad from matching a stored Ctrl+5.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence pressed(QKeyCombination(mods, static_cast<Qt::Key>(key->key())));
    // contains compares whole sequences, so only single-chord shortcuts get their rules refreshed
    // here.
    UpdateWhere([&pressed](QAction* action) { return action->shortcuts().contains(pressed); });
  }
  // The base result lets the event go on to its target; the filter only refreshes states and never
  // consumes anything.
  return QObject::eventFilter(watched, event);
}

void CommandList::WatchMenu(QMenu* menu) { connect(menu, &QMenu::aboutToShow, this, &CommandList::UpdateAll); }

// Returns false for an unknown name or a disabled command. A command without a rule is judged by
// its current enabled state.
bool CommandList::Execute(const char* name) {
  QAction* action = (*this)[name];
  if (!action) return false;
  if (auto rule = enabling_.value(action)) action->setEnabled(rule());
  if (!action->isEnabled()) return false;
  action->trigger();
  return true;
}

// Empty hints never match. When nothing matches, the hint is returned unchanged, so callers always
// get some text.
QString CommandList::CaptionForHint(const QString& hint) const {
  const QString wanted = hint.trimmed().toLower();
  for (QAction* action : ordered_) {
    const QString own = action->statusTip().trimmed().toLower();
    if (own.isEmpty() || own != wanted) continue;
    return action->text().remove(QLatin1Char('&')).remove(QLatin1Char('.'));
  }
  return hint;
}

}  // namespace lrv
