// Opening found articles from the result list and the random article, on
// the test shell with the real search window and the real browser engine
// (offscreen).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include "../search/when_search_opens.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "editing/ui/editing_commands.h"
#include "search/ui/search_commands.h"
#include "shell/command_list.h"
#include "viewer_window.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "platform/qt/qt_text.h"
#include "search/highlight_page.h"
#include "search/ui/search_window.h"
#include "viewer/open_article.h"
#include "viewer/ui/browser_host.h"

namespace lrv::testing {

int RunResultOpeningWindowsTests(int argc, char** argv);

namespace {

// The opening tag of the highlight that marks each found word in the temporary copy.
const QString kMarkup = QStringLiteral("<span style=\"background-color: Yellow\">");

// The page the browser shows, as the engine serialises it ("" while the
// engine has not answered).
QString ShownHtml(QWebEngineView* browser) {
  // toHtml answers asynchronously. The callback holds shared copies, so if it runs after a timeout
  // has returned, it writes into storage that is still alive.
  auto html = std::make_shared<QString>();
  auto done = std::make_shared<bool>(false);
  browser->page()->toHtml([html, done](const QString& text) {
    *html = text;
    *done = true;
  });
  [[maybe_unused]] const bool answered = QTest::qWaitFor([done] { return *done; }, 5000);
  return *html;
}

// The search with the commands it builds on, and the browser it opens rows in.
struct ResultWindow : ViewerWindow {
  // The editing, search and viewer command sets are installed so that acSearch, acPointer and
  // acRandArticle exist on the window.
  ResultWindow() : ViewerWindow({{&InstallEditingCommands, &InstallSearchCommands, &InstallViewerCommands}, {}, {}}) {}
  std::filesystem::path TempFile() { return TempPagePath(f.services->dirs); }

  // A search through the search window; `inText`: titles-only unchecked.
  bool SearchFor(const QString& query, bool inText) {
    // WhenSearchOpens registers a handler for when the search form opens. The handler sets the
    // options and clicks OK. The call succeeds only if acSearch ran and the handler was actually
    // reached.
    bool ran = false;
    WhenSearchOpens([&](TfmSearch& form) {
      form.cbSearchInCaptions->setChecked(!inText);
      form.cbSearchSameWords->setChecked(false);
      form.edSearch->setEditText(query);
      form.btOk->click();
      ran = true;
    });
    return w().commands().Execute("acSearch") && ran;
  }
  int RowOfFile(const std::string& fileName) {
    // Linear scan of the result rows by their file-name column. Returns -1 when the file is not
    // listed.
    const auto& rows = w().results().rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Value(ColFileName) == fileName) return static_cast<int>(i);
    return -1;
  }
  // Enter on one selected row of tlSearch.
  void OpenRow(int row) {
    // The whole row is selected, replacing any earlier selection. Return is then pressed with
    // focus on the list, the way a user opens a result.
    QTreeView* view = tlSearch(w());
    view->selectionModel()->select(view->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
  }
  std::size_t ArticleCount() {
    // Counts the nodes two levels below each root: categories, then subcategories, then articles.
    std::size_t count = 0;
    for (CatalogueNode* category : w().catalogue().Roots())
      for (CatalogueNode* sub : category->Children()) count += static_cast<std::size_t>(sub->ChildCount());
    return count;
  }
  // Base directory plus file name: the form the history records when an article has loaded.
  std::string Address(std::string_view fileName) { return host().Viewer().BaseDir() + std::string(fileName); }
};

}  // namespace

class ResultOpeningWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // A search in the text opens a temporary copy of the article with the found word marked. The
  // stored article is left unmarked, and the address box, caption and temporary page all refer to
  // the copy.
  void textSearchOpensTheHighlightedCopy() {
    ResultWindow v;
    QVERIFY(v.WaitForBlankStart());
    QVERIFY(v.SearchFor(QStringLiteral("планировщиков"), true));
    QVERIFY(SearchCommands::Of(v.w())->LastSearch().lastSearchInText);
    const int row = v.RowOfFile("binary_heap.html");
    QVERIFY(row >= 0);
    const std::string title = v.w().results().rows[static_cast<std::size_t>(row)].Value(ColTitle);
    QVERIFY(!std::filesystem::exists(v.TempFile()));

    v.OpenRow(row);
    // The copy on disk carries the marks around the word, as written.
    QVERIFY(std::filesystem::exists(v.TempFile()));
    const std::string written = ReadFile(v.TempFile()).value_or("");
    // The word is wrapped as it was written: the highlight span, a maroon font tag, and the word
    // in ANSI.
    QVERIFY(written.find(kMarkup.toStdString() + "<font color=maroon>" + text::Ansi("планировщиков") +
                         "</font></span>") != std::string::npos);
    // The article's own stored file has no highlight markup.
    QCOMPARE(ReadFile(StoredNameToPath(v.f.services->dirs.baseDir, "binary_heap.html")).value_or("").find(kMarkup.toStdString()),
             std::string::npos);
    QCOMPARE(cbURLs(v.w())->currentText(), FromAnsi(PathToAnsi(v.TempFile())));
    // The browser shows the copy, and the caption the row's title.
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), QStringLiteral("Lorvane 6 Pro - ") + FromAnsi(title),
                              kLoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(ShownHtml(v.host().Browser()).contains(kMarkup), kLoadTimeout);
    QCOMPARE(v.host().TemporaryPage().title, title);
    QVERIFY(v.f.prompter.messages.empty());
  }

  // When the article opens from its own file instead.
  void unhighlightedOpenings_data() {
    QTest::addColumn<bool>("titlesOnly");
    QTest::addColumn<bool>("viewAfterSearch");
    QTest::addColumn<bool>("fixedDisk");
    QTest::newRow("titles only") << true << false << true;
    QTest::newRow("a view after the text search") << false << true << true;
    QTest::newRow("not a fixed disk") << false << false << false;
  }
  void unhighlightedOpenings() {
    QFETCH(bool, titlesOnly);
    QFETCH(bool, viewAfterSearch);
    QFETCH(bool, fixedDisk);
    ResultWindow v;
    QVERIFY(v.WaitForBlankStart());
    // "Двоичная" is in the title and in the text of the heap article.
    QVERIFY(v.SearchFor(QStringLiteral("Двоичная"), !titlesOnly));
    if (viewAfterSearch) QVERIFY(v.w().commands().Execute("acPointer"));
    v.f.disk.fixed = fixedDisk;
    const int row = v.RowOfFile("binary_heap.html");
    QVERIFY(row >= 0);
    v.OpenRow(row);
    // The box shows the stored file's path, no temporary file is made, and the loaded page carries
    // no highlight.
    QCOMPARE(cbURLs(v.w())->currentText(),
             FromAnsi(PathToAnsi(StoredNameToPath(v.f.services->dirs.baseDir, "binary_heap.html"))));
    QVERIFY(!std::filesystem::exists(v.TempFile()));
    QTRY_VERIFY_WITH_TIMEOUT(v.history().LastCompletedAddress() == v.Address("binary_heap.html"), kLoadTimeout);
    QVERIFY(!ShownHtml(v.host().Browser()).contains(kMarkup));
  }

  // When the article's file has been deleted after the search, opening its row shows one warning
  // with its help context. No copy is written and the browser stays on about:blank.
  void missingFileShowsTheWarningOnly() {
    ResultWindow v;
    QVERIFY(v.WaitForBlankStart());
    QVERIFY(v.SearchFor(QStringLiteral("планировщиков"), true));
    const int row = v.RowOfFile("binary_heap.html");
    QVERIFY(row >= 0);
    std::filesystem::remove(StoredNameToPath(v.f.services->dirs.baseDir, "binary_heap.html"));
    v.f.prompter.Clear();
    v.OpenRow(row);
    QCOMPARE(v.f.prompter.Texts(),
             std::vector<std::string>{viewer::MissingArticleFileText(v.host().Viewer().BaseDir(), "binary_heap.html")});
    QCOMPARE(v.f.prompter.messages.front().helpContext, viewer::kMissingArticleHelpContext);
    QVERIFY(!std::filesystem::exists(v.TempFile()));
    QCOMPARE(cbURLs(v.w())->currentText(), QStringLiteral("about:blank"));
  }

  void randomArticleOpensAnIndexedRowAndKeepsThePage() {
    ResultWindow v;
    QVERIFY(v.WaitForBlankStart());
    QAction* random = v.w().commands()["acRandArticle"];
    QCOMPARE(random->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(random->text(), QStringLiteral("&Случайная статья"));
    // Run from the menu page and from the search page, the random article leaves the current page
    // as it was. It first refills the emptied result list with every catalogue article, and the
    // address it opens is one of those rows' addresses.
    for (QWidget* page : {pageMenu(v.w()), pageSearch(v.w())}) {
      nbMain(v.w())->setCurrentWidget(page);
      v.w().results().rows.clear();
      QVERIFY(v.w().commands().Execute("acRandArticle"));
      QCOMPARE(nbMain(v.w())->currentWidget(), page);
      // The index filled the list with every article.
      QCOMPARE(v.w().results().rows.size(), v.ArticleCount());
      std::set<QString> addresses;
      for (const ResultRow& row : v.w().results().rows) addresses.insert(FromAnsi(v.Address(row.Value(ColFileName))));
      QVERIFY(addresses.count(cbURLs(v.w())->currentText()) == 1);
    }
    QVERIFY(v.f.prompter.messages.empty());
  }
};

int RunResultOpeningWindowsTests(int argc, char** argv) {
  ResultOpeningWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace lrv::testing

#include "result_opening_windows_test.moc"
