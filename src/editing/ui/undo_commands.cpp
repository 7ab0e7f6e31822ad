// acTreeUndo and acTreeRedo with their history menus pmTreeHistoryBack
// and pmTreeHistoryForward. The menus hang on the actions themselves, so
// every toolbar button that shows one of them gets the drop-down.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "shell/dialog_support.h"
#include "editing/ui/editing_commands.h"
#include "platform/qt/qt_text.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

// After a restore: a marking undone or redone has copied its states into
// the result rows, which the list shows anew.
void ShowRestoredState(WindowShell& window) {
  window.UpdateStatusCounts();
  if (ResultListView* list = window.GetResultListView()) list->RowsChanged();
}

// Fills a history menu as it opens; its items run dxUndoRedoClick.
void FillHistoryMenu(WindowShell& window, QMenu* menu, HistoryMenu which) {
  menu->clear();
  UndoJournal& journal = window.journal();
  const std::vector<HistoryItem> items = which == HistoryMenu::Back ? journal.HistoryBack() : journal.HistoryForward();
  for (const HistoryItem& item : items) {
    QAction* action = menu->addAction(FromUtf8(item.caption));
    const int number = item.number;
    QObject::connect(action, &QAction::triggered, window.window(), [&window, which, number] {
      RunReportingErrors(window.services().prompter, [&] {
        window.journal().ClickHistoryItem(window.catalogue(), which, number, &window.results());
      });
      ShowRestoredState(window);
    });
  }
}


QMenu* HistoryMenuFor(WindowShell& window, QAction* action, const char* name, HistoryMenu which) {
  auto* menu = new QMenu(window.window());
  menu->setObjectName(QString::fromLatin1(name));
  QObject::connect(menu, &QMenu::aboutToShow, window.window(), [&window, menu, which] { FillHistoryMenu(window, menu, which); });
  window.commands().SetDropDownMenu(action, menu);
  return menu;
}

}  // namespace

void InstallUndoCommands(WindowShell& window) {
  CommandList& c = window.commands();
  WindowShell* w = &window;
  auto step = [w](bool undo) {
    RunReportingErrors(w->services().prompter, [&] {
      if (undo) w->journal().Undo(w->catalogue(), &w->results());
      else w->journal().Redo(w->catalogue(), &w->results());
    });
    ShowRestoredState(*w);
  };
  QAction* undo = c.Add({cmd::acTreeUndo, QStringLiteral("&Отменить действие"),
                         QStringLiteral("Отменить модификацию структуры дерева"),
                         {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [step] { step(true); },
                         [w] { return w->journal().CanUndo(w->TreeInView()); }});
  QAction* redo = c.Add({cmd::acTreeRedo, QStringLiteral("&Вернуть действие"),
                         QStringLiteral("Вернуть модификацию структуры дерева"),
                         {QKeySequence(Qt::CTRL | Qt::Key_Y)}, [step] { step(false); },
                         [w] { return w->journal().CanRedo(w->TreeInView()); }});
  HistoryMenuFor(window, undo, "pmTreeHistoryBack", HistoryMenu::Back);
  HistoryMenuFor(window, redo, "pmTreeHistoryForward", HistoryMenu::Forward);
}

}  // namespace lrv
