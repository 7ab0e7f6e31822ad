/*
 * Checks how a catalogue tree is counted into thirteen statistics, how those counts are turned
 * into zero-padded text, and how article counts are looked up by title and listed per category or
 * subcategory. Each test builds a Catalogue with test::Add, where the first value is the title
 * and, for articles, later values give file name, state and viewed mark. CountTreeStatistics walks
 * that tree. It asks a NoteListing, built over a temporary base folder, whether each article has a
 * note, and reports its walk to an optional progress object. Results are compared as the padded
 * strings the window shows.
 */
#include "editing/tree_statistics.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "viewer/note_file.h"
#include "editing_core_support.h"

namespace lrv {
namespace {

using test::A;
using test::Add;

// The thirteen counters as the window shows them, in its order.
std::vector<std::string> Shown(const TreeStatistics& s) {
  std::vector<std::string> out;
  // The order of this list fixes the position of each counter in every expected vector below;
  // reordering it would shift every comparison by counter.
  for (std::int64_t v : {s.categories, s.emptyCategories, s.subcategories, s.emptySubcategories, s.articles, s.favourite,
                         s.newArticles, s.read, s.unread, s.withNote, s.withoutNote, s.viewed, s.notViewed})
    out.push_back(CountText(v));
  return out;
}

TEST(TreeStatistics, ZeroPad) {
  struct Case {
    const char* text;
    int width;
    const char* padded;
  };
  // Shorter text is filled with leading zeros up to the width. Text at or over the width is left
  // whole, so "123456" stays six digits at width 5. Empty text becomes all zeros. A width of zero
  // or below changes nothing.
  for (const Case c : {Case{"7", 5, "00007"}, Case{"12345", 5, "12345"}, Case{"123456", 5, "123456"},
                       Case{"", 3, "000"}, Case{"9", 0, "9"}, Case{"9", -2, "9"}})
    EXPECT_EQ(ZeroPad(c.text, c.width), c.padded) << c.text;
  // Sorting the padded column as text sorts it by number.
  EXPECT_LT(CountText(9), CountText(10));
}

TEST(TreeStatistics, OneCategoryWithOneEmptySubcategory) {
  test::TempFolder base;
  Catalogue c;
  // A category whose only subcategory has no articles is not an empty category: the expectation is
  // one category and zero empty categories, but one subcategory that is also one empty
  // subcategory.
  Add(c, Add(c, nullptr, {"K", "1"}), {"S", "0"});
  EXPECT_EQ(Shown(CountTreeStatistics(c, NoteListing(Dirs::ForBaseDir(base.path())))),
            (std::vector<std::string>{"00001", "00000", "00001", "00001", "00000", "00000", "00000", "00000", "00000",
                                      "00000", "00000", "00000", "00000"}));
  // A catalogue with no nodes at all counts zero categories.
  EXPECT_EQ(Shown(CountTreeStatistics(Catalogue(), NoteListing(Dirs::ForBaseDir(base.path()))))[0], "00000");
}

TEST(TreeStatistics, StatesViewedMarksAndNotes) {
  test::TempFolder base;
  const Dirs dirs = Dirs::ForBaseDir(base.path());
  fs::create_directories(dirs.NotesDir() / "folder.txt");  // a folder is no note
  // Three notes whose names differ from the articles' file names in case, plus one plain name
  // without an extension.
  for (const char* note : {"a.txt", "B.TXT", "readme.txt"}) WriteFileAtomic(dirs.NotesDir() / note, "n");

  Catalogue c;
  Add(c, nullptr, {A("Пустая")});
  CatalogueNode* k = Add(c, nullptr, {"K"});
  CatalogueNode* s1 = Add(c, k, {"S1"});
  Add(c, k, {"S2"});
  Add(c, s1, {"a", "", "a.html", "1", "yes"});
  Add(c, s1, {"b", "", "sub\\b.html", "2", "x"});  // any text marks viewed; the note by the last name, any case
  Add(c, s1, {"c", "", "folder.html", "3"});
  Add(c, s1, {"d", "", "readme", "4"});  // an unknown state is not read
  Add(c, s1, {"e", "", "", ""});
  CatalogueNode* k2 = Add(c, nullptr, {"K2"});
  Add(c, Add(c, k2, {"S3"}), {"f", "", "A.html", "3", "yes"});  // exact name missing: found without case

  // Worked counts: three categories, with Пустая as the one empty category; three subcategories,
  // with S2 as the one empty one; six articles a to f. The state counters are 1, 1, 2 and 2, which
  // add up to the six articles, and c and f share state "3". Viewed is 3 (a, b, f), so not viewed
  // is 3. Notes are found for a, b, d and f, which gives 4. c has only a folder and e has no file
  // name, which gives 2 without a note.
  const TreeStatistics s = CountTreeStatistics(c, NoteListing(dirs));
  EXPECT_EQ(Shown(s), (std::vector<std::string>{"00003", "00001", "00003", "00001", "00006", "00001", "00001", "00002",
                                                "00002", "00004", "00002", "00003", "00003"}));

  // The listing answers exactly as the note path and a file test would.
  for (const CatalogueNode* sub : {s1, k2->Child(0)})
    for (const CatalogueNode* article : sub->Children()) {
      // For every article of S1 and S3, HasNote must agree with resolving the note path and
      // testing it is a regular file, so the listing and the direct lookup cannot drift apart.
      const auto note = NoteFileForArticle(dirs, article->Value(ColFileName));
      EXPECT_EQ(NoteListing(dirs).HasNote(article->Value(ColFileName)), note && IsRegularFile(*note))
          << article->Value(ColFileName);
    }
}

TEST(TreeStatistics, SixDigitCountsStayWhole) {
  test::TempFolder base;
  Catalogue c;
  CatalogueNode* sub = Add(c, Add(c, nullptr, {"K"}), {"S"});
  // Even i get state "1" and odd i get an empty state. That gives 123456 / 2 = 61728 favourites.
  // The notes folder is empty, so every article is counted without a note.
  for (int i = 0; i < 123456; ++i) Add(c, sub, {"t", "", "p.html", i % 2 == 0 ? "1" : ""});
  const TreeStatistics s = CountTreeStatistics(c, NoteListing(Dirs::ForBaseDir(base.path())));
  EXPECT_EQ(CountText(s.articles), "123456");
  EXPECT_EQ(CountText(s.favourite), "61728");
  EXPECT_EQ(CountText(s.withoutNote), "123456");
  // The first distribution row is the only category, K, and its count column keeps all six digits
  // rather than being cut to the five-digit pad width.
  EXPECT_EQ(DistributionRows(c, true)[0].CountColumn(), "123456");
}

TEST(TreeStatistics, ProgressSeesEveryCategoryAndSubcategory) {
  // Records one "position/count title" entry per category and one "S position" entry per
  // subcategory, in the order the walk reports them.
  struct Recorder : TreeStatisticsProgress {
    std::vector<std::string> calls;
    void Category(int position, int count, const CatalogueNode& category) override {
      calls.push_back(std::to_string(position) + "/" + std::to_string(count) + " " + category.Title());
    }
    void Subcategory(int position) override { calls.push_back("S" + std::to_string(position)); }
  } progress;
  test::TempFolder base;
  Catalogue c;
  CatalogueNode* x = Add(c, nullptr, {"X"});
  Add(c, x, {"x1"});
  Add(c, x, {"x2"});
  Add(c, nullptr, {"Y"});
  CountTreeStatistics(c, NoteListing(Dirs::ForBaseDir(base.path())), progress);
  // Category positions start at 1 and count the top-level categories. X's two subcategory calls
  // come after X and before Y, and Y, having none, adds no S entry.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"1/2 X", "S1", "S2", "2/2 Y"}));
}

// Two categories that differ only in case and spaces, the first without
// subcategories; two subcategories sharing a title.
TEST(TreeStatistics, ArticleCountsAndDistribution) {
  Catalogue c;
  Add(c, nullptr, {A("Сети")});
  CatalogueNode* nets = Add(c, nullptr, {A(" СЕТИ ")});
  CatalogueNode* common1 = Add(c, nets, {A("Общее")});
  for (int i = 0; i < 3; ++i) Add(c, common1, {"a"});
  Add(c, Add(c, nets, {"TCP"}), {"t"});
  CatalogueNode* db = Add(c, nullptr, {A("Базы")});
  CatalogueNode* common2 = Add(c, db, {A("Общее")});
  for (int i = 0; i < 9; ++i) Add(c, common2, {"b"});

  struct Case {
    const char* title;
    bool category;
    std::int64_t count;
  };
  // Titles match without regard to case or surrounding spaces, so "Сети", "сети" and " tcp " all
  // find counts. The flag selects the level: "Сети" as a subcategory gives 0. Of the two
  // subcategories titled "Общее", the lookup gives 3, not 9 or their sum 12.
  for (const Case k : {Case{"Сети", true, 4}, Case{"сети", true, 4}, Case{"Базы", true, 9}, Case{"Нет", true, 0},
                       Case{"TCP", false, 1}, Case{" tcp ", false, 1}, Case{"Общее", false, 3}, Case{"Сети", false, 0}})
    EXPECT_EQ(ArticleCountOf(c, A(k.title), k.category), k.count) << k.title << k.category;

  std::vector<std::string> rows;
  for (bool categories : {true, false})
    for (const DistributionRow& r : DistributionRows(c, categories)) rows.push_back(test::U(r.title) + "=" + r.CountColumn());
  // Rows keep each title exactly as stored, spaces and case included, in tree order. Categories
  // come first, then subcategories, and the duplicate "Общее" titles stay as separate rows. The
  // category without subcategories shows 00000.
  EXPECT_EQ(rows, (std::vector<std::string>{"Сети=00000", " СЕТИ =00004", "Базы=00009", "Общее=00003", "TCP=00001",
                                            "Общее=00009"}));
}

}  // namespace
}  // namespace lrv
