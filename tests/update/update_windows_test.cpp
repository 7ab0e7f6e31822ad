// The update window on a main window over the imported sample archive: the
// internet mode against the sample project web site served by python3, and
// against scripted answers for the messages, the proxy boxes, cancel and
// the local mode.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../app/app_fixture.h"
#include "base/files.h"
#include "base/text.h"
#include "catalogue/journal_entries.h"
#include "platform/qt/qt_http_client.h"
#include "process_support.h"
#include "search/result_views.h"
#include "shell/command_list.h"
#include "update/list_files.h"
#include "update/ui/update_window.h"

namespace lrv::testing {
namespace {

namespace fs = std::filesystem;

// Converts UTF-8 literals to the ANSI code page, the form in which the catalogue and the lists
// hold text.
std::string A(std::string_view utf8) { return text::Ansi(utf8); }
// LRV_SOURCE_DIR comes from the build and names the source tree with the sample site.
const fs::path kSource = LRV_SOURCE_DIR;

// Runs `act` on the update window as soon as it shows modally, then closes
// it unless `act` did. When none appears within 5 s, any other modal window
// is closed and `act` never runs: the caller's checks then fail.
void WhenUpdateOpens(std::function<void(TfmGetNewArticles&)> act) {
  // The timer has no parent and deletes itself when done. Its ticks fire inside the modal window's
  // own event loop, which Execute enters and leaves only when the window closes.
  auto* poll = new QTimer;
  // The count of empty ticks is kept outside the lambda so it survives between ticks; 500 ticks of
  // 10 ms make the 5 s limit.
  auto tries = std::make_shared<int>(0);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
    auto* form = qobject_cast<TfmGetNewArticles*>(QApplication::activeModalWidget());
    if (form == nullptr && ++*tries < 500) return;
    poll->stop();
    poll->deleteLater();
    if (form == nullptr) {
      qWarning("the update window did not open");
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    // act runs inside the modal loop, so a click on btOk there runs a whole update before the
    // click returns, and checks written after it see the finished state.
    act(*form);
    // Closing through the cancel button lets Execute return even when act left the window open.
    if (form->isVisible()) form->btCancel->click();
  });
  poll->start();
}

// Calls `step` every 10 ms while the window runs, until it answers true.
void Every10ms(QObject* owner, std::function<bool()> step) {
  auto* poll = new QTimer(owner);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, step] {
    if (step()) poll->stop();
  });
  poll->start();
}

// A stage counts as current when the arrow image is visible, its top centres it against the label,
// and the label's text is painted in the highlight colour. Example: a label at y 40 with height 20
// and an arrow 16 high puts the arrow's top at 40 + (20 − 16) / 2 = 42.
bool ArrowBeside(TfmGetNewArticles& form, QLabel* stage) {
  const QRect arrow = form.imDownload->geometry();
  return form.imDownload->isVisible() && arrow.top() == stage->y() + (stage->height() - arrow.height()) / 2 &&
         stage->palette().color(QPalette::WindowText) == form.palette().color(QPalette::Highlight);
}

struct Listed {
  std::string file, title;  // Windows-1251
};
// Lines the parser refuses, such as blank ones, are skipped; value() throws if the sample list
// cannot be read.
std::vector<Listed> SampleSiteList() {
  std::vector<Listed> listed;
  const auto lines = ReadLines(kSource / "sample" / "site" / "new" / "new_articles.txt");
  for (const std::string& line : lines.value())
    if (auto parsed = ParseNewArticleLine(line)) listed.push_back({parsed->file, parsed->title});
  return listed;
}

// The main window over the imported sample archive, with the real HTTP
// client when the test serves a site, and the archive's articles by file.
struct UpdateWindowFixture {
  AppFixture f;
  // Used only when the constructor asks for it. Otherwise requests go to the fake client f.http,
  // whose served answers and recorded requests the tests inspect.
  QtHttpClient realHttp;
  std::unique_ptr<TfmLrvMain> window;

  // The services are rebuilt around realHttp with every other member taken from f, so only the
  // HTTP client differs. The prompter is cleared after the window shows, so only messages from the
  // update are checked.
  explicit UpdateWindowFixture(bool realHttpClient = false) {
    f.ImportSampleArchive();
    if (realHttpClient)
      f.services.reset(new AppServices{f.services->dirs, f.prompter, f.disk, f.registry, f.shell, f.systemInfo,
                                       f.clock, realHttp, f.help});
    window = std::make_unique<TfmLrvMain>(*f.services, QStringList{});
    window->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
    f.prompter.Clear();
  }
  // Tests set LORVANE_SITE_ROOT to point the window at their site; unsetting it here keeps the
  // next test from inheriting it.
  ~UpdateWindowFixture() { qunsetenv("LORVANE_SITE_ROOT"); }
  TfmLrvMain& w() { return *window; }
  Catalogue& c() { return window->catalogue(); }

  // Walks all three levels of the catalogue; the last match wins, and nullptr means the file is
  // not catalogued.
  const CatalogueNode* ArticleWithFile(const std::string& file) {
    const CatalogueNode* found = nullptr;
    for (const CatalogueNode* category : c().Roots())
      for (const CatalogueNode* sub : category->Children())
        for (const CatalogueNode* article : sub->Children())
          if (article->Value(ColFileName) == file) found = article;
    return found;
  }
  // A multiset keeps repeated titles and ignores the order of the rows.
  std::multiset<std::string> ResultTitles() {
    std::multiset<std::string> titles;
    for (const ResultRow& row : w().results().rows) titles.insert(row.Value(ColTitle));
    return titles;
  }
  bool ResultPageShown() { return nbMain(w())->currentWidget() == pageSearch(w()); }
  // Points the window at root and registers on the fake client the two lists and every file under
  // site/base, each at the address it would have on the site.
  void Serve(const std::string& root, const fs::path& site) {
    qputenv("LORVANE_SITE_ROOT", QByteArray::fromStdString(root));
    for (const char* list : {"new_articles.txt", "articles_files.txt"})
      f.http.Serve(root + "/new/" + list, ReadFile(site / "new" / list).value_or(""));
    for (const auto& entry : fs::recursive_directory_iterator(site / "base"))
      if (entry.is_regular_file())
        f.http.Serve(root + "/base/" + fs::relative(entry.path(), site / "base").generic_string(),
                     *ReadFile(entry.path()));
  }
};

}  // namespace

// Each private slot runs as a separate test with a fresh fixture.
class UpdateWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void commandKeyMenuAndToolbar();
  void updateFromTheSampleSite();
  void listFailureAndTheProxyOfTheRequests();
  void proxyBoxesFollowTheCheckBox();
  void cancelCutsThePauseShort();
  void nothingNewAndRefusedLines();
  void localMode();
};

void UpdateWindowsTest::commandKeyMenuAndToolbar() {
  UpdateWindowFixture t;
  CommandList& c = t.w().commands();
  QAction* update = c["acGetNewArticles"];
  QVERIFY(update != nullptr);
  QCOMPARE(update->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F12)});
  QCOMPARE(update->text(), QStringLiteral("&Обновление"));
  QCOMPARE(update->iconText(), QStringLiteral("Скачать &новые статьи..."));
  QCOMPARE(update->statusTip(), QStringLiteral("Загрузить новые статьи с сайта проекта"));
  // F12 is this command's key, and acFullScreen is left with no key at all.
  QVERIFY(c["acFullScreen"]->shortcuts().isEmpty());
  QVERIFY(tbNavigation(t.w())->actions().contains(update));
  auto* service = t.w().findChild<QMenu*>(QStringLiteral("miService"));
  QVERIFY(service != nullptr && service->actions().contains(update));

  // From a removable medium the command does nothing.
  t.f.disk.fixed = false;
  // The fake disk now reports a removable medium; the single-shot timer would catch and close the
  // window if it appeared.
  bool opened = false;
  QTimer::singleShot(100, &t.w(), [&] {
    if (auto* form = qobject_cast<TfmGetNewArticles*>(QApplication::activeModalWidget())) {
      opened = true;
      form->close();
    }
  });
  QVERIFY(c.Execute("acGetNewArticles"));
  QTest::qWait(200);
  QVERIFY(!opened);
  // Proxy.ini is written when the window closes, so its absence also shows the window never
  // opened.
  QVERIFY(!fs::exists(t.f.Base() / "Proxy.ini"));
}

void UpdateWindowsTest::updateFromTheSampleSite() {
  // Only this test uses the real HTTP client, against the python3 server.
  UpdateWindowFixture t(true);
  const fs::path site = t.f.Base().parent_path() / "site";
  fs::copy(kSource / "sample" / "site", site, fs::copy_options::recursive);
  const fs::path out = t.f.Base().parent_path() / "site.out", err = t.f.Base().parent_path() / "site.err";
  test::ChildProcess server({"python3", (kSource / "scripts" / "site").string(), "--root", site.string()}, out, err);
  const auto root = test::WaitForLine(out, "LORVANE_SITE_ROOT=");
  QVERIFY2(root.has_value(), ReadFile(err).value_or("").c_str());
  qputenv("LORVANE_SITE_ROOT", QByteArray::fromStdString(*root));

  // Rows of an earlier search go when the window opens.
  AddResultRow(*t.ArticleWithFile("tcp_handshake.html"), t.w().results());
  const std::size_t journalBefore = t.w().journal().Entries().size();
  const QString countsBefore = pnArticlesCount(t.w())->text();
  const std::string tcpPage = *ReadFile(t.f.Base() / "tcp_handshake.html");

  std::optional<UpdateReport> report;
  WhenUpdateOpens([&](TfmGetNewArticles& form) {
    QCOMPARE(form.windowTitle(), QStringLiteral("Сервис обновления"));
    QCOMPARE(form.PageControl->currentIndex(), 0);
    QCOMPARE(form.PageControl->tabText(0), QStringLiteral("Загрузка с Интернета"));
    QCOMPARE(form.PageControl->tabText(1), QStringLiteral("Загрузка из каталога программы"));
    // The row added before opening is gone and the search page is shown, all before any click.
    QVERIFY(t.w().results().rows.empty());
    QCOMPARE(tlSearch(t.w())->model()->rowCount(), 0);
    QVERIFY(t.ResultPageShown());
    QVERIFY(!form.imDownload->isVisible());
    QCOMPARE(form.btCancel->text(), QStringLiteral("За&крыть"));
    QVERIFY(form.btOk->isDefault());
    QVERIFY(!form.cbUseProxy->isChecked());

    // The result page grows while the articles arrive.
    std::vector<int> rowsSeen;
    // Each reset, insert or layout change records the row count when it differs from the last one,
    // so the recorded counts show whether rows appear during the run or all at once.
    QAbstractItemModel* shown = tlSearch(t.w())->model();
    auto seen = [&] {
      if (rowsSeen.empty() || rowsSeen.back() != shown->rowCount()) rowsSeen.push_back(shown->rowCount());
    };
    QObject::connect(shown, &QAbstractItemModel::modelReset, &form, seen);
    QObject::connect(shown, &QAbstractItemModel::rowsInserted, &form, seen);
    QObject::connect(shown, &QAbstractItemModel::layoutChanged, &form, seen);
    // A zero pause keeps the run short against the local server.
    form.pauseMilliseconds = 0;
    form.RunEnded = [&](const UpdateReport& r) { report = r; };
    form.btOk->click();

    // More than two distinct counts, never falling and ending at 11, means the page grows during
    // the run rather than once at its end.
    QVERIFY(rowsSeen.size() > 2);
    QVERIFY(std::is_sorted(rowsSeen.begin(), rowsSeen.end()));
    // Eleven rows: every listed article, including tcp_handshake.html, which was already in the
    // archive.
    QCOMPARE(rowsSeen.back(), 11);
    QCOMPARE(form.lb_n_from_m->text(), QStringLiteral("11 из 11"));
    QCOMPARE(form.pbDownload->value(), 11);
    QCOMPARE(form.pbDownload->maximum(), 11);
    QCOMPARE(form.lbStatus->text(), QStringLiteral("Успешная загрузка"));
    QCOMPARE(form.pbCurFile->value(), form.pbCurFile->maximum());
    // At the end the arrow sits beside lb4, and lb2 is back to the normal text colour.
    QVERIFY(ArrowBeside(form, form.lb4));
    QCOMPARE(form.lb2->palette().color(QPalette::WindowText), form.palette().color(QPalette::WindowText));
    QCOMPARE(form.btCancel->text(), QStringLiteral("За&крыть"));
    QVERIFY(form.btOk->isEnabled() && form.cbUseProxy->isEnabled());
    QVERIFY(form.PageControl->tabBar()->isEnabled());
  });
  QVERIFY(t.w().commands().Execute("acGetNewArticles"));

  // The RunEnded callback set in act received the report when the run ended.
  QVERIFY(report.has_value());
  QCOMPARE(t.f.prompter.Texts(), std::vector<std::string>{"Все новые статьи были загружены!"});
  QCOMPARE(t.f.prompter.messages[0].helpContext, 84);
  QVERIFY(t.f.prompter.messages[0].buttons == MessageButtons::Ok);
  QVERIFY(report->complete);

  // Every listed article is in the result list; the new ones are marked new
  // in the catalogue, with their pages; the one already there keeps its page.
  std::multiset<std::string> listedTitles;
  for (const Listed& listed : SampleSiteList()) {
    listedTitles.insert(listed.title);
    const CatalogueNode* article = t.ArticleWithFile(listed.file);
    QVERIFY2(article != nullptr, listed.file.c_str());
    QCOMPARE(article->Title(), listed.title);
    QVERIFY(fs::exists(t.f.Base() / listed.file));
    // The article already in the archive keeps whatever state it had.
    if (listed.file != "tcp_handshake.html") QCOMPARE(article->Value(ColState), std::string("2"));
  }
  QCOMPARE(listedTitles.size(), std::size_t{11});
  QCOMPARE(t.ResultTitles(), listedTitles);
  QCOMPARE(tlSearch(t.w())->model()->rowCount(), 11);
  QCOMPARE(ReadFile(t.f.Base() / "tcp_handshake.html"), std::optional<std::string>(tcpPage));
  QCOMPARE(ReadFile(t.f.Base() / "images" / "tcp_close.png"), ReadFile(site / "base" / "images" / "tcp_close.png"));
  QCOMPARE(ReadFile(t.f.Base() / "radix_sort.html")->find("Rambler"), std::string::npos);

  // Recorded as a catalogue edit: one journal entry, the counts shown anew.
  QCOMPARE(t.w().journal().Entries().size(), journalBefore + 1);
  // One entry covers the whole run and is recorded as an article addition.
  QCOMPARE(EntryOperation(t.w().journal().Entries().back()), JournalOperationName(JournalOp::AddArticle));
  QVERIFY(pnArticlesCount(t.w())->text() != countsBefore);
  // Closing keeps the proxy boxes.
  QCOMPARE(ReadFile(t.f.Base() / "Proxy.ini").has_value(), true);
}

// No page is served, so the first list fetch fails and the run stops after a single request.
void UpdateWindowsTest::listFailureAndTheProxyOfTheRequests() {
  UpdateWindowFixture t;
  qputenv("LORVANE_SITE_ROOT", "http://site.test");
  WhenUpdateOpens([&](TfmGetNewArticles& form) {
    form.pauseMilliseconds = 0;
    form.cbUseProxy->setChecked(true);
    form.edProxy->setText(QStringLiteral("proxy.test"));
    // A port that is not a number falls back to 8080, as the request checked below shows.
    form.edProxyPort->setText(QStringLiteral("порт"));
    form.btOk->click();
    QCOMPARE(form.btCancel->text(), QStringLiteral("За&крыть"));
    QVERIFY(form.btOk->isEnabled() && form.cbUseProxy->isEnabled());
  });
  t.w().commands().Execute("acGetNewArticles");
  QCOMPARE(t.f.prompter.Texts(), std::vector<std::string>{"Не получилось загрузить информацию о наличии новых статей!"});
  QVERIFY(t.f.prompter.messages[0].kind == MessageKind::Warning);
  QCOMPARE(t.f.prompter.messages[0].helpContext, 86);
  QCOMPARE(t.f.http.requests.size(), std::size_t{1});
  const HttpRequest& request = t.f.http.requests[0];
  QCOMPARE(request.url, std::string("http://site.test/new/new_articles.txt"));
  QVERIFY(request.proxy.has_value());
  QCOMPARE(request.proxy->host, std::string("proxy.test"));
  QCOMPARE(request.proxy->port, 8080);
  // The request writes its response header to Head.txt in the base.
  QCOMPARE(request.headerFile, t.f.Base() / "Head.txt");
}

void UpdateWindowsTest::proxyBoxesFollowTheCheckBox() {
  UpdateWindowFixture t;
  const fs::path ini = t.f.Base() / "Proxy.ini";
  // The host is stored as ANSI bytes and appears converted in the box.
  WriteFileAtomic(ini, "[Proxy]\r\nHost=" + A("прокси.лан") + "\r\nPort=3128\r\nUse=TRUE\r\n");
  WhenUpdateOpens([&](TfmGetNewArticles& form) {
    QVERIFY(form.cbUseProxy->isChecked());
    QCOMPARE(form.edProxy->text(), QStringLiteral("прокси.лан"));
    QCOMPARE(form.edProxyPort->text(), QStringLiteral("3128"));
    struct Case {
      bool use;
      bool readOnly;
      Qt::FocusPolicy focus;
    };
    // Unchecked: the boxes are read-only and take focus only by click, the colon label is
    // disabled, and their background differs from the style's standard base. Checked: the reverse
    // of each.
    for (const Case& c : {Case{false, true, Qt::ClickFocus}, Case{true, false, Qt::StrongFocus}}) {
      form.cbUseProxy->setChecked(c.use);
      for (QLineEdit* box : {form.edProxy, form.edProxyPort}) {
        QCOMPARE(box->isReadOnly(), c.readOnly);
        QCOMPARE(box->focusPolicy(), c.focus);
      }
      QCOMPARE(form.lbProxyColon->isEnabled(), c.use);
      QCOMPARE(form.edProxy->palette().color(QPalette::Base) == form.edProxy->style()->standardPalette().color(QPalette::Base),
               c.use);
    }
    form.cbUseProxy->setChecked(false);
    form.edProxyPort->setText(QStringLiteral("8888"));
    // Escape closes the window, and closing saves the boxes as they stand, even with the proxy
    // unchecked.
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
  });
  t.w().commands().Execute("acGetNewArticles");
  const std::string saved = ReadFile(ini).value_or("");
  QVERIFY2(saved.find("Use=false") != std::string::npos, saved.c_str());
  QVERIFY(saved.find("Port=8888") != std::string::npos);
  QVERIFY(saved.find("Host=" + A("прокси.лан")) != std::string::npos);
  QVERIFY(t.f.prompter.messages.empty());
}

void UpdateWindowsTest::cancelCutsThePauseShort() {
  // One click stops the run and leaves the window open; a second click,
  // before the run has stopped, closes the window as soon as it has.
  for (const int clicks : {1, 2}) {
    UpdateWindowFixture t;
    t.Serve("http://site.test", kSource / "sample" / "site");
    std::optional<UpdateReport> report;
    qint64 elapsed = -1;
    bool openAfterRun = false;
    QString captionAfterClick;
    WhenUpdateOpens([&](TfmGetNewArticles& form) {
      // A pause of a minute between steps; the 20 s limit below can hold only if cancel cuts the
      // pause short.
      form.pauseMilliseconds = 60000;
      form.RunEnded = [&](const UpdateReport& r) { report = r; };
      Every10ms(&form, [&] {
        // Waits until the third stage is current, then clicks cancel once or twice while the run
        // is at that stage.
        if (!ArrowBeside(form, form.lb3)) return false;
        for (int i = 0; i < clicks; ++i) form.btCancel->click();
        captionAfterClick = form.btCancel->text();
        return true;
      });
      QElapsedTimer clock;
      clock.start();
      // Before the run starts, the button reads Close.
      QCOMPARE(form.btCancel->text(), QStringLiteral("За&крыть"));
      // Returns only when the run has stopped; elapsed measures how long that took.
      form.btOk->click();
      elapsed = clock.elapsed();
      openAfterRun = form.isVisible();
    });
    t.w().commands().Execute("acGetNewArticles");
    QVERIFY(report.has_value());
    QVERIFY(report->end == UpdateReport::End::Cancelled);
    QVERIFY2(elapsed < 20000, "the pause was not cut short");
    // Right after the clicks, the button reads Close again.
    QCOMPARE(captionAfterClick, QStringLiteral("За&крыть"));
    QCOMPARE(openAfterRun, clicks == 1);
    // Stopped before the list was built: the lists came, nothing else.
    QCOMPARE(t.f.http.requests.size(), std::size_t{2});
    QVERIFY(t.w().results().rows.empty());
    QVERIFY(t.f.prompter.messages.empty());
    // Proxy.ini exists after either way of closing.
    QVERIFY(fs::exists(t.f.Base() / "Proxy.ini"));
  }
}

void UpdateWindowsTest::nothingNewAndRefusedLines() {
  UpdateWindowFixture t;
  const std::string root = "http://site.test";
  qputenv("LORVANE_SITE_ROOT", QByteArray::fromStdString(root));
  // Already complete: the article and its page are there, no linked files.
  t.f.http.Serve(root + "/new/new_articles.txt", "tcp_handshake.html|" + A("Интернет и Сети|Сокеты|Установка TCP-соединения|\r\n"));
  t.f.http.Serve(root + "/new/articles_files.txt", "");
  WhenUpdateOpens([&](TfmGetNewArticles& form) {
    form.pauseMilliseconds = 0;
    form.btOk->click();
    // A single line naming an article that is already present with its page gives the
    // nothing-to-download message, with help context 87.
    QCOMPARE(t.f.prompter.Texts(), std::vector<std::string>{"Среди новых статей нет незагруженных!"});
    QCOMPARE(t.f.prompter.messages[0].helpContext, 87);

    // A refused line next to a good one: the good one arrives, the refused
    // one is named afterwards.
    t.f.prompter.Clear();
    // Serving the same address again replaces the earlier answer, so the second click sees the new
    // list.
    t.f.http.Serve(root + "/new/new_articles.txt", A("../evil.html|Злые|Пути|Наружу|\r\nnew.html|Новое|Свежее|Статья|\r\n"));
    t.f.http.Serve(root + "/base/new.html", "<html>new</html>\r\n");
    // "../evil.html" is refused by the name check, while new.html is fetched from /base/new.html
    // and added.
    form.btOk->click();
  });
  t.w().commands().Execute("acGetNewArticles");
  // Both messages come from the second run, because the prompter was cleared between runs: first
  // the usual summary, then the refused lines.
  QCOMPARE(t.f.prompter.messages.size(), std::size_t{2});
  QCOMPARE(t.f.prompter.messages[0].text, std::string("Все новые статьи были загружены!"));
  const Message& refused = t.f.prompter.messages[1];
  QVERIFY(refused.kind == MessageKind::Information && refused.buttons == MessageButtons::Ok);
  QCOMPARE(refused.helpContext, 0);
  // The text gives the number of refused lines in parentheses, then each line prefixed by its
  // list's name and followed by a dash.
  QVERIFY2(refused.text.starts_with("Строки списков новых статей, которые не были приняты (1):\n\r"
                                    "new_articles.txt: ../evil.html|Злые|Пути|Наружу| — "),
           refused.text.c_str());
  QVERIFY(t.ArticleWithFile("new.html") != nullptr);
  QCOMPARE(t.ResultTitles(), std::multiset<std::string>{A("Статья")});
  // Nothing was written beside the base folder.
  QVERIFY(!fs::exists(t.f.Base().parent_path() / "evil.html"));
}

void UpdateWindowsTest::localMode() {
  UpdateWindowFixture t;
  const std::size_t journalBefore = t.w().journal().Entries().size();
  WhenUpdateOpens([&](TfmGetNewArticles& form) {
    // Tab 1 is the local mode; without new_articles.txt in the base, the first click ends with
    // message 89.
    form.PageControl->setCurrentIndex(1);
    form.btOk->click();
    QCOMPARE(t.f.prompter.messages.size(), std::size_t{1});
    QVERIFY(t.f.prompter.messages[0].text.starts_with("Не найден файл со списком новых статей!"));
    QCOMPARE(t.f.prompter.messages[0].helpContext, 89);

    // The archive unpacked by hand.
    fs::copy(kSource / "sample" / "site" / "base", t.f.Base(),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    // skip_existing above keeps the archive's own copy of every file it already has, including
    // tcp_handshake.html.
    fs::copy_file(kSource / "sample" / "site" / "new" / "new_articles.txt", t.f.Base() / "new_articles.txt");
    t.f.prompter.Clear();
    form.btOk->click();
    // All 11 listed lines are counted, and lbFName is left showing tcp_handshake.html.
    QCOMPARE(form.lb_n_from_m2->text(), QStringLiteral("11 из 11"));
    QCOMPARE(form.lbFName->text(), QStringLiteral("tcp_handshake.html"));
    for (QProgressBar* bar : {form.pbNew1, form.pbNew2}) {
      QCOMPARE(bar->value(), 11);
      QCOMPARE(bar->maximum(), 11);
    }
    QVERIFY(form.btOk->isEnabled() && form.btCancel->isEnabled());
    // Run twice: the count repeats, nothing more is added.
    form.btOk->click();
  });
  t.w().commands().Execute("acGetNewArticles");
  // Each run reports ten: the eleven listed articles minus the one the archive already had.
  QCOMPARE(t.f.prompter.Texts(), (std::vector<std::string>{"Найдено и добавлено в архив новых статей: 10",
                                                          "Найдено и добавлено в архив новых статей: 10"}));
  QCOMPARE(t.f.prompter.messages[0].helpContext, 88);
  // Only the ten added articles appear in the results, where the internet mode showed eleven.
  QCOMPARE(tlSearch(t.w())->model()->rowCount(), 10);
  for (const Listed& listed : SampleSiteList())
    if (listed.file != "tcp_handshake.html") QCOMPARE(t.ArticleWithFile(listed.file)->Value(ColState), std::string("2"));
  // The two local runs together add a single journal entry.
  QCOMPARE(t.w().journal().Entries().size(), journalBefore + 1);
}

}  // namespace lrv::testing

// QTEST_MAIN creates the QApplication and runs each slot; the moc include supplies the code that
// Q_OBJECT needs in this .cpp file.
QTEST_MAIN(lrv::testing::UpdateWindowsTest)
#include "update_windows_test.moc"
