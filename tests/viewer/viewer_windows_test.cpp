// The browser host on the test shell's small archive:
// the real engine loads the pages (offscreen), and the adapter's event
// handlers are fed directly where the engine gives no control.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QWebEngineView>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "one_renderer.h"
#include "viewer_window.h"
#include "shell/command_list.h"
#include "base/paths.h"
#include "base/text.h"
#include "catalogue/ui/catalogue_tree.h"
#include "platform/qt/qt_text.h"
#include "viewer/open_article.h"
#include "viewer/ui/browser_host.h"
#include "viewer/ui/viewer_commands.h"
#include "viewer/ui/web_page.h"

namespace lrv::testing {
namespace {

// The engine loads pages asynchronously, so a test that navigates waits with a timeout of
// kLoadTimeout until the window title equals TitleFor(article) before it checks the history, the
// address box or the catalogue.
class ViewerWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void startsOnTheBlankPageWithTheBareTitle() {
    ViewerWindow v;
    // Each test that navigates first waits for the deferred start page, so that about:blank is the
    // first history entry its later comparisons expect.
    QVERIFY(v.WaitForBlankStart());
    QCOMPARE(v.history().Entries(), std::vector<std::string>{"about:blank"});
    QCOMPARE(v.w().windowTitle(), QStringLiteral("Lorvane 6 Pro"));
    QCOMPARE(cbURLs(v.w())->currentText(), QStringLiteral("about:blank"));
    QCOMPARE(cbURLs(v.w())->count(), 1);
    // The engine view is looked up inside the browser panel by its object name "WebBrowser" and
    // must already be shown.
    auto* browser = pnBrowser(v.w())->findChild<QWebEngineView*>(QStringLiteral("WebBrowser"));
    QVERIFY(browser != nullptr);
    QVERIFY(browser->isVisible());
  }

  void enterInTheTreeOpensTheArticleAndTheCompletionFollowsIt() {
    ViewerWindow v;
    QVERIFY(v.WaitForBlankStart());
    const auto articles = v.ArticlesWithFiles();
    // articles[1] is opened while articles[0] is selected, so that the check after the load can
    // see the selection move to the opened article.
    QVERIFY(articles.size() >= 2);
    CatalogueNode* article = articles[1];
    // The article is marked "no" so that the "yes" found after the load can only come from the
    // open.
    v.c().SetValue(article, ColLook, "no");
    v.c().SelectOnly(articles[0]);  // completion moves the selection to the shown article

    v.OpenFromTree(article);
    QCOMPARE(cbURLs(v.w())->currentText(), FromAnsi(v.AddressOf(article)));  // at once, before the load
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(article), kLoadTimeout);
    QCOMPARE(article->Value(ColLook), std::string("yes"));
    QCOMPARE(v.c().SelectedCount(), 1);
    QCOMPARE(v.c().SelectedNode(0), article);
    QCOMPARE(cbURLs(v.w())->currentText(), FromAnsi(v.AddressOf(article)));
    // The completed address sits at index 0 of the drop-down.
    QCOMPARE(cbURLs(v.w())->itemText(0), FromAnsi(v.AddressOf(article)));
    QCOMPARE(v.history().LastCompletedAddress(), v.AddressOf(article));
    // An article whose file exists opens with no message to the user.
    QVERIFY(v.f.prompter.messages.empty());
  }

  void backAndForwardBetweenTwoArticlesKeepTheHistory() {
    ViewerWindow v;
    QVERIFY(v.WaitForBlankStart());
    const auto articles = v.ArticlesWithFiles();
    CatalogueNode* a = articles[0];
    CatalogueNode* b = articles[2];
    v.OpenFromTree(a);
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(a), kLoadTimeout);
    v.OpenFromTree(b);
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(b), kLoadTimeout);
    // The expected history is the start page followed by a and b, in the order they were opened.
    const std::vector<std::string> visited{"about:blank", v.AddressOf(a), v.AddressOf(b)};
    QCOMPARE(v.history().Entries(), visited);

    QAction* back = v.w().commands()["acBack"];
    QCOMPARE(back->text(), QStringLiteral("Перейти &назад"));
    QCOMPARE(back->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
    // Execute reports whether the command ran; it returns false when the command is disabled.
    QVERIFY(v.w().commands().Execute("acBack"));
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(a), kLoadTimeout);
    // The history index counts from zero, so 1 points at a within visited.
    QCOMPARE(v.history().Index(), 1);
    QCOMPARE(v.history().Entries(), visited);  // a step never truncates
    QCOMPARE(cbURLs(v.w())->currentText(), FromAnsi(v.AddressOf(a)));
    QCOMPARE(v.c().SelectedNode(0), a);

    // The forward menu offers b with its title; choosing it goes there.
    QMenu* forwardMenu = v.w().findChild<QMenu*>(QStringLiteral("pmHistoryForward"));
    QVERIFY(forwardMenu != nullptr);
    // Emitting aboutToShow fills the menu just as opening it would. The forward menu names b by
    // its article title, and the back menu shows the start page by its bare address.
    emit forwardMenu->aboutToShow();
    QCOMPARE(forwardMenu->actions().size(), 1);
    QCOMPARE(forwardMenu->actions()[0]->text(), FromAnsi(b->Title()));
    QMenu* backMenu = v.w().findChild<QMenu*>(QStringLiteral("pmHistoryBack"));
    emit backMenu->aboutToShow();
    QCOMPARE(backMenu->actions().size(), 1);
    QCOMPARE(backMenu->actions()[0]->text(), QStringLiteral("about:blank"));
    // Choosing the single forward entry jumps to b, which moves the index to 2 while leaving the
    // entry list as it was.
    forwardMenu->actions()[0]->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(b), kLoadTimeout);
    QCOMPARE(v.history().Index(), 2);
    QCOMPARE(v.history().Entries(), visited);
    QVERIFY(!v.w().commands().Execute("acForward"));  // nothing ahead: disabled
    QVERIFY(v.w().commands().Execute("acBack"));
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(a), kLoadTimeout);
    QVERIFY(v.w().commands().Execute("acForward"));
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(b), kLoadTimeout);
  }

  void theHistoryMenuListsAtMostFifteenEntries() {
    ViewerWindow v;
    QVERIFY(v.WaitForBlankStart());
    // Fed to the rules directly: twenty visited addresses.
    for (int i = 0; i < 20; ++i) v.host().WebBrowserBeforeNavigate2("http://example.org/" + std::to_string(i));
    QMenu* backMenu = v.w().findChild<QMenu*>(QStringLiteral("pmHistoryBack"));
    emit backMenu->aboutToShow();
    // With /19 current, the back menu begins with the nearest earlier entry, /18, and stops after
    // 15 entries, at /4.
    QCOMPARE(backMenu->actions().size(), 15);
    QCOMPARE(backMenu->actions()[0]->text(), QStringLiteral("http://example.org/18"));
  }

  void aMissingArticleFileGivesTheWarningAndNoNavigation() {
    ViewerWindow v;
    QVERIFY(v.WaitForBlankStart());
    CatalogueNode* article = v.ArticlesWithFiles()[0];
    // The file is removed from disk while the catalogue row still holds its stored name.
    std::filesystem::remove(StoredNameToPath(v.f.services->dirs.baseDir, article->Value(ColFileName)));
    v.c().SetValue(article, ColLook, "no");
    v.OpenFromTree(article);
    // Exactly one warning is raised, carrying the missing-article help context and the text built
    // from the viewer's base folder and the stored file name.
    QCOMPARE(v.f.prompter.messages.size(), std::size_t{1});
    const Message& warning = v.f.prompter.messages[0];
    QCOMPARE(warning.helpContext, viewer::kMissingArticleHelpContext);
    QCOMPARE(warning.text,
             viewer::MissingArticleFileText(v.host().Viewer().BaseDir(), article->Value(ColFileName)));
    // Nothing moves: the address box, the history and the viewed mark all stay as they were.
    QCOMPARE(cbURLs(v.w())->currentText(), QStringLiteral("about:blank"));
    QCOMPARE(v.history().Entries(), std::vector<std::string>{"about:blank"});
    QCOMPARE(article->Value(ColLook), std::string("no"));
  }

  void enterInTheAddressBoxAndTheGoButtonNavigate() {
    ViewerWindow v;
    QVERIFY(v.WaitForBlankStart());
    const auto articles = v.ArticlesWithFiles();
    QLineEdit* edit = cbURLs(v.w())->lineEdit();
    edit->selectAll();
    // selectAll makes the typed path replace the current text, and Return then navigates to it.
    QTest::keyClicks(edit, FromAnsi(v.AddressOf(articles[0])));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(articles[0]), kLoadTimeout);

    edit->setText(FromAnsi(v.AddressOf(articles[1])));
    // setText does not emit textEdited, so the test emits it by hand, as typing would.
    emit edit->textEdited(edit->text());
    // The go button is an action of the address toolbar, found by its object name.
    QAction* go = tbAddress(v.w())->findChild<QAction*>(QStringLiteral("dxGoAddress"));
    QVERIFY(go != nullptr);
    QCOMPARE(go->text(), QStringLiteral("&Переход"));
    go->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(articles[1]), kLoadTimeout);

    // Choosing an entry of the drop-down navigates at once.
    const int entry = cbURLs(v.w())->findText(FromAnsi(v.AddressOf(articles[0])));
    QVERIFY(entry >= 0);
    // Emitting activated stands in for the user picking the entry from the drop-down.
    emit cbURLs(v.w())->activated(entry);
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(articles[0]), kLoadTimeout);

    // Shift+Delete empties the list.
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(cbURLs(v.w())->count(), 0);
    QVERIFY(v.host().Viewer().History().AddressList().empty());
  }

  void blankPageCommandAndTheCompletedDocumentHasNoBorder() {
    ViewerWindow v;
    QVERIFY(v.WaitForBlankStart());
    CatalogueNode* article = v.ArticlesWithFiles()[0];
    v.OpenFromTree(article);
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), v.TitleFor(article), kLoadTimeout);
    QString border;
    // runJavaScript returns its result later through the callback, so the check waits for border
    // to become "none".
    v.host().Page()->runJavaScript(QStringLiteral("document.body.style.borderStyle"),
                                   [&border](const QVariant& value) { border = value.toString(); });
    QTRY_COMPARE_WITH_TIMEOUT(border, QStringLiteral("none"), kLoadTimeout);

    // The blank-page command goes back to about:blank, and the title returns to the bare program
    // name.
    QVERIFY(v.w().commands().Execute("acBlank"));
    QTRY_COMPARE_WITH_TIMEOUT(v.w().windowTitle(), QStringLiteral("Lorvane 6 Pro"), kLoadTimeout);
    QCOMPARE(cbURLs(v.w())->currentText(), QStringLiteral("about:blank"));
  }

  void commandsCarryTheirCaptionsAndShortcuts() {
    ViewerWindow v;
    struct Row {
      const char* name;
      QString caption;
      QKeySequence shortcut;
    };
    // Each row pairs a command name with its expected caption and shortcut; an empty QKeySequence
    // means the command has no shortcut.
    const Row rows[] = {
        {"acBack", QStringLiteral("Перейти &назад"), QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"acForward", QStringLiteral("Перейти &вперёд"), QKeySequence(Qt::ALT | Qt::Key_Right)},
        {"acStop", QStringLiteral("О&становить загрузку"), QKeySequence(Qt::Key_Escape)},
        {"acRefresh", QStringLiteral("О&бновить страницу"), QKeySequence(Qt::Key_F5)},
        {"acGoAddress", QStringLiteral("&Перейти по адресу"), QKeySequence()},
        {"acBlank", QStringLiteral("&Пустая страница"), QKeySequence()},
    };
    for (const Row& row : rows) {
      QAction* action = v.w().commands()[row.name];
      QVERIFY2(action != nullptr, row.name);
      QCOMPARE(action->text(), row.caption);
      QCOMPARE(action->shortcut(), row.shortcut);
    }
  }

  void statusTextAndProgressFollowThePage() {
    ViewerWindow v;
    viewer::LrvWebPage* page = v.host().Page();
    v.host().Browser()->setAttribute(Qt::WA_UnderMouse, true);  // links show while the pointer is on the page
    // A link's status text shows in the large status panel with an image; text made only of spaces
    // removes the image.
    page->HandleStatusText(QStringLiteral("http://example.org/page.html"));
    QCOMPARE(pnStatusLarge(v.w())->text(), QStringLiteral("http://example.org/page.html"));
    QVERIFY(!pnStatusLargeImage(v.w())->pixmap().isNull());
    page->HandleStatusText(QStringLiteral("   "));
    QVERIFY(pnStatusLargeImage(v.w())->pixmap().isNull());

    // Progress is fed only after the start page has finished loading.
    QVERIFY(v.WaitForBlankStart());
    // While progress is below 100, the progress bar shows in place of the category count, on a
    // scale of 0 to 100.
    page->HandleProgress(40);
    // The status bar lays its items out when events run.
    QTRY_VERIFY(pnProgress(v.w())->isVisibleTo(&v.w()));
    QVERIFY(!pnCatsCount(v.w())->isVisibleTo(&v.w()));
    QCOMPARE(pnProgress(v.w())->value(), 40);
    QCOMPARE(pnProgress(v.w())->maximum(), 100);
    // At 100 the progress bar hides and both counts show again.
    page->HandleProgress(100);
    QTRY_VERIFY(!pnProgress(v.w())->isVisibleTo(&v.w()));
    QVERIFY(pnCatsCount(v.w())->isVisibleTo(&v.w()));
    QVERIFY(pnArticlesCount(v.w())->isVisibleTo(&v.w()));
  }

  void addressesCrossTheEdgeInTheArchiveForm() {
    // A Cyrillic folder name checks that non-ASCII paths survive the trip between a local-file
    // QUrl and the archive's address form, both ways.
    const std::filesystem::path file = std::filesystem::path("/tmp") / "статьи" / "page.html";
    QCOMPARE(viewer::AddressFromUrl(QUrl::fromLocalFile(FromPath(file))), PathToAnsi(file));
    QCOMPARE(viewer::AddressFromUrl(QUrl(QStringLiteral("about:blank"))), std::string("about:blank"));
    const QUrl local = viewer::UrlForAddress(PathToAnsi(file));
    QVERIFY(local.isLocalFile());
    QCOMPARE(ToPath(local.toLocalFile()), file);
    QCOMPARE(viewer::UrlForAddress("about:blank"), QUrl(QStringLiteral("about:blank")));
    // An address with no scheme is given http.
    QCOMPARE(viewer::UrlForAddress("www.example.org").scheme(), QStringLiteral("http"));
  }
};

}  // namespace
}  // namespace lrv::testing

namespace lrv::testing {
// These functions run the other window test classes in the same process; main adds their results
// to this class's failures.
int RunResultOpeningWindowsTests(int argc, char** argv);
int RunBrowserCommandsWindowsTests(int argc, char** argv);
int RunNoteWindowsTests(int argc, char** argv);
}

// The test classes share the binary (and its one browser engine).
int main(int argc, char** argv) {
  // This is called before the QApplication is created.
  lrv::testing::UseOneRenderer();
  QApplication app(argc, argv);
  // Logical DPI is fixed at 96 so that font and layout sizes do not depend on the screen.
  app.setAttribute(Qt::AA_Use96Dpi, true);
  // The returned handle is held in a local for the whole of main, across all four test runs.
  const auto renderer = lrv::testing::KeepRendererAlive();
  lrv::testing::ViewerWindowsTest viewerTest;
  const int viewerFailures = QTest::qExec(&viewerTest, argc, argv);
  // The classes run one after another, and the exit code is the sum of their results, so it is
  // zero only when every class passes.
  return viewerFailures + lrv::testing::RunResultOpeningWindowsTests(argc, argv) +
         lrv::testing::RunBrowserCommandsWindowsTests(argc, argv) + lrv::testing::RunNoteWindowsTests(argc, argv);
}
#include "viewer_windows_test.moc"
