#include "search/pair_runs.h"

#include <utility>

#include "search/page_set.h"

namespace lrv::index_build {

void PostingBuffer::Drain() {
  if (count_ == 0) return;
  // One stable pass by window: each window's postings stay in page order.
  if (scratch_.size() < count_) scratch_.resize(items_.size());
  std::array<std::uint32_t, kPairWindows> at;
  std::uint32_t sum = 0;
  for (int w = 0; w < kPairWindows; ++w) at[w] = std::exchange(sum, sum + perWindow_[w]);
  constexpr int kWindowShift = 32 - kPairKeyBits + kPairWindowBits;  // the posting's window
  for (std::size_t i = 0; i < count_; ++i) scratch_[at[items_[i] >> kWindowShift]++] = items_[i];
  // Each posting as the pages since the one before and the key in its
  // window: (gap << kPairWindowBits) | key, seven bits a byte.
  PairRun run;
  run.first = first_;
  if (bytes_.size() < count_ * kMaxVarint) bytes_.resize(count_ * kMaxVarint);
  char* const start = bytes_.data();
  char* out = start;
  std::size_t i = 0;
  constexpr std::uint32_t kPageMask = (1u << kPairPageBits) - 1;
  constexpr std::uint32_t kKeyMask = (1u << kPairWindowBits) - 1;
  for (int w = 0; w < kPairWindows; ++w) {
    std::uint32_t previous = 0;
    for (const std::size_t end = i + perWindow_[w]; i < end; ++i) {
      const std::uint32_t item = scratch_[i];
      const std::uint32_t page = item & kPageMask;
      out = PutVarint(out, (page - previous) << kPairWindowBits | ((item >> kPairPageBits) & kKeyMask));
      previous = page;
    }
    run.ends[w] = static_cast<std::uint32_t>(out - start);
  }
  run.bytes.assign(start, out);
  runs_.push_back(std::move(run));
  perWindow_.fill(0);
  count_ = 0;
}

// The keys go a window at a time: the window's postings are taken from
// each run and counted into place by key, stably, so each run is read
// once, in order.
void WritePairSection(const std::vector<const PairRun*>& runs, int section, IndexWriter& out) {
  constexpr std::uint32_t kWindow = 1u << kPairWindowBits;
  std::vector<std::uint16_t> keys;
  std::vector<std::uint32_t> pages, sorted;
  std::array<std::uint32_t, kWindow + 1> at{};
  std::string bytes;
  constexpr int kWindowsPerSection = kPairWindows / kPairSections;
  for (int w = section * kWindowsPerSection; w < (section + 1) * kWindowsPerSection; ++w) {
    keys.clear();
    pages.clear();
    at.fill(0);
    for (const PairRun* run : runs) {
      const char* p = run->bytes.data() + (w == 0 ? 0 : run->ends[w - 1]);
      const char* const end = run->bytes.data() + run->ends[w];
      for (std::uint32_t page = run->first; p != end;) {
        const std::uint32_t v = GetVarint(p);
        page += v >> kPairWindowBits;
        keys.push_back(static_cast<std::uint16_t>(v & (kWindow - 1)));
        pages.push_back(page);
        ++at[keys.back() + 1];
      }
    }
    for (std::uint32_t k = 0; k < kWindow; ++k) at[k + 1] += at[k];
    sorted.resize(pages.size());
    std::array<std::uint32_t, kWindow + 1> next = at;
    for (std::size_t i = 0; i < pages.size(); ++i) sorted[next[keys[i]]++] = pages[i];
    for (std::uint32_t k = 0; k < kWindow; ++k) {
      if (at[k] == at[k + 1]) continue;
      SerializeSortedPages(sorted.data() + at[k], at[k + 1] - at[k], bytes);
      out.AddPair((static_cast<std::uint32_t>(w) << kPairWindowBits) + k, bytes);
    }
  }
}

}  // namespace lrv::index_build
