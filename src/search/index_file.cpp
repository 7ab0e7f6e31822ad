/*
 * Reads and writes the on-disk page-text index. IndexWriter gathers serialized posting lists into
 * pieces and records each list's offset, length and checksum; Finish then emits a 64-byte header,
 * the meta and the pieces, in that order. IndexImage supplies a file's bytes, mapped or read
 * whole. IndexFileView::Parse checks the header, the meta and the layout against those bytes and
 * keeps string views into them, so the bytes must outlive the view. A posting list's own checksum
 * is tested only when PostingBytes fetches it, and Finish writes the meta fields in exactly the
 * order Parse reads them.
 */
#include "search/index_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "search/words.h"

namespace lrv {
namespace {

constexpr char kMagic[8] = {'L', 'R', 'V', 'T', 'R', 'I', 'X', '\x1A'};
constexpr std::uint32_t kVersion = 6;
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kEntrySize = 20;
// Names longer than this are refused when parsing; the base key may be up to four times this.
constexpr std::size_t kMaxName = kMaxIndexedName;

// Little-endian fields, whatever the machine.
void PutU32(std::string& out, std::uint32_t v) {
  // Lowest byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Written as a subtraction from the remaining size, so a huge n cannot overflow the way pos_ + n
  // could.
  bool Has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
  // No bounds check: callers must first prove Has(width), as Parse does before every read.
  std::uint64_t Uint(int width) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= std::uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
    pos_ += width;
    return v;
  }
  std::string_view Take(std::size_t n) {
    const std::string_view s = bytes_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  std::size_t Left() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

uLong Crc32(std::string_view bytes) {
  // crc32 with a null buffer returns zlib's initial value, which the chunks below extend.
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {  // zlib takes 32-bit lengths
    // Chunks of at most 2^30 bytes always fit uInt, so an index larger than 4 GiB is still summed
    // whole.
    const uInt chunk = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
    crc = crc32(crc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return crc;
}

}  // namespace

std::uint32_t IndexChecksum(std::string_view bytes) {
  // The meta of a large index is megabytes, checked each time it opens:
  // the second half on a thread of its own, the two then combined.
  constexpr std::size_t kSplitFrom = std::size_t{1} << 20;
  // Below 1 MiB, or on one core, a second thread costs more than it saves, so the bytes are summed
  // in one pass.
  if (bytes.size() < kSplitFrom || std::thread::hardware_concurrency() < 2)
    return static_cast<std::uint32_t>(Crc32(bytes));
  const std::string_view first = bytes.substr(0, bytes.size() / 2), second = bytes.substr(bytes.size() / 2);
  uLong secondCrc = 0;
  std::thread other;
  try {
    // The lambda captures `second` and `secondCrc` by reference; the join below must come before
    // returning, or it would write to a dead frame.
    other = std::thread([&] { secondCrc = Crc32(second); });
  } catch (const std::system_error&) {  // no thread to be had: one half after the other
    secondCrc = Crc32(second);
  }
  const uLong firstCrc = Crc32(first);
  if (other.joinable()) other.join();
  // crc32_combine needs the length of the second half: it turns the two partial sums into the
  // checksum a single pass over all the bytes would give.
  return static_cast<std::uint32_t>(crc32_combine(firstCrc, secondCrc, static_cast<z_off_t>(second.size())));
}

// data_ points into owned_; the image sits on the heap and cannot be copied, so moving the
// unique_ptr never invalidates that pointer.
std::unique_ptr<IndexImage> IndexImage::FromBytes(std::string bytes) {
  std::unique_ptr<IndexImage> image(new IndexImage);
  image->owned_ = std::move(bytes);
  image->data_ = image->owned_.data();
  image->size_ = image->owned_.size();
  return image;
}

std::unique_ptr<IndexImage> IndexImage::Load(const fs::path& file) {
#if !defined(_WIN32)
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Only regular files are mapped; a directory or device yields nullptr, like a missing file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<IndexImage> image(new IndexImage);
  // An empty file is not mapped, since POSIX refuses a zero-length mmap: data_ stays null, Bytes()
  // is empty, and Parse rejects it as shorter than a header.
  image->size_ = static_cast<std::size_t>(st.st_size);
  if (image->size_ > 0) {
    // Mapped, not read: a search touches only the lists it needs. The file
    // is replaced by rename, never written in place, so the mapping stays
    // whole while we hold it.
    void* p = ::mmap(nullptr, image->size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      ::close(fd);
      return nullptr;
    }
    image->mapped_ = p;
    image->data_ = static_cast<const char*>(p);
  }
  ::close(fd);
  return image;
#else
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read error is refused; a plain end of file only sets eof and failbit, so a complete read
  // passes.
  if (in.bad()) return nullptr;
  return FromBytes(std::move(bytes));
#endif
}

IndexImage::~IndexImage() {
#if !defined(_WIN32)
  // Unmaps with the same length that was mapped; images built by FromBytes or from an empty file
  // have no mapping.
  if (mapped_ != nullptr) ::munmap(mapped_, size_);
#endif
}

std::optional<IndexFileView> IndexFileView::Parse(std::string_view bytes, Checks checks) {
  const bool crcs = checks == Checks::All;
  // The size check comes first, so the magic comparison and the header reads never run past the
  // bytes.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  Reader header(bytes.substr(0, kHeaderSize));
  header.Take(sizeof kMagic);
  const auto version = header.Uint(4);
  const auto pageCount = header.Uint(4);
  const auto trigramCount = header.Uint(4);
  header.Uint(4);  // reserved
  const auto metaOffset = header.Uint(8);
  const auto metaLength = header.Uint(8);
  const auto postingsOffset = header.Uint(8);
  const auto postingsLength = header.Uint(8);
  const auto metaCrc = static_cast<std::uint32_t>(header.Uint(4));
  const auto headerCrc = static_cast<std::uint32_t>(header.Uint(4));
  if (version != kVersion) return std::nullopt;
  // The header checksum covers the first 60 bytes, which include the meta checksum, so a damaged
  // meta checksum is caught here.
  if (crcs && IndexChecksum(bytes.substr(0, kHeaderSize - 4)) != headerCrc) return std::nullopt;
  // The three parts must lie back to back: the meta at byte 64, the postings right after it,
  // running to the end of the file. Subtracting from the size avoids overflow on huge lengths.
  if (metaOffset != kHeaderSize || metaLength > bytes.size() - metaOffset ||
      postingsOffset != metaOffset + metaLength || postingsLength != bytes.size() - postingsOffset)
    return std::nullopt;
  const std::string_view meta = bytes.substr(metaOffset, metaLength);
  if (crcs && IndexChecksum(meta) != metaCrc) return std::nullopt;

  // words_, pairs_ and postings_ are views into `bytes`; the caller keeps those bytes, for example
  // in an IndexImage, alive as long as the view.
  IndexFileView view;
  view.checkCrc_ = crcs;
  view.postings_ = bytes.substr(postingsOffset);
  Reader r(meta);
  if (!r.Has(4)) return std::nullopt;
  const auto keyLength = r.Uint(4);
  if (keyLength > kMaxName * 4 || !r.Has(keyLength)) return std::nullopt;
  view.baseKey_ = std::string(r.Take(keyLength));
  // Every record takes at least 21 bytes and every entry 20: counts that
  // cannot fit are refused before anything is reserved for them.
  if (pageCount > r.Left() / 21) return std::nullopt;
  view.pages_.resize(pageCount);
  for (PageRecord& page : view.pages_) {
    if (!r.Has(4)) return std::nullopt;
    const auto nameLength = r.Uint(4);
    // The 17 bytes are the size (8), the mtime (8) and the flags (1) that follow the name.
    if (nameLength > kMaxName || !r.Has(nameLength + 17)) return std::nullopt;
    page.name = std::string(r.Take(nameLength));
    page.size = r.Uint(8);
    page.mtimeNs = static_cast<std::int64_t>(r.Uint(8));
    page.flags = static_cast<std::uint8_t>(r.Uint(1));
    // A flag bit beyond the three known ones marks the record, and so the file, as unsound.
    if ((page.flags & ~(PageRecord::kMissing | PageRecord::kUnsure | PageRecord::kDead)) != 0) return std::nullopt;
  }
  const auto readRef = [&](PostingRef& e) {
    e.offset = r.Uint(8);
    e.length = static_cast<std::uint32_t>(r.Uint(4));
    e.crc = static_cast<std::uint32_t>(r.Uint(4));
    // Written as two comparisons so that offset + length cannot overflow; every list must lie
    // within the postings.
    return e.offset <= postingsLength && e.length <= postingsLength - e.offset;
  };
  if (trigramCount > r.Left() / kEntrySize) return std::nullopt;
  view.directory_.resize(trigramCount);
  for (std::size_t i = 0; i < trigramCount; ++i) {
    PostingRef& e = view.directory_[i];
    e.trigram = static_cast<Trigram>(r.Uint(4));
    // Trigrams must be in range and strictly ascending, because Find relies on a binary search
    // over the directory.
    if (e.trigram >= kTrigramSpace || (i > 0 && e.trigram <= view.directory_[i - 1].trigram)) return std::nullopt;
    if (!readRef(e)) return std::nullopt;
  }
  // The words: a blob of lines in strictly ascending order, each a run of
  // word characters no longer than kMaxIndexedWord, and one list per line.
  if (!r.Has(12)) return std::nullopt;
  const auto wordCount = r.Uint(4);
  const auto blobLength = r.Uint(8);
  if (!r.Has(blobLength)) return std::nullopt;
  view.words_ = r.Take(blobLength);
  std::string_view previous;
  // Every line must end in a line feed. Each word must sort after the one before, which also rules
  // out duplicates, and an empty blob gives zero words.
  for (std::size_t start = 0; start < view.words_.size();) {
    const std::size_t lf = view.words_.find('\n', start);
    if (lf == std::string_view::npos) return std::nullopt;
    const std::string_view word = view.words_.substr(start, lf - start);
    if (word.size() > kMaxIndexedWord || (!view.wordStarts_.empty() && word <= previous)) return std::nullopt;
    for (char c : word)
      if (!IsWordChar(c)) return std::nullopt;
    view.wordStarts_.push_back(static_cast<std::uint32_t>(start));
    previous = word;
    start = lf + 1;
  }
  // Each word's list and the one long-words entry take 16 bytes each (offset 8, length 4, checksum
  // 4), hence wordCount + 1 of them.
  if (view.wordStarts_.size() != wordCount || wordCount + 1 > r.Left() / 16) return std::nullopt;
  view.wordLists_.resize(wordCount);
  for (PostingRef& e : view.wordLists_)
    if (!readRef(e)) return std::nullopt;
  if (!readRef(view.longWords_)) return std::nullopt;
  if (!r.Has(4)) return std::nullopt;
  const auto pairCount = r.Uint(4);
  // The pair entries must fill the meta exactly to its end, so no trailing bytes are accepted.
  if (r.Left() != pairCount * kEntrySize) return std::nullopt;
  view.pairCount_ = pairCount;
  view.pairs_ = r.Take(pairCount * kEntrySize);
  for (std::size_t i = 0; i < pairCount; ++i) {
    const PostingRef e = view.PairEntry(i);
    // Keys must strictly ascend for FindPair's binary search; entries are decoded here for
    // checking only, never stored.
    if (i > 0 && e.trigram <= view.PairEntry(i - 1).trigram) return std::nullopt;
    if (e.offset > postingsLength || e.length > postingsLength - e.offset) return std::nullopt;
  }
  return view;
}

PostingRef IndexFileView::PairEntry(std::size_t i) const {
  // Decodes entry i from its 20-byte record on each call; i must be below PairCount().
  Reader r(pairs_.substr(i * kEntrySize, kEntrySize));
  PostingRef e;
  e.trigram = static_cast<std::uint32_t>(r.Uint(4));
  e.offset = r.Uint(8);
  e.length = static_cast<std::uint32_t>(r.Uint(4));
  e.crc = static_cast<std::uint32_t>(r.Uint(4));
  return e;
}

std::optional<PostingRef> IndexFileView::FindPair(std::uint32_t key) const {
  // Finds the first entry whose key is not below `key`. For keys {3, 7, 9} and key 7, low ends at
  // 1 and the key matches; for key 8 it ends at 2, holding 9, so nullopt.
  std::size_t low = 0, high = pairCount_;
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (PairEntry(mid).trigram < key) low = mid + 1;
    else high = mid;
  }
  if (low == pairCount_) return std::nullopt;
  const PostingRef e = PairEntry(low);
  return e.trigram == key ? std::optional<PostingRef>(e) : std::nullopt;
}

std::size_t IndexFileView::WordAt(std::size_t at) const {
  // Counts the starts not above `at`, minus one. For "ab\ncd\n", starts are {0, 3}: at 4 gives 1
  // and at 2 gives 0. There must be at least one word.
  return static_cast<std::size_t>(std::upper_bound(wordStarts_.begin(), wordStarts_.end(), at) - wordStarts_.begin()) -
         1;
}

const PostingRef* IndexFileView::Find(Trigram t) const {
  const auto it = std::lower_bound(directory_.begin(), directory_.end(), t,
                                   [](const PostingRef& e, Trigram key) { return e.trigram < key; });
  return it != directory_.end() && it->trigram == t ? &*it : nullptr;
}

std::optional<std::string_view> IndexFileView::PostingBytes(const PostingRef& ref) const {
  const std::string_view bytes = postings_.substr(ref.offset, ref.length);
  // With Checks::SkipChecksums the bytes come back untested.
  if (checkCrc_ && IndexChecksum(bytes) != ref.crc) return std::nullopt;
  return bytes;
}

IndexWriter::IndexWriter(std::string baseKey, const std::vector<PageRecord>& pages)
    : baseKey_(std::move(baseKey)), pages_(pages) {}

PostingRef IndexWriter::Place(std::string_view serialized) {
  // Kept in pieces: one growing string would be copied as it grows, and
  // twice its size at the end.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  // A new piece is opened only when the list would outgrow the current capacity, so no piece ever
  // reallocates; a list larger than 1 MiB gets a piece of its own size.
  if (postings_.empty() || postings_.back().size() + serialized.size() > postings_.back().capacity()) {
    postings_.emplace_back();
    postings_.back().reserve(std::max(kPiece, serialized.size()));
  }
  postings_.back().append(serialized);
  // The offset is the running total before this list: lists of 100 and 50 bytes lie at 0 and 100,
  // whichever piece holds them.
  const PostingRef ref{0, postingsSize_, static_cast<std::uint32_t>(serialized.size()), IndexChecksum(serialized)};
  postingsSize_ += serialized.size();
  return ref;
}

void IndexWriter::AddPosting(Trigram t, std::string_view serialized) {
  directory_.push_back(Place(serialized));
  // Place leaves the trigram at 0, so it is set afterwards.
  directory_.back().trigram = t;
}

void IndexWriter::AddWord(std::string_view word, std::string_view serialized) {
  words_.append(word).push_back('\n');
  wordLists_.push_back(Place(serialized));
}

void IndexWriter::SetLongWordPages(std::string_view serialized) {
  longWords_ = Place(serialized);
}

void IndexWriter::AddPair(std::uint32_t key, std::string_view serialized) {
  pairs_.push_back(Place(serialized));
  pairs_.back().trigram = key;
}

void IndexWriter::Append(IndexWriter& part) {
  // Every offset of `part` is moved past this writer's postings: if this one holds 1000 bytes, a
  // part list at offset 40 lands at 1040.
  const std::uint64_t shift = postingsSize_;
  const auto moved = [&](PostingRef e) {
    e.offset += shift;
    return e;
  };
  for (const PostingRef& e : part.directory_) directory_.push_back(moved(e));
  words_ += part.words_;
  for (const PostingRef& e : part.wordLists_) wordLists_.push_back(moved(e));
  // An empty long-words entry in `part` leaves this writer's own entry as it was.
  if (part.longWords_.length != 0) longWords_ = moved(part.longWords_);
  for (const PostingRef& e : part.pairs_) pairs_.push_back(moved(e));
  // Pieces are moved, not copied, and keep their order, which matches the shifted offsets.
  for (std::string& piece : part.postings_) postings_.push_back(std::move(piece));
  postingsSize_ += part.postingsSize_;
  part.postingsSize_ = 0;
  part.directory_.clear();
  part.words_.clear();
  part.wordLists_.clear();
  part.longWords_ = {};
  part.pairs_.clear();
  part.postings_.clear();
}

void IndexWriter::Finish(const std::function<void(std::string_view)>& out) {
  std::string meta;
  // The meta is written in the order Parse reads it: base key, page records, trigram directory,
  // word count and blob, word lists, long-words entry, then pairs.
  PutU32(meta, static_cast<std::uint32_t>(baseKey_.size()));
  meta += baseKey_;
  for (const PageRecord& page : pages_) {
    PutU32(meta, static_cast<std::uint32_t>(page.name.size()));
    meta += page.name;
    PutU64(meta, page.size);
    PutU64(meta, static_cast<std::uint64_t>(page.mtimeNs));
    meta.push_back(static_cast<char>(page.flags));
  }
  const auto putRef = [&](const PostingRef& e) {
    PutU64(meta, e.offset);
    PutU32(meta, e.length);
    PutU32(meta, e.crc);
  };
  for (const PostingRef& e : directory_) {
    PutU32(meta, e.trigram);
    putRef(e);
  }
  PutU32(meta, static_cast<std::uint32_t>(wordLists_.size()));
  PutU64(meta, words_.size());
  meta += words_;
  for (const PostingRef& e : wordLists_) putRef(e);
  putRef(longWords_);
  PutU32(meta, static_cast<std::uint32_t>(pairs_.size()));
  for (const PostingRef& e : pairs_) {
    PutU32(meta, e.trigram);
    putRef(e);
  }
  std::string header(kMagic, sizeof kMagic);
  PutU32(header, kVersion);
  PutU32(header, static_cast<std::uint32_t>(pages_.size()));
  PutU32(header, static_cast<std::uint32_t>(directory_.size()));
  // The reserved field is written as zero; Parse skips it.
  PutU32(header, 0);
  PutU64(header, kHeaderSize);
  PutU64(header, meta.size());
  PutU64(header, kHeaderSize + meta.size());
  PutU64(header, postingsSize_);
  PutU32(header, IndexChecksum(meta));
  // Summed over the 60 bytes built so far, exactly the span Parse checks against this field.
  PutU32(header, IndexChecksum(header));
  out(header);
  out(meta);
  for (std::string& piece : postings_) {
    out(piece);
    // Each piece's memory is freed as soon as it is handed out, so peak memory falls as the file
    // is written.
    std::string().swap(piece);
  }
  postings_.clear();
  postingsSize_ = 0;
}

}  // namespace lrv
