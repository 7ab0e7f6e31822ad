#pragma once
// The file of the page-text index: derived data kept in the user's cache
// folder and never trusted. A fixed header (magic, version, lengths and
// checksums), then "meta" under one checksum: the page table, the trigram
// directory, the words (every distinct run of word characters of the
// folded pages, sorted, one a line) with their directory, the list of
// pages holding a word too long to keep, and the directory of word pairs
// (two words that follow each other, by a hash). Then the posting lists, each a
// portable Roaring bitmap with a checksum of its own that is checked when
// a search reads it. Opening checks everything but the posting lists, so a
// large index opens without reading it whole.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/trigrams.h"

namespace lrv {

namespace fs = std::filesystem;

// Longer stored names are left out of the index: such pages are always read.
inline constexpr std::size_t kMaxIndexedName = 4096;
// Longer words are not kept; their pages are listed apart and always read
// for a search by words.
inline constexpr std::size_t kMaxIndexedWord = 64;
// Pairs with a shorter word are not kept: such words are in nearly every
// page, so their pairs would narrow little and cost much.
inline constexpr std::size_t kMinPairWord = 3;
// Word pairs are kept by a hash of this many bits: a page's few thousand
// pairs share the lists with others, which bounds the directory and the
// build's tables; a phrase still narrows to its pages and a few others.
inline constexpr int kPairKeyBits = 20;

// What the index knows of one page when it read it.
struct PageRecord {
  enum Flags : std::uint8_t {
    kMissing = 1,  // no such file: the page never matches
    kUnsure = 2,   // read too close to its last change, or unreadable: always tested
    kDead = 4,     // replaced by a newer record of the same page
  };
  std::string name;  // stored name (Windows-1251, as in the catalogue)
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0;
  std::uint8_t flags = 0;
};

// One directory entry: where a trigram's posting list lies.
struct PostingRef {
  Trigram trigram = 0;  // or the hash of a word pair
  std::uint64_t offset = 0;  // from the start of the postings
  std::uint32_t length = 0;
  std::uint32_t crc = 0;
};

// The bytes of an index file: mapped into memory where the system can,
// else read whole.
class IndexImage {
 public:
  static std::unique_ptr<IndexImage> Load(const fs::path& file);  // nullptr: cannot open
  static std::unique_ptr<IndexImage> FromBytes(std::string bytes);
  ~IndexImage();
  IndexImage(const IndexImage&) = delete;
  IndexImage& operator=(const IndexImage&) = delete;
  std::string_view Bytes() const { return {data_, size_}; }

 private:
  IndexImage() = default;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  std::string owned_;
  void* mapped_ = nullptr;
};

// A checked index file. Parse refuses anything it cannot prove sound:
// wrong magic or version, lengths that do not add up, a checksum that
// fails, a directory out of order or pointing outside the file, a page
// table that does not end where it should.
class IndexFileView {
 public:
  enum class Checks { All, SkipChecksums };  // the fuzz target skips them to reach the structure
  static std::optional<IndexFileView> Parse(std::string_view bytes, Checks checks = Checks::All);

  const std::string& BaseKey() const { return baseKey_; }
  const std::vector<PageRecord>& Pages() const { return pages_; }
  // The records moved out, for the index that keeps them: held once, and
  // not copied name by name when an index opens.
  std::vector<PageRecord> TakePages() { return std::move(pages_); }
  std::size_t TrigramCount() const { return directory_.size(); }
  const PostingRef& Entry(std::size_t i) const { return directory_[i]; }
  // The directory entry of a trigram, or nullptr when no page has it.
  const PostingRef* Find(Trigram t) const;
  // The serialized posting list of an entry after its checksum passed;
  // nullopt when it fails.
  std::optional<std::string_view> PostingBytes(const PostingRef& ref) const;

  // The words, each followed by a line feed, in byte order.
  std::string_view Words() const { return words_; }
  std::size_t WordCount() const { return wordStarts_.size(); }
  // The word whose line holds byte `at` of Words(), and its list.
  std::size_t WordAt(std::size_t at) const;
  std::size_t WordStart(std::size_t word) const { return wordStarts_[word]; }
  const PostingRef& WordEntry(std::size_t word) const { return wordLists_[word]; }
  // The pages holding a word longer than kMaxIndexedWord.
  const PostingRef& LongWordPages() const { return longWords_; }
  // The word pairs' directory is read where it lies, not copied: it is
  // the largest part of the meta.
  std::size_t PairCount() const { return pairCount_; }
  PostingRef PairEntry(std::size_t i) const;
  // The entry of a word pair's key (in `trigram`), or nullopt.
  std::optional<PostingRef> FindPair(std::uint32_t key) const;

 private:
  std::string baseKey_;
  std::vector<PageRecord> pages_;
  std::vector<PostingRef> directory_;
  std::string_view words_;
  std::vector<std::uint32_t> wordStarts_;
  std::vector<PostingRef> wordLists_;
  PostingRef longWords_;
  std::string_view pairs_;
  std::size_t pairCount_ = 0;
  std::string_view postings_;
  bool checkCrc_ = true;
};

std::uint32_t IndexChecksum(std::string_view bytes);

// Writes an index file: the meta and the posting lists given in trigram
// order (each already serialized).
class IndexWriter {
 public:
  IndexWriter(std::string baseKey, const std::vector<PageRecord>& pages);
  void AddPosting(Trigram t, std::string_view serialized);  // strictly ascending trigrams
  void AddWord(std::string_view word, std::string_view serialized);  // strictly ascending words
  void SetLongWordPages(std::string_view serialized);
  void AddPair(std::uint32_t key, std::string_view serialized);  // strictly ascending keys
  // Takes the lists of another writer of the same pages (made on another
  // thread); each directory must still ascend. `part` is left empty.
  void Append(IndexWriter& part);
  // Hands the whole file to `out` piece by piece, in order.
  void Finish(const std::function<void(std::string_view)>& out);

 private:
  std::string baseKey_;
  const std::vector<PageRecord>& pages_;
  std::vector<PostingRef> directory_;
  std::string words_;
  std::vector<PostingRef> wordLists_;
  PostingRef longWords_;
  std::vector<PostingRef> pairs_;
  PostingRef Place(std::string_view serialized);
  std::vector<std::string> postings_;
  std::uint64_t postingsSize_ = 0;
};

}  // namespace lrv
