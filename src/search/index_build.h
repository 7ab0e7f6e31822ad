#pragma once
// Building the page-text index: pages read and folded, their trigrams,
// words and word pairs gathered on several threads, and the lists written
// in the file's order. Used by PageIndex only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/index_file.h"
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
PageText ReadPage(const fs::path& baseDir, const std::string& name, std::vector<char>& buffer);

struct PageWord {
  std::string_view word;
  std::uint64_t hash;  // WordHash
};

// Hands the trigrams of a page's folded text that hold a non-word byte to
// sink.Trigrams, in the order they occur (the same trigram as often as it
// occurs: the sinks keep one posting a page), every
// word of up to kMaxIndexedWord bytes with its WordHash to sink.Words, the
// key of two such words in a row, each of at least kMinPairWord bytes, to
// sink.Pair, and calls sink.LongWord
// once when the page holds a longer word (which also breaks the run of
// pairs).
template <class Sink>
void VisitPage(std::string_view folded, Sink& sink) {
  if (folded.size() >= 3) {
    thread_local std::vector<Trigram> trigrams;
    trigrams.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(folded.data());
    Trigram t = (Trigram{p[0]} << 8) | p[1];
    unsigned inWord = (IsWordChar(folded[0]) ? 2u : 0u) | (IsWordChar(folded[1]) ? 1u : 0u);
    for (std::size_t i = 2; i < folded.size(); ++i) {
      t = ((t << 8) | p[i]) & 0xFFFFFF;
      inWord = ((inWord << 1) | (IsWordChar(folded[i]) ? 1u : 0u)) & 7u;
      if (inWord != 7u) trigrams.push_back(t);  // three word characters: the words tell more
    }
    sink.Trigrams(trigrams);
  }
  thread_local std::vector<PageWord> words;
  words.clear();
  bool longWord = false;
  bool afterWord = false;
  std::uint64_t previous = 0;
  std::size_t i = 0;
  while (i < folded.size()) {
    while (i < folded.size() && !IsWordChar(folded[i])) ++i;
    const std::size_t start = i;
    while (i < folded.size() && IsWordChar(folded[i])) ++i;
    if (i == start) break;
    const std::string_view word = folded.substr(start, i - start);
    if (word.size() > kMaxIndexedWord) {
      longWord = true;
      afterWord = false;
      continue;
    }
    const std::uint64_t hash = WordHash(word);
    words.push_back({word, hash});
    const bool pairs = word.size() >= kMinPairWord;
    if (afterWord && pairs) sink.Pair(PairKey(previous, hash));
    previous = hash;
    afterWord = pairs;
  }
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
  const fs::path& baseDir_;
  const std::vector<std::string>& names_;
  const IndexBuildOptions& options_;
  std::vector<PageRecord> records_;
  std::vector<std::unique_ptr<Collector>> parts_;
};

}  // namespace index_build
}  // namespace lrv
