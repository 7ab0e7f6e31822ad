#pragma once
// Building the page-text index: pages read and folded, their trigrams,
// words and word pairs gathered on several threads, and the lists written
// in the file's order. Used by PageIndex only.

#include <algorithm>
#include <array>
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

// The first 16 bytes of a word, the rest zero, as two numbers read
// little-endian whatever the machine: most words fit, so telling two words
// apart mostly takes two comparisons.
struct WordHead {
  std::uint64_t low = 0, high = 0;
  bool operator==(const WordHead&) const = default;
};

// Reads eight bytes at a time where `end` leaves room (a page's words,
// mostly), masking what lies beyond the word by its length, without a
// branch on it.
inline WordHead HeadAt(const unsigned char* p, std::size_t length, const unsigned char* end) {
  // The bytes of each half that lie within n bytes of the start, by n: a
  // look-up, as word lengths vary too much for a branch to be guessed.
  static constexpr auto kMasks = [] {
    std::array<std::array<std::uint64_t, 2>, 17> masks{};
    for (std::size_t n = 0; n <= 16; ++n)
      for (std::size_t i = 0; i < n; ++i) masks[n][i / 8] |= std::uint64_t{0xFF} << (8 * (i % 8));
    return masks;
  }();
  WordHead head;
  const std::size_t n = std::min<std::size_t>(length, 16);
  if (std::endian::native == std::endian::little && end - p >= 16) {
    std::memcpy(&head.low, p, 8);
    std::memcpy(&head.high, p + 8, 8);
    head.low &= kMasks[n][0];
    head.high &= kMasks[n][1];
  } else {
    for (std::size_t i = 0; i < n; ++i) (i < 8 ? head.low : head.high) |= std::uint64_t{p[i]} << (8 * (i % 8));
  }
  return head;
}

// WordHash of the word of `length` bytes at `p` whose head is `head`: a
// round for each eight bytes, the last in part, the length telling "ab"
// from "ab\0". Both rounds of each sixteen bytes are taken and the second
// kept only when the word reaches into it, so its length is not guessed.
inline std::uint64_t WordHashAt(const WordHead& head, const unsigned char* p, std::size_t length,
                                const unsigned char* end) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
  if (length == 0) return hash;
  const auto mix = [](std::uint64_t h, std::uint64_t chunk) {
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
  };
  WordHead part = head;
  for (std::size_t at = 0;; at += 16) {
    const std::uint64_t one = mix(hash, part.low);
    const std::uint64_t two = mix(one, part.high);
    const std::uint64_t second = 0 - static_cast<std::uint64_t>(length - at > 8);  // all ones or none
    hash = one ^ ((one ^ two) & second);
    if (length - at <= 16) return hash;
    part = HeadAt(p + at + 16, length - at - 16, end);
  }
}
inline std::uint64_t WordHashAt(const unsigned char* p, std::size_t length, const unsigned char* end) {
  return WordHashAt(HeadAt(p, length, end), p, length, end);
}

struct PageWord {
  std::string_view word;
  std::uint64_t hash;  // WordHash
  WordHead head;
};

// Hands the trigrams of a page's folded text that the index keeps
// (IsIndexedTrigram) to sink.Trigrams, in the order they occur (the same
// trigram as often as it occurs: the sinks keep one posting a page), every
// word of up to kMaxIndexedWord bytes with its head and WordHash to
// sink.Words, the keys of two such words in a row, each of at least
// kMinPairWord bytes, to sink.Pairs, and calls sink.LongWord once when the
// page holds a longer word (which also breaks the run of pairs).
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
  thread_local std::vector<std::uint32_t> pairs;
  if (trigrams.size() < size) trigrams.resize(size);  // at most one a byte
  if (words.size() < size / 2 + 1) words.resize(size / 2 + 1);  // one every two bytes
  if (pairs.size() < size / 2 + 2) pairs.resize(size / 2 + 2);  // and one written beyond
  Trigram* const out = trigrams.data();
  std::size_t count = 0;
  PageWord* const wordOut = words.data();
  std::size_t wordCount = 0;
  std::uint32_t* const pairOut = pairs.data();
  std::size_t pairCount = 0;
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
    const WordHead head = HeadAt(p + start, length, p + size);
    const std::uint64_t hash = WordHashAt(head, p + start, length, p + size);
    wordOut[wordCount++] = {folded.substr(start, length), hash, head};
    const bool paired = length >= kMinPairWord;
    // Written whether kept or not: whether a word pairs is as hard to guess.
    pairOut[pairCount] = PairKey(previous, hash);
    pairCount += afterWord && paired;
    previous = hash;
    afterWord = paired;
  };

  std::uint64_t before = 0;  // the word mask of the block before
  std::size_t start = 0;
  bool inWord = false;
  for (std::size_t base = 0; base < size; base += 64) {
    const std::size_t length = std::min<std::size_t>(64, size - base);
    const std::uint64_t w = WordCharMask(p + base, length);  // bit i: byte base + i is a word character
    const std::uint64_t w1 = (w << 1) | (before >> 63);  // the byte before each
    const std::uint64_t w2 = (w << 2) | (before >> 62);  // the byte two before
    std::uint64_t keep = ~(w1 & (w | w2));  // IsIndexedTrigram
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
  sink.Words(std::span<const PageWord>(wordOut, wordCount));
  sink.Pairs(std::span<const std::uint32_t>(pairOut, pairCount));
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
