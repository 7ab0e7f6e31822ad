/*
 * Checks which articles the search pass finds in the fixture archive. Each parameterised case runs
 * RunSearch on one and on three threads and compares the file names with a hand-worked list and
 * with the line-by-line reference, then runs it again through a PageIndex built over the aged
 * pages. The other tests cover queries with nothing to search, what goes to the highlighter, how
 * the kind follows the word count, category and state marks, searching only the rows already
 * found, and cancelling a pass over a larger archive.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_rules.h"
#include "search/index_freshness.h"
#include "search/search_pass.h"
#include "search_reference.h"
#include "search_fixture.h"

namespace lrv::test {
namespace {

using K = SearchKind;

// Overrides nothing, so every SearchProgress default holds; used where a test expects the pass to
// run to its end.
struct NoProgress : SearchProgress {};

// Stops the pass at the n-th poll and counts what it heard.
struct CancelAt : SearchProgress {
  explicit CancelAt(int n) : n(n) {}
  // The count is raised before the comparison, so with n = 21 polls 1 to 20 answer false and the
  // 21st answers true.
  bool Cancelled() override { return ++polls >= n; }
  // Keeps only the latest count, which the cancel test compares with the rows finally left in the
  // list.
  void Found(const ResultRow&, int count) override { lastCount = count; }
  int n;
  int polls = 0;
  int lastCount = 0;
};

// The four flags are, in order, search in page text, stemming, whole words and case sensitivity.
struct PassCase {
  const char* name;
  const char* query;
  K kind;
  bool inText, stem, whole, caseSensitive;
  std::vector<std::string> files;  // expected, in catalogue order
};

class SearchPass : public SearchArchive, public ::testing::WithParamInterface<PassCase> {};

// Each case is checked against the expected files worked out by hand, and
// against the line-by-line reference; with the pages read inline and on
// three worker threads, and narrowed by the page-text index.
TEST_P(SearchPass, FindsTheArticlesOfTheLineByLineRule) {
  const PassCase& c = GetParam();
  SearchQuery q = Query(c.query, c.kind, c.inText, c.stem);
  q.wholeWords = c.whole;
  q.caseSensitive = c.caseSensitive;
  // Worked out once, before the loop, because only the thread count changes between the runs
  // below.
  const auto expectedByReference = reference::SearchFiles(catalogue_, dirs_, q);
  for (int threads : {1, 3}) {
    q.threads = threads;
    ResultList results;
    // The expected lists never hold this root row, so the run must drop whatever the list held
    // before.
    results.rows.push_back(ResultRowOf(*catalogue_.Root(0)));  // a search starts with an empty list
    NoProgress progress;
    const SearchOutcome outcome = RunSearch(catalogue_, dirs_, q, results, progress);
    EXPECT_TRUE(outcome.ran);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(Files(results), c.files) << "threads " << threads;
    EXPECT_EQ(Files(results), expectedByReference) << "threads " << threads;
  }
  // Done before the build so that the freshly written pages count as settled and go into the
  // index.
  AgePages();
  const auto index = PageIndex::Build(dirs_.baseDir, ArticlePages(catalogue_));
  ASSERT_NE(index, nullptr);
  // The indexed run is checked against the hand-worked files only; the index may narrow which
  // pages are read but must not change the result.
  q.index = index.get();
  ResultList results;
  NoProgress progress;
  RunSearch(catalogue_, dirs_, q, results, progress);
  EXPECT_EQ(Files(results), c.files) << "indexed";
}

// Stored with a backslash; the fixture's WritePage maps it to the sub folder through
// StoredNameToPath.
const std::string kNet2 = "sub\\net2.html";

// The lambda turns each case's name into the test's name. For example, TitleExact finds only db3,
// whose title holds "базы" as written, while TitleExactStemmed also takes db1's "базе".
INSTANTIATE_TEST_SUITE_P(
    Fixture, SearchPass,
    ::testing::Values(
        PassCase{"TitleExact", "базы", K::ExactPhrase, false, false, false, false, {"db3.html"}},
        PassCase{"TitleExactStemmed", "базы", K::ExactPhrase, false, true, false, false, {"db1.html", "db3.html"}},
        PassCase{"TitleTrailingSpace", "базы ", K::ExactPhrase, false, false, false, false, {}},
        PassCase{"TitleAllWords", "базы данных", K::AllWords, false, false, false, false, {}},
        PassCase{"TitleAllWordsStemmed", "базы данных", K::AllWords, false, true, false, false, {"db1.html"}},
        PassCase{"TitleAnyWord", "и базы данных", K::AnyWord, false, false, false, false,
                 {"db1.html", "db3.html", kNet2, "net3.html"}},
        PassCase{"TitleWholeWordFirstOccurrence", "form", K::ExactPhrase, false, false, true, false, {}},
        PassCase{"TitleDottedName", "tform.create", K::ExactPhrase, false, false, true, false, {"dl1.html"}},
        PassCase{"TitleCaseSensitive", "tform.create", K::ExactPhrase, false, false, false, true, {}},
        PassCase{"TitleCaseIgnoredWhileStemming", "tform.create", K::ExactPhrase, false, true, false, true,
                 {"dl1.html"}},
        PassCase{"TextWholeWord", "данных", K::ExactPhrase, true, false, true, false,
                 {"db1.html", "db2.html", kNet2, "net3.html"}},
        PassCase{"TextCaseSensitive", "данных", K::ExactPhrase, true, false, true, true,
                 {"db1.html", kNet2, "net3.html"}},
        PassCase{"TextOnlyFirstOccurrencePerLine", "data", K::ExactPhrase, true, false, true, false, {}},
        PassCase{"TextInsideMarkup", "data", K::ExactPhrase, true, false, false, false, {"db3.html"}},
        PassCase{"TextHyphenIsWordChar", "клиент", K::ExactPhrase, true, false, true, false, {"net1.html"}},
        PassCase{"TextWordAtLineEnd", "базы", K::ExactPhrase, true, false, true, false, {"db1.html", kNet2}},
        PassCase{"TextAtEndOfLfLine", "много", K::ExactPhrase, true, false, true, false, {"db2.html"}},
        PassCase{"TextPhraseAcrossLinesNotFound", "таблицы данных", K::ExactPhrase, true, false, false, false, {}},
        PassCase{"TextAllWordsOnDifferentLines", "metadata ссылка", K::AllWords, true, false, false, false,
                 {"db3.html"}},
        PassCase{"TextAllWordsStemmed", "программирование компонентов", K::AllWords, true, true, false, false,
                 {"dl1.html"}},
        PassCase{"TextAnyWordStemmed", "сервера загружается", K::AnyWord, true, true, false, false,
                 {"dl1.html", "net1.html"}},
        PassCase{"TextStemmedPhrase", "базы данных", K::ExactPhrase, true, true, false, false, {"db1.html"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a blank query, one made only of stop words and a single letter, and an empty one: none of
// them runs, and the row already in the list stays.
TEST_F(SearchArchive, NothingToSearchLeavesTheListAlone) {
  for (const auto& [text, kind] : std::vector<std::pair<const char*, K>>{
           {"   ", K::ExactPhrase}, {"и в или x", K::AllWords}, {"", K::AnyWord}}) {
    ResultList results;
    results.rows.push_back(ResultRowOf(*catalogue_.Root(0)));
    NoProgress progress;
    EXPECT_FALSE(RunSearch(catalogue_, dirs_, Query(text, kind, false), results, progress).ran) << text;
    EXPECT_EQ(results.rows.size(), 1u);
  }
  // A single stop letter is a valid exact phrase.
  EXPECT_TRUE(PrepareNeedles(Query("и", K::ExactPhrase, false)).has_value());
}

// These cases show the following. An exact phrase keeps its spaces. Stemming shortens the phrase
// to "базы д" and turns case sensitivity off. Repeats that differ only in case collapse to the
// first when case is ignored. Stop words are dropped before stemming.
TEST_F(SearchArchive, HandsTheWordsAndOptionsToTheHighlighter) {
  struct Case {
    const char* query;
    K kind;
    bool inText, stem, whole, caseSensitive;
    std::vector<std::string> words;
    bool expectCase;
  };
  const Case cases[] = {
      {" Базы данных ", K::ExactPhrase, true, false, false, true, {A(" Базы данных ")}, true},
      {"базы данных", K::ExactPhrase, false, true, true, true, {A("базы д")}, false},
      {"Поиск поиск ПОИСК базы", K::AllWords, true, false, false, false, {A("Поиск"), A("базы")}, false},
      {"и в или базы данных", K::AnyWord, true, true, false, false, {A("баз"), A("да")}, false},
  };
  for (const Case& c : cases) {
    SearchQuery q = Query(c.query, c.kind, c.inText, c.stem);
    q.wholeWords = c.whole;
    q.caseSensitive = c.caseSensitive;
    ResultList results;
    NoProgress progress;
    const auto outcome = RunSearch(catalogue_, dirs_, q, results, progress);
    ASSERT_TRUE(outcome.handover.has_value()) << c.query;
    EXPECT_EQ(outcome.handover->highlight.words, c.words) << c.query;
    EXPECT_EQ(outcome.handover->lastSearchInText, c.inText);
    EXPECT_EQ(outcome.handover->highlight.caseSensitive, c.expectCase);
    EXPECT_EQ(outcome.handover->highlight.wholeWords, c.whole);
  }
}

// Once repeats and stop words are removed, a query left with one word is searched as an exact
// phrase, whatever kind was asked for.
TEST_F(SearchArchive, KindFollowsTheNumberOfWords) {
  EXPECT_EQ(EffectiveKind(A("базы"), K::AnyWord), K::ExactPhrase);
  EXPECT_EQ(EffectiveKind(A("Поиск поиск ПОИСК"), K::AllWords), K::ExactPhrase);
  EXPECT_EQ(EffectiveKind(A("и базы"), K::AllWords), K::ExactPhrase);
  EXPECT_EQ(EffectiveKind(A("базы данных"), K::AnyWord), K::AnyWord);
}

TEST_F(SearchArchive, CategoryAndStateMarksLimitTheSearch) {
  SearchQuery q = Query("базы данных", K::AnyWord, false);
  ResultList results;
  NoProgress progress;

  q.categories[0].checked = false;  // "Базы данных"
  RunSearch(catalogue_, dirs_, q, results, progress);
  EXPECT_EQ(Files(results), (std::vector<std::string>{kNet2, "net3.html"}));

  // "СЕТИ" shares the mark of the first item equal to it without case.
  q.categories[2].checked = false;  // "Сети"
  // "СЕТИ" is its own category, yet it is excluded too, so net3 goes along with net1 and net2.
  RunSearch(catalogue_, dirs_, q, results, progress);
  EXPECT_TRUE(results.rows.empty());
  EXPECT_FALSE(CategoryAllowed(q, A("СЕТИ")));
  EXPECT_FALSE(CategoryAllowed(q, A("Нет такой")));
  // Passed without A(): the ASCII title matches "Delphi" without regard to case.
  EXPECT_TRUE(CategoryAllowed(q, "delphi"));

  q = Query("базы данных", K::AnyWord, false);
  // Allowing only New leaves db3 and net2, both with state "2".
  for (bool& allowed : q.stateAllowed) allowed = false;
  q.stateAllowed[static_cast<int>(SearchState::New)] = true;
  RunSearch(catalogue_, dirs_, q, results, progress);
  EXPECT_EQ(Files(results), (std::vector<std::string>{"db3.html", kNet2}));

  q.stateAllowed[static_cast<int>(SearchState::New)] = false;
  RunSearch(catalogue_, dirs_, q, results, progress);
  EXPECT_TRUE(results.rows.empty());

  // A state text other than the four is never searched, whatever is checked.
  q = Query("состояние", K::ExactPhrase, false);
  // Query resets the marks, but dl3, titled with the word, still is not found because its state is
  // "x".
  RunSearch(catalogue_, dirs_, q, results, progress);
  EXPECT_TRUE(results.rows.empty());
  EXPECT_FALSE(StateAllowed(q, "x"));
  // An article with an empty state is allowed.
  EXPECT_TRUE(StateAllowed(q, ""));
}

// The pass looks only at the rows given. Titles come from the rows themselves and text from their
// pages, with category and state marks unchecked.
TEST_F(SearchArchive, SearchInFoundRowsIgnoresCategoriesAndStates) {
  ResultList results;
  for (const char* file : {"db3.html", "sub\\net2.html", "dl3.html"}) {
    ResultRow row;
    row.SetValue(ColFileName, file);
    row.SetValue(ColTitle, file == std::string("dl3.html") ? A("Поиск данных") : A("Строка"));
    results.rows.push_back(row);
  }
  for (bool inText : {false, true}) {
    ResultList list = results;
    SearchQuery q = Query("данных", K::ExactPhrase, inText);
    q.inFoundRows = true;
    for (auto& item : q.categories) item.checked = false;
    for (bool& allowed : q.stateAllowed) allowed = false;
    NoProgress progress;
    RunSearch(catalogue_, dirs_, q, list, progress);
    // Titles: only the row titled so; text: the pages of net2 and dl3 (state "x" too).
    EXPECT_EQ(Files(list), inText ? (std::vector<std::string>{kNet2, "dl3.html"})
                                  : (std::vector<std::string>{"dl3.html"}));
  }
}

// A catalogue of 60 articles whose pages all hold the word.
class LargeArchive : public SearchArchive {
 protected:
  // Clear drops the fixture's articles, though their pages stay on disk. It then adds 3 categories
  // of 4 sections with 5 articles each, 60 in all, named p<category><section><article>.html.
  void SetUp() override {
    SearchArchive::SetUp();
    catalogue_.Clear();
    for (int c = 0; c < 3; ++c) {
      CatalogueNode* category = Category("Категория " + std::to_string(c));
      for (int s = 0; s < 4; ++s) {
        CatalogueNode* sub = Sub(category, "Раздел " + std::to_string(s));
        for (int a = 0; a < 5; ++a) {
          const std::string file = "p" + std::to_string(c) + std::to_string(s) + std::to_string(a) + ".html";
          Article(sub, "Статья", file, "", "<p>общее слово</p>\r\n");
        }
      }
    }
  }
};

TEST_F(LargeArchive, CancellingKeepsTheRowsFoundSoFar) {
  for (int threads : {1, 2}) {
    SearchQuery q = Query("общее", K::ExactPhrase, true);
    q.threads = threads;
    ResultList results;
    // Lets 20 polls through before the pass is asked to stop.
    CancelAt progress(21);
    const auto outcome = RunSearch(catalogue_, dirs_, q, results, progress);
    EXPECT_TRUE(outcome.cancelled);
    ASSERT_TRUE(outcome.handover.has_value());
    // Polled before each article: twenty were tested (threads may poll
    // more often while they wait, never fewer).
    if (threads == 1) {
      EXPECT_EQ(results.rows.size(), 20u);
    }
    // Worker threads may poll more often while they wait, so they can stop with fewer rows but
    // never more.
    EXPECT_LE(results.rows.size(), 20u);
    EXPECT_EQ(progress.lastCount, static_cast<int>(results.rows.size()));
    // The rows are the first articles, in catalogue order.
    std::vector<std::string> first;
    // The rows kept must be a prefix of the articles in catalogue order, even when threads finish
    // out of order.
    ForEachArticle(catalogue_, [&](const CatalogueNode* a) {
      if (first.size() < results.rows.size()) first.push_back(a->Value(ColFileName));
    });
    EXPECT_EQ(Files(results), first);
  }
  SearchQuery q = Query("общее", K::ExactPhrase, true);
  ResultList results;
  NoProgress progress;
  // Without cancelling, all 60 pages match.
  EXPECT_FALSE(RunSearch(catalogue_, dirs_, q, results, progress).cancelled);
  EXPECT_EQ(results.rows.size(), 60u);
}

}  // namespace
}  // namespace lrv::test
