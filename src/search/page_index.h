#pragma once
// The page-text index of an archive: for every article page the distinct
// trigrams of its folded text, as posting lists of page numbers, and the
// size and modification time the page had when it was read. It only
// narrows the pages a search reads; the page matcher still decides. A page
// the index does not know, or knows no longer (changed since), is always
// read.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <roaring/roaring.hh>

#include "search/index_file.h"
#include "search/page_file.h"
#include "search/page_names.h"
#include "search/trigrams.h"

namespace lrv {

namespace fs = std::filesystem;

// The key of two words that follow each other in a page (only non-word
// characters between them): a 20-bit hash; other pairs of the same key
// only add candidates.
std::uint32_t WordPairKey(std::string_view first, std::string_view second);
// The same key from the words' hashes, which the build has at hand.
std::uint64_t WordHash(std::string_view word);
// Inline: the build takes one for every word of every page.
inline std::uint32_t PairKey(std::uint64_t first, std::uint64_t second) {
  std::uint64_t h = (first * 0x9E3779B97F4A7C15ull) ^ second;
  h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
  return static_cast<std::uint32_t>(h >> (64 - kPairKeyBits));
}

// Where the index of an archive lives: `cacheHome`/lorvane/, one file per
// archive folder, named by a hash of its canonical path.
fs::path IndexFileFor(const fs::path& cacheHome, const fs::path& baseDir);

struct IndexBuildOptions {
  int threads = 0;  // 0: by the machine's cores (at most 8)
  // Called now and then with pages done and pages in all; answering true
  // stops the build (Build then returns nullptr).
  std::function<bool(std::size_t done, std::size_t count)> progress;
  // Where to write the index crash-safe as it is built, then serve it
  // from; empty: it stays in memory until Save.
  fs::path file;
};

// A serialized posting list read back, refused (nullopt) unless it is a
// sound bitmap of exactly these bytes whose page numbers lie below `pages`.
std::optional<Roaring> ReadPostingList(std::string_view bytes, std::uint32_t pages);

class PageIndex {
 public:
  ~PageIndex();
  PageIndex(const PageIndex&) = delete;
  PageIndex& operator=(const PageIndex&) = delete;

  // Reads every page named (duplicates once) and indexes it.
  static std::unique_ptr<PageIndex> Build(const fs::path& baseDir, const std::vector<std::string>& names,
                                          const IndexBuildOptions& options = {});
  // The saved index of this archive; nullptr when the file is missing,
  // damaged, truncated, of another version or of another folder.
  static std::unique_ptr<PageIndex> Open(const fs::path& file, const fs::path& baseDir);
  // Writes the index crash-safe, folding in the pages indexed since it was
  // opened or built. Throws IoError.
  void Save(const fs::path& file);

  // The pages of `names` whose file differs from what the index read (or
  // that it never read): one stat per page.
  std::vector<std::string> Stale(const std::vector<std::string>& names) const;
  // Reads these pages again (new ones too) and indexes them.
  void Update(const std::vector<std::string>& names);
  // Marks pages as changed without reading them: a search then reads them.
  void Forget(const std::vector<std::string>& names);
  // Whether Update or Forget changed anything since the last Save.
  bool Changed() const { return changed_; }

  // The page number the postings use for a page whose text the index
  // knows; nullopt when the search must read the page anyway.
  std::optional<std::uint32_t> PageOf(std::string_view storedName) const;
  // The same; `hint` is the number after the last name looked up, and is
  // tried first: a search asks for the articles in the order the index
  // was built in, so most names need no hashing and no probe of the
  // table, whose misses dominate on a hundred thousand pages.
  std::optional<std::uint32_t> PageOf(std::string_view storedName, std::uint32_t& hint) const;
  // The pages holding a trigram; nullopt when the index turned out to be
  // damaged (Damaged() is then true and the index should be rebuilt).
  std::optional<Roaring> Postings(Trigram t) const;
  // The pages holding a word (a run of word characters of the folded
  // text) that contains `needle`, and apart those holding a word too long
  // to be kept; nullopt when damaged.
  struct WordPages {
    Roaring pages;
    Roaring longWords;
  };
  std::optional<WordPages> PagesWithWordsContaining(std::string_view needle) const;
  // The words equal to `run`, or ending with it (`openLeft`), or starting
  // with it (`openRight`); nullopt when there are more than `limit`.
  std::optional<std::vector<std::string>> WordsLike(std::string_view run, bool openLeft, bool openRight,
                                                    std::size_t limit) const;
  // The pages where some word of `firsts` is followed by some word of
  // `seconds`; nullopt when damaged.
  std::optional<Roaring> PagesWithPairs(const std::vector<std::string>& firsts,
                                        const std::vector<std::string>& seconds) const;
  bool Damaged() const { return damaged_.load(); }
  // Reads every posting list of the file: false when any is damaged.
  bool Verify() const;

  // Page numbers lie below this.
  std::uint32_t NumberLimit() const { return static_cast<std::uint32_t>(pages_.size()); }
  std::size_t PageCount() const;       // live pages
  std::uint64_t PageBytes() const;     // their sizes added
  std::uint64_t FileBytes() const;     // the index file as opened or last saved

 private:
  PageIndex();
  std::uint32_t AddRecord(PageRecord record);
  // A list of the file, checked; nullopt (and Damaged) when it fails.
  std::optional<Roaring> ReadList(const PostingRef& ref) const;
  std::optional<Roaring> WordList(std::size_t word) const;

  fs::path baseDir_;
  std::vector<PageRecord> pages_;
  PageNames byName_{pages_};
  std::unique_ptr<IndexImage> image_;
  std::optional<IndexFileView> file_;
  std::uint32_t filePages_ = 0;  // page numbers below this may be in the file's lists
  std::unordered_map<Trigram, Roaring> delta_;  // lists of the pages indexed since
  std::map<std::string, Roaring, std::less<>> deltaWords_;
  Roaring deltaLongWords_;
  std::unordered_map<std::uint32_t, Roaring> deltaPairs_;
  std::uint64_t fileBytes_ = 0;
  bool changed_ = false;
  mutable std::atomic<bool> damaged_{false};
};

}  // namespace lrv
