#pragma once
// A list of page numbers while the index is built, and its serialization
// in the portable Roaring format, which the search reads with CRoaring.
// Building the lists through CRoaring added one page at a time cost a
// quarter of the build; the pages come in ascending order, 64 at a time
// as one machine word, so they are kept as such words and written out
// once, whole.

#include <cstdint>
#include <string>
#include <vector>

namespace lrv::index_build {

// The words of page numbers a set may hold: [first, first + count). A
// thread's sets only hold its own pages.
struct WordRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// Seven bits a byte, the lowest first; a set high bit says more follow.
// At most kMaxVarint bytes.
inline constexpr std::size_t kMaxVarint = 5;
inline char* PutVarint(char* out, std::uint32_t value) {
  for (; value >= 0x80; value >>= 7) *out++ = static_cast<char>((value & 0x7F) | 0x80);
  *out++ = static_cast<char>(value);
  return out;
}
inline void PutVarint(std::string& out, std::uint32_t value) {
  if (value < 0x80) {  // the most of them: one byte
    out.push_back(static_cast<char>(value));
    return;
  }
  char bytes[kMaxVarint];
  out.append(bytes, PutVarint(bytes, value));
}
inline std::uint32_t GetVarint(const char*& p) {
  std::uint32_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(*p++);
    value |= std::uint32_t{byte & 0x7Fu} << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

class PageSet {
 public:
  // Pages 64 * word + i for each bit i of `bits`, all after the pages held
  // but for those of the last word, which may come again.
  void Add(std::uint32_t word, std::uint64_t bits, const WordRange& range);
  // Every page of a sorted run, all after the pages held.
  void AddPages(const std::uint32_t* pages, std::size_t count, const WordRange& range);

  // Where Add of `word` writes, to be fetched ahead.
  const void* Tail(std::uint32_t word) const {
    if (dense_.empty()) return sparse_.data() + sparse_.size();
    return &dense_[word - first_];
  }

  // Calls visit(word, bits) for every word that holds a page, ascending.
  template <class F>
  void ForEachWord(F&& visit) const {
    if (!dense_.empty()) {
      for (std::size_t i = 0; i < dense_.size(); ++i)
        if (dense_[i] != 0) visit(static_cast<std::uint32_t>(first_ + i), dense_[i]);
      return;
    }
    std::uint32_t page = 0, word = 0;
    std::uint64_t bits = 0;
    for (const char* p = sparse_.data(); p != sparse_.data() + sparse_.size();) {
      page += GetVarint(p);
      if (bits != 0 && (page >> 6) != word) {
        visit(word, bits);
        bits = 0;
      }
      word = page >> 6;
      bits |= std::uint64_t{1} << (page & 63);
    }
    if (bits != 0) visit(word, bits);
  }

 private:
  // A page after those held to the sparse list.
  void Push(std::uint32_t page);
  // Turns the sparse list into a bitset over the range once that takes no
  // more room.
  void DenseWhenNoLarger(const WordRange& range);
  // Sparse, as the gaps between pages (the first from 0) seven bits a
  // byte, until a bitset over the range would take no more room.
  std::string sparse_;
  std::uint32_t last_ = 0;  // the last page held, when sparse
  bool any_ = false;
  std::vector<std::uint64_t> dense_;
  std::uint32_t first_ = 0;  // the first word of dense_
};

// Writes ascending, distinct pages as one portable Roaring bitmap, as
// SerializePages does.
void SerializeSortedPages(const std::uint32_t* pages, std::size_t count, std::string& out);

// Writes the union of `parts` (sets of different threads, in the order of
// their ranges, which ascend) as one portable Roaring bitmap, run-length
// encoded wherever that is smaller, into `out` (replaced).
void SerializePages(const std::vector<const PageSet*>& parts, std::string& out);

}  // namespace lrv::index_build
