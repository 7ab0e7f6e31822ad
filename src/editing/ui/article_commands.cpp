// acAddArticle, acArticlesProperties and the add flow a dropped page of
// BaseDir starts: all through TfmAddArticle.
#include <QDialog>

#include "shell/command_list.h"
#include "shell/dialog_support.h"
#include "shell/window_shell.h"
#include "editing/add_article.h"
#include "editing/article_dialog.h"
#include "editing/ui/article_dialog_window.h"
#include "editing/ui/editing_commands.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

void RunArticleDialog(WindowShell& w, const ArticleDialogSetup& setup) {
  AppServices& s = w.services();
  TfmAddArticle dialog(
      setup, s.dirs, s.help, s.shell,
      [&w, &s](ArticleForm& form) {
        ArticleOkResult result;
        try {
          result = ArticleDialogOk(w.catalogue(), w.journal(), s.prompter, s.dirs, form);
        } catch (const std::exception& e) {
          // The change is made; only its snapshot failed.
          ShowErrorBox(s.prompter, e);
          result.close = true;
        }
        return result;
      },
      [&w](const std::string& category) { return SubcategoryChoices(w.catalogue(), category); }, w.window());
  if (dialog.exec() == QDialog::Accepted) w.UpdateStatusCounts();
}

// AddArticleDialog: an empty name from the menu, a dropped page's name
// (Windows-1251, no folder) from a drop.
void AddArticleDialog(WindowShell& w, const std::string& fileName) {
  RunArticleDialog(w, PrepareAddArticle(w.catalogue(), fileName));
}

}  // namespace

void InstallArticleCommands(WindowShell& window) {
  CommandList& c = window.commands();
  WindowShell* w = &window;
  c.Add({cmd::acAddArticle, QStringLiteral("Добавить &статью..."), QStringLiteral("Добавить новую статью"),
         {QKeySequence(Qt::Key_Insert)}, [w] { AddArticleDialog(*w, {}); },
         [w] { return AddArticleEnabled(w->catalogue(), w->TreeInView()); }});
  c.Add({cmd::acArticlesProperties, QStringLiteral("С&войства статьи..."), QStringLiteral("Изменить параметры статьи"),
         {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
         [w] {
           if (auto setup = PrepareArticleProperties(w->catalogue())) RunArticleDialog(*w, *setup);
         },
         [w] { return ArticlePropertiesEnabled(w->catalogue(), w->TreeInView()); }});
}

void AddArticleForDroppedPage(WindowShell& w, const std::string& fileName) { AddArticleDialog(w, fileName); }

}  // namespace lrv
