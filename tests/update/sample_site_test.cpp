// The command-line update against the sample project web site (served by
// scripts/site) through a real tinyproxy, on a copy of the sample archive.

#include <gtest/gtest.h>
#include <sys/un.h>

#include <cstring>

#include "catalogue/outline_import.h"
#include "catalogue/tree_file.h"
#include "platform/fake/fake_prompter.h"
#include "platform/instance_socket.h"
#include "platform/single_instance.h"
#include "process_support.h"
#include "update_test_support.h"

namespace lrv {
namespace {

using test::A;
using test::U;

// LRV_SOURCE_DIR comes from the build and names the source tree that holds sample/ and scripts/.
const fs::path kSource = LRV_SOURCE_DIR;

// The search restarts one byte past each hit, so overlapping matches are counted: "aa" occurs
// twice in "aaa".
int CountOf(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each test gets its own copies of the sample archive and site, a tree.info built from the
// archive's outline list, and a running site server whose address lands in root.
class SampleSite : public ::testing::Test {
 protected:
  // Declared first so it is destroyed last, after server has stopped the child that serves files
  // from it.
  test::TempDir sandbox;
  fs::path base = sandbox / "base";
  fs::path site = sandbox / "site";
  // Short: a local socket's path has room for about a hundred bytes.
  fs::path runtime = fs::temp_directory_path() / ("lrv-rt-" + std::to_string(::getpid()));
  // The command-line tool inherits this, so its single-instance socket lives in runtime, which
  // RefusedWhileTheProgramUsesTheArchive relies on.
  std::vector<std::string> env{"XDG_RUNTIME_DIR=" + runtime.string()};
  std::unique_ptr<test::ChildProcess> server;
  std::string root;

  void SetUp() override {
    fs::create_directories(runtime);
    // The copies come before the import, so the catalogue is built from the copied outline list
    // and saved into the copy.
    fs::copy(kSource / "sample" / "base", base, fs::copy_options::recursive);
    fs::copy(kSource / "sample" / "site", site, fs::copy_options::recursive);
    // The catalogue the program builds from the outline list at its first start.
    Catalogue catalogue;
    FakePrompter prompter;
    ImportOutlineList(catalogue, base / "menu.list", base, prompter);
    SaveTree(catalogue, base / "tree.info");

    server = std::make_unique<test::ChildProcess>(
        std::vector<std::string>{"python3", (kSource / "scripts" / "site").string(), "--root", site.string()},
        sandbox / "site.out", sandbox / "site.err");
    // The server prints its address on a line that starts with LORVANE_SITE_ROOT=; without that
    // line the test stops and shows the server's error output.
    const auto line = test::WaitForLine(sandbox / "site.out", "LORVANE_SITE_ROOT=");
    ASSERT_TRUE(line) << ReadFile(sandbox / "site.err").value_or("");
    root = *line;
  }

  // runtime lies outside the sandbox, so it is removed here.
  void TearDown() override { fs::remove_all(runtime); }

  test::RunResult Cli(std::vector<std::string> args) {
    // Every call runs "update <base>" followed by the test's own arguments.
    args.insert(args.begin(), {LRV_CLI, "update", base.string()});
    return test::Run(args, sandbox.path(), env);
  }

  // A failed load is recorded as a test failure, and the empty catalogue is returned.
  Catalogue LoadCatalogue() const {
    Catalogue c;
    EXPECT_TRUE(LoadTree(c, base / "tree.info"));
    return c;
  }
};

TEST_F(SampleSite, UpdateThroughAProxyBringsTheNewArticles) {
  const int proxyPort = test::FreePort();
  // tinyproxy listens on the free port for loopback clients only and logs each request at Info
  // level into the sandbox, so every fetch can be checked.
  test::Put(sandbox / "tinyproxy.conf", "Port " + std::to_string(proxyPort) +
                                            "\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\nMaxClients 5\n"
                                            "LogFile \"" + (sandbox / "tinyproxy.log").string() +
                                            "\"\nLogLevel Info\n");
  // -d keeps tinyproxy in the foreground, so the pid ChildProcess holds is the proxy itself and
  // Stop ends it.
  test::ChildProcess proxy({"tinyproxy", "-d", "-c", (sandbox / "tinyproxy.conf").string()}, sandbox / "proxy.out",
                           sandbox / "proxy.err");
  ASSERT_TRUE(test::WaitForPort(proxyPort)) << ReadFile(sandbox / "proxy.err").value_or("");
  // Read before the run, so the page already in the archive can be shown unchanged afterwards.
  const std::string tcpPage = *ReadFile(base / "tcp_handshake.html");

  const test::RunResult run =
      Cli({"--site", root, "--proxy", "127.0.0.1:" + std::to_string(proxyPort), "--pause-ms", "0"});
  ASSERT_EQ(run.exit, 0) << run.err << run.out;

  // The summary.
  EXPECT_NE(run.out.find("\"skipped\":[]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"message\":\"Все новые статьи были загружены!\""), std::string::npos);
  EXPECT_NE(run.out.find("\"complete\":true}"), std::string::npos);
  EXPECT_NE(run.out.find("{\"file\":\"futures.html\",\"category\":\"Параллельное программирование\","
                         "\"subcategory\":\"Пулы потоков\",\"title\":\"Отложенный результат: future и promise\"}"),
            std::string::npos);
  // Ten file entries: the sample list names eleven articles, and tcp_handshake.html is already in
  // the archive.
  EXPECT_EQ(CountOf(run.out, "{\"file\":"), 10);
  EXPECT_NE(run.out.find("\"images/tcp_close.png\""), std::string::npos);
  EXPECT_EQ(run.out.find("\"tcp_handshake.html\""), std::string::npos);  // the page was there

  // Every request went through the proxy.
  const std::string log = ReadFile(sandbox / "tinyproxy.log").value_or("");
  for (const char* path : {"/new/new_articles.txt", "/new/articles_files.txt", "/base/lockfree_stack.html",
                           "/base/images/tcp_close.png", "/base/archives/task_pool.zip"})
    EXPECT_NE(log.find("GET " + root + path + " HTTP/1.1"), std::string::npos) << path << "\n" << log;
  // The total under root counts the two lists plus ten and six further fetches; a request that
  // bypassed the proxy would lower it.
  EXPECT_EQ(CountOf(log, "GET " + root + "/"), 2 + 10 + 6);
  // Head.txt keeps the response header of a fetch, and the proxy adds its own name to that header.
  EXPECT_NE(ReadFile(base / "Head.txt")->find("tinyproxy"), std::string::npos);  // its Via field
  EXPECT_TRUE(ReadFile(base / "Head.txt")->starts_with("HTTP/1."));

  // The catalogue: new category, new subcategory, new articles marked new.
  const Catalogue catalogue = LoadCatalogue();
  int newArticles = 0, tcpEntries = 0;
  for (const CatalogueNode* cat : catalogue.Roots())
    for (const CatalogueNode* sub : cat->Children())
      for (const CatalogueNode* art : sub->Children()) {
        // State "2" marks an article as new, and each new article must have its page on disk.
        if (art->Value(ColState) == "2") {
          ++newArticles;
          EXPECT_TRUE(fs::exists(base / art->Value(ColFileName))) << art->Value(ColFileName);
        }
        // The existing article must not be added a second time.
        if (art->Value(ColFileName) == "tcp_handshake.html") ++tcpEntries;
        if (U(sub->Title()) == "HTTP-клиенты") {
          EXPECT_EQ(U(cat->Title()), "Интернет и Сети");
        }
      }
  EXPECT_EQ(newArticles, 10);
  EXPECT_EQ(tcpEntries, 1);

  // Pages cleaned, files as on the site.
  for (const char* page : {"http_range.html", "radix_sort.html"}) {
    SCOPED_TRACE(page);
    const std::string original = *ReadFile(site / "base" / page);
    const std::string cleaned = *ReadFile(base / page);
    EXPECT_NE(original.find("begin of Rambler"), std::string::npos);
    EXPECT_EQ(cleaned.find("Rambler"), std::string::npos);
    EXPECT_EQ(cleaned.find("Top100"), std::string::npos);
    EXPECT_TRUE(cleaned.ends_with("</body>\r\n</html>\r\n"));
    // Both pages lose the 4 and 42 lines counted here, and http_range.html loses 2 more.
    const int tail = std::string(page) == "http_range.html" ? 2 : 0;
    EXPECT_EQ(CountOf(cleaned, "\r\n"), CountOf(original, "\r\n") - 4 - 42 - tail);
  }
  // Pages without the removed block arrive byte for byte.
  EXPECT_EQ(ReadFile(base / "lockfree_stack.html"), ReadFile(site / "base" / "lockfree_stack.html"));
  EXPECT_EQ(ReadFile(base / "tcp_handshake.html"), std::optional<std::string>(tcpPage));
  for (const char* file : {"images/tcp_close.png", "images/radix_sort.png", "archives/task_pool.zip"})
    EXPECT_EQ(ReadFile(base / file), ReadFile(site / "base" / file)) << file;

  // A second run finds nothing new and changes nothing.
  const auto treeBefore = ReadFile(base / "tree.info");
  // This run uses no proxy.
  const test::RunResult again = Cli({"--site", root, "--pause-ms", "0"});
  EXPECT_EQ(again.exit, 0) << again.err;
  EXPECT_NE(again.out.find("\"added\":[],\"downloaded\":[]"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("\"message\":\"Среди новых статей нет незагруженных!\""), std::string::npos);
  // When nothing is new, tree.info is left byte for byte as it was.
  EXPECT_EQ(ReadFile(base / "tree.info"), treeBefore);
}

TEST_F(SampleSite, LocalModeAddsAnArchiveUnpackedByHand) {
  // Merging the site's files into the archive plays the part of unpacking by hand; local mode then
  // needs only new_articles.txt in the base folder.
  fs::copy(site / "base", base, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy_file(site / "new" / "new_articles.txt", base / "new_articles.txt");
  const test::RunResult run = Cli({"--local"});
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(CountOf(run.out, "{\"file\":"), 10);
  EXPECT_NE(run.out.find("\"message\":\"Найдено и добавлено в архив новых статей: 10\""), std::string::npos);
  EXPECT_NE(run.out.find("\"complete\":true"), std::string::npos);
  // Pages are taken as unpacked.
  EXPECT_EQ(ReadFile(base / "radix_sort.html"), ReadFile(site / "base" / "radix_sort.html"));

  fs::remove(base / "new_articles.txt");
  const test::RunResult none = Cli({"--local"});
  // Without the list, the run fails with exit status 1.
  EXPECT_EQ(none.exit, 1);
  EXPECT_NE(none.out.find("\"message\":\"Не найден файл со списком новых статей!"), std::string::npos);
}

TEST_F(SampleSite, RefusedWhileTheProgramUsesTheArchive) {
  const auto treeBefore = ReadFile(base / "tree.info");
  // The tool takes tmp.tmp in the base as the sign of an unclean end. While it exists and no
  // listener runs, the run is refused; once it is removed, the run succeeds.
  test::Put(base / "tmp.tmp", "");
  // The running program's single-instance socket.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path joins runtime, kInstanceName and the user id, which is where the tool looks under
  // XDG_RUNTIME_DIR.
  const std::string path = (runtime / (std::string(kInstanceName) + "-" + std::to_string(::getuid()))).string();
  // strncpy copies at most one byte less than the buffer, so the zeroed struct keeps a final zero
  // byte.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);

  test::RunResult run = Cli({"--site", root, "--pause-ms", "0"});
  EXPECT_EQ(run.exit, 1);
  EXPECT_NE(run.err.find("the program is running on this archive"), std::string::npos) << run.err;

  // Ended without closing: its next start would put the autosave copy back.
  ::close(listener);
  run = Cli({"--site", root, "--pause-ms", "0"});
  EXPECT_EQ(run.exit, 1);
  EXPECT_NE(run.err.find("did not close cleanly"), std::string::npos) << run.err;
  // A refused run changes nothing: tree.info stays the same and no new_articles.txt appears in the
  // base.
  EXPECT_EQ(ReadFile(base / "tree.info"), treeBefore);
  EXPECT_FALSE(fs::exists(base / "new_articles.txt"));

  fs::remove(base / "tmp.tmp");
  EXPECT_EQ(Cli({"--site", root, "--pause-ms", "0"}).exit, 0);
}

TEST_F(SampleSite, AListThatCannotBeFetchedFailsTheRun) {
  // A root with nothing under it makes the first list fetch fail, and the run ends with status 1.
  const test::RunResult run = Cli({"--site", root + "/nowhere", "--pause-ms", "0"});
  EXPECT_EQ(run.exit, 1);
  EXPECT_NE(run.out.find("\"message\":\"Не получилось загрузить информацию о наличии новых статей!\""),
            std::string::npos)
      << run.out;
  // Usage errors, such as a missing value or a pause that is not a number, give status 2.
  EXPECT_EQ(Cli({"--site"}).exit, 2);
  EXPECT_EQ(Cli({"--pause-ms", "x"}).exit, 2);
}

}  // namespace
}  // namespace lrv
