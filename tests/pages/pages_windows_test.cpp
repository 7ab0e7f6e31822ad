// The generated pages' commands and the statistics windows on a main window
// over the imported sample archive, with the real browser (offscreen).
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../app/app_fixture.h"
#include "../app/recording_providers.h"
#include "../app/when_modal.h"
#include "app/main_window.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "pages/ui/pages_commands.h"
#include "pages/ui/stat_includes_window.h"
#include "pages/ui/tree_statistic_window.h"
#include "platform/qt/qt_text.h"
#include "viewer/note_file.h"
#include "shell/command_list.h"
#include "shell/progress_window.h"

namespace lrv::testing {
namespace {

// Milliseconds that WaitForTitle keeps polling. The caption changes only once the event loop has
// run after a command, so a single immediate check would not be enough.
constexpr int kLoadTimeout = 20000;

// Converts a UTF-8 literal to the ANSI form that catalogue titles and generated page bytes use.
// Every comparison against Title(), Value() or page contents goes through it.
std::string A(std::string_view utf8) { return text::Ansi(utf8); }

// The search covers all descendants, because findChildren is recursive by default, and it returns
// the first menu with that object name. When there is none, qFatal ends the whole test run, so
// callers never receive null; the final return only satisfies the compiler.
QMenu* MenuNamed(QObject& parent, const char* name) {
  for (QMenu* menu : parent.findChildren<QMenu*>(QString::fromLatin1(name))) return menu;
  qFatal("no menu named %s", name);
  return nullptr;
}

// The label text is read as a decimal integer, so zero-padded text such as "00012" gives 12, and
// non-numeric text gives 0.
int Number(const QLabel* label) { return label->text().toInt(); }

// Adds page and statistics helpers on top of the SampleWindow fixture; w(), c() and f belong to
// that fixture.
struct PagesWindow : SampleWindow {
  PagesCommands& pages() { return *PagesCommands::Of(w()); }
  const Dirs& dirs() { return f.services->dirs; }
  // The generated pages are written into the base directory, so names such as "_db_.html" resolve
  // there.
  std::filesystem::path BaseFile(std::string_view name) { return dirs().baseDir / name; }
  // Waits until the window's caption reads "Lorvane 6 Pro - " + title.
  bool WaitForTitle(const QString& title) {
    const QString wanted = QStringLiteral("Lorvane 6 Pro - ") + title;
    // qWaitFor processes events between checks and returns false on timeout, so the caller's
    // QVERIFY fails instead of hanging.
    return QTest::qWaitFor([&] { return w().windowTitle() == wanted; }, kLoadTimeout);
  }
  // Opens a submenu as the user would and returns its entries.
  QList<QAction*> Open(QMenu* menu) {
    // Emitting aboutToShow runs whatever fills the menu on demand, without popping it up. The
    // actions are read afterwards, so they reflect the freshly built list.
    emit menu->aboutToShow();
    return menu->actions();
  }
  // A missing file gives an empty string, so a later find() check fails cleanly instead of
  // throwing.
  std::string Page(std::string_view name) { return ReadFile(BaseFile(name)).value_or(std::string()); }
  // The position of a category in the tree, -1 when there is none.
  int CategoryIndex(std::string_view utf8Title) {
    // The roots are scanned in order and compared in ANSI form. If two roots share a title, the
    // first one wins.
    for (int i = 0; i < c().RootCount(); ++i)
      if (c().Root(i)->Title() == A(utf8Title)) return i;
    return -1;
  }
};

}  // namespace

// Each slot builds its own PagesWindow, so catalogue edits, removed files and disk flags never
// carry over from one test to the next.
class PagesWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void commandsTakeTheirMenuPlaces();
  void categoryChooserShowsThePageAndTheTitle();
  void subcategoryChooserGroupsByCategory();
  void allArticlesListNeedsACatalogue();
  void authorsScanHoldsTheWindowAndShowsThePage();
  void statisticsCountTheSampleArchive();
  void captionClickRunsItsViewAndKeepsTheWindow();
  void distributionWindowShowsTheChosenPage();
};

void PagesWindowsTest::commandsTakeTheirMenuPlaces() {
  PagesWindow t;
  CommandList& c = t.w().commands();
  // The captions carry '&' before their mnemonic letter, so the comparisons include it.
  QCOMPARE(c["acAuthors"]->shortcut(), QKeySequence(Qt::Key_F9));
  QCOMPARE(c["acAllArticlesList"]->text(), QStringLiteral("&Все статьи списком"));
  QCOMPARE(c["acAuthorsRating"]->text(), QStringLiteral("&Рейтинг авторов"));
  QCOMPARE(c["acTreeStat"]->text(), QStringLiteral("Статистика &дерева..."));
  // The authors submenu of the search menu and of the result list's menu.
  for (const char* name : {"miAuthors", "miAuthorsPopup"}) {
    QMenu* authors = MenuNamed(t.w(), name);
    QCOMPARE(authors->title(), QStringLiteral("&Авторы"));
    // value() returns nullptr past the end, so a menu that is too short fails the check instead of
    // crashing. The comparison is by pointer, so the menu must hold the command's own QAction.
    QVERIFY2(authors->actions().value(0) == c["acAuthors"], name);
    QVERIFY2(authors->actions().value(1) == c["acAuthorsRating"], name);
  }
  // The popup copy of the authors submenu is reached through its menuAction, which must be an
  // entry of the result list's menu.
  QVERIFY(MenuNamed(t.w(), "pmSearch")->actions().contains(MenuNamed(t.w(), "miAuthorsPopup")->menuAction()));
  // The statistics in the service menu and in the tree's context menu.
  QVERIFY(MenuNamed(t.w(), "miService")->actions().contains(c["acTreeStat"]));
  // The same tree-statistics command must appear in both the service menu and the tree's context
  // menu.
  QVERIFY(TreeContextMenu(t.w())->actions().contains(c["acTreeStat"]));
}

void PagesWindowsTest::categoryChooserShowsThePageAndTheTitle() {
  PagesWindow t;
  QMenu* chooser = MenuNamed(t.w(), "miChooseCat");
  QList<QAction*> lines = t.Open(chooser);
  // There is one chooser line per root category, in catalogue order, so the indices match Root(i).
  QCOMPARE(lines.size(), t.c().RootCount());
  for (int i = 0; i < lines.size(); ++i) QCOMPARE(lines[i]->text(), FromAnsi(t.c().Root(i)->Title()));
  // Opening again rebuilds the list rather than adding to it.
  QCOMPARE(t.Open(chooser).size(), t.c().RootCount());

  // A category of the page table gets its own page file and title.
  const int db = t.CategoryIndex("Базы данных");
  // CategoryIndex gives -1 when the sample lacks the category; without this check the index below
  // would be out of range.
  QVERIFY(db >= 0);
  // Open rebuilds the list each time, so the catalogue index taken above matches the fresh
  // entries.
  t.Open(chooser)[db]->trigger();
  QVERIFY(t.WaitForTitle(QStringLiteral("Базы данных")));
  const std::string dbPage = t.Page("_db_.html");
  QVERIFY(dbPage.find(A("<b>Базы данных</b>")) != std::string::npos);
  // The category page lists its own article, sql_joins.html, while bresenham_line.html, an article
  // of another category, must be absent.
  QVERIFY(dbPage.find("sql_joins.html") != std::string::npos);
  QVERIFY(dbPage.find("bresenham_line.html") == std::string::npos);

  // A category the table does not know goes to the temporary page, whose
  // title is the category's.
  const int algorithms = t.CategoryIndex("Алгоритмы");
  QVERIFY(algorithms >= 0);
  t.Open(chooser)[algorithms]->trigger();
  QVERIFY(t.WaitForTitle(QStringLiteral("Алгоритмы")));
  // A category that is not in the page table writes _temp_.html rather than a file of its own.
  QVERIFY(t.Page("_temp_.html").find(A("<b>Алгоритмы</b>")) != std::string::npos);
}

void PagesWindowsTest::subcategoryChooserGroupsByCategory() {
  PagesWindow t;
  // A category without subcategories still has its (empty) group.
  t.c().SetValue(t.c().AddRoot(), ColTitle, A("Пустая категория"));
  // The subcategory chooser has two levels: each top entry carries a submenu of that category's
  // subcategories.
  QMenu* chooser = MenuNamed(t.w(), "miChooseSubCat");
  const QList<QAction*> groups = t.Open(chooser);
  QCOMPARE(groups.size(), t.c().RootCount());
  for (int i = 0; i < groups.size(); ++i) {
    const CatalogueNode* category = t.c().Root(i);
    QCOMPARE(groups[i]->text(), FromAnsi(category->Title()));
    QMenu* group = groups[i]->menu();
    QVERIFY(group != nullptr);
    // The empty category added above must still have a group, with zero entries.
    QCOMPARE(group->actions().size(), category->ChildCount());
    for (int j = 0; j < category->ChildCount(); ++j)
      QCOMPARE(group->actions()[j]->text(), FromAnsi(category->Child(j)->Title()));
  }
  QCOMPARE(t.Open(chooser).size(), t.c().RootCount());

  // A subcategory shows its category's page headed by it, with only it.
  QAction* sql = nullptr;
  // Every group is searched for the SQL entry; the last match wins if the text repeats.
  for (QAction* group : t.Open(chooser))
    for (QAction* button : group->menu()->actions())
      if (button->text() == QStringLiteral("Язык SQL")) sql = button;
  QVERIFY(sql != nullptr);
  sql->trigger();
  // The caption names the parent category even though a subcategory was chosen.
  QVERIFY(t.WaitForTitle(QStringLiteral("Базы данных")));
  const std::string page = t.Page("_db_.html");
  QVERIFY(page.find(A("<b>Язык SQL</b>")) != std::string::npos);
  QVERIFY(page.find("sql_joins.html") != std::string::npos);
  // btree_index.html, another sample article, is left out, so the page holds only the chosen
  // subcategory's articles.
  QVERIFY(page.find("btree_index.html") == std::string::npos);
}

void PagesWindowsTest::allArticlesListNeedsACatalogue() {
  PagesWindow t;
  // The test reads browser.addresses to see which files the window navigated to.
  RecordingBrowser browser(t.w());
  QVERIFY(t.w().commands().Execute("acAllArticlesList"));
  // Exactly one navigation is expected, to the page's path in ANSI form.
  QCOMPARE(browser.addresses, std::vector<std::string>{PathToAnsi(t.BaseFile("_all_articles_.html"))});
  const std::string page = t.Page("_all_articles_.html");
  // Every root's ANSI title must appear somewhere on the all-articles page.
  for (CatalogueNode* category : t.c().Roots()) QVERIFY(page.find(category->Title()) != std::string::npos);

  // Not on a fixed disk: nothing written, the browser still goes there.
  std::filesystem::remove(t.BaseFile("_all_articles_.html"));
  // The file is removed first, so its absence afterwards proves that nothing was written on a
  // non-fixed disk. The browser is still sent to the address, which makes the count 2.
  t.f.disk.fixed = false;
  QVERIFY(t.w().commands().Execute("acAllArticlesList"));
  QCOMPARE(browser.addresses.size(), std::size_t{2});
  QVERIFY(!std::filesystem::exists(t.BaseFile("_all_articles_.html")));
  // The flag is restored so the later steps run under normal conditions again.
  t.f.disk.fixed = true;

  // Without a template nothing happens, without a message.
  std::filesystem::remove(t.BaseFile("_template_.html"));
  // Both commands still report that they ran. The unchanged count of 2 and the empty prompter
  // messages show that nothing was produced and no message was shown.
  QVERIFY(t.w().commands().Execute("acAllArticlesList"));
  QVERIFY(t.w().commands().Execute("acAuthors"));
  QCOMPARE(browser.addresses.size(), std::size_t{2});
  QVERIFY(t.f.prompter.messages.empty());

  // An empty catalogue: every page command is off, and so are the
  // choosers and the authors submenu of the search menu.
  QMenu* search = MenuNamed(t.w(), "miSelect");
  // These are the three submenus of the search menu whose enabled state depends on the catalogue.
  const char* const groups[] = {"miChooseCat", "miChooseSubCat", "miAuthors"};
  // The enabled state is computed when the menu is about to show, so the signal is emitted before
  // each check.
  emit search->aboutToShow();
  for (const char* name : groups) QVERIFY2(MenuNamed(*search, name)->menuAction()->isEnabled(), name);
  t.c().Clear();
  // Execute returns false once the catalogue is empty, meaning the command refused to run.
  for (const char* name : {"acAllArticlesList", "acAuthors", "acAuthorsRating", "acTreeStat"})
    QVERIFY2(!t.w().commands().Execute(name), name);
  emit search->aboutToShow();
  for (const char* name : groups) QVERIFY2(!MenuNamed(*search, name)->menuAction()->isEnabled(), name);
}

void PagesWindowsTest::authorsScanHoldsTheWindowAndShowsThePage() {
  PagesWindow t;
  int seen = 0;
  bool heldBack = true;
  QString caption;
  // This hook is called for each scanned article while the progress window's modal loop is
  // running. That is what lets the test look at the program's state mid-build.
  t.pages().ArticleScanned = [&] {
    ++seen;
    // qobject_cast gives null when no modal widget is up or when it is not the progress window,
    // and either case counts as not held back.
    auto* progress = qobject_cast<TfmProgress*>(QApplication::activeModalWidget());
    if (progress == nullptr) {
      heldBack = false;
      return;
    }
    // The caption is taken from whichever call runs last; each call records it again.
    caption = progress->lbCaption->text();
    // Nothing may start another build or change the catalogue meanwhile.
    heldBack = heldBack && t.pages().Busy() && !t.w().commands().Execute("acAuthors") &&
               !t.w().commands().Execute("acAllArticlesList");
  };
  // Execute returns only after the scan and its progress window have finished, so seen and
  // heldBack are final right after it.
  QVERIFY(t.w().commands().Execute("acAuthorsRating"));
  QVERIFY(seen > 0);
  QVERIFY(heldBack);
  QCOMPARE(caption, QStringLiteral("Сведения об авторах"));
  // After the build, nothing is left busy and no modal window remains.
  QVERIFY(!t.pages().Busy());
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  // The rating page with its bars; both pages are titled "Все авторы".
  QVERIFY(t.WaitForTitle(QStringLiteral("Все авторы")));
  const std::string rating = t.Page("_authors_.html");
  QVERIFY(rating.find(A("<b>Рейтинг авторов</b>")) != std::string::npos);
  QVERIFY(rating.find("bottom_line.jpg") != std::string::npos);
  // At least one rating bar is drawn at the full 100% width.
  QVERIFY(rating.find("width=100%>") != std::string::npos);

  // The hook is cleared, so the second build runs without the in-build checks.
  t.pages().ArticleScanned = nullptr;
  // The full authors list overwrites the same _authors_.html file that the rating used.
  QVERIFY(t.w().commands().Execute("acAuthors"));
  QVERIFY(t.Page("_authors_.html").find(A("<b>Все авторы</b>")) != std::string::npos);
  QVERIFY(t.Page("_authors_.html").find(A("Всего авторов: <b>")) != std::string::npos);
}

void PagesWindowsTest::statisticsCountTheSampleArchive() {
  PagesWindow t;
  // A few known changes on top of the sample's own marks.
  std::vector<CatalogueNode*> articles;
  // Articles sit at depth three, below a category and then a subcategory, and are collected in
  // tree order.
  for (CatalogueNode* category : t.c().Roots())
    for (CatalogueNode* sub : category->Children())
      for (CatalogueNode* article : sub->Children()) articles.push_back(article);
  // The steps below use indices 0 to 3, so at least four articles are needed.
  QVERIFY(articles.size() >= 4);
  TreeStatistics before;
  // The first dialog only records the sample's own counts and closes. The expected values below
  // are these counts plus the test's known edits.
  WhenModal<TfmTreeStatistic>([&](TfmTreeStatistic& s) {
    before = s.Counts();
    s.btOk->click();
  });
  QVERIFY(t.w().commands().Execute("acTreeStat"));

  // State "1" marks a favourite, as the caption-click test confirms; three are set here, so the
  // favourites count must reach at least 3.
  for (int i = 0; i < 3; ++i) t.c().SetValue(articles[i], ColState, "1");
  t.c().SetValue(articles[3], ColState, "4");  // counts as not read
  // ColLook is cleared on every article, then one gets a non-empty value, so exactly one counts as
  // looked at.
  for (CatalogueNode* article : articles) t.c().SetValue(article, ColLook, "");
  t.c().SetValue(articles[0], ColLook, "anything");
  std::filesystem::create_directories(t.dirs().NotesDir());
  // Any existing notes are removed so that exactly one note, for articles[1], exists afterwards.
  for (CatalogueNode* article : articles)
    if (auto note = NoteFileForArticle(t.dirs(), article->Value(ColFileName))) std::filesystem::remove(*note);
  {
    std::ofstream note(*NoteFileForArticle(t.dirs(), articles[1]->Value(ColFileName)), std::ios::binary);
    note << "note\r\n";
  }
  // An untitled root is added with no subcategories, which raises the empty-category count by one.
  t.c().SetValue(t.c().AddRoot(), ColTitle, A("Пустая категория"));

  bool shown = false;
  WhenModal<TfmTreeStatistic>([&](TfmTreeStatistic& s) {
    shown = true;
    QCOMPARE(s.windowTitle(), QStringLiteral("Структурный анализ дерева"));
    const int categories = t.c().RootCount();
    // The total is zero-padded: with 7 categories, for example, the label reads "0007".
    QCOMPARE(s.lbCatsTotalValue->text(), QStringLiteral("000") + QString::number(categories));
    QCOMPARE(Number(s.lbCatsEmptyValue), int(before.emptyCategories) + 1);
    QCOMPARE(Number(s.lbSubCatsTotalValue), int(before.subcategories));
    QCOMPARE(Number(s.lbArticlesTotalValue), int(articles.size()));
    // The article total is five characters wide; for example, 12 articles read "00012".
    QCOMPARE(s.lbArticlesTotalValue->text().size(), 5);
    QCOMPARE(Number(s.lbLookValue), 1);
    QCOMPARE(Number(s.lbNotLookValue), int(articles.size()) - 1);
    QCOMPARE(Number(s.lbWithNoteValue), 1);
    QCOMPARE(Number(s.lbWithoutNoteValue), int(articles.size()) - 1);
    QVERIFY(Number(s.lbArticlesFavValue) >= 3);
    // The four state counts partition the articles, so together they add up to the total.
    QCOMPARE(Number(s.lbArticlesFavValue) + Number(s.lbArticlesNewValue) + Number(s.lbArticlesReaValue) +
                 Number(s.lbArticlesNReValue),
             int(articles.size()));
    s.btOk->click();
  });
  QVERIFY(t.w().commands().Execute("acTreeStat"));
  QVERIFY(shown);
}

void PagesWindowsTest::captionClickRunsItsViewAndKeepsTheWindow() {
  PagesWindow t;
  // Two favourites more than the sample has, so the view is not empty.
  int marked = 0;
  // Up to two articles that are not already favourites are marked, so the favourites view is sure
  // to contain at least two rows.
  for (CatalogueNode* category : t.c().Roots())
    for (CatalogueNode* sub : category->Children())
      for (CatalogueNode* article : sub->Children())
        if (marked < 2 && article->Value(ColState) != "1") {
          t.c().SetValue(article, ColState, "1");
          ++marked;
        }
  bool stayedOpen = false, hand = false, valueIsNoButton = false;
  int favourites = -1;
  std::vector<std::string> states;
  WhenModal<TfmTreeStatistic>([&](TfmTreeStatistic& s) {
    // CaptionFor finds the caption label tied to a command name, and it gives null for unknown
    // commands.
    QLabel* caption = s.CaptionFor("acShowFavorite");
    QVERIFY(caption != nullptr);
    QCOMPARE(caption->text(), QStringLiteral("Избранных:"));
    QCOMPARE(caption->objectName(), QStringLiteral("lbArticlesFav"));
    // The pointing-hand cursor is what marks a caption as clickable.
    hand = caption->cursor().shape() == Qt::PointingHandCursor;
    favourites = Number(s.lbArticlesFavValue);
    // The click runs the favourites view, and the statistics window must remain the active modal
    // window afterwards.
    QTest::mouseClick(caption, Qt::LeftButton);
    stayedOpen = s.isVisible() && QApplication::activeModalWidget() == &s;
    for (const ResultRow& row : t.w().results().rows) states.push_back(row.Value(ColState));
    // A value label runs nothing.
    const std::size_t rows = t.w().results().rows.size();
    // Clicking a value label must leave the result row count unchanged.
    QTest::mouseClick(s.lbArticlesTotalValue, Qt::LeftButton);
    valueIsNoButton = t.w().results().rows.size() == rows;
    s.btOk->click();
  });
  QVERIFY(t.w().commands().Execute("acTreeStat"));
  QVERIFY(hand);
  QVERIFY(stayedOpen);
  QVERIFY(valueIsNoButton);
  QVERIFY(favourites >= 2);
  // The view holds exactly the favourites, and each row's state is "1".
  QCOMPARE(int(states.size()), favourites);
  for (const std::string& state : states) QCOMPARE(state, std::string("1"));
  // The favourites view also brings the main window's search page to the front.
  QVERIFY(nbMain(t.w())->currentWidget() == pageSearch(t.w()));
}

void PagesWindowsTest::distributionWindowShowsTheChosenPage() {
  PagesWindow t;
  RecordingBrowser browser(t.w());
  bool checked = false;
  WhenModal<TfmTreeStatistic>([&](TfmTreeStatistic& s) {
    // The inner handler is registered inside the outer one, before btIncludes is clicked, so it
    // catches the distribution dialog that the statistics window opens.
    WhenModal<TfmStatIncludes>([&](TfmStatIncludes& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Распределение статей"));
      QVERIFY(!s.isVisible());  // the statistics window hides meanwhile
      QTreeWidget* list = d.tlCats;
      QCOMPARE(list->topLevelItemCount(), t.c().RootCount());
      QCOMPARE(list->headerItem()->text(TfmStatIncludes::ColTitle), QStringLiteral("Категории"));

      // Subcategories, sorted by their counts as text: ascending numbers.
      d.rbSubCats->click();
      QCOMPARE(list->headerItem()->text(TfmStatIncludes::ColTitle), QStringLiteral("Подкатегории"));
      int subcategories = 0;
      for (CatalogueNode* category : t.c().Roots()) subcategories += category->ChildCount();
      QCOMPARE(list->topLevelItemCount(), subcategories);
      list->sortByColumn(TfmStatIncludes::ColCount, Qt::AscendingOrder);
      for (int i = 1; i < list->topLevelItemCount(); ++i)
        QVERIFY(list->topLevelItem(i - 1)->text(1).toInt() <= list->topLevelItem(i)->text(1).toInt());

      // Two rows selected: nothing.
      list->topLevelItem(0)->setSelected(true);
      list->topLevelItem(1)->setSelected(true);
      d.btShow->click();
      QVERIFY(browser.addresses.empty());

      // One subcategory: its category's page headed by it; the window stays.
      list->clearSelection();
      // Only the row with the subcategory's exact text is selected.
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QStringLiteral("Язык SQL")) list->topLevelItem(i)->setSelected(true);
      d.btShow->click();
      // A subcategory opens its category's page, _db_.html, headed by the subcategory.
      QCOMPARE(browser.addresses, std::vector<std::string>{PathToAnsi(t.BaseFile("_db_.html"))});
      QVERIFY(t.Page("_db_.html").find(A("<b>Язык SQL</b>")) != std::string::npos);
      QVERIFY(d.isVisible());

      // A category by double click.
      d.rbCats->click();
      QTreeWidgetItem* algorithms = list->findItems(QStringLiteral("Алгоритмы"), Qt::MatchExactly).value(0);
      QVERIFY(algorithms != nullptr);
      list->clearSelection();
      algorithms->setSelected(true);
      // The signal is emitted directly, which runs the same path as a double click on the row.
      emit list->itemDoubleClicked(algorithms, 0);
      QCOMPARE(browser.addresses.size(), std::size_t{2});
      QCOMPARE(browser.addresses.back(), PathToAnsi(t.BaseFile("_temp_.html")));
      QCOMPARE(t.w().GetArticleBrowser()->TemporaryPage().title, A("Алгоритмы"));
      checked = true;
      d.btOk->click();
    });
    // The distribution dialog runs modally, so this click returns only after the inner handler
    // presses OK.
    s.btIncludes->click();
    QVERIFY(s.isVisible());  // back when the distribution window closes
    s.btOk->click();
  });
  QVERIFY(t.w().commands().Execute("acTreeStat"));
  QVERIFY(checked);
}

}  // namespace lrv::testing

// QTEST_MAIN creates the application and runs every private slot in order.
QTEST_MAIN(lrv::testing::PagesWindowsTest)
#include "pages_windows_test.moc"
