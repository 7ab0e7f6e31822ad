/*
 * Keeps page records with a name table over them, and serves trigram, word and word-pair posting
 * lists from a loaded index image plus in-memory delta maps. Build reads and indexes pages and
 * writes an image. Open loads a saved image and rebuilds the name table. Update adds new records
 * and fills the deltas, and Save merges file lists with deltas in sorted key order into a new
 * file, then serves from that file. Stale compares disk stamps with records, and PageOf maps a
 * name to the number its postings use.
 */
#include "search/page_index.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "search/index_build.h"

namespace lrv {
namespace {

// An unsure record never matches, so its page always counts as stale. A missing record matches
// only while the file is still absent.
bool SameStamp(const PageRecord& record, const PageStamp& stamp) {
  if ((record.flags & PageRecord::kUnsure) != 0) return false;
  if ((record.flags & PageRecord::kMissing) != 0) return !stamp.exists;
  return stamp.exists && stamp.size == record.size && stamp.mtimeNs == record.mtimeNs;
}

// If absolute or weakly_canonical fails, the given path is used as it is. A trailing separator is
// dropped so that "base/" and "base" give the same key, and so the same index file.
std::string BaseKey(const fs::path& baseDir) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(fs::absolute(baseDir, ec), ec);
  if (ec) canonical = baseDir;
  canonical = canonical.lexically_normal();
  if (!canonical.has_filename() && canonical.has_parent_path()) canonical = canonical.parent_path();  // "base/" is "base"
  return canonical.string();
}

// The run-length optimisation changes `bits` itself. The portable format is used both to size and
// to write the bitmap, so the byte count matches.
std::string Serialize(Roaring& bits) {
  bits.runOptimize();
  std::string out(bits.getSizeInBytes(true), '\0');
  bits.write(out.data(), true);
  return out;
}

// The index is not synced to the disk when written: it is derived data,
// and whatever a crash leaves of it fails its checksums (the header and
// meta when it is opened, each list when a search reads it) and is built
// anew, so waiting for the disk (seconds for a large index on a slow one)
// would buy nothing.
constexpr bool kSyncIndex = false;

}  // namespace

fs::path IndexFileFor(const fs::path& cacheHome, const fs::path& baseDir) {
  // Sixteen hex digits make the name 26 characters, which fits the 40-byte buffer.
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: stable across runs and builds
  for (unsigned char c : BaseKey(baseDir)) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "pages-%016llx.idx", static_cast<unsigned long long>(hash));
  return cacheHome / "lorvane" / name;
}

PageIndex::PageIndex() = default;
PageIndex::~PageIndex() = default;

// A number is the record's position in pages_. When byName_.Set reports an earlier record of the
// same name, that record is marked dead, so only the newest record of a name is live.
std::uint32_t PageIndex::AddRecord(PageRecord record) {
  const auto number = static_cast<std::uint32_t>(pages_.size());
  pages_.push_back(std::move(record));
  if (const auto before = byName_.Set(number)) pages_[*before].flags |= PageRecord::kDead;
  return number;
}

std::unique_ptr<PageIndex> PageIndex::Build(const fs::path& baseDir, const std::vector<std::string>& names,
                                            const IndexBuildOptions& options) {
  std::vector<std::string> unique;
  {
    // The views point into `names`, which outlives the set. Names longer than kMaxIndexedName are
    // dropped, and duplicates are kept once, in first-seen order.
    std::unordered_set<std::string_view> seen;
    for (const std::string& name : names)
      if (name.size() <= kMaxIndexedName && seen.insert(name).second) unique.push_back(name);
  }
  index_build::Builder builder(baseDir, unique, options);
  // When Scan fails, as when progress answers true, no index is made.
  if (!builder.Scan()) return nullptr;

  std::unique_ptr<PageIndex> index(new PageIndex);
  index->baseDir_ = baseDir;
  // The index starts empty and the names are unique, so each record's number is its position in
  // Records().
  for (PageRecord& record : builder.Records()) index->AddRecord(std::move(record));
  const std::string baseKey = BaseKey(baseDir);
  IndexWriter writer(baseKey, index->pages_);
  builder.WriteLists(writer, baseKey, index->pages_);
  if (!options.file.empty()) {
    // Written straight to the file and served from it: the lists are
    // never held twice.
    EnsureFolder(options.file.parent_path());
    AtomicFile out(options.file);
    writer.Finish([&](std::string_view bytes) { out.Write(bytes); });
    out.Commit(kSyncIndex);
    index->image_ = IndexImage::Load(options.file);
    if (!index->image_) throw IoError(options.file, "the index just written cannot be read");
  } else {
    std::string image;
    writer.Finish([&](std::string_view bytes) { image.append(bytes); });
    index->image_ = IndexImage::FromBytes(std::move(image));
    index->changed_ = true;  // not saved yet
  }
  // Both branches lead here so that file_ reads the image's bytes, and every current page number
  // lies below filePages_, the range the file's lists cover.
  index->file_ = IndexFileView::Parse(index->image_->Bytes());
  if (!index->file_) throw std::logic_error("the index just built does not read back");
  index->filePages_ = static_cast<std::uint32_t>(index->pages_.size());
  index->fileBytes_ = index->image_->Bytes().size();
  return index;
}

std::unique_ptr<PageIndex> PageIndex::Open(const fs::path& file, const fs::path& baseDir) {
  std::unique_ptr<PageIndex> index(new PageIndex);
  index->image_ = IndexImage::Load(file);
  if (!index->image_) return nullptr;
  index->file_ = IndexFileView::Parse(index->image_->Bytes());
  // The stored base key must equal this folder's key, so an index of another folder is refused.
  if (!index->file_ || index->file_->BaseKey() != BaseKey(baseDir)) return nullptr;
  index->baseDir_ = baseDir;
  index->pages_ = index->file_->TakePages();
  index->byName_.Reserve(index->pages_.size());
  for (std::uint32_t number = 0; number < index->pages_.size(); ++number) {
    // Every record but the last of a name is dead, even in a file that
    // says otherwise: PageOf's hint relies on it.
    if ((index->pages_[number].flags & PageRecord::kDead) == 0)
      if (const auto before = index->byName_.Set(number)) index->pages_[*before].flags |= PageRecord::kDead;
  }
  index->filePages_ = static_cast<std::uint32_t>(index->pages_.size());
  index->fileBytes_ = index->image_->Bytes().size();
  return index;
}

void PageIndex::Save(const fs::path& file) {
  // There are three merges of the file's sorted entries with sorted delta keys: trigrams, then
  // words, then word pairs, plus the long-word list. A key found in both sources is written once.
  IndexWriter writer(BaseKey(baseDir_), pages_);
  std::size_t d = 0;
  std::vector<Trigram> deltaKeys;
  for (const auto& [t, bits] : delta_) deltaKeys.push_back(t);
  std::sort(deltaKeys.begin(), deltaKeys.end());
  const std::size_t fileCount = file_ ? file_->TrigramCount() : 0;
  // For example, file trigrams {a, c} and delta trigrams {b, c} are written as a, b, then c once,
  // and both cursors advance past c.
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
      // Each word in the file's word block ends with a line feed, and the substring runs from the
      // word's start up to that feed.
      word = file_->Words().substr(start, file_->Words().find('\n', start) - start);
    }
    // On equal words the file entry is taken, and the delta's pages are ORed in below.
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
  // Long-word pages from the file and from the delta are united into one list.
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
  AtomicFile out(file);
  writer.Finish([&](std::string_view bytes) { out.Write(bytes); });
  out.Commit(kSyncIndex);
  // From now on the saved file serves the lists, mapped rather than held.
  auto image = IndexImage::Load(file);
  std::optional<IndexFileView> view;
  if (image) view = IndexFileView::Parse(image->Bytes());
  if (!view) throw IoError(file, "the index just written does not read back");
  // The old view is dropped before the image whose bytes it reads is replaced.
  file_.reset();
  image_ = std::move(image);
  file_ = std::move(view);
  delta_.clear();
  deltaWords_.clear();
  deltaLongWords_ = Roaring();
  deltaPairs_.clear();
  // The deltas now live in the file, so every current page number is covered by it again.
  filePages_ = static_cast<std::uint32_t>(pages_.size());
  fileBytes_ = image_->Bytes().size();
  changed_ = false;
}

std::vector<std::string> PageIndex::Stale(const std::vector<std::string>& names) const {
  const PageFolder folder(baseDir_);
  // One stat per page, most of it waiting on the system: a large archive
  // is compared in parts on several threads.
  const auto compare = [&](std::size_t from, std::size_t to, std::vector<std::string>& stale) {
    for (std::size_t i = from; i < to; ++i) {
      const std::string& name = names[i];
      const auto number = byName_.Find(name);
      if (!number) {
        // An unknown name is stale unless it is too long to index, since Update would skip it
        // anyway.
        if (name.size() <= kMaxIndexedName) stale.push_back(name);
      } else if (!SameStamp(pages_[*number], folder.Stamp(name))) {
        stale.push_back(name);
      }
    }
  };
  // Below 8192 names one thread compares them all. Otherwise there are one to four parts, clamped
  // from hardware_concurrency, which may report zero. For example, 10000 names in 4 parts give
  // part 1 the range 2500..5000.
  const std::size_t parts =
      names.size() < 8192 ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::vector<std::string>> found(parts);
  std::vector<std::thread> workers;
  for (std::size_t part = 1; part < parts; ++part)
    workers.emplace_back(compare, names.size() * part / parts, names.size() * (part + 1) / parts,
                         std::ref(found[part]));
  // The calling thread compares part 0 while the workers run the others.
  compare(0, names.size() / parts, found[0]);
  for (std::thread& worker : workers) worker.join();
  std::vector<std::string> stale;
  for (auto& part : found) stale.insert(stale.end(), part.begin(), part.end());
  // Sorted and deduplicated, so a name listed twice in `names` is reported once.
  std::sort(stale.begin(), stale.end());
  stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
  return stale;
}

// Each name gets a new record through AddRecord, which kills any earlier record of that name. Its
// folded text's trigrams, words, pairs and long-word flag are then added under the new number to
// the delta maps, which Save folds into the file.
void PageIndex::Update(const std::vector<std::string>& names) {
  // The lists of the pages read since the file was written: few pages, so
  // plain maps serve.
  struct DeltaSink {
    PageIndex& index;
    std::uint32_t page;
    void Trigrams(std::span<const lrv::Trigram> all) {
      for (lrv::Trigram t : all) index.delta_[t].add(page);
    }
    void Words(std::span<const index_build::PageWord> all) {
      for (const index_build::PageWord& w : all) {
        auto it = index.deltaWords_.find(w.word);
        if (it == index.deltaWords_.end()) it = index.deltaWords_.emplace(std::string(w.word), Roaring()).first;
        it->second.add(page);
      }
    }
    void Pairs(std::span<const std::uint32_t> keys) {
      for (const std::uint32_t key : keys) index.deltaPairs_[key].add(page);
    }
    void LongWord() { index.deltaLongWords_.add(page); }
  };
  std::vector<char> buffer;
  const PageFolder folder(baseDir_);
  for (const std::string& name : names) {
    if (name.size() > kMaxIndexedName) continue;
    index_build::PageText page = index_build::ReadPage(folder, name, buffer);
    DeltaSink sink{*this, AddRecord(std::move(page.record))};
    // With an empty folded text the record is still added, so its stamp is kept, but no list gains
    // the page.
    if (!page.folded.empty()) index_build::VisitPage(page.folded, sink);
    changed_ = true;
  }
}

void PageIndex::Forget(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (const auto number = byName_.Erase(name)) {
      // The record stays in pages_ but is dead. PageOf and PageCount no longer see it, and Stale
      // reports the name as unknown.
      pages_[*number].flags |= PageRecord::kDead;
      changed_ = true;
    }
}

std::optional<std::uint32_t> PageIndex::PageOf(std::string_view storedName) const {
  // pages_.size() is never a valid number, so the hint fails and the name table is searched.
  std::uint32_t noHint = static_cast<std::uint32_t>(pages_.size());
  return PageOf(storedName, noHint);
}

std::optional<std::uint32_t> PageIndex::PageOf(std::string_view storedName, std::uint32_t& hint) const {
  std::uint32_t number = hint;
  // A live record is the one its name stands for.
  if (number >= pages_.size() || (pages_[number].flags & PageRecord::kDead) != 0 || pages_[number].name != storedName) {
    const auto found = byName_.Find(storedName);
    if (!found) return std::nullopt;
    number = *found;
  }
  // The hint advances even when the record is unsure, so the next name in build order can still
  // hit.
  hint = number + 1;
  if ((pages_[number].flags & PageRecord::kUnsure) != 0) return std::nullopt;
  return number;
}

std::size_t PageIndex::PageCount() const { return byName_.Size(); }

std::uint64_t PageIndex::PageBytes() const {
  std::uint64_t bytes = 0;
  // Only live records are counted, since the name table holds just those.
  byName_.ForEach([&](std::uint32_t number) { bytes += pages_[number].size; });
  return bytes;
}

std::uint64_t PageIndex::FileBytes() const { return fileBytes_; }

}  // namespace lrv
