/*
 * Builds page sets for the index and writes them as portable Roaring bitmaps. A `PageSet` first
 * keeps ascending pages as varint gaps, then turns into one 64-bit word per 64 pages of its range
 * once the gaps take more bytes than those words. `SerializePages` merges the words of several
 * sets in order. `SerializeWords` groups them into containers of 65536 pages, and `StartBitmap`
 * picks each container's kind and writes the header before the bodies are filled in.
 * `SerializeSortedPages` does the same straight from a sorted page array.
 */
#include "search/page_set.h"

#include <algorithm>
#include <bit>

#include "search/portable_bitmap.h"

namespace lrv::index_build {

void PageSet::Push(std::uint32_t page) {
  // Pages must come in ascending order, which keeps every gap positive; the first gap is the page
  // itself, so pushing 5, 9, 12 stores 5, 4, 3.
  if (any_ && page <= last_) return;  // held already (a word's pages again)
  PutVarint(sparse_, page - (any_ ? last_ : 0));
  last_ = page;
  any_ = true;
}

void PageSet::DenseWhenNoLarger(const WordRange& range) {
  // A range of 10 words takes 80 bytes dense, so the set turns dense once its varints pass 80
  // bytes; dense words are indexed from `range.first`.
  if (sparse_.size() <= std::size_t{range.count} * 8) return;
  std::vector<std::uint64_t> dense(range.count, 0);
  first_ = range.first;
  ForEachWord([&](std::uint32_t word, std::uint64_t bits) { dense[word - first_] = bits; });
  dense_.swap(dense);
  std::string().swap(sparse_);
}

void PageSet::Add(std::uint32_t word, std::uint64_t bits, const WordRange& range) {
  if (!dense_.empty()) {
    // The word must lie inside the range the set turned dense for.
    dense_[word - first_] |= bits;
    return;
  }
  // Each pass takes the lowest set bit and clears it: bit 3 of word 2 is page 131.
  for (; bits != 0; bits &= bits - 1) Push(word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits)));
  DenseWhenNoLarger(range);
}

void PageSet::AddPages(const std::uint32_t* pages, std::size_t count, const WordRange& range) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!dense_.empty()) {
      // `page >> 6` is the page's word and `page & 63` its bit, so page 131 sets bit 3 of word 2.
      dense_[(pages[i] >> 6) - first_] |= std::uint64_t{1} << (pages[i] & 63);
      continue;
    }
    Push(pages[i]);
    DenseWhenNoLarger(range);
  }
}

namespace {

using namespace portable_bitmap;
// `word / kWordsPerChunk` is a container's key, and `word % kWordsPerChunk * 64` is the low 16
// bits of the word's first page.
constexpr std::uint32_t kWordsPerChunk = 1024;  // 65536 pages

enum class Kind { Array, Bitset, Run };

struct Word {
  std::uint32_t word;
  std::uint64_t bits;
};

// One container: the pages of 65536 numbers sharing their high 16 bits.
struct Container {
  std::uint16_t key;
  std::uint32_t cardinality = 0;
  std::uint32_t runs = 0;
  std::size_t from = 0, to = 0;  // its words, or its pages
  Kind kind = Kind::Array;
  // An array body is two bytes per page; a run body is a two-byte count plus a start and a length
  // per run.
  std::size_t Bytes() const {
    switch (kind) {
      case Kind::Array: return 2 * std::size_t{cardinality};
      case Kind::Bitset: return kBitsetBytes;
      case Kind::Run: return 2 + 4 * std::size_t{runs};
    }
    return 0;
  }
};

// Little-endian, whatever the machine.
char* Put16(char* p, std::uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
  return p + 2;
}
char* Put32(char* p, std::uint32_t v) { return Put16(Put16(p, v & 0xFFFF), v >> 16); }
char* Put64(char* p, std::uint64_t v) {
  return Put32(Put32(p, static_cast<std::uint32_t>(v)), static_cast<std::uint32_t>(v >> 32));
}

// Whether the page just before word `i` of `words` is in the set.
bool BitBefore(const std::vector<Word>& words, std::size_t i) {
  // This is true only when the previous word is the adjacent one and its top bit, the page just
  // below, is set, so a run carries over.
  return i > 0 && words[i - 1].word + 1 == words[i].word && (words[i - 1].bits >> 63) != 0;
}
bool BitAfter(const std::vector<Word>& words, std::size_t i) {
  return i + 1 < words.size() && words[i + 1].word == words[i].word + 1 && (words[i + 1].bits & 1) != 0;
}

char* WriteRuns(const std::vector<Word>& words, const Container& c, char* p) {
  p = Put16(p, c.runs);
  std::uint32_t open = 0;
  for (std::size_t i = c.from; i < c.to; ++i) {
    const std::uint64_t b = words[i].bits;
    // A start is a set bit whose lower neighbour is clear, and an end is one whose upper neighbour
    // is clear. With b = 0b0110 and no bit before, starts = 0b0010 and ends = 0b0100, so one run
    // opens at 1 and closes at 2.
    std::uint64_t starts = b & ~((b << 1) | (BitBefore(words, i) ? 1 : 0));
    std::uint64_t ends = b & ~((b >> 1) | (BitAfter(words, i) ? std::uint64_t{1} << 63 : 0));
    const std::uint32_t base = (words[i].word % kWordsPerChunk) * 64;
    // A run that reaches the chunk's end closes there: runs never cross
    // containers (the next container's first run opens by itself).
    if (i + 1 == c.to || words[i + 1].word / kWordsPerChunk != words[i].word / kWordsPerChunk)
      ends |= b & (std::uint64_t{1} << 63);
    if (i == c.from || words[i - 1].word / kWordsPerChunk != words[i].word / kWordsPerChunk) starts |= b & 1;
    // A one-page run starts and ends on the same bit; `s <= e` takes its start first. A run still
    // open from an earlier word keeps its start in `open`.
    while (starts != 0 || ends != 0) {
      const int s = starts != 0 ? std::countr_zero(starts) : 64;
      const int e = ends != 0 ? std::countr_zero(ends) : 64;
      if (s <= e && starts != 0) {
        open = base + static_cast<std::uint32_t>(s);
        starts &= starts - 1;
      } else {
        p = Put16(p, open);
        // The length is written as the last page minus the first, so a run of one page stores 0.
        p = Put16(p, base + static_cast<std::uint32_t>(e) - open);
        ends &= ends - 1;
      }
    }
  }
  return p;
}

// Chooses each container's kind, sizes `out` to the whole bitmap and
// writes its header; returns where the first container's body goes.
char* StartBitmap(std::vector<Container>& containers, std::string& out) {
  bool anyRun = false;
  for (Container& c : containers) {
    const std::size_t plain = c.cardinality <= kArrayLimit ? 2 * std::size_t{c.cardinality} : kBitsetBytes;
    // A run body is chosen only when strictly smaller than the array or bitset it would replace:
    // 5000 consecutive pages are one run, 6 bytes, against a full bitset.
    const bool run = 2 + 4 * std::size_t{c.runs} < plain;
    c.kind = run ? Kind::Run : c.cardinality <= kArrayLimit ? Kind::Array : Kind::Bitset;
    anyRun = anyRun || run;
  }

  const std::size_t n = containers.size();
  const std::size_t flagBytes = (n + 7) / 8;
  // With runs, the header is a cookie carrying the count, the run flags, and four bytes of key and
  // cardinality per container, with offsets only from `kNoOffsetThreshold` containers on. Without
  // runs, it is a cookie, the count, and keys, cardinalities and offsets.
  std::size_t offset = anyRun ? 4 + flagBytes + (n < kNoOffsetThreshold ? 4 * n : 8 * n) : 8 + 8 * n;
  std::size_t total = offset;
  for (const Container& c : containers) total += c.Bytes();
  // Every byte is written below: the lists are many and mostly short,
  // so they are not cleared first.
  out.resize(total);
  char* p = out.data();
  if (anyRun) {
    p = Put32(p, kCookieRuns | static_cast<std::uint32_t>((n - 1) << 16));
    std::fill(p, p + flagBytes, '\0');
    for (std::size_t k = 0; k < n; ++k)
      if (containers[k].kind == Kind::Run) p[k / 8] = static_cast<char>(p[k / 8] | (1 << (k % 8)));
    p += flagBytes;
  } else {
    p = Put32(p, kCookieNoRuns);
    p = Put32(p, static_cast<std::uint32_t>(n));
  }
  for (const Container& c : containers) {
    p = Put16(p, c.key);
    // The cardinality is stored minus one so a full container of 65536 pages fits in 16 bits.
    p = Put16(p, c.cardinality - 1);
  }
  if (!anyRun || n >= kNoOffsetThreshold)
    for (const Container& c : containers) {
      // Each offset counts from the start of the bitmap to that container's body.
      p = Put32(p, static_cast<std::uint32_t>(offset));
      offset += c.Bytes();
    }
  return p;
}

// A million lists, most of them short: the containers are not allocated
// for each.
std::vector<Container>& Containers() {
  // Each thread reuses its own vector, keeping its capacity; the reference stays good only until
  // the same thread calls `Containers` again.
  thread_local std::vector<Container> containers;
  containers.clear();
  return containers;
}

// Writes the pages of `words` (ascending, each holding a page).
void SerializeWords(const std::vector<Word>& words, std::string& out) {
  std::vector<Container>& containers = Containers();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto key = static_cast<std::uint16_t>(words[i].word / kWordsPerChunk);
    if (containers.empty() || containers.back().key != key) containers.push_back({key, 0, 0, i, i});
    Container& c = containers.back();
    const std::uint64_t b = words[i].bits;
    // A run is carried over only within one container, so a run crossing a chunk boundary counts
    // again in the next container, as `WriteRuns` writes it.
    const bool before = c.to > c.from && BitBefore(words, i);
    c.cardinality += static_cast<std::uint32_t>(std::popcount(b));
    c.runs += static_cast<std::uint32_t>(std::popcount(b & ~((b << 1) | (before ? 1 : 0))));
    c.to = i + 1;
  }
  char* p = StartBitmap(containers, out);
  for (const Container& c : containers) {
    switch (c.kind) {
      case Kind::Array:
        for (std::size_t i = c.from; i < c.to; ++i)
          for (std::uint64_t b = words[i].bits; b != 0; b &= b - 1)
            p = Put16(p, (words[i].word % kWordsPerChunk) * 64 + static_cast<std::uint32_t>(std::countr_zero(b)));
        break;
      case Kind::Bitset: {
        char* const start = p;
        std::fill(start, start + kBitsetBytes, '\0');
        // Word k of the chunk is bytes 8k to 8k+7, written little-endian, so bit j is page 64k+j.
        for (std::size_t i = c.from; i < c.to; ++i) Put64(start + 8 * (words[i].word % kWordsPerChunk), words[i].bits);
        p = start + kBitsetBytes;
        break;
      }
      case Kind::Run:
        p = WriteRuns(words, c, p);
        break;
    }
  }
}

}  // namespace

void SerializeSortedPages(const std::uint32_t* pages, std::size_t count, std::string& out) {
  // Straight from the pages: the word pairs' lists are a million short
  // ones, written as arrays mostly.
  std::vector<Container>& containers = Containers();
  for (std::size_t i = 0; i < count; ++i) {
    const auto key = static_cast<std::uint16_t>(pages[i] >> 16);
    if (containers.empty() || containers.back().key != key) {
      // The first page opens a run; each later page not one past its predecessor opens another, so
      // the pages are expected strictly ascending.
      containers.push_back({key, 0, 1, i, i + 1});
    } else {
      containers.back().runs += pages[i] != pages[i - 1] + 1;
      containers.back().to = i + 1;
    }
    ++containers.back().cardinality;
  }
  char* p = StartBitmap(containers, out);
  for (const Container& c : containers) {
    switch (c.kind) {
      case Kind::Array:
        for (std::size_t i = c.from; i < c.to; ++i) p = Put16(p, pages[i] & 0xFFFF);
        break;
      case Kind::Bitset:
        std::fill(p, p + kBitsetBytes, '\0');
        for (std::size_t i = c.from; i < c.to; ++i)
          p[(pages[i] & 0xFFFF) / 8] |= static_cast<char>(1 << (pages[i] % 8));
        p += kBitsetBytes;
        break;
      case Kind::Run:
        p = Put16(p, c.runs);
        for (std::size_t i = c.from; i < c.to;) {
          std::size_t j = i + 1;
          while (j < c.to && pages[j] == pages[j - 1] + 1) ++j;
          p = Put16(p, pages[i] & 0xFFFF);
          // The length is the run's size minus one: pages 7, 8, 9 write 7 and 2.
          p = Put16(p, static_cast<std::uint32_t>(j - i - 1));
          i = j;
        }
        break;
    }
  }
}

void SerializePages(const std::vector<const PageSet*>& parts, std::string& out) {
  // The words of every part in order; a word at the seam of two ranges
  // comes from both.
  thread_local std::vector<Word> words;
  words.clear();
  for (const PageSet* part : parts)
    part->ForEachWord([&](std::uint32_t word, std::uint64_t bits) {
      // Parts must come in ascending order of words; a word shared at the seam of two ranges is
      // merged into one by OR.
      if (!words.empty() && words.back().word == word)
        words.back().bits |= bits;
      else
        words.push_back({word, bits});
    });
  SerializeWords(words, out);
}

}  // namespace lrv::index_build
