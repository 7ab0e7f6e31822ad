// The index's page numbers by name: names replaced, erased and added again
// while the table grows or is made room for, against a plain map doing
// the same.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "search/page_names.h"

namespace lrv {
namespace {

TEST(PageNames, AgreesWithAPlainMapThroughReplacesErasesAndGrowth) {
  std::vector<PageRecord> pages;
  PageNames names(pages);
  std::map<std::string, std::uint32_t> expected;
  std::mt19937 random(11);
  for (int step = 0; step < 20000; ++step) {
    if (step == 10000) names.Reserve(5000);  // moves every name, erased slots dropped
    const std::string name = "page_" + std::to_string(random() % 3000) + ".html";
    if (random() % 4 == 0) {
      const auto erased = names.Erase(name);
      const auto it = expected.find(name);
      ASSERT_EQ(erased.has_value(), it != expected.end()) << name;
      if (erased) {
        EXPECT_EQ(*erased, it->second);
      }
      if (it != expected.end()) expected.erase(it);
    } else {
      const auto number = static_cast<std::uint32_t>(pages.size());
      pages.push_back({name, 0, 0, 0});
      const auto before = names.Set(number);
      const auto it = expected.find(name);
      ASSERT_EQ(before.has_value(), it != expected.end()) << name;
      if (before) {
        EXPECT_EQ(*before, it->second);
      }
      expected[name] = number;
    }
  }
  EXPECT_EQ(names.Size(), expected.size());
  for (const auto& [name, number] : expected) EXPECT_EQ(names.Find(name), number) << name;
  EXPECT_FALSE(names.Find("never.html").has_value());
  std::size_t visited = 0;
  names.ForEach([&](std::uint32_t number) {
    ++visited;
    EXPECT_EQ(expected.at(pages[number].name), number);
  });
  EXPECT_EQ(visited, expected.size());
}

}  // namespace
}  // namespace lrv
