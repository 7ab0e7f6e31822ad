#pragma once
// The word pairs of the index build: gathered as 32-bit postings while the
// pages are read, sorted and kept as delta-coded runs, and merged into one
// list per key when the index is written. Used by the build only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "search/index_file.h"

namespace lrv::index_build {

// The word pairs met in a run of pages, sorted by key, as they are kept
// until the lists are written. A posting is 32 bits: the key's
// kPairKeyBits and the rest for the page, counted from the run's first.
// They are delta-coded seven bits a byte, apart for each eighth of the
// keys, so that each eighth decodes on its own and the writing threads
// can share the keys.
inline constexpr int kPairPageBits = 32 - kPairKeyBits;
inline constexpr int kPairSectionBits = 3;
inline constexpr int kPairSections = 1 << kPairSectionBits;
struct PairRun {
  std::uint32_t first = 0;
  std::array<std::string, kPairSections> sections;
};

// The postings of the word pairs, each in few pages: gathered in the order
// read and sorted by key when the buffer fills. Adding each to its key's
// list as it came, or even once a batch, missed the cache every time; the
// sorted runs are merged when the lists are written, reading each run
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
    count_ += keys.size();
    const std::uint32_t offset = page - first_;
    for (const std::uint32_t key : keys) {
      const std::uint32_t item = key << kPairPageBits | offset;
      *out++ = item;
      // The sort's counts, taken while the item is at hand.
      ++low_[(item >> kPairPageBits) & kDigitMask];
      ++high_[item >> (32 - kDigit)];
    }
  }
  // Sorts what waits and keeps it as a run.
  void Drain();
  std::vector<PairRun>& Runs() { return runs_; }
  void Release() {
    std::vector<std::uint32_t>().swap(items_);
    std::vector<std::uint32_t>().swap(scratch_);
    std::vector<char>().swap(bytes_);
  }

 private:
  // About 4 MB a buffer; a page's pairs are never parted.
  static constexpr std::size_t kBatch = std::size_t{1} << 20;
  static constexpr int kDigit = kPairKeyBits / 2;
  static constexpr std::uint32_t kDigitMask = (1u << kDigit) - 1;
  static_assert(2 * kDigit == kPairKeyBits);

  // The key's two digits, the lower first, each pass stable: the pages of
  // a key stay in the order they were read, which is ascending.
  void SortByKey();

  // The postings waiting: the first count_ of items_.
  std::vector<std::uint32_t> items_;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> scratch_;
  std::array<std::uint32_t, (1 << kDigit)> low_{};
  std::array<std::uint32_t, (1 << kDigit)> high_{};
  std::vector<char> bytes_;
  std::uint32_t first_ = 0;
  std::vector<PairRun> runs_;
};

// Writes the pair lists of one eighth of the keys from the runs of every
// part, in page order.
void WritePairSection(const std::vector<const PairRun*>& runs, int section, IndexWriter& out);

}  // namespace lrv::index_build
