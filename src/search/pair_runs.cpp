#include "search/pair_runs.h"

#include <utility>

#include "search/page_set.h"

namespace lrv::index_build {

void PostingBuffer::SortByKey() {
  if (scratch_.size() < count_) scratch_.resize(items_.size());
  const std::size_t count = count_;
  const auto pass = [count](std::array<std::uint32_t, (1 << kDigit)>& at, const std::uint32_t* from,
                            std::uint32_t* to, int shift) {
    std::uint32_t sum = 0;
    for (std::uint32_t& n : at) sum += std::exchange(n, sum);
    for (std::size_t i = 0; i < count; ++i) to[at[(from[i] >> shift) & kDigitMask]++] = from[i];
    at.fill(0);
  };
  pass(low_, items_.data(), scratch_.data(), kPairPageBits);
  pass(high_, scratch_.data(), items_.data(), 32 - kDigit);
}

void PostingBuffer::Drain() {
  if (count_ == 0) return;
  SortByKey();
  PairRun run;
  run.first = first_;
  if (bytes_.size() < count_ * kMaxVarint) bytes_.resize(count_ * kMaxVarint);
  const std::uint32_t* const items = items_.data();
  for (std::size_t i = 0; i < count_;) {
    const std::uint32_t section = items[i] >> (32 - kPairSectionBits);
    char* const start = bytes_.data();
    char* out = start;
    std::uint32_t previous = 0;
    for (; i < count_ && (items[i] >> (32 - kPairSectionBits)) == section; ++i) {
      if (out != start && items[i] == previous) continue;  // a word pair twice in a page
      out = PutVarint(out, items[i] - previous);
      previous = items[i];
    }
    run.sections[section].assign(start, out);
  }
  runs_.push_back(std::move(run));
  count_ = 0;
}

namespace {

// Reads one eighth of a run back, posting by posting.
class PairCursor {
 public:
  PairCursor(const PairRun& run, int section)
      : p_(run.sections[static_cast<std::size_t>(section)].data()),
        end_(p_ + run.sections[static_cast<std::size_t>(section)].size()),
        first_(run.first) {
    Next();
  }
  bool Live() const { return live_; }
  std::uint32_t Key() const { return item_ >> kPairPageBits; }
  std::uint32_t Page() const { return first_ + (item_ & ((1u << kPairPageBits) - 1)); }
  void Next() {
    if (p_ == end_) {
      live_ = false;
      return;
    }
    item_ += GetVarint(p_);
  }

 private:
  const char* p_;
  const char* end_;
  std::uint32_t first_;
  std::uint32_t item_ = 0;
  bool live_ = true;
};

}  // namespace

// The keys go a window at a time: the window's postings are taken from
// each run and sorted by key, stably, so each run is visited once a window
// rather than once a key.
void WritePairSection(const std::vector<const PairRun*>& runs, int section, IndexWriter& out) {
  constexpr int kWindowBits = 10;
  constexpr std::uint32_t kWindow = 1u << kWindowBits;
  std::vector<PairCursor> cursors;
  for (const PairRun* run : runs) cursors.emplace_back(*run, section);
  std::vector<std::uint16_t> keys;
  std::vector<std::uint32_t> pages, sorted;
  std::array<std::uint32_t, kWindow + 1> at{};
  std::string bytes;
  const std::uint32_t sectionKeys = std::uint32_t{1} << (kPairKeyBits - kPairSectionBits);
  for (std::uint32_t window = section * sectionKeys; window < (section + 1) * sectionKeys; window += kWindow) {
    keys.clear();
    pages.clear();
    at.fill(0);
    for (PairCursor& c : cursors)
      for (; c.Live() && c.Key() < window + kWindow; c.Next()) {
        keys.push_back(static_cast<std::uint16_t>(c.Key() - window));
        pages.push_back(c.Page());
        ++at[keys.back() + 1];
      }
    for (std::uint32_t k = 0; k < kWindow; ++k) at[k + 1] += at[k];
    sorted.resize(pages.size());
    std::array<std::uint32_t, kWindow + 1> next = at;
    for (std::size_t i = 0; i < pages.size(); ++i) sorted[next[keys[i]]++] = pages[i];
    for (std::uint32_t k = 0; k < kWindow; ++k) {
      if (at[k] == at[k + 1]) continue;
      SerializeSortedPages(sorted.data() + at[k], at[k + 1] - at[k], bytes);
      out.AddPair(window + k, bytes);
    }
  }
}

}  // namespace lrv::index_build
