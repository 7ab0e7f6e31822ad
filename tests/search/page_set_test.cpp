// The index build's page lists: pages added by threads over their own
// ranges, written in the portable Roaring format and read back by the
// same reader the search uses. Each case is checked against a bitmap
// CRoaring builds itself from the same pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <roaring/roaring.hh>

#include "search/page_index.h"
#include "search/page_set.h"
#include "search/portable_bitmap.h"

namespace lrv::index_build {
namespace {

struct Case {
  const char* what;
  std::vector<std::uint32_t> pages;  // ascending, distinct
  std::uint32_t limit;               // page numbers lie below
  std::vector<std::uint32_t> seams;  // where one thread's pages end and the next one's begin
};

std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint32_t> pages;
  for (std::uint32_t p = from; p < to; ++p) pages.push_back(p);
  return pages;
}

std::vector<std::uint32_t> Every(std::uint32_t step, std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint32_t> pages;
  for (std::uint32_t p = from; p < to; p += step) pages.push_back(p);
  return pages;
}

std::vector<std::uint32_t> Random(std::uint32_t limit, double share, unsigned seed) {
  std::mt19937 random(seed);
  std::bernoulli_distribution in(share);
  std::vector<std::uint32_t> pages;
  for (std::uint32_t p = 0; p < limit; ++p)
    if (in(random)) pages.push_back(p);
  return pages;
}

std::vector<std::uint32_t> Join(std::vector<std::uint32_t> a, const std::vector<std::uint32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  return a;
}

std::vector<Case> Cases() {
  return {
      {"no page", {}, 100, {}},
      {"page 0", {0}, 1, {}},
      {"both sides of a word", {63, 64}, 200, {}},
      {"both sides of a container", {65535, 65536}, 70000, {}},
      {"a run across words", Range(60, 200), 300, {}},
      {"a run across containers (one run each)", Range(65000, 66000), 70000, {}},
      {"a run to a container's last page", Range(65500, 65536), 70000, {}},
      {"every page of two containers", Range(0, 131072), 131072, {}},
      {"4096 pages in a container: an array", Every(4, 0, 4 * 4096), 65536, {}},
      {"4097 pages in a container: a bitset", Every(4, 0, 4 * 4097), 65536, {}},
      {"half the pages at random: bitsets", Random(140000, 0.5, 1), 140000, {}},
      {"one page in a hundred: arrays", Random(200000, 0.01, 2), 200000, {}},
      {"runs in five containers: with offsets", Join(Range(0, 3000), Join(Range(70000, 71000), Join(Range(140000, 140010), Join(Range(200000, 200500), Range(270000, 270001))))), 300000, {}},
      {"runs and an array", Join(Range(10, 5000), Random(140000, 0.001, 3)), 140000, {}},
      {"threads meeting inside a word", Random(20000, 0.3, 4), 20000, {6001, 13050}},
      {"threads meeting inside a run", Range(0, 20000), 20000, {10000}},
      {"a thread without pages", Join(Range(0, 100), Range(900, 1000)), 1000, {300, 600}},
      {"threads across containers", Random(150000, 0.05, 5), 150000, {65530, 65600, 131072}},
  };
}

// Adds the pages of one thread's range [from, to) the way the build does:
// in words, or as a sorted run.
PageSet Thread(const std::vector<std::uint32_t>& pages, std::uint32_t from, std::uint32_t to, bool asRuns) {
  const WordRange range{from / 64, (to + 63) / 64 - from / 64};
  PageSet set;
  std::vector<std::uint32_t> mine;
  for (std::uint32_t p : pages)
    if (p >= from && p < to) mine.push_back(p);
  if (asRuns) {
    // In batches, as the pair buffer hands them over.
    for (std::size_t i = 0; i < mine.size(); i += 7) set.AddPages(mine.data() + i, std::min<std::size_t>(7, mine.size() - i), range);
    return set;
  }
  for (std::size_t i = 0; i < mine.size();) {
    const std::uint32_t word = mine[i] / 64;
    std::uint64_t bits = 0;
    for (; i < mine.size() && mine[i] / 64 == word; ++i) bits |= std::uint64_t{1} << (mine[i] % 64);
    set.Add(word, bits, range);
  }
  return set;
}

TEST(PageSet, WritesWhatCRoaringReadsBackAsTheSamePages) {
  // The outputs are used again from case to case, as the build does: no
  // byte of an earlier, larger list may stay behind.
  std::string bytes, sorted;
  for (const bool asRuns : {false, true})
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(c.what) + (asRuns ? ", as runs" : ", in words"));
      std::vector<std::uint32_t> bounds = {0};
      bounds.insert(bounds.end(), c.seams.begin(), c.seams.end());
      bounds.push_back(c.limit);
      std::vector<PageSet> threads;
      for (std::size_t t = 0; t + 1 < bounds.size(); ++t)
        threads.push_back(Thread(c.pages, bounds[t], bounds[t + 1], asRuns));
      std::vector<const PageSet*> parts;
      for (const PageSet& set : threads) parts.push_back(&set);
      SerializePages(parts, bytes);

      const auto read = ReadPostingList(bytes, c.limit);
      ASSERT_TRUE(read.has_value());
      Roaring expected;
      expected.addMany(c.pages.size(), c.pages.data());
      EXPECT_TRUE(*read == expected) << read->cardinality() << " pages read, " << c.pages.size() << " added";
      // Never larger than CRoaring's own, run-length encoded where smaller.
      expected.runOptimize();
      EXPECT_LE(bytes.size(), expected.getSizeInBytes(true));
      // The word pairs' lists, written straight from their sorted pages,
      // come out the same.
      SerializeSortedPages(c.pages.data(), c.pages.size(), sorted);
      EXPECT_EQ(sorted, bytes);
    }
}

TEST(PageSet, AThreadsDenseListKeepsOnlyItsOwnRange) {
  // Past half its range a list turns into a bitset over the range; pages
  // of the word it shares with the next thread still come out once.
  const WordRange first{0, 4}, second{3, 4};  // words 0-3 and 3-6
  PageSet a, b;
  for (std::uint32_t p = 0; p < 200; p += 2) a.AddPages(&p, 1, first);
  for (std::uint32_t p = 201; p < 440; p += 3) b.AddPages(&p, 1, second);
  std::string bytes;
  SerializePages({&a, &b}, bytes);
  const auto read = ReadPostingList(bytes, 448);
  ASSERT_TRUE(read.has_value());
  Roaring expected;
  for (std::uint32_t p = 0; p < 200; p += 2) expected.add(p);
  for (std::uint32_t p = 201; p < 440; p += 3) expected.add(p);
  EXPECT_TRUE(*read == expected);
}

TEST(PageSet, ADamagedListIsRefusedQuietly) {
  // Every cut of a sound list, and a few bytes changed: refused (or read
  // as some pages below the limit), and nothing written to the standard
  // error by the library.
  PageSet set;
  const std::vector<std::uint32_t> pages = Join(Range(100, 3000), Random(140000, 0.2, 6));
  set.AddPages(pages.data(), pages.size(), WordRange{0, 140000 / 64 + 1});
  std::string bytes;
  SerializePages({&set}, bytes);
  testing::internal::CaptureStderr();
  for (std::size_t cut = 0; cut < bytes.size(); cut += (cut < 64 ? 1 : 97))
    EXPECT_FALSE(ReadPostingList(std::string_view(bytes).substr(0, cut), 140000).has_value()) << cut;
  for (std::size_t at = 0; at < 64; ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x5A);
    if (const auto read = ReadPostingList(changed, 140000)) {
      EXPECT_TRUE(read->isEmpty() || read->maximum() < 140000);
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Portable bitmaps written byte by byte, sound or not in one way each.
std::string Le16(std::uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

struct Body {
  std::uint32_t key;
  std::uint32_t cardinality;
  std::string bytes;
  bool run = false;
};
Body Array(std::uint32_t key, const std::vector<std::uint32_t>& values) {
  Body b{key, static_cast<std::uint32_t>(values.size()), ""};
  for (std::uint32_t v : values) b.bytes += Le16(v);
  return b;
}
Body Runs(std::uint32_t key, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& runs) {
  Body b{key, 0, Le16(static_cast<std::uint32_t>(runs.size())), true};
  for (auto [start, length] : runs) {
    b.bytes += Le16(start) + Le16(length);
    b.cardinality += length + 1;
  }
  return b;
}
Body Bitset(std::uint32_t key, std::uint32_t from, std::uint32_t count) {
  std::string bits(8192, '\0');
  for (std::uint32_t v = from; v < from + count; ++v) bits[v / 8] = static_cast<char>(bits[v / 8] | (1 << (v % 8)));
  return {key, count, bits};
}
std::string Bitmap(const std::vector<Body>& bodies) {
  const std::size_t n = bodies.size();
  const bool runs = std::any_of(bodies.begin(), bodies.end(), [](const Body& b) { return b.run; });
  std::string out;
  if (runs) {
    out = Le32(12347 | static_cast<std::uint32_t>(n - 1) << 16);
    std::string flags((n + 7) / 8, '\0');
    for (std::size_t k = 0; k < n; ++k)
      if (bodies[k].run) flags[k / 8] = static_cast<char>(flags[k / 8] | (1 << (k % 8)));
    out += flags;
  } else {
    out = Le32(12346) + Le32(static_cast<std::uint32_t>(n));
  }
  for (const Body& b : bodies) out += Le16(b.key) + Le16(b.cardinality - 1);
  if (!runs || n >= 4) {
    std::size_t offset = out.size() + 4 * n;
    for (const Body& b : bodies) {
      out += Le32(static_cast<std::uint32_t>(offset));
      offset += b.bytes.size();
    }
  }
  for (const Body& b : bodies) out += b.bytes;
  return out;
}

TEST(PortableBitmap, ContainersOutOfOrderAreRefused) {
  // CRoaring reads each of the unsound ones without complaint; as a page
  // list each would give pages beyond its largest, or wrong set operations.
  const struct {
    const char* what;
    std::string bytes;
    bool sound;
  } cases[] = {
      {"an array", Bitmap({Array(0, {5, 9, 300})}), true},
      {"runs", Bitmap({Runs(0, {{10, 5}, {40, 0}})}), true},
      {"a bitset", Bitmap({Bitset(0, 100, 5000)}), true},
      {"three kinds, four containers (offsets)",
       Bitmap({Array(0, {1}), Runs(1, {{0, 9}}), Bitset(2, 0, 4097), Array(3, {7, 8})}), true},
      {"an array out of order", Bitmap({Array(0, {9, 5, 300})}), false},
      {"an array holding a value twice", Bitmap({Array(0, {5, 5, 300})}), false},
      {"keys out of order", Bitmap({Array(1, {5}), Array(0, {6})}), false},
      {"keys repeated", Bitmap({Array(0, {5}), Array(0, {6})}), false},
      {"overlapping runs", Bitmap({Runs(0, {{10, 10}, {15, 2}})}), false},
      {"runs out of order", Bitmap({Runs(0, {{40, 0}, {10, 5}})}), false},
      {"a run beyond its container", Bitmap({Runs(0, {{65530, 10}})}), false},
      {"no runs at all", Bitmap({Runs(0, {})}), false},
      {"a trailing byte", Bitmap({Array(0, {5})}) + "x", false},
      {"an unknown cookie", Le32(12345) + Le32(0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(portable_bitmap::IsSound(c.bytes), c.sound);
    EXPECT_EQ(ReadPostingList(c.bytes, 1u << 20).has_value(), c.sound);
  }
  // A bitset whose header says one value fewer or more than it holds.
  Body miscounted = Bitset(0, 100, 5000);
  for (const std::uint32_t said : {4999u, 5001u}) {
    miscounted.cardinality = said;
    EXPECT_FALSE(portable_bitmap::IsSound(Bitmap({miscounted}))) << said;
  }
  // An offset that points elsewhere.
  std::string moved = Bitmap({Array(0, {1}), Array(1, {2})});
  moved[16] = static_cast<char>(moved[16] + 2);
  EXPECT_FALSE(portable_bitmap::IsSound(moved));
  // What CRoaring writes itself, of every kind, is sound.
  Roaring theirs;
  theirs.addRange(10, 5000);
  for (std::uint32_t p = 70000; p < 140000; p += 3) theirs.add(p);
  theirs.add(200000);
  theirs.runOptimize();
  std::string written(theirs.getSizeInBytes(true), '\0');
  theirs.write(written.data(), true);
  EXPECT_TRUE(portable_bitmap::IsSound(written));
}

}  // namespace
}  // namespace lrv::index_build
