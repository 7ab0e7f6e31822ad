/*
 * Tests the parsing and checking of the two update list files, and how stored names map to local
 * paths and site addresses. New-article lines split into file, category, subcategory and title,
 * with a count of separators. Linked-file lines split into an article and a path. Separate checks
 * refuse names that leave the archive or break naming rules, and lines with bad fields.
 * LocalPathUnder resolves links before it decides whether a path lies inside the archive.
 */
#include <gtest/gtest.h>

#include "update/list_files.h"
#include "update_test_support.h"

namespace lrv {
namespace {

using test::A;

TEST(NewArticleLine, FieldsAreTakenAsTheyStand) {
  // Each case gives a raw line, the fields it should yield and how many bars it holds; spaces
  // inside fields are kept, as " С " and " a.html " show.
  struct Case {
    const char* line;
    const char* file;
    const char* category;
    const char* subcategory;
    const char* title;
    int separators;
  };
  const Case cases[] = {
      {"index.html|Компоненты|Сетка|Как скрыть колонку|", "index.html", "Компоненты", "Сетка", "Как скрыть колонку", 4},
      // A trailing space is lost instead of the closing "|", which the title keeps.
      {"index.html|Компоненты|Сетка|Как скрыть колонку| ", "index.html", "Компоненты", "Сетка", "Как скрыть колонку|", 4},
      {"a.html|К| С |A|B|", "a.html", "К", " С ", "A|B", 5},
      {" a.html |К|С|T|", " a.html ", "К", "С", "T", 4},
      {"a.html|К|С|", "a.html", "К", "С", "", 3},
      {"a.html|К|С", "a.html", "К", "С", "", 2},
      {"a.html", "a.html", "", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each line is converted to the ANSI code page first, so the parser sees the same bytes a
    // downloaded list holds.
    const auto line = ParseNewArticleLine(A(c.line));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->file, A(c.file));
    EXPECT_EQ(line->category, A(c.category));
    EXPECT_EQ(line->subcategory, A(c.subcategory));
    EXPECT_EQ(line->title, A(c.title));
    // Example: "a.html|К| С |A|B|" has five bars; everything after the third bar is the title, its
    // closing bar is dropped, and "A|B" is left.
    EXPECT_EQ(line->separators, c.separators);
  }
  // Empty and all-blank lines yield no line at all, while a lone "a.html" still parses, with zero
  // separators.
  EXPECT_FALSE(ParseNewArticleLine(""));
  EXPECT_FALSE(ParseNewArticleLine(" \t "));
}

TEST(LinkedFileLine, SplitAtTheFirstBar) {
  auto line = ParseLinkedFileLine("index.html|images/pic1.gif");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->article, "index.html");
  EXPECT_EQ(line->path, "images/pic1.gif");
  EXPECT_TRUE(line->hasSeparator);

  // Only the first bar splits, so a bar inside the path stays in it; with no bar at all the whole
  // text is the path and the article is empty.
  line = ParseLinkedFileLine("a.html|images/x|y.gif");
  EXPECT_EQ(line->path, "images/x|y.gif");
  line = ParseLinkedFileLine("images/pic.gif");
  EXPECT_EQ(line->article, "");
  EXPECT_EQ(line->path, "images/pic.gif");
  EXPECT_FALSE(line->hasSeparator);
  EXPECT_FALSE(ParseLinkedFileLine("   "));
}

// The accepted cases show that articles may sit in subfolders named with either slash and must end
// in .html, .htm or .mht in any case. Linked files must lie under images/ or archives/ and use
// forward slashes.
TEST(StoredNames, OnlyPlainNamesUnderTheArchiveAreAccepted) {
  struct Case {
    std::string name;
    StoredNameKind kind;
    bool ok;
  };
  // Refused forms include parent and dot steps, absolute, network and drive paths, empty
  // components, control bytes, empty stems such as ".html", and the archive's own files such as
  // tree.info and Proxy.ini.
  const Case cases[] = {
      {"index.html", StoredNameKind::Article, true},
      {"sub\\page.HTM", StoredNameKind::Article, true},
      {"sub/page.mht", StoredNameKind::Article, true},
      {A("статья.html"), StoredNameKind::Article, true},
      {"images/pic1.gif", StoredNameKind::Linked, true},
      {"archives/src.zip", StoredNameKind::Linked, true},
      {"", StoredNameKind::Article, false},
      {"../evil.html", StoredNameKind::Article, false},
      {"..\\evil.html", StoredNameKind::Article, false},
      {"a/../../evil.html", StoredNameKind::Article, false},
      {"a\\.\\evil.html", StoredNameKind::Article, false},
      {"/tmp/evil.html", StoredNameKind::Article, false},
      {"\\\\server\\share\\evil.html", StoredNameKind::Article, false},
      {"C:\\evil.html", StoredNameKind::Article, false},
      {"c:evil.html", StoredNameKind::Article, false},
      {"a//b.html", StoredNameKind::Article, false},
      {std::string("a\tb.html"), StoredNameKind::Article, false},
      {std::string("a\x7f.html"), StoredNameKind::Article, false},
      {"tree.info", StoredNameKind::Article, false},
      {"Proxy.ini", StoredNameKind::Article, false},
      {".html", StoredNameKind::Article, false},
      {"images/.html", StoredNameKind::Article, false},
      {"images/../tree.info", StoredNameKind::Linked, false},
      {"images\\pic.gif", StoredNameKind::Linked, false},  // the list uses forward slashes
      {"notes/x.gif", StoredNameKind::Linked, false},
      {"images/", StoredNameKind::Linked, false},
      {"images", StoredNameKind::Linked, false},
      {"images/" + std::string(251, 'a') + ".gif", StoredNameKind::Linked, true},
      {"images/" + std::string(252, 'a') + ".gif", StoredNameKind::Linked, false},
      {"images/" + std::string(200, '\xE0') + ".gif", StoredNameKind::Linked, false},  // two bytes each on disk
      {std::string(1020, 'a') + ".html", StoredNameKind::Article, false},
  };
  // The length limit is checked per component: 251 "a" plus ".gif" makes 255 bytes and passes,
  // while 252 makes 256 and fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A problem comes back as a value, so a name is accepted exactly when none is returned.
    EXPECT_EQ(!StoredNameProblem(c.name, c.kind).has_value(), c.ok);
  }
}

// ParseNewArticleLine still accepts every one of these lines; only NewArticleLineProblem rejects
// them, so parsing and checking are separate steps.
TEST(StoredNames, LinesWithBadTitlesOrTooFewFieldsAreRefused) {
  const char* refused[] = {
      "a.html|К|С|",            // no title
      "a.html|К|С|  |",         // a blank title
      "a.html|К*|С|T|",         // forbidden characters in each field
      "a.html|К|С^|T|",
      "a.html|К|С|T`x|",
      "a.html|К|С|T~|",
      "a.html| |С|T|",
      "a.html|К|С",
      "a.html|К|С|T\x01Z|",
      "../a.html|К|С|T|",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    const auto line = ParseNewArticleLine(A(text));
    ASSERT_TRUE(line);
    EXPECT_TRUE(NewArticleLineProblem(*line));
  }
  // Spaces around fields count neither as blank nor as forbidden, so this line passes.
  EXPECT_FALSE(NewArticleLineProblem(*ParseNewArticleLine(A("a.html| К | С | Заголовок |"))));

  // A linked line needs an article before its bar, and that article's name must pass the checks as
  // well.
  EXPECT_TRUE(LinkedFileLineProblem(*ParseLinkedFileLine("images/a.gif")));
  EXPECT_TRUE(LinkedFileLineProblem(*ParseLinkedFileLine("../a.html|images/a.gif")));
  EXPECT_FALSE(LinkedFileLineProblem(*ParseLinkedFileLine("a.html|images/a.gif")));
}

// Links lead out of the archive (a folder, a folder entry and a single page) and back into it;
// only the resolved target decides.
TEST(StoredNames, LocalPathsStayInsideTheArchiveAlsoThroughLinks) {
  test::TempDir dir;
  const auto base = dir / "base";
  const auto outside = dir / "outside";
  fs::create_directories(base / "images");
  fs::create_directories(outside);
  fs::create_symlink(outside, base / "images" / "out");
  fs::create_symlink(outside, base / "archives");
  fs::create_symlink(outside / "page.html", base / "linked.html");
  test::Put(outside / "page.html", "x");

  EXPECT_EQ(LocalPathUnder(base, "images/pic.gif"), base / "images" / "pic.gif");
  // A path that does not exist yet still maps under the base, so new files can be written there.
  EXPECT_EQ(LocalPathUnder(base, "new/page.html"), base / "new" / "page.html");
  EXPECT_FALSE(LocalPathUnder(base, "images/out/pic.gif"));
  EXPECT_FALSE(LocalPathUnder(base, "archives/a.zip"));
  EXPECT_FALSE(LocalPathUnder(base, "linked.html"));

  // A folder inside the archive reached through a link is still inside.
  fs::create_symlink(base / "images", base / "pictures");
  EXPECT_TRUE(LocalPathUnder(base, "pictures/pic.gif"));
  // An existing file found without regard to case.
  test::Put(base / "Page.HTML", "p");
  // The result carries the name as stored on disk, not as written in the list.
  EXPECT_EQ(LocalPathUnder(base, "page.html"), base / "Page.HTML");
}

// Backslashes become slashes. Every byte other than letters, digits, "-", "_", ".", "~" and "/" is
// written as % and two uppercase hex digits, so the Windows-1251 byte of "я" becomes %FF.
TEST(SiteAddresses, NamesArePercentEncoded) {
  EXPECT_EQ(SiteAddress("http://h", "/base/", "index.html"), "http://h/base/index.html");
  EXPECT_EQ(SiteAddress("http://h", "/base/", "sub\\a b.html"), "http://h/base/sub/a%20b.html");
  EXPECT_EQ(SiteAddress("http://h", "/base/", "images/x#?%&+.gif"), "http://h/base/images/x%23%3F%25%26%2B.gif");
  EXPECT_EQ(SiteAddress("http://h", "/base/", A("я.html")), "http://h/base/%FF.html");
  EXPECT_EQ(SiteAddress("http://h", "/base/", "A-z_0.9~"), "http://h/base/A-z_0.9~");
}

}  // namespace
}  // namespace lrv
