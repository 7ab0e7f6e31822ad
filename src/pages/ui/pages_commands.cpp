/*
 * Adds the page commands to a window's command list and runs them. Index pages, from the
 * all-articles command, the choosers or the tree statistics, go through ShowIndexPage: read the
 * template, let the core generate the page, let the browser keep its note, record the temporary
 * page title, publish, then navigate. The authors page raises busy_ for the length of its scan,
 * which runs on a copy of the catalogue behind a modal progress window. While busy_ is set, the
 * commands' enabled test and the chooser entries refuse to start another build. Chooser entries
 * carry the raw catalogue title as a property, because the shown text is only a conversion of it.
 */
#include "pages/ui/pages_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "base/paths.h"
#include "base/text.h"
#include "editing/tree_statistics.h"
#include "pages/authors_page.h"
#include "pages/index_page.h"
#include "pages/page_template.h"
#include "pages/ui/tree_statistic_window.h"
#include "platform/disk.h"
#include "platform/qt/qt_text.h"
#include "shell/command_list.h"
#include "shell/dialog_support.h"
#include "shell/progress_window.h"
#include "shell/window_shell.h"
#include "shell/command_ids.h"

namespace lrv {
namespace {

// The catalogue title a chooser entry stands for, as the core gave it.
const char* const kTitleProperty = "catalogueTitle";

// The raw Windows-1251 bytes are stored, so the title given back is the exact catalogue title and
// not a round trip through QString.
void SetTitle(QObject* entry, const std::string& title) {
  entry->setProperty(kTitleProperty, QByteArray::fromStdString(title));
}
// A missing property gives an empty title.
std::string TitleOf(const QObject* entry) { return entry->property(kTitleProperty).toByteArray().toStdString(); }

// The progress window of the authors scan. Pending messages run before
// each article so the windows repaint; the progress window is modal to the
// whole program meanwhile, so no input reaches the main window.
class AuthorsProgressFeed : public pages::AuthorScanProgress {
 public:
  // Both are held by reference: the progress window and the std::function must outlive the feed,
  // as they do inside ShowAuthorsPage.
  AuthorsProgressFeed(TfmProgress& window, const std::function<void()>& scanned)
      : window_(window), scanned_(scanned) {}

  // Each category restarts the inner bar with that category's number of subcategories. Example:
  // position 3 of 11 shows "3 из 11" and sets the outer bar to 3 of 11.
  void Category(int position, int count, std::string_view title, int subcategories) override {
    TfmProgress::SetAndPaint(window_.lbText, FromAnsi(title));
    window_.Progress1->setMaximum(count);
    window_.Progress1->setValue(position);
    window_.Progress2->setMaximum(subcategories);
    TfmProgress::SetAndPaint(window_.lbStatus, QStringLiteral("%1 из %2").arg(position).arg(count));
  }
  void Subcategory(int position) override { window_.Progress2->setValue(position); }
  void BeforeArticle() override {
    // Without this the windows would not repaint during the scan, since the scan runs on the
    // interface thread.
    QApplication::processEvents();
    if (scanned_) scanned_();
  }

 private:
  TfmProgress& window_;
  const std::function<void()>& scanned_;
};

// Clears a flag when the scope ends, whichever way it ends.
struct BusyScope {
  // The destructor clears the flag even when the scan throws into RunReportingErrors, so the
  // commands never stay disabled.
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  bool& flag_;
};

}  // namespace

void InstallPagesCommands(WindowShell& shell) {
  // The object is parented to the window, so Qt deletes it with the window, and a second install
  // finds it and adds nothing.
  if (PagesCommands::Of(shell) == nullptr) new PagesCommands(shell);
}

PagesCommands* PagesCommands::Of(WindowShell& shell) {
  // Found by the object name set in the constructor, among direct children only.
  return shell.window()->findChild<PagesCommands*>(QStringLiteral("PagesCommands"), Qt::FindDirectChildrenOnly);
}

PagesCommands::PagesCommands(WindowShell& shell) : QObject(shell.window()), w_(shell) {
  setObjectName(QStringLiteral("PagesCommands"));
  AddCommands();
}

void PagesCommands::AddCommands() {
  CommandList& c = w_.commands();
  // Shared enabled test: every command here is off while a scan runs or while the catalogue is
  // empty.
  auto idle = [this] { return !busy_ && !w_.catalogue().Empty(); };

  c.Add({cmd::acAllArticlesList, QStringLiteral("&Все статьи списком"), QStringLiteral("Отобразить все статьи списком"),
         {}, [this] { ShowIndexPage(text::Ansi(pages::kAllArticlesTitle), {}); }, idle});
  c.Add({cmd::acAuthors, QStringLiteral("Показать всех &авторов"), QStringLiteral("Показать всех авторов и их работы"),
         {QKeySequence(Qt::Key_F9)}, [this] { ShowAuthorsPage(false); }, idle});
  c.Add({cmd::acAuthorsRating, QStringLiteral("&Рейтинг авторов"), QStringLiteral("Рейтинг авторов коллекции статей"),
         {}, [this] { ShowAuthorsPage(true); }, idle});
  c.Add({cmd::acTreeStat, QStringLiteral("Статистика &дерева..."), QStringLiteral("Структурный анализ дерева"), {},
         [this] { OpenTreeStatistics(); }, idle});

  // The choosers' entries are rebuilt each time their submenu opens; the
  // layout places them by these two stand-ins.
  for (const char* name : {"dxCatsList", "dxSubCatsList"}) {
    auto* placeholder = new QAction(this);
    placeholder->setObjectName(QString::fromLatin1(name));
    c.Register(placeholder);
  }
  w_.OnMenuOpen("miChooseCat", [this](QMenu* menu) { FillCategoryChooser(menu); });
  w_.OnMenuOpen("miChooseSubCat", [this](QMenu* menu) { FillSubcategoryChooser(menu); });
}

void PagesCommands::FillCategoryChooser(QMenu* menu) {
  // Removes the previous opening's entries so each opening reflects the catalogue as it is now.
  menu->clear();
  for (const CatalogueNode* category : w_.catalogue().Roots()) {
    QAction* line = menu->addAction(FromAnsi(category->Title()));
    line->setObjectName(QStringLiteral("dxCatsList"));
    SetTitle(line, category->Title());
    connect(line, &QAction::triggered, this, [this, line] {
      // busy_ is checked again at trigger time, since an entry built earlier can still be clicked.
      if (!busy_) ShowIndexPage(TitleOf(line), {});
    });
  }
}

void PagesCommands::FillSubcategoryChooser(QMenu* menu) {
  // The groups of the last opening go with their entries.
  for (QAction* action : menu->actions())
    if (QMenu* group = action->menu()) group->deleteLater();
  menu->clear();
  for (const CatalogueNode* category : w_.catalogue().Roots()) {
    QMenu* group = menu->addMenu(FromAnsi(category->Title()));
    group->setObjectName(QStringLiteral("dxSubCatGroup"));
    for (const CatalogueNode* sub : category->Children()) {
      QAction* button = group->addAction(FromAnsi(sub->Title()));
      button->setObjectName(QStringLiteral("dxSubCat"));
      SetTitle(button, sub->Title());
      connect(button, &QAction::triggered, this, [this, button] {
        if (busy_) return;
        const std::string subcategory = TitleOf(button);
        // A subcategory page is the index of its category with the subcategory as heading, which
        // also limits the page to it.
        ShowIndexPage(pages::CategoryOfSubcategory(w_.catalogue(), subcategory), subcategory);
      });
    }
  }
}

void PagesCommands::ShowIndexPage(std::string_view category, std::string_view heading) {
  AppServices& s = w_.services();
  // Errors of any step go to the prompter; each early return below leaves the shown page as it
  // was.
  RunReportingErrors(s.prompter, [&] {
    if (w_.catalogue().Empty()) return;
    const auto lines = pages::ReadPageTemplate(s.dirs.baseDir);
    if (!lines) return;
    const auto page = pages::GenerateIndexPage(w_.catalogue(), *lines, category, heading,
                                               {{}, pages::BaseDirLinkText(s.dirs.baseDir)});
    if (!page) return;
    ArticleBrowser* browser = w_.GetArticleBrowser();
    // The page may be written over the one shown: its note is kept first.
    if (browser != nullptr && !browser->MayLeavePage()) return;
    // The temporary page's title changes only when the generated page goes there; HoldIndexPage
    // also drops the article the page held before.
    if (page->tempPageTitle && browser != nullptr) browser->TemporaryPage().HoldIndexPage(*page->tempPageTitle);
    const std::filesystem::path shown = pages::PublishPage(s.disk, s.dirs.baseDir, {}, *page);
    if (browser != nullptr) browser->GoToAddress(PathToAnsi(shown));
  });
}

void PagesCommands::ShowAuthorsPage(bool rating) {
  // Checked before anything is read, so a second request during a scan does nothing.
  if (busy_) return;
  AppServices& s = w_.services();
  RunReportingErrors(s.prompter, [&] {
    const auto lines = pages::ReadPageTemplate(s.dirs.baseDir);
    if (!lines) return;
    // Raised only once a template exists; without one the command ends without blocking the
    // others.
    const BusyScope busy(busy_);
    // A copy: the catalogue may change under the scan only through input,
    // which the modal progress window holds back, but the copy keeps the
    // scan safe even then.
    const pages::AuthorScanList list = pages::CopyScanList(w_.catalogue());
    pages::GeneratedPage page;
    {
      TfmProgress progress(s.registry, w_.window());
      progress.setWindowModality(Qt::ApplicationModal);
      TfmProgress::SetAndPaint(progress.lbCaption, FromUtf8(std::string(pages::kAuthorsProgressCaption)));
      // The outer bar's range starts as the list size; Category resets it for each category.
      progress.Progress1->setMaximum(static_cast<int>(list.size()));
      progress.ShowNow();
      // The feed refers to the member ArticleScanned itself, so a hook set before the command runs
      // is called for each article.
      AuthorsProgressFeed feed(progress, ArticleScanned);
      const std::string heading = text::Ansi(rating ? pages::kRatingHeading : pages::kAuthorsHeading);
      page = pages::GenerateAuthorsPage(*lines, heading, rating, {{}, pages::BaseDirLinkText(s.dirs.baseDir)}, list,
                                        s.dirs.baseDir, feed);
    }
    const std::filesystem::path shown = pages::PublishPage(s.disk, s.dirs.baseDir, {}, page);
    if (ArticleBrowser* browser = w_.GetArticleBrowser()) browser->GoToAddress(PathToAnsi(shown));
  });
}

void PagesCommands::OpenTreeStatistics() {
  // The statistics window can open index pages, and they go through the same path as the menu
  // commands.
  TfmTreeStatistic statistics(w_, [this](const std::string& category, const std::string& heading) {
    ShowIndexPage(category, heading);
  });
  statistics.Run();
}

}  // namespace lrv
