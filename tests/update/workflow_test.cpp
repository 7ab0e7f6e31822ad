/*
 * Drives UpdateWorkflow end to end against a fake HTTP client, a fake prompter and a recording
 * window, with a real temporary folder as the article base. Each test serves the two list files
 * plus chosen pages, runs an internet or local update, then checks four things: the requests made,
 * the files left on disk, the catalogue dump and the result rows. It also checks the report and
 * the messages shown. Pauses are recorded rather than slept, and a window status hook lets a test
 * request cancellation partway through a run. The last test covers the file-name index on its own.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "platform/fake/fake_http_client.h"
#include "platform/fake/fake_prompter.h"
#include "update/update_workflow.h"
#include "update_test_support.h"

namespace lrv {
namespace {

using test::A;
using test::U;

// Every served URL starts with this root, and Urls() strips exactly its length, so all
// expectations are written as paths relative to it.
constexpr const char* kRoot = "http://site.test";

// What the window would show, as lines of text.
class RecordingView : public UpdateView {
 public:
  // Holds every window call except statuses, in call order, so tests can compare a prefix, search
  // for one event or check the last one.
  std::vector<std::string> events;
  std::vector<std::string> statuses;
  void ShowStage(int stage) override { events.push_back("stage " + std::to_string(stage)); }
  void ShowRunning(bool running) override { events.push_back(running ? "running" : "restored"); }
  void ShowCurrentFile(const std::string& name) override { events.push_back("file " + U(name)); }
  // Runs after the status is recorded, so a test can act at a precise point in the run, such as
  // calling RequestCancel when a given status appears.
  std::function<void(const std::string&)> onStatus;
  void ShowStatus(const std::string& text) override {
    statuses.push_back(text);
    if (onStatus) onStatus(text);
  }
  void ShowCounter(int position, int maximum) override { events.push_back("counter " + CounterText(position, maximum)); }
  void ShowProjectHome() override { events.push_back("home"); }
  void ShowResultAdded(const CatalogueNode& article) override { events.push_back("result " + U(article.Title())); }
  void ShowLocalRunning(bool running) override { events.push_back(running ? "local running" : "local done"); }
  void ShowLocalProgress(int i, int n, const std::string& name) override {
    events.push_back("local " + CounterText(i, n) + " " + U(name));
  }
  // Exact-match search over the whole history; it ignores position and repeats.
  bool Saw(std::string_view event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
};

// Members are built in declaration order, and workflow comes last so that the catalogue, results,
// base path, fakes and view it is given already exist.
class UpdateWorkflowTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // base depends on dir being built first, which its earlier declaration ensures.
  fs::path base = dir / "base";
  Catalogue catalogue;
  ResultList results;
  FakeHttpClient http;
  FakePrompter prompter;
  RecordingView view;
  std::vector<int> pauses;
  std::function<void()> onPause;
  // The pause callback stands in for a real wait: it only records the requested milliseconds and
  // never reads the cancel flag, so runs finish at once and tests can count the pauses.
  UpdateWorkflow workflow{catalogue, results, base, kRoot,
                          {http, prompter, [this](int ms, const std::atomic<bool>&) {
                             pauses.push_back(ms);
                             if (onPause) onPause();
                           }},
                          view};

  // Seeds one article that is already complete, with its page and its picture on disk, so tests
  // can show it is neither fetched again nor listed as new.
  UpdateWorkflowTest() {
    fs::create_directories(base);
    // Программирование / Сети / "TCP" with its page tcp.html and its picture.
    CatalogueNode* cat = test::AddNode(catalogue, nullptr, {A("Программирование"), "1"});
    CatalogueNode* sub = test::AddNode(catalogue, cat, {A("Сети"), "1"});
    test::AddNode(catalogue, sub, {"TCP", "", "tcp.html", "3"});
    // The page already ends in CRLF after </html>, the same form that cleaning produces, so
    // cleaning it changes nothing.
    test::Put(base / "tcp.html", "<html>tcp</html>\r\n");
    test::Put(base / "images" / "tcp.png", "png");
  }

  void Lists(std::string_view newArticles, std::string_view linkedFiles) {
    http.Serve(std::string(kRoot) + "/new/new_articles.txt", A(newArticles));
    http.Serve(std::string(kRoot) + "/new/articles_files.txt", A(linkedFiles));
  }
  // Returns the served response so a caller can adjust it further, for example by setting
  // stallAfter.
  FakeHttpClient::Response& Page(const std::string& name, std::string body) {
    return http.Serve(std::string(kRoot) + "/base/" + name, std::move(body));
  }

  // Assumes every request URL begins with kRoot, since it cuts a fixed-length prefix without
  // checking.
  std::vector<std::string> Urls() const {
    std::vector<std::string> urls;
    for (const HttpRequest& r : http.requests) urls.push_back(r.url.substr(std::string(kRoot).size()));
    return urls;
  }
  std::vector<std::string> ResultTitles() const {
    std::vector<std::string> titles;
    for (const ResultRow& row : results.rows) titles.push_back(U(row.Value(ColTitle)));
    return titles;
  }
  // One help context per message, in the order the prompter received them, so a test checks both
  // the count and the values.
  std::vector<int> Helps() const {
    std::vector<int> helps;
    for (const Message& m : prompter.messages) helps.push_back(m.helpContext);
    return helps;
  }
};

// tcp.html is listed but already complete, so only udp and gl are new; gl has two linked files and
// tcp's picture already exists.
TEST_F(UpdateWorkflowTest, NewArticlesArriveWithTheirPicturesCleanedAndMarkedNew) {
  Lists("tcp.html|Программирование|Сети|TCP|\r\n"
        "udp.html|Программирование|Сети|UDP без соединения|\r\n"
        "gl.html|Графика|OpenGL|Первый треугольник|\r\n",
        "tcp.html|images/tcp.png\r\ngl.html|images/gl/tri.png\r\ngl.html|archives/gl.zip\r\n");
  // After cleaning, the marker comment and the three lines under it are gone, as is everything
  // after the closing html line; the expected file content below shows the result.
  Page("udp.html", "<html>\r\nudp\r\n<!-- begin of Rambler -->\r\n1\r\n2\r\n3\r\n</html>\r\ncounter\r\n");
  Page("gl.html", "<html>gl</html>");
  Page("images/gl/tri.png", "tri");
  Page("archives/gl.zip", "zip");

  const UpdateReport report = workflow.RunInternetUpdate();

  EXPECT_EQ(report.end, UpdateReport::End::Finished);
  EXPECT_TRUE(report.complete);
  // An article's linked files are fetched before its page, as shown by gl's picture and archive
  // coming ahead of gl.html; the complete tcp.html is never requested.
  EXPECT_EQ(Urls(), (std::vector<std::string>{"/new/new_articles.txt", "/new/articles_files.txt", "/base/udp.html",
                                              "/base/images/gl/tri.png", "/base/archives/gl.zip", "/base/gl.html"}));
  for (const HttpRequest& r : http.requests) {
    EXPECT_EQ(r.headerFile, base / "Head.txt");
    EXPECT_EQ(r.timeoutSeconds, 30);
    // List files are capped at 16 << 20 = 16777216 bytes and other files at 64 << 20 = 67108864
    // bytes.
    EXPECT_EQ(r.maxBytes, r.url.find("/new/") != std::string::npos ? 16 << 20 : 64 << 20);
    EXPECT_FALSE(r.proxy);
  }
  EXPECT_EQ(test::Dump(catalogue),
            "Графика|1\n"
            "  OpenGL|1\n"
            "    Первый треугольник|gl.html|2\n"
            "Программирование|1\n"
            "  Сети|2\n"
            "    TCP|tcp.html|3\n"
            "    UDP без соединения|udp.html|2\n");
  EXPECT_EQ(ReadFile(base / "udp.html"), std::optional<std::string>("<html>\r\nudp\r\n</html>\r\n"));
  EXPECT_EQ(ReadFile(base / "images" / "gl" / "tri.png"), std::optional<std::string>("tri"));
  EXPECT_EQ(ReadFile(base / "archives" / "gl.zip"), std::optional<std::string>("zip"));
  // Only the two new articles reach the result list, in the order the list file gives them.
  EXPECT_EQ(ResultTitles(), (std::vector<std::string>{"UDP без соединения", "Первый треугольник"}));
  EXPECT_EQ(report.downloaded, (std::vector<std::string>{"udp.html", "images/gl/tri.png", "archives/gl.zip", "gl.html"}));
  ASSERT_EQ(report.added.size(), 2u);
  EXPECT_EQ(U(report.added[1].category), "Графика");

  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "Все новые статьи были загружены!");
  EXPECT_EQ(prompter.messages[0].helpContext, 84);
  EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(prompter.messages[0].kind, MessageKind::Information);

  // Stages, buttons and counters in the window's order.
  const std::vector<std::string> expectedStart{"running", "stage 2", "home", "file new_articles.txt",
                                               "file articles_files.txt", "stage 3", "counter 0 из 2", "stage 4"};
  ASSERT_GE(view.events.size(), expectedStart.size());
  // The 8 here is the size of expectedStart; the assert above makes sure that many events exist.
  EXPECT_EQ(std::vector<std::string>(view.events.begin(), view.events.begin() + 8), expectedStart);
  EXPECT_TRUE(view.Saw("counter 1 из 2"));
  EXPECT_TRUE(view.Saw("counter 2 из 2"));
  EXPECT_EQ(view.events.back(), "restored");
  EXPECT_EQ(view.statuses.back(), "Успешная загрузка");
  // One pause before the list is built and before the downloads, two per
  // article, one more per linked file.
  EXPECT_EQ(pauses.size(), 2u + 2 * 2 + 2);
  // 2 + 2 * 2 + 2 = 8 pauses, each requested as 1000 ms.
  for (int ms : pauses) EXPECT_EQ(ms, 1000);
}

// With the only listed article already complete, the run ends after the two list downloads and
// shows the OkHelp message instead of the success one.
TEST_F(UpdateWorkflowTest, AnArticleThatIsCompleteIsNotListed) {
  Lists("tcp.html|Программирование|Сети|TCP|\r\n", "tcp.html|images/tcp.png\r\n");
  const UpdateReport report = workflow.RunInternetUpdate();
  EXPECT_EQ(report.end, UpdateReport::End::NothingNew);
  EXPECT_TRUE(report.complete);
  EXPECT_EQ(Urls().size(), 2u);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "Среди новых статей нет незагруженных!");
  EXPECT_EQ(prompter.messages[0].helpContext, 87);
  EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::OkHelp);
  EXPECT_TRUE(results.rows.empty());
}

// The picture is missing but the page is present; only the picture is fetched. The page on disk is
// still cleaned: its LF tail after </html> is dropped and the line ends in CRLF.
TEST_F(UpdateWorkflowTest, OnlyTheMissingPictureIsFetchedAndTheOldPageIsCleaned) {
  fs::remove(base / "images" / "tcp.png");
  test::Put(base / "tcp.html", "<html>tcp</html>\ntail\n");
  Lists("tcp.html|Программирование|Сети|TCP|\r\n", "tcp.html|images/tcp.png\r\n");
  Page("images/tcp.png", "new png");
  const UpdateReport report = workflow.RunInternetUpdate();
  EXPECT_EQ(Urls().back(), "/base/images/tcp.png");
  EXPECT_EQ(Urls().size(), 3u);
  EXPECT_EQ(ReadFile(base / "images" / "tcp.png"), std::optional<std::string>("new png"));
  EXPECT_EQ(ReadFile(base / "tcp.html"), std::optional<std::string>("<html>tcp</html>\r\n"));
  EXPECT_TRUE(report.added.empty());
  // The article was already in the catalogue, so it is not in report.added but still shows up as a
  // result row.
  EXPECT_EQ(ResultTitles(), std::vector<std::string>{"TCP"});
  EXPECT_EQ(Helps(), std::vector<int>{84});
  EXPECT_TRUE(workflow.MissingLinkedFiles().empty());
}

// The file on disk differs from the listed name only in case, yet it counts as present: the
// article is added and nothing beyond the lists is downloaded.
TEST_F(UpdateWorkflowTest, APageWithoutEntryIsAddedWithoutDownloadingIt) {
  test::Put(base / "Local.HTML", "<html>here</html>");
  Lists("local.html|Программирование|Сети|Уже на диске|\r\n", "");
  const UpdateReport report = workflow.RunInternetUpdate();
  EXPECT_EQ(Urls().size(), 2u);
  EXPECT_NE(test::Dump(catalogue).find("    Уже на диске|local.html|2\n"), std::string::npos);
  EXPECT_EQ(report.downloaded, std::vector<std::string>{});
  ASSERT_EQ(report.added.size(), 1u);
}

// Cancel is pressed on the success status of the second list, so both lists stay on disk. The
// workflow then stops before building the new-article list and shows no message.
TEST_F(UpdateWorkflowTest, CancelDuringTheFirstStageStopsBeforeTheListIsBuilt) {
  Lists("udp.html|Программирование|Сети|UDP|\r\n", "");
  Page("udp.html", "<html></html>");
  // Pressed as the second list file completes: that download stands.
  view.onStatus = [&](const std::string& status) {
    if (status == "Успешная загрузка" && http.requests.size() == 2) workflow.RequestCancel();
  };
  const UpdateReport report = workflow.RunInternetUpdate();
  EXPECT_EQ(report.end, UpdateReport::End::Cancelled);
  EXPECT_EQ(Urls(), (std::vector<std::string>{"/new/new_articles.txt", "/new/articles_files.txt"}));
  EXPECT_TRUE(fs::exists(base / "new_articles.txt"));
  EXPECT_TRUE(fs::exists(base / "articles_files.txt"));
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_TRUE(workflow.NewArticles().empty());
  EXPECT_FALSE(view.Saw("stage 4"));
  EXPECT_EQ(view.events.back(), "restored");
  // The cancel flag is cleared by the time the run returns, so the next run is not cancelled from
  // the start.
  EXPECT_FALSE(workflow.CancelRequested());
}

// A status of 0 simulates no answer at all. Each case must end as ListFailed, keep the older
// articles_files.txt and, when the first list failed, keep the older new_articles.txt as well.
TEST_F(UpdateWorkflowTest, AFailedListDownloadWarnsAndKeepsTheOldLists) {
  test::Put(base / "new_articles.txt", "old list\r\n");
  test::Put(base / "articles_files.txt", "old files\r\n");
  struct Case {
    const char* name;
    int newStatus;
    int filesStatus;
  };
  for (const Case& c : {Case{"first missing", 404, 200}, Case{"second fails", 200, 500}, Case{"no answer", 0, 200}}) {
    SCOPED_TRACE(c.name);
    prompter.Clear();
    // Restored on every pass because a case whose first list answers 200 may replace this file.
    test::Put(base / "new_articles.txt", "old list\r\n");
    http.Serve(std::string(kRoot) + "/new/new_articles.txt", "a.html|К|С|Т|\r\n", c.newStatus);
    http.Serve(std::string(kRoot) + "/new/articles_files.txt", "", c.filesStatus);
    const UpdateReport report = workflow.RunInternetUpdate();
    EXPECT_EQ(report.end, UpdateReport::End::ListFailed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Не получилось загрузить информацию о наличии новых статей!");
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(prompter.messages[0].helpContext, 86);
    EXPECT_EQ(ReadFile(base / "articles_files.txt"), std::optional<std::string>("old files\r\n"));
    if (c.newStatus != 200) {
      EXPECT_EQ(ReadFile(base / "new_articles.txt"), std::optional<std::string>("old list\r\n"));
    }
    EXPECT_EQ(view.events.back(), "restored");
  }
  // An oversized list counts as a failed one.
  http.Serve(std::string(kRoot) + "/new/new_articles.txt", std::string((16 << 20) + 1, 'x'));
  http.Serve(std::string(kRoot) + "/new/articles_files.txt", "");
  EXPECT_EQ(workflow.RunInternetUpdate().end, UpdateReport::End::ListFailed);
}

// Three new articles fail in different ways: gone.html answers 404, nopic.html has an unserved
// linked picture and stall.html stalls. Only good.html arrives, and the run is marked incomplete.
TEST_F(UpdateWorkflowTest, AFailedArticleWaitsForTheNextRunAndTheOthersArrive) {
  test::Put(base / "images" / "keep.png", "old");
  Lists("gone.html|Программирование|Сети|Нет на сайте|\r\n"
        "nopic.html|Программирование|Сети|Без картинки|\r\n"
        "stall.html|Программирование|Сети|Зависла|\r\n"
        "good.html|Программирование|Сети|Хорошая|\r\n",
        "nopic.html|images/missing.png\r\n");
  http.Serve(std::string(kRoot) + "/base/gone.html", "<html>Not Found</html>", 404);
  // The transfer stops after 5 of the body's bytes, so this page never arrives whole.
  Page("stall.html", "<html>0123456789</html>").stallAfter = 5;
  Page("good.html", "<html>good</html>");
  const UpdateReport report = workflow.RunInternetUpdate();

  EXPECT_EQ(report.end, UpdateReport::End::Finished);
  EXPECT_FALSE(report.complete);
  EXPECT_EQ(ResultTitles(), std::vector<std::string>{"Хорошая"});
  EXPECT_EQ(test::Dump(catalogue).find("Зависла"), std::string::npos);
  // Neither failed pages nor partial pictures are left behind, while an unrelated older picture is
  // untouched.
  for (const char* name : {"gone.html", "nopic.html", "stall.html", "images/missing.png"})
    EXPECT_FALSE(fs::exists(base / name)) << name;
  EXPECT_EQ(ReadFile(base / "images" / "keep.png"), std::optional<std::string>("old"));
  ASSERT_EQ(report.skipped.size(), 3u);
  for (const SkippedLine& s : report.skipped) EXPECT_EQ(s.list, "new_articles.txt");
  // The success message appears only when every new article arrived.
  EXPECT_TRUE(prompter.messages.empty());  // not all arrived
  EXPECT_EQ(view.events.back(), "restored");

  // The next run finds them again.
  prompter.Clear();
  Page("gone.html", "<html>now</html>");
  Page("images/missing.png", "png");
  Page("nopic.html", "<html>nopic</html>");
  Page("stall.html", "<html>ok</html>").stallAfter.reset();
  const UpdateReport second = workflow.RunInternetUpdate();
  EXPECT_TRUE(second.complete);
  EXPECT_EQ(second.added.size(), 3u);
  EXPECT_EQ(Helps(), std::vector<int>{84});
}

// With 1000-byte chunks the 100000-byte page takes 100 chunks. Cancel is requested at the status
// that opens the third request, so big.html never completes and no partial file remains.
TEST_F(UpdateWorkflowTest, CancelAbortsTheRunningTransferAtOnce) {
  Lists("big.html|Программирование|Сети|Большая|\r\nnext.html|Программирование|Сети|Следующая|\r\n", "");
  Page("big.html", std::string(100000, 'x'));
  Page("next.html", "<html></html>");
  http.chunkSize = 1000;
  view.onStatus = [&](const std::string& status) {
    if (status == "Загрузка..." && http.requests.size() == 3) workflow.RequestCancel();
  };
  const UpdateReport report = workflow.RunInternetUpdate();
  EXPECT_EQ(report.end, UpdateReport::End::Cancelled);
  EXPECT_EQ(http.requests.size(), 3u);
  EXPECT_FALSE(fs::exists(base / "big.html"));
  EXPECT_TRUE(results.rows.empty());
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(view.statuses.back(), "Отключились");
  EXPECT_EQ(view.events.back(), "restored");
  EXPECT_FALSE(workflow.CancelRequested());

  // The window stays open; the next run starts afresh.
  view.onStatus = nullptr;
  // The second run starts with a cleared flag and fetches both articles.
  EXPECT_EQ(workflow.RunInternetUpdate().added.size(), 2u);
}

// Refused lines include parent-folder steps (with either slash), absolute paths and drive paths, a
// non-html name, a star in a category and a line with too few fields. For linked files, folders
// other than the images and archives ones seen in these tests are refused, as are lines without a
// bar.
TEST_F(UpdateWorkflowTest, RefusedLinesNeverReachTheDiskOrTheCatalogue) {
  Lists("../evil.html|К|С|Вверх|\r\n"
        "..\\evil.html|К|С|Вверх2|\r\n"
        "/tmp/lrv-evil.html|К|С|Корень|\r\n"
        "C:\\evil.html|К|С|Диск|\r\n"
        "tree.info|К|С|Каталог|\r\n"
        "star.html|К*|С|Звезда|\r\n"
        "few.html|К|С\r\n"
        "ok.html|Новая|Раздел| Годная |\r\n"
        "\r\n",
        "ok.html|images/../../evil.gif\r\nok.html|/etc/evil.gif\r\nok.html|notes/evil.gif\r\nok.html|images/ok.gif\r\n"
        "nobar\r\n");
  Page("ok.html", "<html>ok</html>");
  Page("images/ok.gif", "gif");
  const UpdateReport report = workflow.RunInternetUpdate();
  // Only the acceptable linked picture and page are requested; every refused line is dropped
  // before any download.
  EXPECT_EQ(Urls(), (std::vector<std::string>{"/new/new_articles.txt", "/new/articles_files.txt",
                                              "/base/images/ok.gif", "/base/ok.html"}));
  // The title " Годная " is stored trimmed, and the new category and subcategory are created for
  // it.
  EXPECT_EQ(test::Dump(catalogue),
            "Новая|1\n"
            "  Раздел|1\n"
            "    Годная|ok.html|2\n"
            "Программирование|1\n"
            "  Сети|1\n"
            "    TCP|tcp.html|3\n");
  std::vector<std::string> skipped;
  for (const SkippedLine& s : report.skipped) skipped.push_back(s.list + ": " + U(s.line));
  // Linked-file lines are reported before article lines. The blank line at the end of the article
  // list is skipped without being reported.
  EXPECT_EQ(skipped, (std::vector<std::string>{
                         "articles_files.txt: ok.html|images/../../evil.gif",
                         "articles_files.txt: ok.html|/etc/evil.gif",
                         "articles_files.txt: ok.html|notes/evil.gif",
                         "articles_files.txt: nobar",
                         "new_articles.txt: ../evil.html|К|С|Вверх|",
                         "new_articles.txt: ..\\evil.html|К|С|Вверх2|",
                         "new_articles.txt: /tmp/lrv-evil.html|К|С|Корень|",
                         "new_articles.txt: C:\\evil.html|К|С|Диск|",
                         "new_articles.txt: tree.info|К|С|Каталог|",
                         "new_articles.txt: star.html|К*|С|Звезда|",
                         "new_articles.txt: few.html|К|С",
                     }));
  for (const SkippedLine& s : report.skipped) EXPECT_FALSE(s.reason.empty());
  // Any refused line leaves the run marked incomplete, even though every accepted article arrived.
  EXPECT_FALSE(report.complete);
  EXPECT_EQ(Helps(), std::vector<int>{84});
}

// The proxy set once is passed with both list requests and the page request.
TEST_F(UpdateWorkflowTest, ProxyAndAddressesGoToEveryRequest) {
  workflow.SetProxy(HttpProxy{"proxy.test", 3128, "", ""});
  Lists("sub\\Статья 1.html|Программирование|Сети|Пробелы|\r\n", "");
  // The backslash in the listed name becomes a slash, and the name is percent-encoded byte by byte
  // in the request URL.
  Page("sub/%D1%F2%E0%F2%FC%FF%201.html", "<html></html>");
  const UpdateReport report = workflow.RunInternetUpdate();
  ASSERT_EQ(http.requests.size(), 3u);
  for (const HttpRequest& r : http.requests) {
    ASSERT_TRUE(r.proxy);
    EXPECT_EQ(r.proxy->host, "proxy.test");
    EXPECT_EQ(r.proxy->port, 3128);
  }
  EXPECT_TRUE(report.complete);
  // The file is saved under a sub folder, using the path form of the listed name.
  EXPECT_TRUE(fs::exists(base / "sub" / AnsiToPath(A("Статья 1.html"))));
}

// Сети exists only under Программирование, so a line placing it under another category is skipped
// and nothing is added.
TEST_F(UpdateWorkflowTest, ASubcategoryOfAnotherCategoryIsReported) {
  Lists("x.html|Другая|Сети|Чужая подкатегория|\r\n", "");
  Page("x.html", "<html></html>");
  const UpdateReport report = workflow.RunInternetUpdate();
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_TRUE(report.added.empty());
  EXPECT_TRUE(results.rows.empty());
  EXPECT_EQ(test::Dump(catalogue).find("Чужая"), std::string::npos);
}

// Local mode first reports the missing list file. Then it reads the unpacked list without any
// network access or pauses, adds only pages that exist on disk and leaves them uncleaned.
TEST_F(UpdateWorkflowTest, LocalModeAddsUnpackedPagesAndCountsTheResultList) {
  EXPECT_EQ(workflow.RunLocalUpdate().end, UpdateReport::End::NoListFile);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].helpContext, 89);
  EXPECT_EQ(prompter.messages[0].text,
            "Не найден файл со списком новых статей! Этот файл появится в каталоге программы, после того как Вы "
            "скачаете архив новых статей и разархивируете его ТОЧНО в каталог программы LorvaneWorks");
  prompter.Clear();

  test::Put(base / "new_articles.txt", A("tcp.html|Программирование|Сети|TCP|\r\n"
                                         "here.html|Программирование|Сети|На месте|\r\n"
                                         "absent.html|Программирование|Сети|Нет файла|\r\n"
                                         "../up.html|Программирование|Сети|Вверх|\r\n"));
  test::Put(base / "here.html", "<html>here</html>\ntail\n");
  test::Put(base / "up.html", "");
  // Of the four lines, tcp.html is already complete and absent.html has no file. ../up.html is
  // refused even though up.html exists, so only here.html is added, and only by the first run.
  const UpdateReport first = workflow.RunLocalUpdate();
  const UpdateReport second = workflow.RunLocalUpdate();
  EXPECT_EQ(first.added.size(), 1u);
  EXPECT_TRUE(second.added.empty());
  EXPECT_EQ(ResultTitles(), std::vector<std::string>{"На месте"});
  // Both runs report 1, matching the single row in the result list, even though the second run
  // added nothing.
  ASSERT_EQ(prompter.messages.size(), 2u);
  for (const Message& m : prompter.messages) {
    EXPECT_EQ(m.text, "Найдено и добавлено в архив новых статей: 1");
    EXPECT_EQ(m.helpContext, 88);
    EXPECT_EQ(m.buttons, MessageButtons::OkHelp);
  }
  EXPECT_TRUE(http.requests.empty());
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(ReadFile(base / "here.html"), std::optional<std::string>("<html>here</html>\ntail\n"));  // not cleaned
  EXPECT_FALSE(first.complete);
  EXPECT_TRUE(view.Saw("local 2 из 4 here.html"));
  EXPECT_EQ(view.events.back(), "local done");
  EXPECT_EQ(test::Dump(catalogue).find("Вверх"), std::string::npos);
}

// Keys are trimmed and lower-cased, and blank names are not indexed. When two articles share a
// key, the one added later during Build wins, and a later Add of an earlier entry does not replace
// it.
TEST(ArticleFileIndex, FindsByTrimmedLowerCasedNameTheLastArticle) {
  Catalogue c;
  CatalogueNode* cat = test::AddNode(c, nullptr, {"C"});
  CatalogueNode* sub = test::AddNode(c, cat, {"S"});
  CatalogueNode* first = test::AddNode(c, sub, {"First", "", " Page.HTML "});
  CatalogueNode* second = test::AddNode(c, sub, {"Second", "", "page.html"});
  test::AddNode(c, sub, {"Blank", "", "  "});
  ArticleFileIndex index;
  index.Build(c);
  EXPECT_EQ(index.Find("PAGE.html"), second);
  EXPECT_EQ(index.Find(" page.html\t"), second);
  EXPECT_EQ(index.Find(""), nullptr);
  EXPECT_EQ(index.Find(" "), nullptr);
  EXPECT_EQ(index.Find("other.html"), nullptr);
  index.Add(first);  // an earlier entry stays
  EXPECT_EQ(index.Find("page.html"), second);
  EXPECT_EQ(index.Find(A("ПАГЕ.html")), nullptr);
}

}  // namespace
}  // namespace lrv
