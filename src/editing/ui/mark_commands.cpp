// The four marking commands and their submenu "&Отметить статью как":
// the tree page marks the selected nodes, the results page the selected
// rows; each mirrors into the other list.
#include <QAction>
#include <QMenu>

#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "editing/delete_mark.h"
#include "editing/mark_menu.h"
#include "shell/dialog_support.h"
#include "editing/ui/editing_commands.h"
#include "platform/qt/qt_text.h"

namespace lrv {
namespace {

// The page shown decides which list a marking acts on: the result rows or the tree's selected
// nodes.
bool ResultPageShown(WindowShell& w) { return w.CurrentLeftPage() == LeftPage::Results; }

// With no result list view there are no rows, so callers get an empty vector.
std::vector<int> SelectedRows(WindowShell& w) {
  ResultListView* list = w.GetResultListView();
  return list ? list->SelectedRows() : std::vector<int>{};
}

// The tree branch passes the results so the marking mirrors into them; if either call throws,
// result stays default-constructed and no rows count as changed.
void MarkExecute(WindowShell& w, std::string_view state) {
  MarkResult result;
  RunReportingErrors(w.services().prompter, [&] {
    if (ResultPageShown(w)) {
      const std::vector<int> rows = SelectedRows(w);
      result = MarkSelectedResults(w.catalogue(), w.results(), rows, w.journal(), state);
    } else {
      result = MarkSelected(w.catalogue(), &w.results(), w.journal(), state);
    }
  });
  // The result list is told to redraw only for changed rows, while the tree is repainted every
  // time.
  if (!result.changedRows.empty())
    if (ResultListView* list = w.GetResultListView()) list->RowsChanged();
  w.RepaintTree();
}

}  // namespace

// The submenu is found by its menu's objectName; a menu without it is left untouched.
void PrepareMarkSubmenu(WindowShell& w, QMenu* menu, const char* submenuName) {
  QAction* submenu = nullptr;
  for (QAction* action : menu->actions())
    if (action->menu() && action->menu()->objectName() == QLatin1String(submenuName)) submenu = action;
  if (submenu == nullptr) return;
  const std::vector<int> rows = SelectedRows(w);
  const MarkMenuLook look = ResultPageShown(w) ? ResultMarkMenu(w.results(), rows, w.LeftPanelOpen())
                                               : TreeMarkMenu(w.catalogue(), w.LeftPanelOpen());
  submenu->setVisible(look.visible);
  if (!look.visible) return;
  submenu->setText(FromUtf8(look.caption));
  // look.entries and look.pressed are indexed in kMarkCommands order: pressed 2 checks the third
  // command and unchecks the rest, and a value matching no index checks none.
  for (std::size_t i = 0; i < std::size(kMarkCommands); ++i) {
    QAction* entry = w.commands()[kMarkCommands[i].name.data()];
    // A mark command missing from the list is skipped and its entry keeps its old text.
    if (entry == nullptr) continue;
    entry->setText(FromUtf8(look.entries[i]));
    entry->setChecked(look.pressed == static_cast<int>(i));
  }
}

void InstallMarkCommands(WindowShell& window) {
  WindowShell* w = &window;
  for (const MarkCommand& mark : kMarkCommands) {
    // The state is copied into a std::string so the lambda owns its own text.
    const std::string state(mark.state);
    window.commands().Add({mark.name.data(), FromUtf8(std::string(mark.caption)), FromUtf8(std::string(mark.hint)),
                           {QKeySequence(FromUtf8(std::string(mark.shortcut)))}, [w, state] { MarkExecute(*w, state); },
                           {}, true});
  }
  // Both menus recompute the submenu each time they open, so it follows the current page and
  // selection.
  window.OnMenuOpen("miEdit", [w](QMenu* menu) { PrepareMarkSubmenu(*w, menu, "miMarkArticle"); });
  window.OnMenuOpen("pmTreeList", [w](QMenu* menu) { PrepareMarkSubmenu(*w, menu, "miMarkArticlePopup"); });
}

}  // namespace lrv
