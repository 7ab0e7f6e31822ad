// The browser commands beyond navigation on the real engine (offscreen):
// font size, print, save, source, options, the find bar and the keyboard in
// the page.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

#include "shell/command_list.h"
#include "base/files.h"
#include "base/text.h"
#include "viewer/font_size.h"
#include "viewer/ui/browser_commands.h"
#include "viewer/ui/find_bar.h"
#include "viewer_window.h"

namespace lrv::testing {

// Declared outside the unnamed namespace so that it has external linkage; it is defined at the
// end, after the test class it runs.
int RunBrowserCommandsWindowsTests(int argc, char** argv);

namespace {

// What the page's script answers ("" when it did not answer in time).
QString RunScript(QWebEngineView* browser, const QString& script) {
  // The result and the done flag are shared pointers copied into the callback, so both stay alive
  // if the page answers only after this function has returned.
  auto result = std::make_shared<QString>();
  auto done = std::make_shared<bool>(false);
  browser->page()->runJavaScript(script, [result, done](const QVariant& v) {
    *result = v.toString();
    *done = true;
  });
  // Waits at most 5000 ms and ignores whether the script answered; in that case the result is
  // still the empty QString it was made with.
  [[maybe_unused]] const bool answered = QTest::qWaitFor([done] { return *done; }, 5000);
  return *result;
}

// A viewer window with shortcuts to its browser commands and to the engine view that shows the
// page.
struct CommandsWindow : ViewerWindow {
  viewer::BrowserCommands& b() { return *viewer::BrowserCommandsOf(w()); }
  QWebEngineView* browser() { return host().Browser(); }
  // Opens the first article with a file and waits for its page.
  CatalogueNode* OpenFirstArticle() {
    // Returns nullptr if the blank start or the article's window title is not reached in time, so
    // a QVERIFY on the result fails the test.
    if (!WaitForBlankStart()) return nullptr;
    CatalogueNode* article = ArticlesWithFiles().front();
    OpenFromTree(article);
    if (!QTest::qWaitFor([&] { return w().windowTitle() == TitleFor(article); }, kLoadTimeout)) return nullptr;
    return article;
  }
  // The body's computed font size as the page reports it; the tests compare only the string before
  // and after a change.
  QString BodyFontSize() { return RunScript(browser(), QStringLiteral("getComputedStyle(document.body).fontSize")); }
};

class BrowserCommandsWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // The size lives in css.css in the base folder: 10 at the start, 11 after one step up, and back
  // to 10 after one step down.
  void fontSizeUpRewritesTheStyleSheetAndReloads() {
    CommandsWindow v;
    QVERIFY(v.OpenFirstArticle());
    const QString before = v.BodyFontSize();
    QVERIFY(!before.isEmpty());
    const auto sheet = v.f.services->dirs.BaseFile("css.css");
    QCOMPARE(viewer::ReadFontSize(*ReadLines(sheet)), 10);

    QVERIFY(v.w().commands().Execute("acFontSizeUp"));
    QCOMPARE(viewer::ReadFontSize(*ReadLines(sheet)), 11);
    const std::string css = *ReadFile(sheet);
    // Checks the raw text as well as the parsed value, so the old 10pt rule must be replaced, not
    // just followed by a new one.
    QVERIFY(css.find("font-size: 11pt") != std::string::npos);
    QVERIFY(css.find("font-size: 10pt") == std::string::npos);
    // The page shows the larger text without being opened again.
    QVERIFY(QTest::qWaitFor([&] { return v.BodyFontSize() != before; }, kLoadTimeout));

    QVERIFY(v.w().commands().Execute("acFontSizeDown"));
    QCOMPARE(viewer::ReadFontSize(*ReadLines(sheet)), 10);
    QVERIFY(QTest::qWaitFor([&] { return v.BodyFontSize() == before; }, kLoadTimeout));

    // Not on a fixed disk: both commands are off.
    v.f.disk.fixed = false;
    v.w().commands().UpdateAll();
    QVERIFY(!v.w().commands()["acFontSizeUp"]->isEnabled());
    QVERIFY(!v.w().commands().Execute("acFontSizeDown"));
    QCOMPARE(viewer::ReadFontSize(*ReadLines(sheet)), 10);
  }

  void printGoesToThePrinterTheUserChose() {
    CommandsWindow v;
    QVERIFY(v.OpenFirstArticle());
    int asked = 0;
    // A null printer stands for a cancelled dialog: the hook must be asked exactly once, and
    // printDone must not follow.
    v.b().ChoosePrinter = [&]() -> std::unique_ptr<QPrinter> {
      ++asked;
      return nullptr;  // cancelled
    };
    // The spy exists before the cancelled print, so a printDone sent by that print would also be
    // counted.
    QSignalSpy done(&v.b(), &viewer::BrowserCommands::printDone);
    QVERIFY(v.w().commands().Execute("acPrint"));
    QCOMPARE(asked, 1);
    // Gives a wrongly sent printDone 200 ms to arrive before the count is checked.
    QTest::qWait(200);
    QCOMPARE(done.count(), 0);

    const QString pdf = v.f.temp.filePath(QStringLiteral("page.pdf"));
    // The second printer writes a PDF into the temp folder, so success shows as a non-empty file
    // without a real printer.
    v.b().ChoosePrinter = [&]() {
      auto printer = std::make_unique<QPrinter>();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      return printer;
    };
    QVERIFY(v.w().commands().Execute("acPrint"));
    QVERIFY(done.wait(kLoadTimeout));
    QCOMPARE(done.first().first().toBool(), true);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(v.f.prompter.messages.empty());
  }

  void saveWritesThePageOrSaysItCouldNot() {
    CommandsWindow v;
    CatalogueNode* article = v.OpenFirstArticle();
    QVERIFY(article);
    QString suggested;
    const QString target = v.f.temp.filePath(QStringLiteral("saved/copy.html"));
    // The target's folder is made beforehand, so the first save fails only if the command itself
    // fails.
    QDir().mkpath(QFileInfo(target).path());
    v.b().ChooseSaveFile = [&](const QString& name) {
      suggested = name;
      return target;
    };
    QSignalSpy done(&v.b(), &viewer::BrowserCommands::saveDone);
    QVERIFY(v.w().commands().Execute("acSaveHTML"));
    QVERIFY(done.wait(kLoadTimeout));
    QCOMPARE(done.first().first().toBool(), true);
    QCOMPARE(suggested, FromAnsi(article->Value(ColFileName)));
    const auto saved = ReadFile(ToPath(target));
    QVERIFY(saved.has_value());
    // The saved page may use either letter case for its html tag.
    QVERIFY(saved->find("<html") != std::string::npos || saved->find("<HTML") != std::string::npos);
    QVERIFY(v.f.prompter.messages.empty());

    // A folder that cannot exist: the error box, help context 42.
    done.clear();
    const QString file = v.f.temp.filePath(QStringLiteral("plain-file"));
    // A plain file sits where the save path expects a folder, so the copy cannot be written under
    // it.
    WriteFileAtomic(ToPath(file), "x");
    v.b().ChooseSaveFile = [&](const QString&) { return file + QStringLiteral("/copy.html"); };
    QVERIFY(v.w().commands().Execute("acSaveHTML"));
    QVERIFY(done.wait(kLoadTimeout));
    QCOMPARE(done.first().first().toBool(), false);
    QVERIFY(v.f.prompter.Last() != nullptr);
    QCOMPARE(QString::fromStdString(v.f.prompter.Last()->text), QStringLiteral("Не удалось сохранить HTML-страницу!"));
    QCOMPARE(v.f.prompter.Last()->helpContext, 42);
  }

  void sourceOpensTheSourceOfTheShownPage() {
    CommandsWindow v;
    QVERIFY(v.OpenFirstArticle());
    QVERIFY(v.w().commands().Execute("acSource"));
    QWidget* source = nullptr;
    // The loop keeps the last visible top-level widget with that name.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("TfmSource") && w->isVisible()) source = w;
    QVERIFY(source != nullptr);
    auto* view = source->findChild<QWebEngineView*>(QStringLiteral("WebSource"));
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitFor([&] { return view->url().scheme() == QStringLiteral("view-source"); }, kLoadTimeout));
    // The source view's URL must end with the file name of the page shown in the main browser.
    QVERIFY(view->url().toString().endsWith(v.browser()->url().fileName()));
    source->close();
  }

  void optionsApplyToTheEngineAndAreKept() {
    CommandsWindow v;
    QVERIFY(v.WaitForBlankStart());
    viewer::BrowserOptions offered;
    // The hook records the options it is offered and answers with images off and a default font
    // size of 20.
    v.b().ChooseOptions = [&](const viewer::BrowserOptions& current) -> std::optional<viewer::BrowserOptions> {
      offered = current;
      return viewer::BrowserOptions{false, true, 20};
    };
    QVERIFY(v.w().commands().Execute("acBrowserOptions"));
    // Images are on before the change, which the final restore below depends on.
    QVERIFY(offered.images);
    QWebEngineSettings* settings = v.browser()->settings();
    QVERIFY(!settings->testAttribute(QWebEngineSettings::AutoLoadImages));
    QCOMPARE(settings->fontSize(QWebEngineSettings::DefaultFontSize), 20);

    // The next start applies them again.
    v.Restart();
    // After Restart the browser is looked up again from the window rather than reused from before.
    QWebEngineSettings* again = viewer::BrowserHostOf(v.w())->Browser()->settings();
    QVERIFY(!again->testAttribute(QWebEngineSettings::AutoLoadImages));
    QCOMPARE(again->fontSize(QWebEngineSettings::DefaultFontSize), 20);
    // Restored for the other tests: the engine's settings are shared.
    viewer::ApplyBrowserOptions(*again, {true, true, offered.fontSize});
  }

  void theFindBarFindsInThePageAndEscClosesIt() {
    CommandsWindow v;
    QVERIFY(v.OpenFirstArticle());
    QVERIFY(v.w().commands().Execute("acSearchInArticlesText"));
    viewer::FindBar* bar = v.b().Finder();
    QVERIFY(bar->isVisible());
    // A word of the page's text (Latin: the test's keyboard types no other).
    const QString word = RunScript(v.browser(), QStringLiteral("document.body.innerText.match(/[A-Za-z]{5,}/)[0]"));
    QVERIFY(!word.isEmpty());
    QTest::keyClicks(bar->Box(), word);
    // The match text is checked for " из ", the form the bar shows once matches were counted.
    QVERIFY(QTest::qWaitFor([&] { return bar->MatchText().contains(QStringLiteral(" из ")); }, kLoadTimeout));

    QTest::keyClick(bar->Box(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(bar->MatchText().isEmpty());

    // Text typed while the bar is hidden, then Open: a search for a string absent from the page
    // must end with "Не найдено".
    QTest::keyClicks(bar->Box(), QStringLiteral("zzqqxx"));
    bar->Open();
    QVERIFY(QTest::qWaitFor([&] { return bar->MatchText() == QStringLiteral("Не найдено"); }, kLoadTimeout));
  }

  void keysInThePageNeverNavigateButSelectAllReachesIt() {
    CommandsWindow v;
    QVERIFY(v.WaitForBlankStart());
    const auto articles = v.ArticlesWithFiles();
    v.OpenFromTree(articles[0]);
    QVERIFY(QTest::qWaitFor([&] { return v.w().windowTitle() == v.TitleFor(articles[0]); }, kLoadTimeout));
    v.OpenFromTree(articles[1]);
    QVERIFY(QTest::qWaitFor([&] { return v.w().windowTitle() == v.TitleFor(articles[1]); }, kLoadTimeout));
    // The history index after two visits; the keys below must leave it unchanged.
    const int index = v.history().Index();

    // The engine view's focus proxy is the widget that actually receives key events for the page.
    QWidget* page = v.browser()->focusProxy();
    QVERIFY(page != nullptr);
    page->setFocus();
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right}) QTest::keyClick(page, key);
    // Gives any navigation the keys might start 500 ms to happen before index and title are
    // checked.
    QTest::qWait(500);
    QCOMPARE(v.history().Index(), index);
    QCOMPARE(v.w().windowTitle(), v.TitleFor(articles[1]));

    QTest::keyClick(page, Qt::Key_A, Qt::ControlModifier);
    // More than 100 selected characters shows that Ctrl+A selected the page's text, not a few
    // words.
    QVERIFY(QTest::qWaitFor(
        [&] { return RunScript(v.browser(), QStringLiteral("String(window.getSelection()).length")).toInt() > 100; },
        5000));
    // The clipboard is cleared first so text already in it cannot pass the copy check.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text().size() > 100; }, 5000));
  }

  void noOpCommandsCarryTheirCaptions() {
    CommandsWindow v;
    const std::pair<const char*, QString> commands[] = {
        {"acSelectAll", QStringLiteral("&Выделить всё")}, {"acCopy", QStringLiteral("&Копировать в буфер")},
        {"acSaveTXT", QStringLiteral("&TXT документ")},    {"acSaveBMP", QStringLiteral("&BMP картинку")},
        {"acSaveJPEG", QStringLiteral("&JPEG картинку")},  {"acAddLink", QStringLiteral("&Добавить новую ссылку...")},
        {"acLinks", QStringLiteral("&Упорядочить ссылки...")}};
    // QVERIFY2 names the command whose action is missing.
    for (const auto& [name, caption] : commands) {
      QAction* action = v.w().commands()[name];
      QVERIFY2(action != nullptr, name);
      QCOMPARE(action->text(), caption);
    }
    // The shortcuts are checked separately from the captions, including those of commands that do
    // act.
    QCOMPARE(v.w().commands()["acSelectAll"]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    QCOMPARE(v.w().commands()["acSearchInArticlesText"]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(v.w().commands()["acFontSizeUp"]->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Up));
  }
};

}  // namespace

// Runs every private slot of the test class in order; qExec returns 0 only if all of them passed.
int RunBrowserCommandsWindowsTests(int argc, char** argv) {
  BrowserCommandsWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace lrv::testing

#include "browser_commands_windows_test.moc"
