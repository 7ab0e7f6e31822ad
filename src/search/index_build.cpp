#include "search/index_build.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "base/files.h"
#include "base/prefetch.h"
#include "search/line_scan.h"
#include "search/page_index.h"
#include "search/page_set.h"
#include "search/pair_runs.h"

namespace lrv {

std::uint64_t WordHash(std::string_view word) {
  const auto* p = reinterpret_cast<const unsigned char*>(word.data());
  return index_build::WordHashAt(p, word.size(), p + word.size());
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

// The lists of keys met in many pages (trigrams, words): per key a mask of
// the pages it was met in among a block of 64 (one machine word of page
// numbers), added to its list when the block ends. One bit set per
// posting; each list is touched once a block.
class BlockMasks {
 public:
  // The pages of a collector come in ascending order; the block's masks are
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

// The words of a collector's pages, numbered in the order met, each with its
// block mask and its list. A word's entry holds its head, so telling a
// word met again from another of the same hash, and marking its page,
// touch one entry; its whole text lies in one buffer for all.
class WordLists {
 public:
  explicit WordLists(const WordRange& range) : range_(range), slots_(std::size_t{1} << bits_) {}
  void StartPage(std::uint32_t page) {
    if (block_.Ends(page)) Flush();
    block_.Enter(page);
  }
  void Prefetch(std::uint64_t hash) const { lrv::Prefetch(&slots_[WordHome(hash)]); }
  void Add(const PageWord& word) {
    const auto* p = reinterpret_cast<const unsigned char*>(word.word.data());
    const std::size_t length = word.word.size();
    const auto tag = static_cast<std::uint32_t>(word.hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = WordHome(word.hash);; i = (i + 1) & mask) {
      const Slot slot = slots_[i];
      if (slot.id == kEmpty) {
        slots_[i] = {static_cast<std::uint32_t>(entries_.size()), tag};
        Entry& entry = entries_.emplace_back();
        entry.head = word.head;
        entry.offset = static_cast<std::uint32_t>(text_.size());
        entry.length = static_cast<std::uint32_t>(length);
        text_.append(word.word);
        lists_.emplace_back();
        Mark(static_cast<std::uint32_t>(entries_.size() - 1), entry);
        if (entries_.size() * 2 > slots_.size()) Grow();
        return;
      }
      if (slot.tag != tag) continue;
      Entry& entry = entries_[slot.id];
      if (entry.length == length && entry.head == word.head &&
          (length <= kHead ||
           std::memcmp(text_.data() + entry.offset + kHead, p + kHead, length - kHead) == 0)) {
        Mark(slot.id, entry);
        return;
      }
    }
  }
  void Flush() {
    // The words' entries and lists lie all over memory: each fetched a few
    // words ahead, and the end of its list a few nearer, the list then at
    // hand.
    constexpr std::size_t kAhead = 16, kNearer = 8;
    const std::uint32_t word = block_.Word();
    const std::size_t count = touched_.size();
    for (std::size_t k = 0; k < count; ++k) {
      if (k + kAhead < count) {
        lrv::Prefetch(&entries_[touched_[k + kAhead]]);
        lrv::Prefetch(&lists_[touched_[k + kAhead]]);
      }
      if (k + kNearer < count) lrv::Prefetch(lists_[touched_[k + kNearer]].Tail(word));
      Entry& entry = entries_[touched_[k]];
      lists_[touched_[k]].Add(word, entry.mask, range_);
      entry.mask = 0;
    }
    touched_.clear();
  }
  std::size_t Count() const { return entries_.size(); }
  std::string_view Word(std::uint32_t id) const {
    return std::string_view(text_).substr(entries_[id].offset, entries_[id].length);
  }
  PageSet& List(std::uint32_t id) { return lists_[id]; }
  void Release() {
    std::vector<PageSet>().swap(lists_);
    std::vector<Entry>().swap(entries_);
    std::vector<Slot>().swap(slots_);
    std::string().swap(text_);
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  struct Slot {
    std::uint32_t id = kEmpty;
    std::uint32_t tag = 0;  // the hash's low half
  };
  // WordHash is mixed already: its high bits place a word, its low half
  // tells most others from it.
  std::size_t WordHome(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> (64 - bits_)); }
  static constexpr std::size_t kHead = sizeof(WordHead);
  struct Entry {
    std::uint64_t mask = 0;  // the pages of the block
    WordHead head;
    std::uint32_t offset = 0;  // in text_
    std::uint32_t length = 0;
  };
  void Mark(std::uint32_t id, Entry& entry) {
    if (entry.mask == 0) touched_.push_back(id);
    entry.mask |= block_.Bit();
  }
  void Grow() {
    ++bits_;
    std::vector<Slot> slots(std::size_t{1} << bits_);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < entries_.size(); ++id) {
      const std::uint64_t hash = WordHash(Word(id));
      std::size_t i = WordHome(hash);
      while (slots[i].id != kEmpty) i = (i + 1) & mask;
      slots[i] = {id, static_cast<std::uint32_t>(hash)};
    }
    slots_.swap(slots);
  }
  const WordRange& range_;
  BlockMasks block_;
  int bits_ = 12;
  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  std::string text_;
  std::vector<std::uint32_t> touched_;
  std::vector<PageSet> lists_;  // by number, beside the entries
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
  // A page's keys. In a table too large for the cache each slot is
  // fetched a few keys ahead, so the waits for the memory overlap.
  void AddAll(const std::uint32_t* keys, std::size_t count) {
    constexpr std::size_t kAhead = 8;
    constexpr int kCachedBits = 14;  // 256 KB
    // The table in locals, so that the compiler need not load it again
    // after each store; only growing moves it.
    Slot* slots = slots_.data();
    std::size_t mask = slots_.size() - 1;
    int bits = bits_;
    const std::uint64_t bit = block_.Bit();
    for (std::size_t k = 0; k < count; ++k) {
      if (bits > kCachedBits && k + kAhead < count) Prefetch(&slots[Home(keys[k + kAhead], bits)]);
      const std::uint32_t key = keys[k];
      for (std::size_t i = Home(key, bits);; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (slot.key == key) {
          if (slot.mask == 0) touched_.push_back(static_cast<std::uint32_t>(i));
          slot.mask |= bit;  // again in the same page: no change
          break;
        }
        if (slot.key == kEmpty) {
          slot = {key, static_cast<std::uint32_t>(lists_.size()), bit};
          lists_.emplace_back(key, PageSet());
          touched_.push_back(static_cast<std::uint32_t>(i));
          if (lists_.size() * 2 > slots_.size()) {
            Grow();
            slots = slots_.data();
            mask = slots_.size() - 1;
            bits = bits_;
          }
          break;
        }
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

// The union of one key's lists from every part, in key order, each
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

// What the index takes from one run of pages, gathered by the thread that
// works through it.
class Collector {
 public:
  Collector(std::size_t first, WordRange range) : first_(first), range_(range) {}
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
  void Words(std::span<const PageWord> page) {
    constexpr std::size_t kAhead = 8;  // as for the trigrams
    for (std::size_t i = 0; i < page.size(); ++i) {
      if (i + kAhead < page.size()) words_.Prefetch(page[i + kAhead].hash);
      words_.Add(page[i]);
    }
  }
  void Pairs(std::span<const std::uint32_t> keys) { pairs_.AddPage(keys, page_); }
  void LongWord() { longWords_.AddPages(&page_, 1, range_); }

  const std::size_t first_;  // page
  const WordRange range_;
  KeyedBlockLists trigrams_{range_};
  WordLists words_{range_};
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

  // A thread works through a run of pages, so a collector's page numbers
  // ascend. The first thread starts with them all; a thread that has none
  // left, or none yet, takes the second half of what is left of the
  // largest run as a run of its own, with a collector of its own. So the
  // threads share the pages at the start and end together, however the
  // machine shares its time.
  struct PageRun {
    std::size_t next, end;
    Collector* collector;
  };
  std::mutex lock;  // guards the runs and parts_ while the threads work
  std::vector<std::unique_ptr<PageRun>> runs;
  const auto newRun = [&](std::size_t from, std::size_t to) {
    const auto first = static_cast<std::uint32_t>(from / 64);
    parts_.push_back(
        std::make_unique<Collector>(from, WordRange{first, static_cast<std::uint32_t>((to + 63) / 64 - first)}));
    runs.push_back(std::make_unique<PageRun>(PageRun{from, to, parts_.back().get()}));
    return runs.back().get();
  };
  PageRun* const all = newRun(0, names_.size());
  const auto steal = [&]() -> PageRun* {
    constexpr std::size_t kLeast = 256;  // fewer pages are not worth a collector
    PageRun* largest = nullptr;
    for (const auto& run : runs)
      if (!largest || run->end - run->next > largest->end - largest->next) largest = run.get();
    if (largest->end - largest->next < kLeast) return nullptr;
    // On a block's border: the new run's blocks of 64 pages are its own.
    const std::size_t middle = (largest->next + (largest->end - largest->next) / 2 + 63) / 64 * 64;
    if (middle >= largest->end) return nullptr;
    PageRun* run = newRun(middle, largest->end);
    largest->end = middle;
    return run;
  };

  std::atomic<std::size_t> done{0};
  std::atomic<bool> stop{false};
  const auto work = [&](PageRun* run) {
    while (!stop.load(std::memory_order_relaxed)) {
      std::unique_lock<std::mutex> guard(lock);
      if (run != nullptr && run->next == run->end) {
        // Nothing is taken from a run that has ended.
        guard.unlock();
        run->collector->Finish();
        guard.lock();
        run = nullptr;
      }
      if (run == nullptr && (run = steal()) == nullptr) return;  // a stolen run is never empty
      const std::size_t page = run->next++;
      guard.unlock();
      run->collector->Read(folder_, names_[page], static_cast<std::uint32_t>(page), records_[page]);
      done.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> workers;
  for (int part = 1; part < threads; ++part) workers.emplace_back(work, nullptr);
  if (options_.progress) {
    // This thread reports while the others work.
    workers.emplace_back(work, all);
    while (done.load() < names_.size() && !stop.load()) {
      if (options_.progress(done.load(), names_.size())) stop.store(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  } else {
    work(all);
  }
  for (std::thread& worker : workers) worker.join();
  if (stop.load()) return false;
  // The lists are written part after part: in page order.
  std::sort(parts_.begin(), parts_.end(), [](const auto& a, const auto& b) { return a->first_ < b->first_; });
  return !(options_.progress && options_.progress(names_.size(), names_.size()));
}

void Builder::WriteLists(IndexWriter& writer, const std::string& baseKey, const std::vector<PageRecord>& pages) {
  // The pairs' runs of every part, in page order.
  std::vector<const PairRun*> runs;
  for (auto& part : parts_)
    for (const PairRun& run : part->pairs_.Runs()) runs.push_back(&run);
  // The pairs are written by eighths of the keys, each into a writer of
  // its own, by a thread of their own and by this one once it has written
  // the trigrams and the words: whichever is free takes the next eighth.
  // The pairs' writers then follow the others, in key order.
  std::vector<IndexWriter> pairWriters;
  pairWriters.reserve(kPairSections);
  for (int section = 0; section < kPairSections; ++section) pairWriters.emplace_back(baseKey, pages);
  std::atomic<int> nextSection{0};
  const auto writeSections = [&] {
    for (int section; (section = nextSection.fetch_add(1)) < kPairSections;)
      WritePairSection(runs, section, pairWriters[section]);
  };
  std::thread pairThread(writeSections);

  // Every list is written in its parts' order: stable sorts keep it.
  std::vector<std::pair<std::uint32_t, PageSet*>> keyed;
  for (auto& part : parts_)
    for (auto& [key, bits] : part->trigrams_.Lists()) keyed.emplace_back(key, &bits);
  MergeByKey(keyed, [&](std::uint32_t t, std::string_view bytes) { writer.AddPosting(t, bytes); });
  for (auto& part : parts_) part->trigrams_.Release();

  std::vector<std::pair<std::string_view, PageSet*>> words;
  std::vector<const PageSet*> longWords;
  for (auto& part : parts_) {
    for (std::uint32_t id = 0; id < part->words_.Count(); ++id)
      words.emplace_back(part->words_.Word(id), &part->words_.List(id));
    longWords.push_back(&part->longWords_);
  }
  MergeByKey(words, [&](std::string_view word, std::string_view bytes) { writer.AddWord(word, bytes); });
  std::string bytes;
  SerializePages(longWords, bytes);
  writer.SetLongWordPages(bytes);
  for (auto& part : parts_) part->words_.Release();
  writeSections();
  pairThread.join();
  for (IndexWriter& part : pairWriters) writer.Append(part);
  parts_.clear();
}

}  // namespace index_build
}  // namespace lrv
