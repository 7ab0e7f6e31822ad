// The generated pages of the sample archive, byte for byte. The command-line
// test writes the same pages through lorvane-cli and compares them with the
// same files. LRV_UPDATE_GOLDEN=1 rewrites the files (then read them).

#include <gtest/gtest.h>

#include <cstdlib>

#include "pages/authors_page.h"
#include "pages/index_page.h"
#include "pages_support.h"

namespace lrv::pages {
namespace {

using test::A;

const fs::path kSample = fs::path(LRV_SOURCE_DIR) / "sample" / "base";
const fs::path kGolden = fs::path(LRV_FIXTURES_DIR) / "pages";

// The sample catalogue as a first start imports it; links to BaseDir as
// "base/", as lorvane-cli writes them when run in sample/ with that BASEDIR.
struct SampleArchive {
  Catalogue catalogue;
  std::vector<std::string> templateLines;
  PageLinks links{"", "base/"};

  SampleArchive() {
    ImportOutlineLines(catalogue, *ReadLines(kSample / "menu.list"),
                       [](const std::string& file) { return IsRegularFile(StoredNameToPath(kSample, file)); });
    templateLines = *ReadPageTemplate(kSample);
  }
};

void ExpectGolden(const char* name, const std::vector<std::string>& lines) {
  const std::string bytes = text::JoinLinesCrLf(lines);
  if (std::getenv("LRV_UPDATE_GOLDEN") != nullptr) WriteFileAtomic(kGolden / name, bytes);
  EXPECT_EQ(ReadFile(kGolden / name), bytes) << name;
}

TEST(GoldenPages, IndexPagesOfTheSampleArchive) {
  const SampleArchive s;
  struct Case {
    const char* golden;
    const char* category;
    const char* heading;
    const char* pageFile;
  };
  const Case cases[] = {
      {"all_articles.html", "Все статьи", "", "_all_articles_.html"},
      {"category_db.html", "Базы данных", "", "_db_.html"},
      {"subcategory_graphics.html", nullptr, "Растровая графика", "_graphic_.html"},
      {"category_not_in_table.html", "Алгоритмы", "", "_temp_.html"},
  };
  for (const Case& c : cases) {
    const std::string category = c.category ? A(c.category) : CategoryOfSubcategory(s.catalogue, A(c.heading));
    const auto page = GenerateIndexPage(s.catalogue, s.templateLines, category, A(c.heading), s.links);
    ASSERT_TRUE(page) << c.golden;
    EXPECT_EQ(page->pageFile, c.pageFile);
    ExpectGolden(c.golden, page->lines);
  }
}

TEST(GoldenPages, AuthorsPagesOfTheSampleArchive) {
  const SampleArchive s;
  AuthorScanProgress quiet;
  for (const bool rating : {false, true}) {
    const GeneratedPage page = GenerateAuthorsPage(s.templateLines, A(rating ? kRatingHeading : kAuthorsHeading), rating,
                                                   s.links, CopyScanList(s.catalogue), kSample, quiet);
    EXPECT_EQ(page.pageFile, "_authors_.html");
    ExpectGolden(rating ? "authors_rating.html" : "authors.html", page.lines);
  }
}

}  // namespace
}  // namespace lrv::pages
