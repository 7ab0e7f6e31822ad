#pragma once
// The word pairs of the index build: gathered as 32-bit postings while the
// pages are read, grouped by window of keys and kept as delta-coded runs,
// and merged into one list per key when the index is written. Used by the
// build only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "search/index_file.h"

namespace lrv::index_build {

// The word pairs met in a run of pages, as they are kept until the lists
// are written. A posting is 32 bits while the run is gathered: the key's
// kPairKeyBits and the rest for the page, counted from the run's first.
// The run keeps them grouped by window (1024 keys), each group in page
// order and delta-coded on its own, seven bits a byte: the writing merges
// a window of every run at a time and sorts it by key then, so sorting
// the run by key as well was one pass too many.
inline constexpr int kPairPageBits = 32 - kPairKeyBits;
inline constexpr int kPairWindowBits = 10;
inline constexpr int kPairWindows = 1 << (kPairKeyBits - kPairWindowBits);
// The writing threads share the windows by eighths.
inline constexpr int kPairSections = 8;
struct PairRun {
  std::uint32_t first = 0;
  std::string bytes;
  std::array<std::uint32_t, kPairWindows> ends{};  // where each window's postings end in `bytes`
};

// The postings of the word pairs, each in few pages: gathered in the order
// read and grouped by window when the buffer fills. Adding each to its
// key's list as it came, or even once a batch, missed the cache every
// time; the runs are merged when the lists are written, reading each run
// once, in order.
class PostingBuffer {
 public:
  // The keys of one page's pairs; the pages come in ascending order.
  void AddPage(std::span<const std::uint32_t> keys, std::uint32_t page) {
    if (keys.empty()) return;
    if (count_ == 0) {
      first_ = page;
    } else if (page - first_ >= (1u << kPairPageBits) || count_ + keys.size() > kBatch) {
      Drain();
      first_ = page;
    }
    // The buffer only grows, so that its items are not cleared page by page.
    if (count_ + keys.size() > items_.size()) items_.resize(std::max(count_ + keys.size(), kBatch));
    std::uint32_t* out = items_.data() + count_;
    const std::uint32_t offset = page - first_;
    // A word pair met again in the page is left out (an eighth of them):
    // a bit per key, cleared again after the page.
    if (seen_.empty()) seen_.resize((std::size_t{1} << kPairKeyBits) / 64);
    for (const std::uint32_t key : keys) {
      std::uint64_t& word = seen_[key >> 6];
      const std::uint64_t bit = std::uint64_t{1} << (key & 63);
      if (word & bit) continue;
      word |= bit;
      *out++ = key << kPairPageBits | offset;
      ++perWindow_[key >> kPairWindowBits];  // the sort's counts, taken while the key is at hand
    }
    count_ = static_cast<std::size_t>(out - items_.data());
    for (const std::uint32_t key : keys) seen_[key >> 6] = 0;
  }
  // Groups what waits by window and keeps it as a run.
  void Drain();
  std::vector<PairRun>& Runs() { return runs_; }
  void Release() {
    std::vector<std::uint32_t>().swap(items_);
    std::vector<std::uint32_t>().swap(scratch_);
    std::vector<char>().swap(bytes_);
    std::vector<std::uint64_t>().swap(seen_);
  }

 private:
  // About 4 MB a buffer; a page's pairs are never parted.
  static constexpr std::size_t kBatch = std::size_t{1} << 20;

  // The postings waiting: the first count_ of items_.
  std::vector<std::uint32_t> items_;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> scratch_;
  std::array<std::uint32_t, kPairWindows> perWindow_{};
  std::vector<std::uint64_t> seen_;  // the keys of the page, while it is added
  std::vector<char> bytes_;
  std::uint32_t first_ = 0;
  std::vector<PairRun> runs_;
};

// Writes the pair lists of one eighth of the keys from the runs of every
// part, in page order.
void WritePairSection(const std::vector<const PairRun*>& runs, int section, IndexWriter& out);

}  // namespace lrv::index_build
