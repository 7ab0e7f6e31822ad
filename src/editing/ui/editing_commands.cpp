// The installer of the editing commands, and the commands that need no
// window of their own beyond TfmAddCat: adding a category or
// subcategory and deleting.
#include "editing/ui/editing_commands.h"

#include <QAction>
#include <memory>

#include "shell/command_list.h"
#include "shell/window_shell.h"
#include "editing/add_category.h"
#include "editing/delete_mark.h"
#include "editing/ui/add_cat_dialog.h"
#include "shell/dialog_support.h"
#include "platform/qt/qt_text.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

// The dialog runs the callback on OK, and AddCatOk's result tells it whether to close; an
// exception is reported here and the dialog is told to close rather than stay open for another OK.
void AddCategoryExecute(WindowShell& w) {
  TfmAddCat dialog(PrepareAddCat(w.catalogue()), w.services().help,
                   [&w](AddCatForm& form) {
                     AddCatResult result;
                     try {
                       result = AddCatOk(w.catalogue(), w.journal(), w.services().prompter, form);
                     } catch (const std::exception& e) {
                       // The node is in; only its snapshot failed.
                       ShowErrorBox(w.services().prompter, e);
                       result.close = true;
                     }
                     return result;
                   },
                   w.window());
  // The status counts are refreshed only when the dialog ends accepted; a cancel leaves them as
  // they were.
  const bool added = dialog.exec() == QDialog::Accepted;
  if (added) w.UpdateStatusCounts();
}

void DeleteExecute(WindowShell& w) {
  AppServices& s = w.services();
  bool deleted = false;
  // If DeleteSelected throws, the assignment never runs, so deleted stays false and the counts are
  // left alone.
  RunReportingErrors(s.prompter, [&] { deleted = DeleteSelected(w.catalogue(), w.journal(), s.prompter, s.dirs, s.disk); });
  if (deleted) w.UpdateStatusCounts();
}

// The shell's CatalogueEditor: what the tree and the window's drops start.
class Editor : public QObject, public CatalogueEditor {
 public:
  // Parented to the shell's window, so Qt deletes the editor with the window; the shell only
  // receives a pointer to it.
  explicit Editor(WindowShell& shell) : QObject(shell.window()), shell_(shell) {
    setObjectName(QStringLiteral("CatalogueEditor"));
  }
  void RenameSelectedNode() override { lrv::RenameSelectedNode(shell_); }
  void AddArticleFromDrop(const std::string& articleFile) override { AddArticleForDroppedPage(shell_, articleFile); }

 private:
  WindowShell& shell_;
};

}  // namespace

void InstallEditingCommands(WindowShell& window) {
  CommandList& c = window.commands();
  // The lambdas below keep this pointer past the end of this call, so the window must outlive its
  // commands.
  WindowShell* w = &window;
  window.SetCatalogueEditor(new Editor(window));

  InstallUndoCommands(window);
  c.Add({cmd::acAddCategory, QStringLiteral("Добавить &категорию..."),
         QStringLiteral("Добавить новую категорию или подкатегорию"), {QKeySequence(Qt::ALT | Qt::Key_Insert)},
         [w] { AddCategoryExecute(*w); }, [w] { return AddCategoryEnabled(w->TreeInView()); }});
  InstallArticleCommands(window);
  InstallMoveCommands(window);

  // The caption follows the selection: the enabling rule sets it too.
  auto deleteAction = std::make_shared<QAction*>(nullptr);
  *deleteAction = c.Add({cmd::acDelArticleOrCat, QStringLiteral("&Удалить статью"),
                         QStringLiteral("Удаление статьи или категории"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                         [w] { DeleteExecute(*w); },
                         [w, deleteAction] {
                           // Until the cell is filled the caption is left alone and only the
                           // enabled state is computed.
                           if (*deleteAction)
                             if (auto caption = DeleteCommandCaption(w->catalogue()))
                               (*deleteAction)->setText(FromUtf8(*caption));
                           return DeleteEnabled(w->catalogue(), w->TreeInView());
                         }});
  InstallTitleCommands(window);

  InstallMarkCommands(window);
}

}  // namespace lrv
