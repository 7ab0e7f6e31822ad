#include "pages/page_table.h"

#include <gtest/gtest.h>

#include <set>

#include "base/text.h"

namespace lrv::pages {
namespace {

using text::Ansi;

TEST(PageTable, LookupsTakeTheFirstRowWithoutRegardToCase) {
  const auto& table = BuildPageTable();
  EXPECT_EQ(table[0].Title, Ansi("Все статьи"));
  EXPECT_EQ(table[11].PageFile, "_files_.html");
  struct Case { const char* title; const char* file; };
  for (const Case c : {Case{"Базы данных", "_db_.html"}, Case{"БАЗЫ ДАННЫХ", "_db_.html"},
                       Case{"Рейтинг авторов", "_authors_.html"}, Case{"Алгоритмы", "_temp_.html"},
                       Case{" Базы данных", "_temp_.html"}})  // no trimming
    EXPECT_EQ(PageFileForTitle(Ansi(c.title)), c.file) << c.title;
  // Both authors rows share a file; the first one names it.
  EXPECT_EQ(GeneratedPageTitle("C:\\Lrv\\base\\_AUTHORS_.html"), Ansi("Все авторы"));
  EXPECT_EQ(GeneratedPageTitle("/home/u/base/_os_.html"), Ansi("ОС и Железо"));
  EXPECT_EQ(GeneratedPageTitle("/home/u/base/sql_joins.html"), "");
  EXPECT_EQ(PageKeywords(Ansi("нет такой")), table[0].Keywords);
}

// Each row's keywords: the given number of distinct, non-blank terms joined
// by ", ", fit for an HTML attribute; both authors rows share one list that
// starts with the general list.
TEST(PageTable, KeywordLists) {
  const auto& table = BuildPageTable();
  const int terms[kPageTableRows] = {47, 85, 51, 85, 82, 28, 69, 59, 20, 98, 41, 47, 65, 65};
  for (int row = 0; row < kPageTableRows; ++row) {
    const std::string& k = table[row].Keywords;
    std::vector<std::string> list;
    for (std::size_t from = 0;;) {
      const std::size_t comma = k.find(", ", from);
      list.push_back(k.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 2;
    }
    EXPECT_EQ(static_cast<int>(list.size()), terms[row]) << row;
    std::set<std::string> distinct;
    for (const std::string& term : list) {
      EXPECT_EQ(std::string(text::Trim(term)), term) << row << ": '" << term << "'";
      EXPECT_FALSE(term.empty()) << row;
      EXPECT_EQ(term.find_first_of("\",<>&"), std::string::npos) << row << ": " << term;
      EXPECT_TRUE(distinct.insert(text::Lower(term)).second) << row << ": twice " << term;
    }
  }
  EXPECT_EQ(table[12].Keywords, table[13].Keywords);
  EXPECT_TRUE(table[12].Keywords.starts_with(table[0].Keywords + ", "));
  EXPECT_EQ(PageKeywords(Ansi("рейтинг АВТОРОВ")), table[13].Keywords);
}

}  // namespace
}  // namespace lrv::pages
