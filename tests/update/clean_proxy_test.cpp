/*
 * Tests the page cleaning and proxy settings of the update code. Table cases for CleanPageLines
 * cover the cut after the first exact-case "</html>" and the removal of the two counter blocks by
 * fixed line count. CleanDownloadedPage is run on a read-only file, a missing file and an empty
 * path. The proxy test covers loading, saving over a read-only file, the port rule and when a
 * proxy is requested.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "update/clean_page.h"
#include "update/proxy_settings.h"
#include "update_test_support.h"

namespace lrv {
namespace {

// Numbered("r", 3) gives r1, r2, r3.
std::vector<std::string> Numbered(std::string_view prefix, int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(std::string(prefix) + std::to_string(i));
  return lines;
}

// Concatenates the parts in order, so a case can mix fixed lines with Numbered runs.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(CleanPage, CutsTheTailAndTheCounterBlocksByLineCount) {
  struct Case {
    const char* name;
    std::vector<std::string> page;
    std::vector<std::string> cleaned;
  };
  // Block removal is counted: the shorter marker removes itself and the next three lines, so of r1
  // to r5 only r4 and r5 remain. The longer marker removes itself and 41 lines, leaving t42 and
  // t43. Only the first block of each kind goes; a second marker of the same kind stays.
  const Case cases[] = {
      {"tail after </html>", {"<html>", "body", "</body></html>", "junk", "<script>x</script>"},
       {"<html>", "body", "</body></html>"}},
      {"no </html>: no trimming", {"<html>", "body", "tail"}, {"<html>", "body", "tail"}},
      {"</html> in exact case only", {"<html>", "</HTML>", "tail"}, {"<html>", "</HTML>", "tail"}},
      {"Rambler block: four lines",
       Join({{"<html>", "<!-- begin of Rambler -->"}, Numbered("r", 5), {"</html>"}}),
       Join({{"<html>"}, {"r4", "r5"}, {"</html>"}})},
      {"Top100 block: 42 lines",
       Join({{"<html>", "x begin of Top100 logo x"}, Numbered("t", 43), {"</html>"}}),
       Join({{"<html>"}, {"t42", "t43"}, {"</html>"}})},
      {"both, only the first of each",
       Join({{"begin of Rambler", "a", "b", "c", "keep", "begin of Rambler"}, Numbered("k", 3), {"</html>"}}),
       Join({{"keep", "begin of Rambler"}, Numbered("k", 3), {"</html>"}})},
      // The counter marker on the last line: only that line goes.
      {"marker on the last line", {"<html>", "text", "begin of Top100 logo"}, {"<html>", "text"}},
      {"block cut short by the end", {"x", "begin of Rambler", "y"}, {"x"}},
      {"a block in the tail goes with the tail", {"</html>", "begin of Rambler", "x"}, {"</html>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = c.page;
    CleanPageLines(lines);
    EXPECT_EQ(lines, c.cleaned);
  }
}

// The page is read-only, yet it is rewritten with CRLF endings. The listing shows that no other
// file is left beside it.
TEST(CleanPage, RewritesThePageCrashSafeWithCrLf) {
  test::TempDir dir;
  const auto page = dir / "a.html";
  test::Put(page, "<html>\n<!-- begin of Rambler -->\n1\n2\n3\nbody\n</html>\ntail\n");
  ::chmod(page.c_str(), 0444);
  CleanDownloadedPage(page);
  EXPECT_EQ(ReadFile(page), std::optional<std::string>("<html>\r\nbody\r\n</html>\r\n"));
  EXPECT_EQ(test::Listing(dir.path()), std::vector<std::string>{"a.html"});

  // A missing file and an empty path both return without creating anything.
  CleanDownloadedPage(dir / "missing.html");  // nothing happens
  CleanDownloadedPage("");
  EXPECT_FALSE(fs::exists(dir / "missing.html"));
}

TEST(ProxySettings, LoadSaveAndThePortRule) {
  test::TempDir dir;
  const auto ini = dir / "Proxy.ini";
  // A missing file gives an empty host and port with use false.
  ProxySettings none = LoadProxySettings(ini);
  EXPECT_EQ(none.host, "");
  EXPECT_EQ(none.port, "");
  EXPECT_FALSE(none.use);

  struct Case {
    const char* use;
    bool expected;
  };
  // Use is true only for "true" in any letter case; "yes" and "1" both read as false.
  for (const Case& c : {Case{"TRUE", true}, Case{"true", true}, Case{"True", true}, Case{"yes", false},
                        Case{"1", false}, Case{"false", false}}) {
    SCOPED_TRACE(c.use);
    test::Put(ini, std::string("[Proxy]\r\nHost=proxy.local\r\nPort=3128\r\nUse=") + c.use + "\r\n");
    const ProxySettings s = LoadProxySettings(ini);
    EXPECT_EQ(s.use, c.expected);
    EXPECT_EQ(s.host, "proxy.local");
    EXPECT_EQ(s.port, "3128");
  }

  ::chmod(ini.c_str(), 0444);
  // The file is read-only, and the port is saved verbatim even though ProxyPort would reject it.
  SaveProxySettings(ini, {"10.0.0.1", "80x", false});
  EXPECT_EQ(ReadFile(ini), std::optional<std::string>("[Proxy]\r\nHost=10.0.0.1\r\nPort=80x\r\nUse=false\r\n"));
  SaveProxySettings(ini, {"h", "1", true});
  EXPECT_TRUE(LoadProxySettings(ini).use);

  EXPECT_EQ(ProxyPort("3128"), 3128);
  // Leading blanks are accepted.
  EXPECT_EQ(ProxyPort(" 3128"), 3128);
  // Any empty, non-numeric, trailing-junk, zero, negative or above-65535 port falls back to 8080.
  for (const char* bad : {"", "abc", "80x", "0", "-1", "70000"}) EXPECT_EQ(ProxyPort(bad), 8080) << bad;

  // No proxy is requested when use is false or the host is blank. The host is trimmed, and a bad
  // port becomes 8080.
  EXPECT_FALSE(RequestProxy({"h", "1", false}));
  EXPECT_FALSE(RequestProxy({"  ", "1", true}));
  const auto proxy = RequestProxy({" h ", "x", true});
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->host, "h");
  EXPECT_EQ(proxy->port, 8080);
}

}  // namespace
}  // namespace lrv
