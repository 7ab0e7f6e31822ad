#pragma once
// Building the page-text index: pages read and folded, their trigrams,
// words and word pairs gathered on several threads, and the lists written
// in the file's order. Used by PageIndex only.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/index_file.h"
#include "search/line_scan.h"
#include "search/page_index.h"
#include "search/trigrams.h"
#include "search/words.h"

namespace lrv {

namespace fs = std::filesystem;

namespace index_build {

// One page read for the index. `folded` is its case-folded text, valid
// until the buffer is used again, and empty unless `record` is sound (a
// missing, unreadable or just-changed page has no text to index).
struct PageText {
  PageRecord record;
  std::string_view folded;
};
PageText ReadPage(const PageFolder& folder, const std::string& name, std::vector<char>& buffer);

struct PageWord {
  std::string_view word;
  std::uint64_t hash;  // WordHash
};

// WordHash of `length` bytes at `p`, reading eight at a time where
// `end` leaves room (a page's words, mostly); the same value.
inline std::uint64_t WordHashAt(const unsigned char* p, std::size_t length, const unsigned char* end) {
  // Eight bytes at a time, little-endian whatever the machine, so the
  // same in every build; the length tells "ab" from "ab\0".
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
  for (std::size_t left = length; left > 0;) {
    const std::size_t n = std::min<std::size_t>(left, 8);
    std::uint64_t chunk = 0;
    if (std::endian::native == std::endian::little && end - p >= 8) {
      std::memcpy(&chunk, p, 8);
      if (n < 8) chunk &= (std::uint64_t{1} << (8 * n)) - 1;
    } else {
      for (std::size_t i = 0; i < n; ++i) chunk |= std::uint64_t{p[i]} << (8 * i);
    }
    hash = (hash ^ chunk) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
    p += n;
    left -= n;
  }
  return hash;
}

// Hands the trigrams of a page's folded text that hold a non-word byte to
// sink.Trigrams, in the order they occur (the same trigram as often as it
// occurs: the sinks keep one posting a page), every
// word of up to kMaxIndexedWord bytes with its WordHash to sink.Words, the
// key of two such words in a row, each of at least kMinPairWord bytes, to
// sink.Pair, and calls sink.LongWord
// once when the page holds a longer word (which also breaks the run of
// pairs).
//
// The text goes 64 bytes at a time as a mask of its word characters: the
// trigrams to keep and the words' starts and ends are bits of masks, so
// the loop does not branch on every byte.
template <class Sink>
void VisitPage(std::string_view folded, Sink& sink) {
  const auto* p = reinterpret_cast<const unsigned char*>(folded.data());
  const std::size_t size = folded.size();
  thread_local std::vector<Trigram> trigrams;
  thread_local std::vector<PageWord> words;
  if (trigrams.size() < size) trigrams.resize(size);  // at most one a byte
  Trigram* const out = trigrams.data();
  std::size_t count = 0;
  words.clear();
  bool longWord = false;
  bool afterWord = false;
  std::uint64_t previous = 0;
  const auto word = [&](std::size_t start, std::size_t end) {
    const std::size_t length = end - start;
    if (length > kMaxIndexedWord) {
      longWord = true;
      afterWord = false;
      return;
    }
    const std::uint64_t hash = WordHashAt(p + start, length, p + size);
    words.push_back({folded.substr(start, length), hash});
    const bool pairs = length >= kMinPairWord;
    if (afterWord && pairs) sink.Pair(PairKey(previous, hash));
    previous = hash;
    afterWord = pairs;
  };

  std::uint64_t before = 0;  // the word mask of the block before
  std::size_t start = 0;
  bool inWord = false;
  for (std::size_t base = 0; base < size; base += 64) {
    const std::size_t length = std::min<std::size_t>(64, size - base);
    const std::uint64_t w = WordCharMask(p + base, length);  // bit i: byte base + i is a word character
    const std::uint64_t w1 = (w << 1) | (before >> 63);  // the byte before each
    const std::uint64_t w2 = (w << 2) | (before >> 62);  // the byte two before
    std::uint64_t keep = ~(w & w1 & w2);  // three word characters: the words tell more
    if (length < 64) keep &= (std::uint64_t{1} << length) - 1;
    if (base == 0) keep &= ~std::uint64_t{3};  // the first two bytes end no trigram
    for (; keep != 0; keep &= keep - 1) {
      const std::size_t j = base + static_cast<std::size_t>(std::countr_zero(keep));
      out[count++] = (Trigram{p[j - 2]} << 16) | (Trigram{p[j - 1]} << 8) | p[j];
    }
    // Beyond the text the mask is clear, so a word at its end ends there.
    std::uint64_t starts = w & ~w1;
    std::uint64_t ends = ~w & w1;
    for (;;) {
      if (inWord) {
        if (ends == 0) break;
        word(start, base + static_cast<std::size_t>(std::countr_zero(ends)));
        ends &= ends - 1;
        inWord = false;
      } else {
        if (starts == 0) break;
        start = base + static_cast<std::size_t>(std::countr_zero(starts));
        starts &= starts - 1;
        inWord = true;
      }
    }
    before = w;
  }
  if (inWord) word(start, size);
  if (size >= 3) sink.Trigrams(std::span<const Trigram>(out, count));
  sink.Words(words);
  if (longWord) sink.LongWord();
}

class Collector;

// Reads the pages named (each once: the caller removes duplicates) on
// several threads, then writes their lists. Page numbers are the names'
// positions.
class Builder {
 public:
  Builder(const fs::path& baseDir, const std::vector<std::string>& names, const IndexBuildOptions& options);
  ~Builder();
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // Reads every page; false when the progress callback asked to stop.
  bool Scan();
  // What each page was found to be, by page number.
  std::vector<PageRecord>& Records() { return records_; }
  // Adds every list to the writer in the file's order; the lists are
  // freed as they are written.
  void WriteLists(IndexWriter& writer, const std::string& baseKey, const std::vector<PageRecord>& pages);

 private:
  const PageFolder folder_;
  const std::vector<std::string>& names_;
  const IndexBuildOptions& options_;
  std::vector<PageRecord> records_;
  std::vector<std::unique_ptr<Collector>> parts_;
};

}  // namespace index_build
}  // namespace lrv
