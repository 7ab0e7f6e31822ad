/*
 * Tests the pieces that turn a page template into a finished page. SplitAtBodyMarker cuts the
 * template at the body marker line. ApplyPageHeader rewrites the keywords meta, the title, the
 * title image text and the heading in the part above it. WriteArticleLink and PageLinks build
 * article and image URLs. PageTarget, WritePageFile, PublishPage and ReadPageTemplate find, write
 * and read page files on disk. Strings are written in UTF-8 and converted to Windows-1251 through
 * A and Lines.
 */
#include "pages/page_template.h"

#include <gtest/gtest.h>

#include "base/paths.h"
#include "pages/page_table.h"
#include "platform/fake/fake_disk.h"
#include "pages_support.h"

namespace lrv::pages {
namespace {

using test::A;
using test::Lines;
using test::U;

// This is the tail of the title image line that several cases share. Every expected line keeps it
// as it was.
const std::string kImage = R"(src="images/title.jpg" width="354" height="60"></td>)";

TEST(PageTemplate, SplitsAtTheFirstWholeBodyMarkerLine) {
  // The line with one leading space is not the marker. The first line with exactly two leading
  // spaces is, and it opens the rest.
  const auto lines = Lines({"<html>", " <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->", "  <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->", "</html>",
                            "  <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->"});
  const SplitTemplate parts = SplitAtBodyMarker(lines);
  EXPECT_EQ(parts.header, std::vector<std::string>(lines.begin(), lines.begin() + 2));
  // A later marker line is not looked at again; it simply stays in the rest.
  EXPECT_EQ(parts.rest, std::vector<std::string>(lines.begin() + 2, lines.end()));

  const auto noMarker = Lines({"<html>", "</html>"});
  // Without a marker, the whole template is the header and the rest is empty.
  EXPECT_EQ(SplitAtBodyMarker(noMarker).header, noMarker);
  EXPECT_TRUE(SplitAtBodyMarker(noMarker).rest.empty());
}

// The header edits, one case per row: the template lines before and after.
TEST(PageTemplate, HeaderEdits) {
  // The keywords for a title in the page table, and the first row's list, which a title missing
  // from the table receives.
  const std::string k = PageKeywords(A("Мультимедиа"));
  const std::string kGeneral = BuildPageTable()[0].Keywords;
  struct Case {
    const char* what;
    std::vector<std::string> header;  // UTF-8
    const char* heading;
    const char* keywordTitle;
    std::vector<std::string> expected;  // UTF-8 apart from the keywords
  };
  // The keyword lists are turned back into UTF-8 so they can be spliced into the UTF-8 expected
  // lines and converted along with them.
  const std::string kw = U(k), gen = U(kGeneral);
  const std::vector<Case> cases = {
      {"all four lines",
       {"<meta Name=\"keywords\" Content=\"старые, слова\">", "<title>Lorvane 6 Pro - </title>",
        "<img alt=\"Статьи по следующим категориям: базы данных, сети\" " + kImage, "<!-- begin -->",
        "<b>Список статей</b>", "<hr>"},
       "Звук",
       "Мультимедиа",
       {"<meta Name=\"keywords\" Content=\"" + kw + "\">", "<title>Lorvane 6 Pro - Звук</title>",
        "<img alt=\"Статьи по следующим категориям: " + kw + "...\" " + kImage, "<!-- begin -->", "<b>Звук</b>",
        "<hr>"}},
      {"a keywords line with more attributes loses them",
       {"  <meta Name=\"keywords\" Content=\"a, b\" lang=\"ru\" />"},
       "x",
       "нет такой страницы",
       {"  <meta Name=\"keywords\" Content=\"" + gen + "\">"}},
      {"a title image line without the phrase stays",
       {"<img alt=\"Статьи по категориям: базы\" " + kImage},
       "x",
       "Мультимедиа",
       {"<img alt=\"Статьи по категориям: базы\" " + kImage}},
      {"the image text 27 characters after the phrase: nothing to delete, keywords inserted",
       {"по следующим категориям: \" " + kImage},
       "x",
       "Мультимедиа",
       {"по следующим категориям: " + kw + "...\" " + kImage}},
      {"the image text closer than 27 characters: the line stays",
       {"по следующим категориям:\" " + kImage},
       "x",
       "Мультимедиа",
       {"по следующим категориям:\" " + kImage}},
      {"the image text before the phrase: the line stays",
       {"<img " + kImage + " alt=\"по следующим категориям: сети\">"},
       "x",
       "Мультимедиа",
       {"<img " + kImage + " alt=\"по следующим категориям: сети\">"}},
      {"only the first line with the image text is looked at",
       {"<img " + kImage, "<img alt=\"по следующим категориям: сети\" " + kImage},
       "x",
       "Мультимедиа",
       {"<img " + kImage, "<img alt=\"по следующим категориям: сети\" " + kImage}},
      {"only the first title line and the first heading marker",
       {"<title></title>", "<!-- begin -->", "a", "<title></title>", "<!-- begin -->", "b"},
       "Заголовок",
       "Мультимедиа",
       {"<title>Заголовок</title>", "<!-- begin -->", "<b>Заголовок</b>", "<title></title>", "<!-- begin -->", "b"}},
      {"a heading marker as the header's last line replaces nothing",
       {"<hr>", "<!-- begin -->"},
       "x",
       "Мультимедиа",
       {"<hr>", "<!-- begin -->"}},
      {"a marker line with a trailing space is no marker",
       {"<!-- begin --> ", "a"},
       "x",
       "Мультимедиа",
       {"<!-- begin --> ", "a"}},
      {"catalogue text is escaped in the heading and the title",
       {"<title>T: </title>", "<!-- begin -->", ""},
       "C++ <script>&\"",
       "Мультимедиа",
       {"<title>T: C++ &lt;script&gt;&amp;&quot;</title>", "<!-- begin -->", "<b>C++ &lt;script&gt;&amp;&quot;</b>"}},
  };
  // Each case converts the header to Windows-1251, edits it in place with the heading and the
  // keyword title, and compares the result line by line.
  for (const Case& c : cases) {
    std::vector<std::string> header = Lines(c.header);
    ApplyPageHeader(header, A(c.heading), A(c.keywordTitle));
    EXPECT_EQ(header, Lines(c.expected)) << c.what;
  }
  // An empty header gets no lines added.
  std::vector<std::string> empty;
  ApplyPageHeader(empty, "x", "y");
  EXPECT_TRUE(empty.empty());
}

TEST(PageTemplate, ArticleLinksAndPictures) {
  struct Case {
    const char* prefix;
    const char* baseDir;
    const char* title;
    const char* file;
    const char* line;
    const char* images;
  };
  // A blank prefix such as "  " counts as none, so links fall back to BaseDir. A non-blank prefix
  // replaces BaseDir for both articles and images.
  const Case cases[] = {
      {"", "/srv/base/", "Соединения", "sql_joins.html",
       "        <li><a href=\"/srv/base/sql_joins.html\">Соединения</a></li>", "/srv/base/images/"},
      {"  ", "base/", "A", "a.html", "        <li><a href=\"base/a.html\">A</a></li>", "base/images/"},
      {"http://site/base/", "/srv/base/", "A", "a.html", "        <li><a href=\"http://site/base/a.html\">A</a></li>",
       "http://site/base/images/"},
      {"", "/a&b/", "x < y & \"z\"", "q\"s.html",
       "        <li><a href=\"/a&amp;b/q&quot;s.html\">x &lt; y &amp; &quot;z&quot;</a></li>", "/a&b/images/"},
  };
  for (const Case& c : cases) {
    const PageLinks links{A(c.prefix), A(c.baseDir)};
    std::vector<std::string> out;
    WriteArticleLink(out, A(c.title), links, A(c.file));
    // The href escapes & and " in both the base and the file name, while ImagesBase returns the
    // base plus "images/" unescaped.
    EXPECT_EQ(out, Lines({c.line})) << c.title;
    EXPECT_EQ(links.ImagesBase(), A(c.images)) << c.title;
  }
  // A slash is appended only when the path lacks one.
  EXPECT_EQ(BaseDirLinkText("/srv/base"), "/srv/base/");
  EXPECT_EQ(BaseDirLinkText("/srv/base/"), "/srv/base/");
}

TEST(PageTemplate, PagesAreWrittenWholeWithCrLfOverReadOnlyFiles) {
  test::TempFolder dir;
  // With an empty output folder the page goes into the archive folder itself.
  const fs::path target = PageTarget(dir.path(), "", "_db_.html");
  EXPECT_EQ(target, dir.path() / "_db_.html");
  EXPECT_EQ(PageTarget(dir.path(), A("/elsewhere"), "_db_.html"), fs::path("/elsewhere/_db_.html"));
  WriteFileAtomic(target, "old");
  // The target is made read-only before writing, to show that WritePageFile still replaces it.
  // Every line, including the last, ends in CRLF.
  fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
  WritePageFile(target, {"a", A("б")});
  EXPECT_EQ(ReadFile(target), "a\r\n" + A("б") + "\r\n");

  // Written only from a fixed disk; shown from BaseDir either way.
  FakeDisk disk;
  const GeneratedPage page{{"x"}, "_os_.html"};
  // When the disk is not fixed, nothing is written, but the BaseDir path is still returned for
  // showing.
  disk.fixed = false;
  EXPECT_EQ(PublishPage(disk, dir.path(), "", page), dir.path() / "_os_.html");
  EXPECT_FALSE(fs::exists(dir.path() / "_os_.html"));
  disk.fixed = true;
  EXPECT_EQ(PublishPage(disk, dir.path(), "", page), dir.path() / "_os_.html");
  EXPECT_EQ(ReadFile(dir.path() / "_os_.html"), "x\r\n");
  fs::create_directories(dir.path() / "out");
  // With an output folder the file lands there, while the returned path still points into BaseDir.
  EXPECT_EQ(PublishPage(disk, dir.path(), PathToAnsi(dir.path() / "out"), page), dir.path() / "_os_.html");
  EXPECT_TRUE(fs::exists(dir.path() / "out" / "_os_.html"));

  // No template file gives no lines.
  EXPECT_FALSE(ReadPageTemplate(dir.path()));
  dir.Write("_TEMPLATE_.html", "<html>\r\n</html>");  // found without regard to case
  // The CRLF file text comes back as lines without their terminators.
  EXPECT_EQ(ReadPageTemplate(dir.path()), (std::vector<std::string>{"<html>", "</html>"}));
}

}  // namespace
}  // namespace lrv::pages
