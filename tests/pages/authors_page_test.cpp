/*
 * Tests the authors page: removing tag text, finding the author line of a page, bar widths, name
 * sorting, the scan that reads author lines from the page files of catalogue articles, the two
 * bodies (the author list and the rating) and the page made from a template. Data goes from the
 * catalogue through CopyScanList into ScanAuthors, which reads the files and reports progress, and
 * the resulting AuthorScan of names and articles feeds WriteAuthorsBody and GenerateAuthorsPage.
 * The helpers come from pages_support.
 */
#include "pages/authors_page.h"

#include <gtest/gtest.h>

#include "pages_support.h"

namespace lrv::pages {
namespace {

using test::A;
using test::CatalogueOf;
using test::Lines;

TEST(AuthorsPage, RemoveAllOccurrences) {
  struct Case {
    const char* text;
    const char* part;
    bool ignoreCase;
    const char* expected;
  };
  // "<<b>b>x" loses its inner "<b>", and the search starts over and removes the "<b>" that this
  // leaves; in "ababa" the match at 0 goes, and the overlapping one at 2 is never found.
  const Case cases[] = {
      {"a<B>b<b>", "<b>", true, "ab"},
      {"a<B>b<b>", "<b>", false, "a<B>b"},
      {"<<b>b>x", "<b>", true, "x"},  // looked for again from the start
      {"ababa", "aba", false, "ba"},  // the leftmost occurrence goes first
      {"ЖУК и жук", "жук", true, " и "},
      {"abc", " ", true, "abc"},  // a blank part changes nothing
      {"abc", "", true, "abc"},
      {"", "x", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemoveAllOccurrences(A(c.text), A(c.part), c.ignoreCase), A(c.expected)) << c.text << " / " << c.part;
}

TEST(AuthorsPage, AuthorLines) {
  struct Case {
    const char* page;
    std::optional<const char*> author;
  };
  // The line starts at "Автор:" plus a space, matched case-sensitively, and ends at "\n"; a
  // trailing "\r" is dropped, b and strong tags and br are removed without regard to case, other
  // tags stay, surrounding blanks are trimmed, and the first such line wins.
  const Case cases[] = {
      {"<p>\r\n<p class=\"author\">Автор: <b>Виктор Шанин</b></p>\r\n", "Виктор Шанин"},
      {"Автор: <STRONG>Олег</strong><BR>", "Олег"},
      {"<p>Автор: Олег Самойлов<br>\r\nОпубликовано</p>", "Олег Самойлов"},
      {"Автор: <<b>b>Имя</B>", "Имя"},
      {"Автор: <i>Имя</i>", "<i>Имя</i>"},  // other tags stay: names are the page's own HTML
      {"x\nАвтор: Первый\nАвтор: Второй\n", "Первый"},
      {"Автор: A\rB\r\n", "A\rB"},  // a lone carriage return stays in the line
      {"Автор:  \t<b></b><br> ", ""},  // an empty name is a name
      {"Автор: Без конца строки", "Без конца строки"},
      {"автор: строчными", std::nullopt},  // case-sensitive
      {"Автор:без пробела", std::nullopt},
      {"Автор\n: разорвано", std::nullopt},
      {"", std::nullopt},
  };
  // One page file is rewritten for each case, under the name the single article in the list refers
  // to.
  test::TempFolder dir;
  const AuthorScanList list = {ScanCategory{"K", {{ScanArticle{"T", "page.html"}}}}};
  AuthorScanProgress quiet;
  for (const Case& c : cases) {
    const auto author = AuthorOfPage(A(c.page));
    if (!c.author) EXPECT_FALSE(author) << c.page;
    else EXPECT_EQ(author, A(*c.author)) << c.page;
    // The scan reads the page file in blocks and stops after the author
    // line; it finds the same, wherever the blocks end.
    dir.Write("page.html", c.page);
    // Blocks of 1, 2 and 5 bytes split the marker and multibyte letters across reads; 0 is run as
    // well, and every size must give the same author.
    for (const std::size_t block : {1, 2, 5, 0}) {
      testing::SetPageReadBlock(block);
      const AuthorScan scan = ScanAuthors(list, dir.path(), quiet);
      // The scan lists only articles whose page has an author line.
      ASSERT_EQ(scan.articles.size(), c.author ? 1u : 0u) << c.page << " / " << block;
      if (c.author) {
        EXPECT_EQ(scan.articles[0].Author, A(*c.author)) << c.page << " / " << block;
      }
    }
  }
}

// The width is count * 100 / largest, rounded half to even: 5/8 gives 62.5 and so 62, 3/8 gives
// 37.5 and so 38, 1/8 gives 12, 7/8 gives 88, 3/200 gives 1.5 and so 2, and 1/200 gives 0.5 and so
// 0.
TEST(AuthorsPage, BarWidthsRoundHalfToEven) {
  struct Case {
    int count, largest, width;
  };
  for (const Case c : {Case{8, 8, 100}, Case{5, 8, 62}, Case{3, 8, 38}, Case{1, 8, 12}, Case{7, 8, 88},
                       Case{1, 3, 33}, Case{2, 3, 67}, Case{1, 200, 0}, Case{3, 200, 2}})
    EXPECT_EQ(BarWidth(c.count, c.largest), c.width) << c.count << "/" << c.largest;
}

TEST(AuthorsPage, NamesSortWithoutRegardToCase) {
  std::vector<std::string> names = {A("жуков"), A("Ёлкин"), A("Елисеев"), "bob", "Alice", A("Ёж"), ""};
  // The empty name comes first and Latin names before Cyrillic ones; Ё sorts after Е and before Ж,
  // whatever the case.
  SortAuthorNames(names);
  EXPECT_EQ(names, Lines({"", "Alice", "bob", "Елисеев", "Ёж", "Ёлкин", "жуков"}));
}

// An archive folder with author pages, for the scan and the two bodies.
struct AuthorsArchive {
  test::TempFolder dir;
  Catalogue catalogue;
  // Article links are built on the second part; when the first part is empty, the rating's image
  // also uses the second part, as the one-author test shows.
  PageLinks links{"", "/b/"};

  void Page(const std::string& file, const std::string& authorLine) {
    // The author line sits between other lines, all ending in CRLF.
    dir.Write(file, "<html>\r\n<h1>T</h1>\r\n" + authorLine + "\r\n<p>text</p>\r\n</html>\r\n");
  }
  AuthorScan Scan() {
    AuthorScanProgress quiet;
    // The scan works on a copy of the catalogue's articles.
    return ScanAuthors(CopyScanList(catalogue), dir.path(), quiet);
  }
  std::vector<std::string> Body(bool rating) {
    std::vector<std::string> out;
    WriteAuthorsBody(out, Scan(), rating, links);
    return out;
  }
};

TEST(AuthorsPage, ListShowsEachNameInItsFirstFormWithItsExactArticles) {
  // One tab marks a subcategory and two an article, written "title | file".
  AuthorsArchive a;
  a.catalogue.ReplaceWith(CatalogueOf({"К", "\tП", "\t\tПервая | p1.html", "\t\tВторая | p2.html", "\t\tБез автора | none.html",
                             "\t\tНет файла | missing.html", "\tР", "\t\tТретья | P3.html", "\t\tПустая | empty.html",
                             "Другая", "\tС", "\t\tЧетвёртая & <пятая> | p4.html"}));
  a.Page("p1.html", "Автор: <b>Иван Петров</b>");
  a.Page("p2.html", "Автор: иван петров<br>");
  a.Page("none.html", "<p>Без подписи</p>");
  a.Page("p3.html", "Автор: Анна");  // stored as P3.html: found without regard to case
  a.Page("empty.html", "Автор: <b></b>");
  a.Page("p4.html", "Автор: Иван Петров");

  const AuthorScan scan = a.Scan();
  // A name keeps the spelling it first had, in scan order; the empty name comes from empty.html.
  // none.html has no author line and missing.html has no file, so 5 of the 7 articles remain.
  EXPECT_EQ(scan.names, Lines({"Иван Петров", "Анна", ""}));
  ASSERT_EQ(scan.articles.size(), 5u);
  // Each article keeps its own spelling of the name.
  EXPECT_EQ(scan.articles[1].Author, A("иван петров"));
  EXPECT_EQ(scan.articles[2].FileName, "P3.html");

  // Names come out sorted, the empty one first. An article is listed only under the spelling it
  // has exactly, so "Вторая" (иван петров) appears under no name; titles are HTML-escaped, and the
  // total counts the 3 names.
  EXPECT_EQ(a.Body(false),
            Lines({"  <ul type=disk>", "    <li></li>", "    <ul type=circle>",
                   "        <li><a href=\"/b/empty.html\">Пустая</a></li>", "    </ul>", "    <li>Анна</li>",
                   "    <ul type=circle>", "        <li><a href=\"/b/P3.html\">Третья</a></li>", "    </ul>",
                   "    <li>Иван Петров</li>", "    <ul type=circle>",
                   "        <li><a href=\"/b/p1.html\">Первая</a></li>",
                   "        <li><a href=\"/b/p4.html\">Четвёртая &amp; &lt;пятая&gt;</a></li>", "    </ul>", "  </ul>",
                   "<hr> Всего авторов: <b>3</b>"}));
  // Nobody has three works: the rating page has no body.
  EXPECT_TRUE(a.Body(true).empty());
}

TEST(AuthorsPage, RatingKeepsAlphabeticalOrderAndScalesBars) {
  AuthorsArchive a;
  std::vector<std::string> outline = {"К", "\tП"};
  int n = 0;
  // Each author gets that many articles, with files numbered p0.html on; "<b></b>" gives the empty
  // name.
  const std::initializer_list<std::pair<const char*, int>> works = {
      {"Борис", 5}, {"Анна", 8}, {"Вера", 3}, {"Глеб", 2}, {"<b></b>", 3}};
  for (const auto& [author, count] : works)
    for (int i = 0; i < count; ++i, ++n) {
      const std::string file = "p" + std::to_string(n) + ".html";
      outline.push_back("\t\tСтатья " + std::to_string(n) + " | " + file);
      a.Page(file, std::string("Автор: ") + author);
    }
  a.catalogue.ReplaceWith(CatalogueOf(outline));
  a.links = PageLinks{"http://site/", "/b/"};
  // The rating keeps authors with 3 or more works, so Глеб's 2 drop out, lists them alphabetically
  // with the empty name first, and scales the bars to the largest count, 8: 3 gives 38, 5 gives 62
  // and 8 gives 100. Only the first row's cells carry widths, and the image uses the first part of
  // the links.
  const std::vector<std::string> expected = Lines({
      "  <table width=100%>",
      "    <tr><td width=30%>", "      ", "    </td><td width=30>", "      3", "    </td><td>",
      "<img src=\"http://site/images/bottom_line.jpg\" height=8 width=38%>", "    </td></tr>",
      "    <tr><td>", "      Анна", "    </td><td>", "      8", "    </td><td>",
      "<img src=\"http://site/images/bottom_line.jpg\" height=8 width=100%>", "    </td></tr>",
      "    <tr><td>", "      Борис", "    </td><td>", "      5", "    </td><td>",
      "<img src=\"http://site/images/bottom_line.jpg\" height=8 width=62%>", "    </td></tr>",
      "    <tr><td>", "      Вера", "    </td><td>", "      3", "    </td><td>",
      "<img src=\"http://site/images/bottom_line.jpg\" height=8 width=38%>", "    </td></tr>",
      "  </table>",
      "<br> <hr> Всего авторов с количеством работ <b>3</b> и более: <b>4</b>",
  });
  EXPECT_EQ(a.Body(true), expected);
}

TEST(AuthorsPage, OneRatedAuthorGetsTheFirstRowCellsAndAFullBar) {
  AuthorsArchive a;
  a.catalogue.ReplaceWith(CatalogueOf({"К", "\tП", "\t\tA | a.html", "\t\tB | b.html", "\t\tC | c.html"}));
  for (const char* f : {"a.html", "b.html", "c.html"}) a.Page(f, "Автор: Один");
  // A single author's bar fills the row, and with an empty first link part the image path starts
  // with /b/.
  EXPECT_EQ(a.Body(true), Lines({"  <table width=100%>", "    <tr><td width=30%>", "      Один", "    </td><td width=30>",
                                 "      3", "    </td><td>",
                                 "<img src=\"/b/images/bottom_line.jpg\" height=8 width=100%>", "    </td></tr>",
                                 "  </table>",
                                 "<br> <hr> Всего авторов с количеством работ <b>3</b> и более: <b>1</b>"}));
}

TEST(AuthorsPage, PageWithoutAuthorsIsTheEditedTemplateAlone) {
  AuthorsArchive a;
  a.catalogue.ReplaceWith(CatalogueOf({"К", "\tП", "\t\tA | a.html"}));
  a.Page("a.html", "<p>no author</p>");
  // The template's body marker line stays as it is when there are no authors.
  const auto tmpl = Lines({"<title>T - </title>", "  <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->", "end"});
  AuthorScanProgress quiet;
  for (const bool rating : {false, true}) {
    // With no authors only the title changes, getting the heading appended; the page file defaults
    // to _authors_.html unless a name is passed as the last argument.
    const GeneratedPage page = GenerateAuthorsPage(tmpl, A(rating ? kRatingHeading : kAuthorsHeading), rating, a.links,
                                                   CopyScanList(a.catalogue), a.dir.path(), quiet);
    EXPECT_EQ(page.pageFile, "_authors_.html");
    EXPECT_EQ(page.lines, Lines({rating ? "<title>T - Рейтинг авторов</title>" : "<title>T - Все авторы</title>",
                                 "  <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->", "end"}));
  }
  EXPECT_EQ(GenerateAuthorsPage(tmpl, "x", false, a.links, {}, a.dir.path(), quiet, "mine.html").pageFile, "mine.html");
}

// The scan reports every category and subcategory and yields before every
// article, and works on its copy: the catalogue may go away meanwhile.
TEST(AuthorsPage, ScanReportsProgressOverItsOwnCopy) {
  // Records each progress call as a short string, so the order can be compared at once.
  struct Recorder : AuthorScanProgress {
    std::vector<std::string> calls;
    void Category(int position, int count, std::string_view title, int subs) override {
      calls.push_back("C" + std::to_string(position) + "/" + std::to_string(count) + " " + std::string(title) + " " +
                      std::to_string(subs));
    }
    void Subcategory(int position) override { calls.push_back("S" + std::to_string(position)); }
    void BeforeArticle() override { calls.push_back("A"); }
  } progress;
  AuthorScanList list;
  {
    // The catalogue is destroyed at the end of this block, before the scan runs, so the scan can
    // only use its copy.
    Catalogue c = CatalogueOf({"X", "\tx1", "\t\ta | a.html", "\t\tb | b.html", "\tx2", "Y", "Z", "\tz1", "\t\tc | c.html"});
    list = CopyScanList(c);
  }
  test::TempFolder dir;
  ScanAuthors(list, dir.path(), progress);
  // A category call gives its position out of 3, its title and its subcategory count; a
  // subcategory call gives its position within the category; A comes once per article, so x2 and Y
  // add none.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"C1/3 X 2", "S1", "A", "A", "S2", "C2/3 Y 0", "C3/3 Z 1", "S1", "A"}));
}

}  // namespace
}  // namespace lrv::pages
