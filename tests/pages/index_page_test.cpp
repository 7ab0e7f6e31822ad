/*
 * Tests the index pages built from a catalogue. WriteCatalogueList renders the nested lists of
 * categories, subcategories and article links. CategoryOfSubcategory finds the category that owns
 * a subcategory title. GenerateIndexPage wraps that list in a page template and takes the page
 * file from the page table. Catalogues are built from outline text by CatalogueOf, and every
 * expected string goes through A or Lines, so both sides are compared as Windows-1251.
 */
#include "pages/index_page.h"

#include <gtest/gtest.h>

#include "pages/page_table.h"
#include "pages_support.h"

namespace lrv::pages {
namespace {

using test::A;
using test::CatalogueOf;
using test::Lines;

// The prefix is empty, so every href is BaseDir "/b/" followed by the stored file name, for
// example "/b/sql.html".
const PageLinks kLinks{"", "/b/"};

// Both the category and the subcategory filter are given in UTF-8 and converted before the call.
std::vector<std::string> ListOf(const Catalogue& c, const char* category, const char* filter) {
  std::vector<std::string> out;
  WriteCatalogueList(out, c, A(category), A(filter), kLinks);
  return out;
}

// Two categories holding a subcategory titled Общее, a category without
// subcategories, a subcategory without articles.
Catalogue Sample() {
  // Tab depth sets the level, and a "Title | file" line is an article under the subcategory above
  // it.
  return CatalogueOf({"Базы данных", "\tОбщее", "\t\tSQL | sql.html", "\tПусто", "Пустая категория", "Сети",
                      "\tОбщее", "\t\tTCP | tcp.html", "\t\tUDP | udp.html"});
}

TEST(IndexPage, CatalogueLists) {
  const Catalogue c = Sample();
  struct Case {
    const char* category;
    const char* filter;
    std::vector<std::string> expected;
  };
  // The bold number on a category line counts its subcategories, which is 2 here (Общее and
  // Пусто). The bracketed number on a subcategory line counts its articles. A subcategory with no
  // articles gets no inner list.
  const std::vector<std::string> dbLines = {
      "<li>Базы данных - <b>[2]</b></li>", "  <ul type=circle>", "    <li>Общее - [1]</li>", "    <ul type=circle>",
      "        <li><a href=\"/b/sql.html\">SQL</a></li>", "    </ul>", "    <li>Пусто - [0]</li>", "  </ul>"};
  // The whole list is the outer "<ul type=disk>", each category's block in catalogue order, and
  // the closing "</ul>". Пустая категория has no subcategories, so no circle list follows it.
  std::vector<std::string> all = {"<ul type=disk>"};
  all.insert(all.end(), dbLines.begin(), dbLines.end());
  for (const char* line : {"<li>Пустая категория - <b>[0]</b></li>", "<li>Сети - <b>[1]</b></li>", "  <ul type=circle>",
                           "    <li>Общее - [2]</li>", "    <ul type=circle>",
                           "        <li><a href=\"/b/tcp.html\">TCP</a></li>",
                           "        <li><a href=\"/b/udp.html\">UDP</a></li>", "    </ul>", "  </ul>", "</ul>"})
    all.push_back(line);
  std::vector<std::string> db = {"<ul type=disk>"};
  db.insert(db.end(), dbLines.begin(), dbLines.end());
  db.push_back("</ul>");

  // The category is trimmed but matched case-sensitively. A filter keeps only the subcategory of
  // that title. An unknown filter still prints the category line with its full count of 2 and an
  // empty inner list.
  const std::vector<Case> cases = {
      {"Все статьи", "", all},
      {"  Все статьи ", "", all},  // trimmed
      {"Базы данных", "", db},
      {"базы данных", "", {"<ul type=disk>", "</ul>"}},  // a category must match exactly
      {"Базы данных", "Нет такой",
       {"<ul type=disk>", "<li>Базы данных - <b>[2]</b></li>", "  <ul type=circle>", "  </ul>", "</ul>"}},
      {"Базы данных", "Пусто",
       {"<ul type=disk>", "<li>Базы данных - <b>[2]</b></li>", "  <ul type=circle>", "    <li>Пусто - [0]</li>",
        "  </ul>", "</ul>"}},
      {"Пустая категория", "", {"<ul type=disk>", "<li>Пустая категория - <b>[0]</b></li>", "</ul>"}},
  };
  for (const Case& k : cases) EXPECT_EQ(ListOf(c, k.category, k.filter), Lines(k.expected)) << k.category;
}

TEST(IndexPage, CategoryOfSubcategoryTakesTheLastCategoryHoldingIt) {
  const Catalogue c = Sample();
  // Общее sits under both Базы данных and Сети, and the later one, Сети, wins.
  EXPECT_EQ(CategoryOfSubcategory(c, A("Общее")), A("Сети"));
  EXPECT_EQ(CategoryOfSubcategory(c, A("Пусто")), A("Базы данных"));
  EXPECT_EQ(CategoryOfSubcategory(c, A("общее")), "");  // exact, case-sensitive
  EXPECT_EQ(CategoryOfSubcategory(c, A(" Общее")), "");
  // A blank title matches no subcategory and gives an empty string.
  EXPECT_EQ(CategoryOfSubcategory(c, "  "), "");
  EXPECT_EQ(CategoryOfSubcategory(Catalogue(), A("Общее")), "");
}

TEST(IndexPage, GeneratedPages) {
  const Catalogue c = Sample();
  // The template has a title line, a heading marker, a line the heading replaces, the body marker
  // and a trailing line. The list goes between the heading and the body marker.
  const auto tmpl = Lines({"<title>T - </title>", "<!-- begin -->", "old", "  <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->", "end"});

  // An empty catalogue gives no page, even for the all-articles category.
  EXPECT_FALSE(GenerateIndexPage(Catalogue(), tmpl, A("Все статьи"), "", kLinks));

  // A category of the page table: its page file, no temporary title.
  auto page = GenerateIndexPage(c, tmpl, A("Базы данных"), "", kLinks);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->pageFile, "_db_.html");
  EXPECT_FALSE(page->tempPageTitle);
  EXPECT_EQ(page->lines[0], A("<title>T - Базы данных</title>"));
  EXPECT_EQ(page->lines[2], A("<b>Базы данных</b>"));
  // The list starts right after the heading at index 3, and the template's last two lines follow
  // it unchanged.
  EXPECT_EQ(page->lines[3], "<ul type=disk>");
  EXPECT_EQ(page->lines.end()[-2], A("  <!-- ЗДЕСЬ ТЕЛО СТАТЬИ -->"));
  EXPECT_EQ(page->lines.back(), "end");

  // A category of the user's: the temporary page, titled by the category.
  page = GenerateIndexPage(c, tmpl, A("Сети"), "", kLinks);
  // Сети has no row in the page table, so the page goes to the shared temporary file, and
  // tempPageTitle carries the category name.
  EXPECT_EQ(page->pageFile, "_temp_.html");
  EXPECT_EQ(page->tempPageTitle, A("Сети"));

  // A subcategory page: its heading, the category's page file and line,
  // the chosen subcategory only.
  page = GenerateIndexPage(c, tmpl, A("Базы данных"), A("Пусто"), kLinks);
  EXPECT_EQ(page->pageFile, "_db_.html");
  EXPECT_EQ(page->lines[0], A("<title>T - Пусто</title>"));
  EXPECT_EQ(page->lines[2], A("<b>Пусто</b>"));
  // The body is everything between the heading and the last two template lines.
  const std::vector<std::string> body(page->lines.begin() + 3, page->lines.end() - 2);
  EXPECT_EQ(body, ListOf(c, "Базы данных", "Пусто"));

  // A blank heading falls back to the category.
  page = GenerateIndexPage(c, tmpl, A("Все статьи"), "  ", kLinks);
  // The page file still comes from the category's row.
  EXPECT_EQ(page->pageFile, "_all_articles_.html");
  EXPECT_EQ(page->lines[2], A("<b>Все статьи</b>"));
}

TEST(IndexPage, CatalogueTextIsEscaped) {
  // Markup characters in names and file names come out as entities in both the text and the href.
  const Catalogue c = CatalogueOf({"A<b>", "\tS&T", "\t\t<script>alert(\"x\")</script> | a&b.html"});
  std::vector<std::string> out;
  WriteCatalogueList(out, c, A("Все статьи"), "", PageLinks{"", "/b/"});
  EXPECT_EQ(out, (std::vector<std::string>{
                     "<ul type=disk>", "<li>A&lt;b&gt; - <b>[1]</b></li>", "  <ul type=circle>", "    <li>S&amp;T - [1]</li>",
                     "    <ul type=circle>",
                     "        <li><a href=\"/b/a&amp;b.html\">&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</a></li>",
                     "    </ul>", "  </ul>", "</ul>"}));
}

}  // namespace
}  // namespace lrv::pages
