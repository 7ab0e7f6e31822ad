// Moving articles and subcategories: acMove with TfmMove and the progress
// window, and dragging the selected nodes of tlMain onto their new parent.
#include <QDialog>
#include <QLabel>
#include <QStyle>

#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "editing/article_dialog.h"
#include "editing/drag_move.h"
#include "editing/move.h"
#include "shell/dialog_support.h"
#include "editing/ui/editing_commands.h"
#include "editing/ui/move_dialog.h"
#include "platform/qt/qt_text.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

void MoveExecute(WindowShell& w) {
  AppServices& s = w.services();
  const TreeRepaintSuspended suspended(w);
  const std::optional<MoveSetup> setup = PrepareMove(w.catalogue(), s.prompter);
  if (!setup) return;
  TfmMove dialog(*setup, s.help,
                 [&w](const std::string& category) { return SubcategoryChoices(w.catalogue(), category); }, w.window());
  if (dialog.exec() != QDialog::Accepted) return;
  ProgressWindowForMove progress(s.registry, w.window());
  RunReportingErrors(s.prompter, [&] { MoveSelected(w.catalogue(), w.journal(), *setup, dialog.Choice(), &progress); });
  w.UpdateStatusCounts();
}

// acFindSubCat: TfmMove lists the subcategories; OK selects the chosen one.
void FindSubcategoryExecute(WindowShell& w) {
  AppServices& s = w.services();
  TfmMove dialog(PrepareFindSubcategory(w.catalogue()), s.help,
                 [&w](const std::string& category) { return SubcategoryChoices(w.catalogue(), category); }, w.window());
  if (dialog.exec() != QDialog::Accepted) return;
  if (FindSubcategoryChosen(w.catalogue(), dialog.Choice()) == nullptr) return;
  // The subcategory is shown where it is: on the tree page, with the panel open.
  w.ShowLeftPage(LeftPage::Tree, true);
  w.FocusTree();
}

// tlMainDragOver: whether the drop is allowed here, and the status field.
bool DragOver(WindowShell& w, CatalogueNode* target) {
  const DragFeedback feedback = DecideDragOver(w.catalogue(), target, true);
  if (feedback.statusText) {
    if (feedback.warningImage) {
      const QPixmap warning = w.window()->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16);
      w.ShowStatus(FromUtf8(*feedback.statusText), &warning);
    } else {
      w.ShowStatus(FromUtf8(*feedback.statusText));
    }
  }
  return feedback.accept;
}

// tlMainDragDrop. The tree reports a drop only with a node under the
// pointer, and its title column fills the row, so the pointer is on the
// node's cells.
void Drop(WindowShell& w, CatalogueNode* target) {
  DropOutcome outcome = DropOutcome::Nothing;
  RunReportingErrors(w.services().prompter, [&] {
    outcome = DropSelected(w.catalogue(), w.journal(), w.services().prompter, target, true);
  });
  if (outcome == DropOutcome::Moved) w.UpdateStatusCounts();
}

}  // namespace

void InstallMoveCommands(WindowShell& window) {
  WindowShell* w = &window;
  window.commands().Add({cmd::acMove, QStringLiteral("Пере&местить..."),
                         QStringLiteral("Переместить статью или подкатегорию"), {}, [w] { MoveExecute(*w); },
                         [w] { return MoveEnabled(w->catalogue(), w->TreeInView()); }});
  window.commands().Add({cmd::acFindSubCat, QStringLiteral("&Найти подкатегорию..."),
                         QStringLiteral("Перейти на подкатегорию в дереве"), {}, [w] { FindSubcategoryExecute(*w); },
                         [w] { return FindSubcategoryEnabled(w->catalogue()); }});
  window.SetTreeDrop([w](CatalogueNode* target) { return DragOver(*w, target); },
                     [w](CatalogueNode* target) { Drop(*w, target); });
}

}  // namespace lrv
