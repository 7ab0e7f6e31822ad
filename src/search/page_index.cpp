#include "search/page_index.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "base/files.h"
#include "base/paths.h"
#include "search/line_scan.h"
#include "search/page_matcher.h"
#include "search/words.h"

namespace lrv {
namespace {

// A page changed this close to the moment it was read may change again
// within the same time stamp; such a page is indexed as unsure.
constexpr std::int64_t kRacyNs = 2'000'000'000;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

PageStamp StatPath(const fs::path& path) {
  PageStamp stamp;
#if !defined(_WIN32)
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
#else
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return stamp;
  const auto size = fs::file_size(path, ec);
  if (ec) return stamp;
  const auto time = fs::last_write_time(path, ec);
  if (ec) return stamp;
  stamp.exists = true;
  stamp.size = size;
  stamp.mtimeNs = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
#endif
  return stamp;
}

bool SameStamp(const PageRecord& record, const PageStamp& stamp) {
  if ((record.flags & PageRecord::kUnsure) != 0) return false;
  if ((record.flags & PageRecord::kMissing) != 0) return !stamp.exists;
  return stamp.exists && stamp.size == record.size && stamp.mtimeNs == record.mtimeNs;
}

// The posting lists one thread collects: an open-addressing table from
// trigram to list; page numbers wait in a short vector and go into the
// bitmap in batches.
class PostingTable {
 public:
  struct Slot {
    Trigram trigram;
    std::vector<std::uint32_t> pending;
    Roaring bits;
  };

  PostingTable() : keys_(1 << 16, kEmpty), index_(1 << 16) {}

  void Add(Trigram t, std::uint32_t page) {
    Slot& slot = slots_[Find(t)];
    if (!slot.pending.empty() && slot.pending.back() == page) return;  // again in the same page
    slot.pending.push_back(page);
    if (slot.pending.size() == kBatch) Flush(slot);
  }

  // The slots as they are: a list is completed (Take) only when it is
  // written, so the many short ones never all stand as bitmaps at once.
  std::vector<Slot>& Finish() { return slots_; }

  // A slot's whole list; the slot is left empty.
  static Roaring Take(Slot& slot) {
    Flush(slot);
    std::vector<std::uint32_t>().swap(slot.pending);
    return std::move(slot.bits);
  }

 private:
  static constexpr Trigram kEmpty = 0xFFFFFFFF;
  // Small batches: with hundreds of thousands of lists, what waits in
  // them is most of the build's memory.
  static constexpr std::size_t kBatch = 32;

  static void Flush(Slot& slot) {
    slot.bits.addMany(slot.pending.size(), slot.pending.data());
    slot.pending.clear();
  }

  std::size_t Find(Trigram t) {
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = (t * 0x9E3779B1u) & mask;; i = (i + 1) & mask) {
      if (keys_[i] == t) return index_[i];
      if (keys_[i] == kEmpty) {
        keys_[i] = t;
        index_[i] = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({t, {}, {}});
        if (slots_.size() * 2 > keys_.size()) Grow();
        return slots_.size() - 1;
      }
    }
  }

  void Grow() {
    std::vector<Trigram> keys(keys_.size() * 2, kEmpty);
    std::vector<std::uint32_t> index(keys.size());
    const std::size_t mask = keys.size() - 1;
    for (std::size_t s = 0; s < slots_.size(); ++s) {
      std::size_t i = (slots_[s].trigram * 0x9E3779B1u) & mask;
      while (keys[i] != kEmpty) i = (i + 1) & mask;
      keys[i] = slots_[s].trigram;
      index[i] = static_cast<std::uint32_t>(s);
    }
    keys_.swap(keys);
    index_.swap(index);
  }

  std::vector<Trigram> keys_;
  std::vector<std::uint32_t> index_;
  std::vector<Slot> slots_;
};

// Where one page's trigrams and words go.
struct PageSink {
  std::function<void(Trigram, std::uint32_t)> trigram;
  std::function<void(std::string_view, std::uint32_t)> word;
  std::function<void(std::uint32_t)> longWord;
  std::function<void(std::uint32_t, std::uint32_t)> pair;
};

// Calls `visit` with every run of word characters of the folded text.
template <class F>
void ForEachWord(std::string_view folded, F&& visit) {
  std::size_t i = 0;
  while (i < folded.size()) {
    while (i < folded.size() && !IsWordChar(folded[i])) ++i;
    const std::size_t start = i;
    while (i < folded.size() && IsWordChar(folded[i])) ++i;
    if (i > start) visit(folded.substr(start, i - start));
  }
}

// Reads and indexes one page; the record tells what was found.
PageRecord IndexPage(const fs::path& baseDir, const std::string& name, std::uint32_t number, TrigramSet& trigrams,
                     std::vector<char>& buffer, const PageSink& sink) {
  PageRecord record;
  record.name = name;
  const fs::path path = StoredNameToPath(baseDir, name);
  const PageStamp stamp = StatPath(path);
  if (!stamp.exists) {
    record.flags = PageRecord::kMissing;
    return record;
  }
  record.size = stamp.size;
  record.mtimeNs = stamp.mtimeNs;
  std::size_t size = 0;
  bool read = false;
  try {
    read = ReadWholeFile(path, buffer, size);
  } catch (...) {  // out of memory for one huge page: read it at each search instead
  }
  if (!read || stamp.mtimeNs > NowNs() - kRacyNs) {
    record.flags = PageRecord::kUnsure;
    return record;
  }
  LowerBytes(buffer.data(), size);
  const std::string_view text(buffer.data(), size);
  for (Trigram t : trigrams.Of(text)) sink.trigram(t, number);
  bool longWord = false;
  std::string_view previous;
  ForEachWord(text, [&](std::string_view word) {
    if (word.size() > kMaxIndexedWord) {
      longWord = true;
      previous = {};
      return;
    }
    sink.word(word, number);
    if (!previous.empty()) sink.pair(WordPairKey(previous, word), number);
    previous = word;
  });
  if (longWord) sink.longWord(number);
  return record;
}

// One thread's words: each gets a number and a list; a page is added to a
// word's list once.
class WordTable {
 public:
  void Add(std::string_view word, std::uint32_t page) {
    auto it = ids_.find(word);
    if (it == ids_.end()) {
      it = ids_.emplace(std::string(word), static_cast<std::uint32_t>(lastPage_.size())).first;
      lastPage_.push_back(0);
    }
    std::uint32_t& last = lastPage_[it->second];
    if (last == page + 1) return;
    last = page + 1;
    lists_.Add(it->second, page);
  }
  // Every word with its list, the lists complete.
  std::vector<std::pair<std::string_view, PostingTable::Slot*>> Finish() {
    std::vector<PostingTable::Slot>& slots = lists_.Finish();
    std::vector<PostingTable::Slot*> byId(lastPage_.size(), nullptr);
    for (PostingTable::Slot& slot : slots) byId[slot.trigram] = &slot;
    std::vector<std::pair<std::string_view, PostingTable::Slot*>> out;
    for (const auto& [word, id] : ids_) out.emplace_back(word, byId[id]);
    return out;
  }
  Roaring longWords;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids_;
  std::vector<std::uint32_t> lastPage_;
  PostingTable lists_;
};

std::string BaseKey(const fs::path& baseDir) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(fs::absolute(baseDir, ec), ec);
  if (ec) canonical = baseDir;
  canonical = canonical.lexically_normal();
  if (!canonical.has_filename() && canonical.has_parent_path()) canonical = canonical.parent_path();  // "base/" is "base"
  return canonical.string();
}

std::string Serialize(Roaring& bits) {
  bits.runOptimize();
  std::string out(bits.getSizeInBytes(true), '\0');
  bits.write(out.data(), true);
  return out;
}

}  // namespace

PageStamp StampOf(const fs::path& baseDir, std::string_view storedName) {
  const PageStamp direct = StatPath(baseDir / StoredNameToNative(storedName));
  if (direct.exists) return direct;
  return StatPath(StoredNameToPath(baseDir, storedName));  // a name of other letter case
}

std::uint32_t WordPairKey(std::string_view first, std::string_view second) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: the same in every build
  for (unsigned char c : first) hash = (hash ^ c) * 16777619u;
  hash = (hash ^ '\n') * 16777619u;
  for (unsigned char c : second) hash = (hash ^ c) * 16777619u;
  // 2^20 lists: a page's few thousand pairs share them with others, which
  // bounds the directory and the build's tables; a phrase still narrows to
  // its pages and a few others.
  return (hash ^ (hash >> 20)) & 0xFFFFF;
}

fs::path IndexFileFor(const fs::path& cacheHome, const fs::path& baseDir) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: stable across runs and builds
  for (unsigned char c : BaseKey(baseDir)) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "pages-%016llx.idx", static_cast<unsigned long long>(hash));
  return cacheHome / "lorvane" / name;
}

PageIndex::PageIndex() = default;
PageIndex::~PageIndex() = default;

std::uint32_t PageIndex::AddRecord(PageRecord record) {
  const auto number = static_cast<std::uint32_t>(pages_.size());
  if (const auto it = byName_.find(record.name); it != byName_.end()) {
    pages_[it->second].flags |= PageRecord::kDead;
    it->second = number;
  } else {
    byName_.emplace(record.name, number);
  }
  pages_.push_back(std::move(record));
  return number;
}

std::unique_ptr<PageIndex> PageIndex::Build(const fs::path& baseDir, const std::vector<std::string>& names,
                                            const IndexBuildOptions& options) {
  std::vector<std::string> unique;
  {
    std::unordered_set<std::string_view> seen;
    for (const std::string& name : names)
      if (name.size() <= kMaxIndexedName && seen.insert(name).second) unique.push_back(name);
  }
  int threads = options.threads;
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  threads = static_cast<int>(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(unique.size(), 1)));

  std::vector<PageRecord> records(unique.size());
  std::vector<PostingTable> tables(threads);
  std::vector<WordTable> wordTables(threads);
  std::vector<PostingTable> pairTables(threads);
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stop{false};
  const auto work = [&](int part) {
    TrigramSet trigrams;
    std::vector<char> buffer;
    PostingTable& table = tables[part];
    WordTable& words = wordTables[part];
    const PageSink sink{[&](Trigram t, std::uint32_t page) { table.Add(t, page); },
                        [&](std::string_view word, std::uint32_t page) { words.Add(word, page); },
                        [&](std::uint32_t page) { words.longWords.add(page); },
                        [&](std::uint32_t key, std::uint32_t page) { pairTables[part].Add(key, page); }};
    const std::size_t from = unique.size() * part / threads, to = unique.size() * (part + 1) / threads;
    for (std::size_t i = from; i < to && !stop.load(std::memory_order_relaxed); ++i) {
      records[i] = IndexPage(baseDir, unique[i], static_cast<std::uint32_t>(i), trigrams, buffer, sink);
      done.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> workers;
  for (int part = 1; part < threads; ++part) workers.emplace_back(work, part);
  if (options.progress) {
    // This thread reports while the others work, then takes its own part.
    workers.emplace_back(work, 0);
    while (done.load() < unique.size() && !stop.load()) {
      if (options.progress(done.load(), unique.size())) stop.store(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  } else {
    work(0);
  }
  for (std::thread& worker : workers) worker.join();
  if (stop.load()) return nullptr;
  if (options.progress && options.progress(unique.size(), unique.size())) return nullptr;

  // Every thread numbered its own pages, so a trigram's lists from the
  // threads are disjoint: their union is the whole list.
  std::vector<std::pair<Trigram, PostingTable::Slot*>> slots;
  for (PostingTable& table : tables)
    for (PostingTable::Slot& slot : table.Finish()) slots.emplace_back(slot.trigram, &slot);
  std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::unique_ptr<PageIndex> index(new PageIndex);
  index->baseDir_ = baseDir;
  for (PageRecord& record : records) index->AddRecord(std::move(record));
  IndexWriter writer(BaseKey(baseDir), index->pages_);
  for (std::size_t i = 0; i < slots.size();) {
    Roaring bits = PostingTable::Take(*slots[i].second);
    std::size_t j = i + 1;
    for (; j < slots.size() && slots[j].first == slots[i].first; ++j) bits |= PostingTable::Take(*slots[j].second);
    writer.AddPosting(slots[i].first, Serialize(bits));
    i = j;
  }
  tables.clear();
  std::vector<std::pair<std::string_view, PostingTable::Slot*>> words;
  Roaring longWords;
  for (WordTable& table : wordTables) {
    const auto part = table.Finish();
    words.insert(words.end(), part.begin(), part.end());
    longWords |= table.longWords;
  }
  std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < words.size();) {
    Roaring bits = PostingTable::Take(*words[i].second);
    std::size_t j = i + 1;
    for (; j < words.size() && words[j].first == words[i].first; ++j) bits |= PostingTable::Take(*words[j].second);
    writer.AddWord(words[i].first, Serialize(bits));
    i = j;
  }
  writer.SetLongWordPages(Serialize(longWords));
  wordTables.clear();
  std::vector<std::pair<std::uint32_t, PostingTable::Slot*>> pairs;
  for (PostingTable& table : pairTables)
    for (PostingTable::Slot& slot : table.Finish()) pairs.emplace_back(slot.trigram, &slot);
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < pairs.size();) {
    Roaring bits = PostingTable::Take(*pairs[i].second);
    std::size_t j = i + 1;
    for (; j < pairs.size() && pairs[j].first == pairs[i].first; ++j) bits |= PostingTable::Take(*pairs[j].second);
    writer.AddPair(pairs[i].first, Serialize(bits));
    i = j;
  }
  pairTables.clear();
  index->image_ = IndexImage::FromBytes(writer.Finish());
  index->file_ = IndexFileView::Parse(index->image_->Bytes());
  if (!index->file_) throw std::logic_error("the index just built does not read back");
  index->filePages_ = static_cast<std::uint32_t>(index->pages_.size());
  index->fileBytes_ = index->image_->Bytes().size();
  index->changed_ = true;  // not saved yet
  return index;
}

std::unique_ptr<PageIndex> PageIndex::Open(const fs::path& file, const fs::path& baseDir) {
  std::unique_ptr<PageIndex> index(new PageIndex);
  index->image_ = IndexImage::Load(file);
  if (!index->image_) return nullptr;
  index->file_ = IndexFileView::Parse(index->image_->Bytes());
  if (!index->file_ || index->file_->BaseKey() != BaseKey(baseDir)) return nullptr;
  index->baseDir_ = baseDir;
  for (const PageRecord& record : index->file_->Pages()) {
    const auto number = static_cast<std::uint32_t>(index->pages_.size());
    index->pages_.push_back(record);
    if ((record.flags & PageRecord::kDead) == 0) index->byName_[record.name] = number;
  }
  index->filePages_ = static_cast<std::uint32_t>(index->pages_.size());
  index->fileBytes_ = index->image_->Bytes().size();
  return index;
}

void PageIndex::Save(const fs::path& file) {
  IndexWriter writer(BaseKey(baseDir_), pages_);
  std::size_t d = 0;
  std::vector<Trigram> deltaKeys;
  for (const auto& [t, bits] : delta_) deltaKeys.push_back(t);
  std::sort(deltaKeys.begin(), deltaKeys.end());
  const std::size_t fileCount = file_ ? file_->TrigramCount() : 0;
  for (std::size_t f = 0; f < fileCount || d < deltaKeys.size();) {
    const Trigram t = f < fileCount && (d == deltaKeys.size() || file_->Entry(f).trigram <= deltaKeys[d])
                          ? file_->Entry(f).trigram
                          : deltaKeys[d];
    auto bits = Postings(t);
    if (!bits) throw std::runtime_error("the page index is damaged");
    writer.AddPosting(t, Serialize(*bits));
    if (f < fileCount && file_->Entry(f).trigram == t) ++f;
    if (d < deltaKeys.size() && deltaKeys[d] == t) ++d;
  }
  const std::size_t fileWords = file_ ? file_->WordCount() : 0;
  auto delta = deltaWords_.begin();
  for (std::size_t f = 0; f < fileWords || delta != deltaWords_.end();) {
    std::string_view word;
    if (f < fileWords) {
      const std::size_t start = file_->WordStart(f);
      word = file_->Words().substr(start, file_->Words().find('\n', start) - start);
    }
    const bool fromFile = f < fileWords && (delta == deltaWords_.end() || word <= delta->first);
    if (!fromFile) word = delta->first;
    Roaring bits;
    if (fromFile) {
      auto list = WordList(f);
      if (!list) throw std::runtime_error("the page index is damaged");
      bits = std::move(*list);
      ++f;
    }
    if (delta != deltaWords_.end() && delta->first == word) {
      bits |= delta->second;
      ++delta;
    }
    writer.AddWord(word, Serialize(bits));
  }
  Roaring longWords = deltaLongWords_;
  if (file_) {
    auto list = ReadList(file_->LongWordPages());
    if (!list) throw std::runtime_error("the page index is damaged");
    longWords |= *list;
  }
  writer.SetLongWordPages(Serialize(longWords));
  std::vector<std::uint32_t> deltaPairKeys;
  for (const auto& [key, bits] : deltaPairs_) deltaPairKeys.push_back(key);
  std::sort(deltaPairKeys.begin(), deltaPairKeys.end());
  const std::size_t filePairs = file_ ? file_->PairCount() : 0;
  for (std::size_t f = 0, k = 0; f < filePairs || k < deltaPairKeys.size();) {
    const bool fromFile = f < filePairs && (k == deltaPairKeys.size() || file_->PairEntry(f).trigram <= deltaPairKeys[k]);
    const std::uint32_t key = fromFile ? file_->PairEntry(f).trigram : deltaPairKeys[k];
    Roaring bits;
    if (fromFile) {
      auto list = ReadList(file_->PairEntry(f));
      if (!list) throw std::runtime_error("the page index is damaged");
      bits = std::move(*list);
      ++f;
    }
    if (k < deltaPairKeys.size() && deltaPairKeys[k] == key) {
      bits |= deltaPairs_.at(key);
      ++k;
    }
    writer.AddPair(key, Serialize(bits));
  }
  EnsureFolder(file.parent_path());
  WriteFileAtomic(file, writer.Finish());
  // From now on the saved file serves the lists, mapped rather than held.
  auto image = IndexImage::Load(file);
  std::optional<IndexFileView> view;
  if (image) view = IndexFileView::Parse(image->Bytes());
  if (!view) throw IoError(file, "the index just written does not read back");
  file_.reset();
  image_ = std::move(image);
  file_ = std::move(view);
  delta_.clear();
  deltaWords_.clear();
  deltaLongWords_ = Roaring();
  deltaPairs_.clear();
  filePages_ = static_cast<std::uint32_t>(pages_.size());
  fileBytes_ = image_->Bytes().size();
  changed_ = false;
}

std::vector<std::string> PageIndex::Stale(const std::vector<std::string>& names) const {
  // One stat per page, most of it waiting on the system: a large archive
  // is compared in parts on several threads.
  const auto compare = [&](std::size_t from, std::size_t to, std::vector<std::string>& stale) {
    for (std::size_t i = from; i < to; ++i) {
      const std::string& name = names[i];
      const auto it = byName_.find(name);
      if (it == byName_.end()) {
        if (name.size() <= kMaxIndexedName) stale.push_back(name);
      } else if (!SameStamp(pages_[it->second], StampOf(baseDir_, name))) {
        stale.push_back(name);
      }
    }
  };
  const std::size_t parts =
      names.size() < 8192 ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::vector<std::string>> found(parts);
  std::vector<std::thread> workers;
  for (std::size_t part = 1; part < parts; ++part)
    workers.emplace_back(compare, names.size() * part / parts, names.size() * (part + 1) / parts,
                         std::ref(found[part]));
  compare(0, names.size() / parts, found[0]);
  for (std::thread& worker : workers) worker.join();
  std::vector<std::string> stale;
  for (auto& part : found) stale.insert(stale.end(), part.begin(), part.end());
  std::sort(stale.begin(), stale.end());
  stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
  return stale;
}

void PageIndex::Update(const std::vector<std::string>& names) {
  TrigramSet trigrams;
  std::vector<char> buffer;
  const PageSink sink{[&](Trigram t, std::uint32_t page) { delta_[t].add(page); },
                      [&](std::string_view word, std::uint32_t page) {
                        auto it = deltaWords_.find(word);
                        if (it == deltaWords_.end()) it = deltaWords_.emplace(std::string(word), Roaring()).first;
                        it->second.add(page);
                      },
                      [&](std::uint32_t page) { deltaLongWords_.add(page); },
                      [&](std::uint32_t key, std::uint32_t page) { deltaPairs_[key].add(page); }};
  for (const std::string& name : names) {
    if (name.size() > kMaxIndexedName) continue;
    const auto number = static_cast<std::uint32_t>(pages_.size());
    AddRecord(IndexPage(baseDir_, name, number, trigrams, buffer, sink));
    changed_ = true;
  }
}

void PageIndex::Forget(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (const auto it = byName_.find(name); it != byName_.end()) {
      pages_[it->second].flags |= PageRecord::kDead;
      byName_.erase(it);
      changed_ = true;
    }
}

std::optional<std::uint32_t> PageIndex::PageOf(std::string_view storedName) const {
  const auto it = byName_.find(storedName);
  if (it == byName_.end() || (pages_[it->second].flags & PageRecord::kUnsure) != 0) return std::nullopt;
  return it->second;
}

std::size_t PageIndex::PageCount() const { return byName_.size(); }

std::uint64_t PageIndex::PageBytes() const {
  std::uint64_t bytes = 0;
  for (const auto& [name, number] : byName_) bytes += pages_[number].size;
  return bytes;
}

std::uint64_t PageIndex::FileBytes() const { return fileBytes_; }

}  // namespace lrv
