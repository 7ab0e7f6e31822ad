// The update against a web site that misbehaves in every way the issue
// lists, over real HTTP with the client of the command-line tool.

#include <gtest/gtest.h>

#include <map>

#include "base/paths.h"
#include "platform/curl_http_client.h"
#include "platform/fake/fake_prompter.h"
#include "process_support.h"
#include "update/update_workflow.h"
#include "update_test_support.h"

namespace lrv {
namespace {

using test::A;
using test::U;

// Each test gets a sandbox holding the archive base, a folder outside it and the site folder. A
// Python script serves the site folder as a child process and writes each request it receives to
// requests.log.
class HostileSite : public ::testing::Test {
 protected:
  test::TempDir sandbox;
  fs::path base = sandbox / "base";
  fs::path outside = sandbox / "outside";
  fs::path site = sandbox / "site";
  std::unique_ptr<test::ChildProcess> server;
  std::string root;

  // The folders exist before the server starts. images is needed for the images/out link made
  // later.
  void SetUp() override {
    fs::create_directories(base / "images");
    fs::create_directories(outside);
    fs::create_directories(site / "new");
    server = std::make_unique<test::ChildProcess>(
        std::vector<std::string>{"python3", LRV_SOURCE_DIR "/tests/update/hostile_site.py", site.string(),
                                 (sandbox / "requests.log").string()},
        sandbox / "site.out", sandbox / "site.err");
    // Waits until the script prints its root line. If the line never comes, the test stops and
    // shows the script's error output.
    const auto line = test::WaitForLine(sandbox / "site.out", "LORVANE_SITE_ROOT=");
    ASSERT_TRUE(line) << ReadFile(sandbox / "site.err").value_or("");
    root = *line;
  }

  std::vector<std::string> Requests() const {
    return text::SplitLines(ReadFile(sandbox / "requests.log").value_or(""));
  }

  // Sends one request with the shared header file and the kOtherFileLimit byte cap. The default
  // timeout is 30 seconds.
  HttpResult Get(const std::string& path, const fs::path& body, int timeout = 30) {
    CurlHttpClient client;
    HttpRequest request;
    request.url = root + path;
    request.bodyFile = body;
    request.headerFile = sandbox / "head.txt";
    request.timeoutSeconds = timeout;
    request.maxBytes = kOtherFileLimit;
    return client.Get(request, {});
  }
};

// Each case starts with old.html holding "old page". Only a successful fetch replaces it with
// "arrived". Every failure leaves it untouched, and no ".tmp" file remains anywhere in the
// sandbox.
TEST_F(HostileSite, ClientTakesOnlyAFinalCompleteAnswer) {
  struct Case {
    const char* path;
    bool ok;
    bool tooLarge;
    bool timedOut;
  };
  // Five redirects are followed and a sixth is refused. A timeout of 2 seconds is used so the
  // trickle case times out quickly.
  const Case cases[] = {
      {"/hop/5", true, false, false},  // five redirects are followed
      {"/hop/6", false, false, false},
      {"/base/loop.html", false, false, false},
      {"/base/missing.html", false, false, false},
      {"/base/error.html", false, false, false},
      {"/base/short.html", false, false, false},
      {"/base/trickle.html", false, false, true},
      {"/base/huge.html", false, true, false},
      {"/base/huge_announced.html", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    test::Put(sandbox / "old.html", "old page");
    const HttpResult r = Get(c.path, sandbox / "old.html", 2);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.tooLarge, c.tooLarge);
    EXPECT_EQ(r.timedOut, c.timedOut);
    EXPECT_EQ(ReadFile(sandbox / "old.html"), std::optional<std::string>(c.ok ? "arrived" : "old page"));
    const auto left = test::Listing(sandbox.path());
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& p) { return p.find(".tmp") != std::string::npos; }), 0);
  }
  EXPECT_TRUE(ReadFile(sandbox / "head.txt")->starts_with("HTTP/1.1 200 "));
}

// The statuses must start with lookup, connect and request, and end with success. The last
// progress pair gives bytes received and bytes total.
TEST_F(HostileSite, ClientReportsItsEventsAndStopsAtOnceOnCancel) {
  test::Put(site / "base" / "page.html", std::string(100000, 'p'));
  CurlHttpClient client;
  std::vector<std::string> statuses;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  HttpEvents events;
  events.status = [&](const std::string& s) { statuses.push_back(s); };
  events.progress = [&](std::int64_t r, std::int64_t t) { progress.emplace_back(r, t); };
  HttpRequest request;
  request.url = root + "/base/page.html";
  request.bodyFile = sandbox / "page.html";
  request.headerFile = sandbox / "head.txt";
  ASSERT_TRUE(client.Get(request, events).ok);
  EXPECT_EQ(statuses.front(), "Поиск сервера...");
  EXPECT_EQ(statuses[1], "Подключение...");
  EXPECT_EQ(statuses[2], "Запрос на загрузку...");
  EXPECT_EQ(statuses.back(), "Успешная загрузка");
  EXPECT_EQ(progress.back(), std::make_pair(std::int64_t(100000), std::int64_t(100000)));
  EXPECT_EQ(ReadFile(sandbox / "page.html")->size(), 100000u);

  // Cancel while the trickle runs: the transfer ends without waiting for the timeout.
  statuses.clear();
  // Cancelling from inside the status callback, once the download starts, must end the transfer as
  // cancelled rather than timed out, and must remove the partial body file.
  events.status = [&](const std::string& s) {
    statuses.push_back(s);
    if (s == "Загрузка...") client.Cancel();
  };
  request.url = root + "/base/trickle.html";
  request.bodyFile = sandbox / "trickle.html";
  // The 60-second timeout ensures that the cancel, not the timer, ends the trickle.
  request.timeoutSeconds = 60;
  const HttpResult cancelled = client.Get(request, events);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.timedOut);
  EXPECT_EQ(statuses.back(), "Отключились");
  EXPECT_FALSE(fs::exists(sandbox / "trickle.html"));

  // Nobody there, and no such host.
  statuses.clear();
  // FreePort gives a port with nothing listening, which yields the connection failure status. The
  // ftp scheme is reported as a bad server address.
  request.url = "http://127.0.0.1:" + std::to_string(test::FreePort()) + "/x";
  EXPECT_FALSE(client.Get(request, events).ok);
  EXPECT_EQ(statuses.back(), "Не удалось подключиться!");
  request.url = "ftp://127.0.0.1/x";
  EXPECT_FALSE(client.Get(request, events).ok);
  EXPECT_EQ(statuses.back(), "Неверный адрес сервера!");
}

TEST_F(HostileSite, NothingLeavesTheArchiveAndTheGoodArticlesArrive) {
  // This absolute path lies in the temp folder outside the sandbox. The process ID keeps parallel
  // runs apart.
  const std::string absolute = (fs::temp_directory_path() / ("lrv-hostile-" + std::to_string(::getpid()) + ".html")).string();
  // Each line is file|category|subcategory|title|. The bad lines try escaping paths, failing
  // downloads, forbidden title characters and too few fields.
  const std::string newArticles =
      "good1.html|Хорошие|Первые|Первая хорошая|\r\n"
      "../escape.html|Злые|Пути|Выход вверх|\r\n"
      "..\\escape2.html|Злые|Пути|Выход вверх через обратную черту|\r\n"
      "sub/../../escape3.html|Злые|Пути|Выход из подпапки|\r\n" +
      absolute + "|Злые|Пути|Абсолютный путь|\r\n"
      "C:\\evil.html|Злые|Пути|Диск|\r\n"
      "\\\\server\\share\\evil.html|Злые|Пути|Сетевой путь|\r\n"
      "linked/evil.html|Злые|Пути|Через ссылку наружу|\r\n"
      "missing.html|Злые|Ответы|Ответ 404|\r\n"
      "error.html|Злые|Ответы|Ответ 500|\r\n"
      "loop.html|Злые|Ответы|Петля перенаправлений|\r\n"
      "short.html|Злые|Ответы|Короткое тело|\r\n"
      "trickle.html|Злые|Ответы|Струйка|\r\n"
      "huge.html|Злые|Ответы|Двести мегабайт|\r\n"
      "huge_announced.html|Злые|Ответы|Двести мегабайт с длиной|\r\n"
      "star.html|Злые*|Заголовки|Звезда|\r\n"
      "caret.html|Злые|Заголовки^|Крышка|\r\n"
      "tilde.html|Злые|Заголовки|Тильда~|\r\n"
      "grave.html|Злые|Заголовки|Гравис`|\r\n"
      "few.html|Злые|Поля\r\n"
      "nofields.html\r\n"
      "good2.html|Хорошие|Вторые|Вторая хорошая|\r\n";
  // Each line is article|linked file. Only images/good1.png and archives/good2.zip are expected to
  // arrive.
  const std::string linkedFiles =
      "good1.html|images/good1.png\r\n"
      "good1.html|images/../../outside/evil.png\r\n"
      "good1.html|images\\..\\..\\evil.png\r\n"
      "good1.html|images/out/evil.png\r\n"
      "good2.html|/etc/evil.png\r\n"
      "good2.html|archives/good2.zip\r\n";
  test::Put(site / "new" / "new_articles.txt", A(newArticles));
  test::Put(site / "new" / "articles_files.txt", linkedFiles);
  // escape.html and linked/evil.html do exist on the site, so a request for them would succeed.
  // Their absence from the archive shows they were refused before any download.
  for (const char* page : {"good1.html", "good2.html", "escape.html", "linked/evil.html", "star.html", "few.html"})
    test::Put(site / "base" / page, std::string("<html>") + page + "</html>\r\n");
  test::Put(site / "base" / "images" / "good1.png", "png");
  test::Put(site / "base" / "images" / "out" / "evil.png", "evil");
  test::Put(site / "base" / "archives" / "good2.zip", "zip");
  // Links inside the archive that point out of it.
  fs::create_symlink(outside, base / "linked");
  fs::create_symlink(outside, base / "images" / "out");
  test::Put(base / "kept.html", "an old page");

  // This snapshot excludes base, so any file written elsewhere in the sandbox would show up as a
  // difference.
  std::vector<std::string> before = test::Listing(sandbox.path());
  std::erase_if(before, [](const std::string& p) { return p.starts_with("base/"); });

  Catalogue catalogue;
  ResultList results;
  CurlHttpClient http;
  FakePrompter prompter;
  UpdateView view;
  UpdateWorkflow workflow(catalogue, results, base, root, {http, prompter, nullptr}, view);
  // The 2-second timeout makes the trickle and huge downloads fail quickly.
  workflow.SetTimeoutSeconds(2);
  const UpdateReport report = workflow.RunInternetUpdate();

  // Nothing new outside BaseDir.
  std::vector<std::string> after = test::Listing(sandbox.path());
  std::erase_if(after, [](const std::string& p) { return p.starts_with("base/"); });
  // The server's log grows during the run, so it is left out of both snapshots.
  std::erase(after, "requests.log");
  std::erase(before, "requests.log");
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists(absolute));
  // On this platform the drive path is a plain file name, so it would land in the current folder.
  EXPECT_FALSE(fs::exists(fs::current_path() / "C:\\evil.html"));
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_EQ(ReadFile(base / "kept.html"), std::optional<std::string>("an old page"));

  // The good articles arrived with their files; only they are in the catalogue.
  EXPECT_EQ(test::Dump(catalogue),
            "Хорошие|2\n"
            "  Вторые|1\n"
            "    Вторая хорошая|good2.html|2\n"
            "  Первые|1\n"
            "    Первая хорошая|good1.html|2\n");
  // The linked files of the good articles arrived, under the paths their lines named.
  EXPECT_EQ(ReadFile(base / "images" / "good1.png"), std::optional<std::string>("png"));
  EXPECT_EQ(ReadFile(base / "archives" / "good2.zip"), std::optional<std::string>("zip"));
  EXPECT_EQ(report.end, UpdateReport::End::Finished);
  // The run reaches its end, but it is not complete because lines were skipped. No message was
  // shown to the user.
  EXPECT_FALSE(report.complete);
  EXPECT_TRUE(prompter.messages.empty());

  // No failed transfer left a file behind.
  for (const char* name : {"missing.html", "error.html", "loop.html", "short.html", "trickle.html", "huge.html",
                           "huge_announced.html"})
    EXPECT_FALSE(fs::exists(base / name)) << name;
  // No temporary file remains inside the archive.
  const auto inside = test::Listing(base);
  for (const std::string& p : inside) EXPECT_EQ(p.find(".tmp"), std::string::npos) << p;

  // Refused names were never asked for.
  for (const std::string& request : Requests()) {
    // No request contained "..", "evil" or "escape", so refused paths were rejected before any
    // download was attempted.
    EXPECT_EQ(request.find(".."), std::string::npos) << request;
    EXPECT_EQ(request.find("evil"), std::string::npos) << request;
    EXPECT_EQ(request.find("escape"), std::string::npos) << request;
  }

  // Each refused line is in the summary with its reason.
  std::map<std::string, std::string> reasons;
  // Each refusal is keyed by its line as U gives it, mapped to its reason.
  for (const SkippedLine& s : report.skipped) reasons[U(s.line)] = s.reason;
  // Dotted paths report the dots reason even when they also lead out. images/out/evil.png has no
  // dots and is caught only through the link. A drive letter has its own reason, and a network
  // path counts as absolute.
  const std::map<std::string, std::string> expected = {
      {"good1.html|images/../../outside/evil.png", "\".\" or \"..\" in the path"},
      {"good1.html|images\\..\\..\\evil.png", "\".\" or \"..\" in the path"},
      {"good1.html|images/out/evil.png", "the path leads out of the archive folder"},
      {"good2.html|/etc/evil.png", "absolute path"},
      {"../escape.html|Злые|Пути|Выход вверх|", "\".\" or \"..\" in the path"},
      {"..\\escape2.html|Злые|Пути|Выход вверх через обратную черту|", "\".\" or \"..\" in the path"},
      {"sub/../../escape3.html|Злые|Пути|Выход из подпапки|", "\".\" or \"..\" in the path"},
      {absolute + "|Злые|Пути|Абсолютный путь|", "absolute path"},
      {"C:\\evil.html|Злые|Пути|Диск|", "drive letter in the path"},
      {"\\\\server\\share\\evil.html|Злые|Пути|Сетевой путь|", "absolute path"},
      {"linked/evil.html|Злые|Пути|Через ссылку наружу|", "the path leads out of the archive folder"},
      {"missing.html|Злые|Ответы|Ответ 404|", "the download failed; the article waits for the next run"},
      {"error.html|Злые|Ответы|Ответ 500|", "the download failed; the article waits for the next run"},
      {"loop.html|Злые|Ответы|Петля перенаправлений|", "the download failed; the article waits for the next run"},
      {"short.html|Злые|Ответы|Короткое тело|", "the download failed; the article waits for the next run"},
      {"trickle.html|Злые|Ответы|Струйка|", "the download failed; the article waits for the next run"},
      {"huge.html|Злые|Ответы|Двести мегабайт|", "the download failed; the article waits for the next run"},
      {"huge_announced.html|Злые|Ответы|Двести мегабайт с длиной|",
       "the download failed; the article waits for the next run"},
      {"star.html|Злые*|Заголовки|Звезда|", "category title has a forbidden character (* ^ ` ~)"},
      {"caret.html|Злые|Заголовки^|Крышка|", "subcategory title has a forbidden character (* ^ ` ~)"},
      {"tilde.html|Злые|Заголовки|Тильда~|", "article title has a forbidden character (* ^ ` ~)"},
      {"grave.html|Злые|Заголовки|Гравис`|", "article title has a forbidden character (* ^ ` ~)"},
      {"few.html|Злые|Поля", "too few fields"},
      {"nofields.html", "too few fields"},
  };
  // Comparing whole maps shows that every refused line is listed and that the good lines are not.
  EXPECT_EQ(reasons, expected);
}

}  // namespace
}  // namespace lrv
