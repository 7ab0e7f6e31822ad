#include "search/index_build.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <thread>
#include <utility>

#include "base/files.h"
#include "base/prefetch.h"
#include "search/line_scan.h"
#include "search/page_index.h"
#include "search/page_set.h"

namespace lrv {

std::uint64_t WordHash(std::string_view word) {
  const auto* p = reinterpret_cast<const unsigned char*>(word.data());
  return index_build::WordHashAt(p, word.size(), p + word.size());
}

std::uint32_t PairKey(std::uint64_t first, std::uint64_t second) {
  std::uint64_t h = (first * 0x9E3779B97F4A7C15ull) ^ second;
  h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
  return static_cast<std::uint32_t>(h >> (64 - kPairKeyBits));
}

std::uint32_t WordPairKey(std::string_view first, std::string_view second) {
  return PairKey(WordHash(first), WordHash(second));
}

namespace index_build {
namespace {

// A page changed this close to the moment it was read may change again
// within the same time stamp; such a page is indexed as unsure.
constexpr std::int64_t kRacyNs = 2'000'000'000;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Fibonacci hashing: the product's high bits depend on every bit of the key.
inline std::size_t Home(std::uint64_t hash, int bits) {
  return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// Numbers keys densely in the order they are met: an open-addressing
// table over a hash of each key; the caller keeps the keys by number.
class IdTable {
 public:
  IdTable() : slots_(std::size_t{1} << bits_, kEmpty) {}

  // The number of the key with this hash for which `same(id)` holds; a
  // new number (`count` before the call) when none does.
  template <class Same>
  std::uint32_t Find(std::uint64_t hash, Same&& same, bool& added) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(hash, bits_);; i = (i + 1) & mask) {
      const std::uint32_t id = slots_[i];
      if (id == kEmpty) {
        slots_[i] = static_cast<std::uint32_t>(hashes_.size());
        hashes_.push_back(hash);
        if (hashes_.size() * 2 > slots_.size()) Grow();
        added = true;
        return static_cast<std::uint32_t>(hashes_.size() - 1);
      }
      if (hashes_[id] == hash && same(id)) return id;
    }
  }
  void Prefetch(std::uint64_t hash) const { lrv::Prefetch(&slots_[Home(hash, bits_)]); }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  void Grow() {
    ++bits_;
    std::vector<std::uint32_t> slots(std::size_t{1} << bits_, kEmpty);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t id = 0; id < hashes_.size(); ++id) {
      std::size_t i = Home(hashes_[id], bits_);
      while (slots[i] != kEmpty) i = (i + 1) & mask;
      slots[i] = static_cast<std::uint32_t>(id);
    }
    slots_.swap(slots);
  }
  int bits_ = 12;
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint64_t> hashes_;
};

// Numbers words.
class WordIds {
 public:
  std::uint32_t Of(std::string_view word, std::uint64_t hash) {
    bool added = false;
    const std::uint32_t id = table_.Find(hash, [&](std::uint32_t id) { return words_[id] == word; }, added);
    if (added) words_.emplace_back(word);
    return id;
  }
  const std::string& Word(std::uint32_t id) const { return words_[id]; }
  std::size_t Count() const { return words_.size(); }
  void Prefetch(std::uint64_t hash) const { table_.Prefetch(hash); }

 private:
  IdTable table_;
  std::vector<std::string> words_;
};

// The lists of keys met in many pages (trigrams, words): per key a mask of
// the pages it was met in among a block of 64 (one machine word of page
// numbers), added to its list when the block ends. One bit set per
// posting; each list is touched once a block.
class BlockMasks {
 public:
  // The pages of a thread come in ascending order; the block's masks are
  // flushed when Ends, before Enter moves on.
  bool Ends(std::uint32_t page) const { return (page >> 6) != word_; }
  void Enter(std::uint32_t page) {
    word_ = page >> 6;
    bit_ = std::uint64_t{1} << (page & 63);
  }
  std::uint64_t Bit() const { return bit_; }
  std::uint32_t Word() const { return word_; }

 private:
  std::uint32_t word_ = 0;
  std::uint64_t bit_ = 0;
};

// Block lists by number (words, numbered by WordIds).
class BlockLists {
 public:
  explicit BlockLists(const WordRange& range) : range_(range) {}
  void StartPage(std::uint32_t page) {
    if (block_.Ends(page)) Flush();
    block_.Enter(page);
  }
  void Add(std::uint32_t id) {
    if (id >= masks_.size()) {
      masks_.resize(std::max<std::size_t>(id + 1, masks_.size() * 2), 0);
      lists_.resize(masks_.size());
    }
    std::uint64_t& mask = masks_[id];
    if (mask == 0) touched_.push_back(id);
    mask |= block_.Bit();
  }
  void Flush() {
    for (std::uint32_t id : touched_) {
      lists_[id].Add(block_.Word(), masks_[id], range_);
      masks_[id] = 0;
    }
    touched_.clear();
  }
  // By number; some may be empty.
  std::vector<PageSet>& Lists() { return lists_; }
  void Release() {
    std::vector<PageSet>().swap(lists_);
    std::vector<std::uint64_t>().swap(masks_);
  }

 private:
  const WordRange& range_;
  BlockMasks block_;
  std::vector<std::uint64_t> masks_;
  std::vector<std::uint32_t> touched_;
  std::vector<PageSet> lists_;
};

// Block lists by key (trigrams): the mask lies in the key's slot, so a
// posting costs one probe of a table that stays in the cache.
class KeyedBlockLists {
 public:
  explicit KeyedBlockLists(const WordRange& range) : range_(range), slots_(std::size_t{1} << bits_) {}
  void StartPage(std::uint32_t page) {
    if (block_.Ends(page)) Flush();
    block_.Enter(page);
  }
  // A page's keys: each slot is fetched a few keys ahead, so the waits
  // for the memory overlap.
  void AddAll(const std::uint32_t* keys, std::size_t count) {
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) Prefetch(&slots_[Home(keys[i + kAhead], bits_)]);
      Add(keys[i]);
    }
  }
  void Add(std::uint32_t key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key, bits_);; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.key == key) {
        if (slot.mask == 0) touched_.push_back(static_cast<std::uint32_t>(i));
        slot.mask |= block_.Bit();  // again in the same page: no change
        return;
      }
      if (slot.key == kEmpty) {
        slot = {key, static_cast<std::uint32_t>(lists_.size()), block_.Bit()};
        lists_.emplace_back(key, PageSet());
        touched_.push_back(static_cast<std::uint32_t>(i));
        if (lists_.size() * 2 > slots_.size()) Grow();
        return;
      }
    }
  }
  void Flush() {
    for (std::uint32_t i : touched_) {
      Slot& slot = slots_[i];
      lists_[slot.list].second.Add(block_.Word(), slot.mask, range_);
      slot.mask = 0;
    }
    touched_.clear();
  }
  std::vector<std::pair<std::uint32_t, PageSet>>& Lists() { return lists_; }
  void Release() {
    std::vector<std::pair<std::uint32_t, PageSet>>().swap(lists_);
    std::vector<Slot>().swap(slots_);
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  struct Slot {
    std::uint32_t key = kEmpty;
    std::uint32_t list = 0;
    std::uint64_t mask = 0;
  };
  // Flushed first: the touched slots move.
  void Grow() {
    Flush();
    ++bits_;
    std::vector<Slot> slots(std::size_t{1} << bits_);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : slots_)
      if (slot.key != kEmpty) {
        std::size_t i = Home(slot.key, bits_);
        while (slots[i].key != kEmpty) i = (i + 1) & mask;
        slots[i] = {slot.key, slot.list, 0};
      }
    slots_.swap(slots);
  }
  const WordRange& range_;
  BlockMasks block_;
  int bits_ = 12;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> touched_;
  std::vector<std::pair<std::uint32_t, PageSet>> lists_;
};

// The word pairs met in a run of pages, sorted by key, as they are kept
// until the lists are written. A posting is 32 bits: the key's
// kPairKeyBits and the rest for the page, counted from the run's first.
// They are delta-coded seven bits a byte, apart for each quarter of the
// keys, so that each quarter decodes on its own and the writing threads
// can share the keys.
constexpr int kPairPageBits = 32 - kPairKeyBits;
constexpr int kPairSectionBits = 2;
constexpr int kPairSections = 1 << kPairSectionBits;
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
  void Add(std::uint32_t key, std::uint32_t page) {
    if (items_.empty()) first_ = page;
    if (page - first_ >= (1u << kPairPageBits) || items_.size() == kBatch) {
      Drain();
      first_ = page;
    }
    items_.push_back(key << kPairPageBits | (page - first_));
  }
  // Sorts what waits and keeps it as a run.
  void Drain() {
    if (items_.empty()) return;
    SortByKey();
    PairRun run;
    run.first = first_;
    std::uint32_t previous = 0;
    int section = -1;
    for (const std::uint32_t item : items_) {
      const int s = static_cast<int>(item >> (32 - kPairSectionBits));
      std::string& out = run.sections[static_cast<std::size_t>(s)];
      if (s != section) {
        section = s;
        previous = 0;
      } else if (item == previous) {
        continue;  // a word pair twice in a page
      }
      PutVarint(out, item - previous);
      previous = item;
    }
    runs_.push_back(std::move(run));
    items_.clear();
  }
  std::vector<PairRun>& Runs() { return runs_; }
  void Release() {
    std::vector<std::uint32_t>().swap(items_);
    std::vector<std::uint32_t>().swap(scratch_);
  }

 private:
  // 4 MB a buffer.
  static constexpr std::size_t kBatch = std::size_t{1} << 20;
  static constexpr int kDigit = 10;

  // Least significant digit first, each pass stable: the pages of a key
  // stay in the order they were read, which is ascending.
  void SortByKey() {
    scratch_.resize(items_.size());
    for (int shift = kPairPageBits; shift < 32; shift += kDigit) {
      std::array<std::uint32_t, (1 << kDigit)> at{};
      for (std::uint32_t item : items_) ++at[(item >> shift) & ((1 << kDigit) - 1)];
      std::uint32_t sum = 0;
      for (std::uint32_t& count : at) sum += std::exchange(count, sum);
      for (std::uint32_t item : items_) scratch_[at[(item >> shift) & ((1 << kDigit) - 1)]++] = item;
      items_.swap(scratch_);
    }
  }

  std::vector<std::uint32_t> items_;
  std::vector<std::uint32_t> scratch_;
  std::uint32_t first_ = 0;
  std::vector<PairRun> runs_;
};

// Reads one quarter of a run back, posting by posting.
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

// The union of one key's lists from every thread, in key order, each
// written as it is made and then freed.
template <class Key, class Emit>
void MergeByKey(std::vector<std::pair<Key, PageSet*>>& lists, Emit&& emit) {
  std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string bytes;
  std::vector<const PageSet*> parts;
  for (std::size_t i = 0; i < lists.size();) {
    parts.clear();
    std::size_t j = i;
    for (; j < lists.size() && lists[j].first == lists[i].first; ++j) parts.push_back(lists[j].second);
    SerializePages(parts, bytes);
    emit(lists[i].first, bytes);
    for (std::size_t k = i; k < j; ++k) *lists[k].second = PageSet();
    i = j;
  }
}

}  // namespace

PageText ReadPage(const PageFolder& folder, const std::string& name, std::vector<char>& buffer) {
  PageText page;
  page.record.name = name;
  PageStamp stamp;
  std::size_t size = 0;
  PageRead read = PageRead::Unreadable;
  try {
    read = folder.Read(name, buffer, size, &stamp);
  } catch (...) {  // out of memory for one huge page: read it at each search instead
  }
  if (read == PageRead::Missing) {
    page.record.flags = PageRecord::kMissing;
    return page;
  }
  page.record.size = stamp.size;
  page.record.mtimeNs = stamp.mtimeNs;
  if (read != PageRead::Read || stamp.mtimeNs > NowNs() - kRacyNs) {
    page.record.flags = PageRecord::kUnsure;
    return page;
  }
  LowerBytes(buffer.data(), size);
  page.folded = std::string_view(buffer.data(), size);
  return page;
}

// What one thread gathers from its pages.
class Collector {
 public:
  explicit Collector(WordRange range) : range_(range) {}
  void Read(const PageFolder& folder, const std::string& name, std::uint32_t number, PageRecord& record) {
    PageText page = ReadPage(folder, name, buffer_);
    record = std::move(page.record);
    if (record.flags != 0) return;
    page_ = number;
    trigrams_.StartPage(number);
    words_.StartPage(number);
    VisitPage(page.folded, *this);
  }
  void Finish() {
    trigrams_.Flush();
    words_.Flush();
    pairs_.Drain();
    pairs_.Release();
    std::vector<char>().swap(buffer_);
  }

  void Trigrams(std::span<const lrv::Trigram> page) { trigrams_.AddAll(page.data(), page.size()); }
  void Words(const std::vector<PageWord>& page) {
    constexpr std::size_t kAhead = 8;  // as for the trigrams
    for (std::size_t i = 0; i < page.size(); ++i) {
      if (i + kAhead < page.size()) wordIds_.Prefetch(page[i + kAhead].hash);
      words_.Add(wordIds_.Of(page[i].word, page[i].hash));
    }
  }
  void Pair(std::uint32_t key) { pairs_.Add(key, page_); }
  void LongWord() { longWords_.AddPages(&page_, 1, range_); }

  const WordRange range_;
  KeyedBlockLists trigrams_{range_};
  WordIds wordIds_;
  BlockLists words_{range_};
  PostingBuffer pairs_;
  PageSet longWords_;

 private:
  std::vector<char> buffer_;
  std::uint32_t page_ = 0;
};

Builder::Builder(const fs::path& baseDir, const std::vector<std::string>& names, const IndexBuildOptions& options)
    : folder_(baseDir), names_(names), options_(options), records_(names.size()) {}

Builder::~Builder() = default;

bool Builder::Scan() {
  int threads = options_.threads;
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  threads = static_cast<int>(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(names_.size(), 1)));
  parts_.clear();
  for (int part = 0; part < threads; ++part) {
    const std::size_t from = names_.size() * part / threads, to = names_.size() * (part + 1) / threads;
    const auto first = static_cast<std::uint32_t>(from / 64);
    parts_.push_back(std::make_unique<Collector>(WordRange{first, static_cast<std::uint32_t>((to + 63) / 64 - first)}));
  }

  std::atomic<std::size_t> done{0};
  std::atomic<bool> stop{false};
  // Each thread takes a run of pages, so its page numbers ascend.
  const auto work = [&](int part) {
    Collector& collector = *parts_[part];
    const std::size_t from = names_.size() * part / threads, to = names_.size() * (part + 1) / threads;
    for (std::size_t i = from; i < to && !stop.load(std::memory_order_relaxed); ++i) {
      collector.Read(folder_, names_[i], static_cast<std::uint32_t>(i), records_[i]);
      done.fetch_add(1, std::memory_order_relaxed);
    }
    collector.Finish();
  };
  std::vector<std::thread> workers;
  for (int part = 1; part < threads; ++part) workers.emplace_back(work, part);
  if (options_.progress) {
    // This thread reports while the others work.
    workers.emplace_back(work, 0);
    while (done.load() < names_.size() && !stop.load()) {
      if (options_.progress(done.load(), names_.size())) stop.store(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  } else {
    work(0);
  }
  for (std::thread& worker : workers) worker.join();
  if (stop.load()) return false;
  return !(options_.progress && options_.progress(names_.size(), names_.size()));
}

void Builder::WriteLists(IndexWriter& writer, const std::string& baseKey, const std::vector<PageRecord>& pages) {
  // The pairs of a quarter of the keys: the runs of every thread, in page
  // order, merged key by key.
  const auto writePairs = [&](int section, IndexWriter& out) {
    std::vector<PairCursor> cursors;
    for (auto& part : parts_)
      for (const PairRun& run : part->pairs_.Runs()) cursors.emplace_back(run, section);
    std::vector<std::uint32_t> found;
    std::string bytes;
    const std::uint32_t keys = std::uint32_t{1} << (kPairKeyBits - kPairSectionBits);
    for (std::uint32_t key = section * keys; key < (section + 1) * keys; ++key) {
      found.clear();
      for (PairCursor& c : cursors)
        for (; c.Live() && c.Key() == key; c.Next()) found.push_back(c.Page());
      if (found.empty()) continue;
      SerializeSortedPages(found.data(), found.size(), bytes);
      out.AddPair(key, bytes);
    }
  };
  // Most pairs are written on a thread of their own, into writers of their
  // own; this thread writes the trigrams, the words and the last pairs.
  // The pairs' writers then follow the others, in key order.
  std::vector<IndexWriter> pairWriters;
  pairWriters.reserve(kPairSections);
  for (int section = 0; section < kPairSections; ++section) pairWriters.emplace_back(baseKey, pages);
  std::thread pairThread([&] {
    for (int section = 0; section + 1 < kPairSections; ++section) writePairs(section, pairWriters[section]);
  });

  // Every list is written in its thread's order: stable sorts keep it.
  std::vector<std::pair<std::uint32_t, PageSet*>> keyed;
  for (auto& part : parts_)
    for (auto& [key, bits] : part->trigrams_.Lists()) keyed.emplace_back(key, &bits);
  MergeByKey(keyed, [&](std::uint32_t t, std::string_view bytes) { writer.AddPosting(t, bytes); });
  for (auto& part : parts_) part->trigrams_.Release();

  std::vector<std::pair<std::string_view, PageSet*>> words;
  std::vector<const PageSet*> longWords;
  for (auto& part : parts_) {
    for (std::size_t id = 0; id < part->wordIds_.Count(); ++id)
      words.emplace_back(part->wordIds_.Word(static_cast<std::uint32_t>(id)), &part->words_.Lists()[id]);
    longWords.push_back(&part->longWords_);
  }
  MergeByKey(words, [&](std::string_view word, std::string_view bytes) { writer.AddWord(word, bytes); });
  std::string bytes;
  SerializePages(longWords, bytes);
  writer.SetLongWordPages(bytes);
  for (auto& part : parts_) {
    part->words_.Release();
    part->wordIds_ = WordIds();
  }
  writePairs(kPairSections - 1, pairWriters.back());
  pairThread.join();
  for (IndexWriter& part : pairWriters) writer.Append(part);
  parts_.clear();
}

}  // namespace index_build
}  // namespace lrv
