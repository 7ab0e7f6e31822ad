#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "base/files.h"
#include "search/index_file.h"
#include "search/index_freshness.h"
#include "search/index_query.h"
#include "search/page_index.h"
#include "search/search_pass.h"
#include "search_fixture.h"

namespace lrv::test {
namespace {

using K = SearchKind;

struct NoProgress : SearchProgress {};

class IndexedArchive : public SearchArchive {
 protected:
  void SetUp() override {
    SearchArchive::SetUp();
    cache_ = dirs_.baseDir / "cache";
    file_ = IndexFileFor(cache_, dirs_.baseDir);
  }

  std::vector<std::string> Search(const SearchQuery& query) const {
    ResultList results;
    NoProgress progress;
    RunSearch(catalogue_, dirs_, query, results, progress);
    return Files(results);
  }
  // The rows of a search with the saved index made fresh, as the
  // command-line tool does it, and without any index.
  void ExpectSameRowsWithIndex(const SearchQuery& query, const std::string& what) {
    auto index = OpenFreshIndex(file_, dirs_.baseDir, ArticlePages(catalogue_));
    ASSERT_NE(index, nullptr) << what;
    SearchQuery indexed = query;
    indexed.index = index.get();
    EXPECT_EQ(Search(indexed), Search(query)) << what;
  }

  fs::path cache_;
  fs::path file_;
};

TEST_F(IndexedArchive, NarrowsThePagesToThoseHoldingTheTrigrams) {
  AgePages();
  const auto index = PageIndex::Build(dirs_.baseDir, ArticlePages(catalogue_));
  ASSERT_NE(index, nullptr);
  struct Case {
    const char* query;
    K kind;
    bool stem;
    std::vector<std::string> mayMatch;  // in catalogue order; nothing outside them is read
  };
  const Case cases[] = {
      {"данных", K::ExactPhrase, false, {"db1.html", "db2.html", "dl3.html", "sub\\net2.html", "net3.html"}},
      {"metadata ссылка", K::AllWords, false, {"db3.html"}},
      {"metadata ссылка", K::AnyWord, false, {"db3.html"}},
      {"сервера загружается", K::AnyWord, true, {"dl1.html", "net1.html"}},
      {"нет такого", K::ExactPhrase, false, {}},
  };
  for (const Case& c : cases) {
    SearchQuery q = Query(c.query, c.kind, true, c.stem);
    const auto needles = PrepareNeedles(q);
    ASSERT_TRUE(needles.has_value());
    const CandidateFilter filter = FilterFor(*index, *needles);
    EXPECT_TRUE(filter.Narrows()) << c.query;
    std::vector<std::string> read;
    for (const std::string& page : ArticlePages(catalogue_))
      if (filter.MayMatch(page)) read.push_back(page);
    // The missing page is known to the index as missing: never read.
    EXPECT_EQ(read, c.mayMatch) << c.query;
  }
  // A needle of word characters is answered from the words without
  // reading, unless whole words or case ask more; a phrase is narrowed by
  // its trigrams, words and word pairs, and read; two bytes without a word
  // character narrow nothing.
  const auto judge = [&](SearchQuery q, std::string_view page) {
    return FilterFor(*index, *PrepareNeedles(q)).Judge(page);
  };
  EXPECT_EQ(judge(Query("данных", K::ExactPhrase, true), "db1.html"), PageVerdict::Matches);
  EXPECT_EQ(judge(Query("базы данных", K::AnyWord, true, true), "net3.html"), PageVerdict::Matches);  // «баз», «да»
  SearchQuery whole = Query("данных", K::ExactPhrase, true);
  whole.wholeWords = true;
  EXPECT_EQ(judge(whole, "db1.html"), PageVerdict::Read);
  EXPECT_EQ(judge(whole, "db3.html"), PageVerdict::NoMatch);
  SearchQuery cased = Query("Данных", K::ExactPhrase, true);
  cased.caseSensitive = true;
  EXPECT_EQ(judge(cased, "db2.html"), PageVerdict::Read);
  EXPECT_EQ(judge(Query("ы д", K::ExactPhrase, true), "db1.html"), PageVerdict::Read);
  EXPECT_EQ(judge(Query("ы д", K::ExactPhrase, true), "db3.html"), PageVerdict::NoMatch);
  EXPECT_FALSE(FilterFor(*index, *PrepareNeedles(Query(", ", K::ExactPhrase, true))).Narrows());
  // A phrase: its words must follow each other in the page.
  EXPECT_EQ(judge(Query("базы данных", K::ExactPhrase, true), "db1.html"), PageVerdict::Read);
  EXPECT_EQ(judge(Query("базы данных", K::ExactPhrase, true), "sub\\net2.html"), PageVerdict::NoMatch);  // «данных и базы»
  EXPECT_EQ(judge(Query("Данных много", K::ExactPhrase, true), "db2.html"), PageVerdict::Read);
  EXPECT_EQ(judge(Query("данных много", K::ExactPhrase, true), "dl3.html"), PageVerdict::NoMatch);
  // A page the index does not know is read.
  EXPECT_EQ(judge(Query("данных", K::ExactPhrase, true), "unknown.html"), PageVerdict::Read);
}

TEST_F(IndexedArchive, ChangedAddedAndRemovedPagesBetweenSearches) {
  AgePages();
  const auto built = RefreshIndex(file_, dirs_.baseDir, ArticlePages(catalogue_));
  ASSERT_NE(built.index, nullptr);
  EXPECT_TRUE(built.rebuilt);
  EXPECT_TRUE(fs::exists(file_));
  const SearchQuery word = Query("черепаха", K::ExactPhrase, true);
  EXPECT_TRUE(Search(word).empty());

  // Edited (a longer page, then one of the same size with a new time),
  // added, and deleted pages: each search reads what changed.
  WritePage("db2.html", A("Транзакция фиксирует изменения.\nЧерепаха\n"));
  ExpectSameRowsWithIndex(word, "edited");
  EXPECT_EQ(Search(word), std::vector<std::string>{"db2.html"});
  WritePage("db3.html", A("metadata черепаха\r\n<a href=\"data.html\">ссылка</a>\r\n").substr(0, 38));
  fs::last_write_time(StoredNameToPath(dirs_.baseDir, "db3.html"),
                      fs::file_time_type::clock::now() - std::chrono::minutes(5));
  ExpectSameRowsWithIndex(word, "same age, other bytes");
  Article(catalogue_.Root(0)->Child(0), "Новая статья", "new.html", "", "про черепаху и черепах\r\n");
  ExpectSameRowsWithIndex(Query("черепах", K::ExactPhrase, true), "added");
  fs::remove(StoredNameToPath(dirs_.baseDir, "db2.html"));
  ExpectSameRowsWithIndex(word, "deleted");
  WritePage("missing.html", A("черепаха нашлась\r\n"));
  ExpectSameRowsWithIndex(word, "a missing page appeared");

  // Refreshing reads only the changed pages again and saves them (made
  // old enough to be trusted; the others keep their times).
  for (const char* changed : {"db3.html", "new.html", "missing.html"})
    fs::last_write_time(StoredNameToPath(dirs_.baseDir, changed),
                        fs::file_time_type::clock::now() - std::chrono::minutes(10));
  const auto refreshed = RefreshIndex(file_, dirs_.baseDir, ArticlePages(catalogue_));
  EXPECT_FALSE(refreshed.rebuilt);
  EXPECT_EQ(refreshed.reread, 4u);  // db2, db3, new, missing
  auto reopened = PageIndex::Open(file_, dirs_.baseDir);
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(reopened->Stale(ArticlePages(catalogue_)).empty());
  EXPECT_TRUE(reopened->Verify());
  ExpectSameRowsWithIndex(word, "after the refresh");
  EXPECT_EQ(Search(word), (std::vector<std::string>{"db3.html", "missing.html"}));
  const auto needles = PrepareNeedles(word);
  const CandidateFilter filter = FilterFor(*reopened, *needles);
  EXPECT_TRUE(filter.Narrows());
  EXPECT_FALSE(filter.MayMatch("db1.html"));
  EXPECT_TRUE(filter.MayMatch("missing.html"));
}

TEST_F(IndexedArchive, LookingUpInOrderFindsWhatLookingUpByNameFinds) {
  // A search looks the pages up in catalogue order, trying the record
  // after the last one found first; superseded and forgotten records must
  // not be taken for the live ones on the way.
  AgePages();
  auto index = PageIndex::Build(dirs_.baseDir, ArticlePages(catalogue_));
  ASSERT_NE(index, nullptr);
  std::vector<std::string> names = ArticlePages(catalogue_);
  ASSERT_GE(names.size(), 3u);
  index->Update({names[1]});  // its first record is dead now, the live one at the end
  index->Forget({names[2]});
  std::vector<std::string> orders[3] = {names, names, names};
  std::reverse(orders[1].begin(), orders[1].end());
  orders[2].insert(orders[2].begin() + 1, "not-in-the-index.html");
  orders[2].push_back(names[1]);
  for (const auto& order : orders) {
    std::uint32_t hint = 0;
    for (const std::string& name : order) EXPECT_EQ(index->PageOf(name, hint), index->PageOf(name)) << name;
  }
  EXPECT_FALSE(index->PageOf(names[2]).has_value());
}

TEST_F(IndexedArchive, NamesOfOtherLetterCaseAreReadAndOnlyRegularFilesArePages) {
  // An archive from Windows may name "sub\\net2.html" in other letters.
  // A name that is a folder, a pipe or an endless device opens on Linux
  // but is no page: the search and the build must pass it, not hang on it.
  CatalogueNode* tcp = catalogue_.Root(2)->Child(0);
  Article(tcp, "Другой регистр", "SUB\\Net2.HTML", "", nullptr);
  std::vector<std::string> notPages = {"folder.html"};
  fs::create_directory(dirs_.baseDir / "folder.html");
#if !defined(_WIN32)
  ASSERT_EQ(::mkfifo((dirs_.baseDir / "pipe.html").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dirs_.baseDir / "zero.html");
  notPages.push_back("pipe.html");
  notPages.push_back("zero.html");
#endif
  for (const std::string& name : notPages) Article(tcp, name, name, "", nullptr);
  AgePages();
  const SearchQuery q = Query("данных и базы", K::ExactPhrase, true);
  EXPECT_EQ(Search(q), (std::vector<std::string>{"sub\\net2.html", "SUB\\Net2.HTML"}));
  ASSERT_NE(RefreshIndex(file_, dirs_.baseDir, ArticlePages(catalogue_)).index, nullptr);
  ExpectSameRowsWithIndex(q, "other letter case");
  auto index = PageIndex::Open(file_, dirs_.baseDir);
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(index->PageOf("SUB\\Net2.HTML").has_value());  // read and vouched for
  EXPECT_TRUE(index->Stale(ArticlePages(catalogue_)).empty());
  const auto needles = PrepareNeedles(Query("данных", K::ExactPhrase, true));
  for (const std::string& name : notPages) EXPECT_FALSE(FilterFor(*index, *needles).MayMatch(name)) << name;
}

TEST_F(IndexedArchive, WordPairListsHoldEveryPageAcrossBatchesAndThreads) {
  // More pages than one batch of a thread's pair postings spans, built on
  // one thread and on several: each key's list is then merged from several
  // sorted batches, and from the runs of pages the threads shared out.
  const int kPages = 4500;
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> pairOf;  // the page's one pair of long words
  for (int p = 0; p < kPages; ++p) {
    const std::string first = "слово" + std::to_string(p % 5), second = "пара" + std::to_string((p * 3) % 7);
    names.push_back("pp" + std::to_string(p) + ".html");
    pairOf.emplace_back(A(first), A(second));
    // Words and trigrams of their own in some pages, so that their lists
    // too cross the runs.
    const std::string own = p % 3 == 0 ? " свой" + std::to_string(p % 11) + "; i++" : "";
    std::ofstream(dirs_.baseDir / names.back(), std::ios::binary) << A("x " + first + " " + second + own + " y\r\n");
  }
  AgePages();
  std::string oneThread;
  for (const int threads : {1, 3, 8}) {
    IndexBuildOptions options;
    options.threads = threads;
    options.file = cache_ / ("threads" + std::to_string(threads));
    const auto index = PageIndex::Build(dirs_.baseDir, names, options);
    // However the pages were shared out, the same file.
    const std::string bytes = ReadFile(options.file).value_or("");
    if (threads == 1) oneThread = bytes;
    EXPECT_TRUE(!bytes.empty() && bytes == oneThread) << threads << " threads";
    ASSERT_NE(index, nullptr);
    for (const auto& [first, second] : {pairOf[0], pairOf[4096], pairOf[4499], pairOf[1234]}) {
      const auto pages = index->PagesWithPairs({first}, {second});
      ASSERT_TRUE(pages.has_value());
      // Every page whose pair has the same key, and no other.
      const std::uint32_t key = WordPairKey(first, second);
      Roaring expected;
      for (int p = 0; p < kPages; ++p)
        if (WordPairKey(pairOf[p].first, pairOf[p].second) == key) expected.add(*index->PageOf(names[p]));
      EXPECT_EQ(*pages, expected) << threads << " threads";
      EXPECT_GT(expected.cardinality(), 100u);
    }
  }
}

TEST_F(IndexedArchive, PagesChangedTooRecentlyAreAlwaysRead) {
  // Not aged: a page written a moment ago may change again within its time
  // stamp, so the index does not vouch for it.
  const auto index = PageIndex::Build(dirs_.baseDir, ArticlePages(catalogue_));
  EXPECT_FALSE(index->PageOf("db1.html").has_value());
  EXPECT_EQ(index->Stale({"db1.html"}), std::vector<std::string>{"db1.html"});
  const auto needles = PrepareNeedles(Query("нет такого", K::ExactPhrase, true));
  EXPECT_TRUE(FilterFor(*index, *needles).MayMatch("db1.html"));
}

TEST_F(IndexedArchive, DamagedTruncatedOrForeignFilesAreRebuilt) {
  AgePages();
  ASSERT_TRUE(RefreshIndex(file_, dirs_.baseDir, ArticlePages(catalogue_)).rebuilt);
  const std::string good = *ReadFile(file_);
  const SearchQuery word = Query("данных", K::ExactPhrase, true);
  const std::vector<std::string> expected = Search(word);

  // The other folder's index under this folder's name.
  const fs::path other = dirs_.baseDir / "sub";
  PageIndex::Build(other, {"net2.html"})->Save(cache_ / "other.idx");
  const std::string foreign = *ReadFile(cache_ / "other.idx");

  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"truncated header", good.substr(0, 40)},
      {"truncated lists", good.substr(0, good.size() - 7)},
      {"longer", good + "x"},
      {"not an index", std::string(4096, 'A')},
      {"foreign", foreign},
  };
  // One flipped byte anywhere: in the header, the page table, and the last
  // posting list (found only when a search or a refresh reads it).
  for (std::size_t at : {std::size_t{20}, std::size_t{80}, good.size() - 3}) {
    std::string flipped = good;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
    cases.push_back({"flipped", flipped});
  }
  for (const Case& c : cases) {
    WriteFileAtomic(file_, c.bytes);
    auto opened = PageIndex::Open(file_, dirs_.baseDir);
    if (opened) {
      // Only damage inside a list can get this far; it never narrows.
      EXPECT_FALSE(opened->Verify()) << c.what;
      SearchQuery indexed = word;
      indexed.index = opened.get();
      EXPECT_EQ(Search(indexed), expected) << c.what;
    }
    const auto refresh = RefreshIndex(file_, dirs_.baseDir, ArticlePages(catalogue_));
    EXPECT_TRUE(refresh.rebuilt) << c.what;
    EXPECT_EQ(*ReadFile(file_), good) << c.what;
  }
}

TEST_F(IndexedArchive, AnArchiveWithoutArticlesHasAnEmptyIndex) {
  const auto refresh = RefreshIndex(file_, dirs_.baseDir, {});
  ASSERT_NE(refresh.index, nullptr);
  EXPECT_EQ(refresh.index->PageCount(), 0u);
  const auto opened = PageIndex::Open(file_, dirs_.baseDir);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->Verify());
  EXPECT_EQ(FilterFor(*opened, *PrepareNeedles(Query("данных", K::ExactPhrase, true))).Judge("db1.html"),
            PageVerdict::Read);
}

TEST(IndexPlace, OneFilePerArchiveFolderInTheCache) {
  const fs::path cache = "/home/u/.cache";
  const fs::path a = IndexFileFor(cache, "/data/base");
  EXPECT_EQ(a.parent_path(), cache / "lorvane");
  EXPECT_EQ(a, IndexFileFor(cache, "/data/base/"));
  EXPECT_EQ(a, IndexFileFor(cache, "/data/other/../base"));
  EXPECT_NE(a, IndexFileFor(cache, "/data/base2"));
}

// A large meta is checked in two halves on two threads: the sum must stay
// the plain CRC-32 of the whole, which files written elsewhere carry. The
// expected sums are Python's zlib.crc32 of the same bytes.
TEST(IndexChecksumTest, LargeBuffersSumAsCrc32OfTheWhole) {
  const struct {
    std::size_t size;
    std::uint32_t crc;
  } cases[] = {{(std::size_t{1} << 20) - 1, 0xd3fa0ce5}, {std::size_t{1} << 20, 0x94b8abf8},
               {3 * (std::size_t{1} << 20) + 7, 0x9f56cdaa}};
  for (const auto& c : cases) {
    std::string bytes(c.size, '\0');
    for (std::size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    EXPECT_EQ(IndexChecksum(bytes), c.crc) << c.size;
  }
}

// The index reader's fuzz target starts from these seeds: one of an older
// version stops at the version check, and the fuzzing never reaches the
// structure behind it. A seed is what `lorvane-cli index` writes into the
// cache folder for a small archive (pages with words, pairs, a long word,
// one page missing).
TEST(IndexFuzzSeeds, AreIndexesOfThisVersionWithEveryKindOfList) {
  const fs::path folder = fs::path(LRV_SOURCE_DIR) / "fuzz" / "corpus" / "fuzz_page_index";
  int seeds = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".idx") continue;  // not the regression cases
    ++seeds;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto view = IndexFileView::Parse(bytes);
    ASSERT_TRUE(view.has_value()) << entry.path();
    EXPECT_GT(view->TrigramCount(), 0u) << entry.path();
    EXPECT_GT(view->WordCount(), 0u) << entry.path();
    EXPECT_GT(view->PairCount(), 0u) << entry.path();
  }
  EXPECT_GT(seeds, 0);
}

// A small generated archive: pages of Russian and English words in both
// cases, markup and entities, CR LF, LF and lone CR line ends, some pages
// in UTF-8; queries cut from the pages with every option. Whatever the
// query, the index never rules out a page the matcher accepts nor rules in
// one it refuses, and the rows of whole searches are the same with and
// without the index.
class GeneratedArchive : public SearchArchive {
 protected:
  void SetUp() override {
    SearchArchive::SetUp();
    catalogue_.Clear();
    std::mt19937 rng(20261212);
    const std::vector<std::string> words = {
        "база", "Базы", "данных", "ДАННЫЕ", "запрос", "запросы", "индекс", "Индексы", "таблица", "сервер",
        "клиент-сервер", "программирование", "компонент", "компоненты", "загружается", "переменные", "file",
        "Files", "open", "TForm.Create", "metadata", "data", "ёлка", "Ёлки", "и", "в", "на", "or", "x",
        "&amp;", "&lt;b&gt;", "<p>", "</p>", "<a href=\"data.html\">", "</a>", "сто", "мост", "радость"};
    const char* ends[] = {"\r\n", "\n", "\r", " ", ", "};
    CatalogueNode* category = Category("Раздел");
    CatalogueNode* sub = Sub(category, "Статьи");
    for (int p = 0; p < 60; ++p) {
      std::string page;
      const int count = 30 + static_cast<int>(rng() % 90);
      for (int w = 0; w < count; ++w) {
        page += A(words[rng() % words.size()]);
        page += ends[rng() % 5];
      }
      if (p % 7 == 3) page = text::Cp1251ToUtf8(page);  // a page saved in UTF-8
      const std::string file = "g" + std::to_string(p) + ".html";
      CatalogueNode* n = catalogue_.AddChild(sub);
      catalogue_.SetValues(n, {"t", "0", file, "", ""});
      WritePage(file, page);
      pages_.push_back(page);
    }
    CatalogueNode* n = catalogue_.AddChild(sub);
    catalogue_.SetValues(n, {"t", "0", "gone.html", "", ""});
    pages_.push_back("");  // no such file: never matches
    AgePages();
  }
  std::vector<std::string> pages_;
};

TEST_F(GeneratedArchive, TenThousandQueriesFindTheSameRowsWithTheIndex) {
  const auto index = PageIndex::Build(dirs_.baseDir, ArticlePages(catalogue_));
  ASSERT_NE(index, nullptr);
  const std::vector<std::string> names = ArticlePages(catalogue_);
  std::mt19937 rng(7);
  int narrowed = 0, compared = 0, known = 0;
  for (int i = 0; i < 10000; ++i) {
    // A piece of some page, 1 to 30 bytes, maybe with its letters' case
    // changed, maybe two pieces as words.
    const auto piece = [&] {
      const std::string& page = pages_[rng() % (pages_.size() - 1)];
      const std::size_t from = rng() % page.size();
      std::string cut = page.substr(from, 1 + rng() % 30);
      if (rng() % 3 == 0) cut = text::Upper(cut);
      return cut;
    };
    SearchQuery q;
    q.text = rng() % 2 ? piece() : piece() + " " + piece();
    q.kind = static_cast<K>(1 + rng() % 3);
    q.inText = true;
    q.stem = rng() % 2;
    q.wholeWords = rng() % 2;
    q.caseSensitive = rng() % 2;
    q.threads = 1;
    CheckAllCategories(catalogue_, q);
    const auto needles = PrepareNeedles(q);
    if (!needles) continue;
    const CandidateFilter filter = FilterFor(*index, *needles);
    narrowed += filter.Narrows();
    for (std::size_t p = 0; p + 1 < pages_.size(); ++p) {
      // Never a match ruled out; a match ruled in only when it is one.
      const PageVerdict verdict = filter.Judge(names[p]);
      const bool matches = PageTextMatches(*needles, pages_[p]);
      if (verdict != PageVerdict::Read) {
        ASSERT_EQ(verdict == PageVerdict::Matches, matches)
            << "query #" << i << " «" << text::Cp1251ToUtf8(q.text) << "» page " << names[p];
      }
      known += verdict == PageVerdict::Matches;
    }
    if (i % 50 == 0) {
      ++compared;
      SearchQuery indexed = q;
      indexed.index = index.get();
      ResultList with, without;
      NoProgress progress;
      RunSearch(catalogue_, dirs_, indexed, with, progress);
      RunSearch(catalogue_, dirs_, q, without, progress);
      ASSERT_EQ(Files(with), Files(without)) << "query #" << i;
    }
  }
  // Not a vacuous check: most queries were narrowed, and many pages were
  // known to match without reading.
  EXPECT_GT(narrowed, 5000);
  EXPECT_GT(known, 10000);
  EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace lrv::test
