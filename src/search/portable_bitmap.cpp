/*
 * Checks that bytes are exactly one well-formed portable Roaring bitmap before they are trusted as
 * a list. One Input cursor walks the whole buffer: IsSound reads the cookie, the run flags or the
 * container count, the headers and any offsets, and then each container in turn. Each container
 * goes to SoundRuns, SoundBitset or SoundArray according to its flag and size, and each of these
 * leaves the cursor just past its container, so the next offset check and the final length check
 * stay in step.
 */
#include "search/portable_bitmap.h"

#include <bit>
#include <cstring>

namespace lrv::portable_bitmap {
namespace {

// Little-endian numbers read in turn, each only where the bytes hold it.
class Input {
 public:
  explicit Input(std::string_view bytes) : bytes_(bytes) {}
  // Compares against the bytes still left. U16 and U32 do no check of their own, so each caller
  // asks Has before it reads.
  bool Has(std::size_t n) const { return bytes_.size() - at_ >= n; }
  std::size_t At() const { return at_; }
  void Skip(std::size_t n) { at_ += n; }
  std::uint32_t U16() {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
    at_ += 2;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
  }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    // The low half comes first, as little-endian order puts it.
    return low | U16() << 16;
  }
  const char* Here() const { return bytes_.data() + at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool SoundArray(Input& in, std::uint32_t cardinality) {
  if (!in.Has(2 * std::size_t{cardinality})) return false;
  // Starting at -1 lets 0 be the first value, and the strict comparison turns away duplicates as
  // well as values out of order.
  std::int64_t previous = -1;
  for (std::uint32_t i = 0; i < cardinality; ++i) {
    const std::int64_t value = in.U16();
    if (value <= previous) return false;
    previous = value;
  }
  return true;
}

bool SoundBitset(Input& in, std::uint32_t cardinality) {
  if (!in.Has(kBitsetBytes)) return false;
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < kBitsetBytes; i += 8) {
    std::uint64_t word;  // the count does not depend on the bytes' order
    std::memcpy(&word, in.Here() + i, 8);
    count += static_cast<std::uint32_t>(std::popcount(word));
  }
  in.Skip(kBitsetBytes);
  return count == cardinality;
}

bool SoundRuns(Input& in, std::uint32_t cardinality) {
  if (!in.Has(2)) return false;
  const std::uint32_t runs = in.U16();
  // Each run takes four bytes, its start and its length, so the whole table is checked for room
  // before any run is read.
  if (runs == 0 || !in.Has(4 * std::size_t{runs})) return false;
  std::int64_t end = -1;  // the last value of the run before
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < runs; ++i) {
    const std::uint32_t start = in.U16();
    const std::uint32_t length = in.U16();  // values after the first
    // Keeps a run inside its 16-bit container: a start of 65530 with a length of 10 reaches 65540
    // and is turned away. A start of 5 with a length of 2 holds 5, 6 and 7, so it adds 3 to the
    // count.
    if (static_cast<std::int64_t>(start) <= end || start + length > 0xFFFF) return false;
    end = start + length;
    count += length + 1;
  }
  return count == cardinality;
}

}  // namespace

bool IsSound(std::string_view bytes) {
  Input in(bytes);
  if (!in.Has(4)) return false;
  const std::uint32_t cookie = in.U32();
  std::size_t count = 0;
  std::string_view runFlags;
  if ((cookie & 0xFFFF) == kCookieRuns) {
    // The high half holds the count minus one, so a high half of 0 means one container.
    count = (cookie >> 16) + 1;
    const std::size_t flagBytes = (count + 7) / 8;
    if (!in.Has(flagBytes)) return false;
    runFlags = bytes.substr(in.At(), flagBytes);
    in.Skip(flagBytes);
  } else if (cookie == kCookieNoRuns) {
    if (!in.Has(4)) return false;
    count = in.U32();
    if (count > 0x10000) return false;  // one container per high half of a number
  } else {
    return false;
  }
  if (!in.Has(4 * count)) return false;
  Input headers(bytes.substr(in.At(), 4 * count));
  in.Skip(4 * count);
  // Offsets are written when there are no run flags, or when there are at least kNoOffsetThreshold
  // containers.
  const bool offsetsWritten = runFlags.empty() || count >= kNoOffsetThreshold;
  Input offsets(offsetsWritten ? bytes.substr(in.At(), 4 * count) : std::string_view());
  if (offsetsWritten) {
    if (!in.Has(4 * count)) return false;
    in.Skip(4 * count);
  }
  std::int64_t previousKey = -1;
  for (std::size_t k = 0; k < count; ++k) {
    const std::int64_t key = headers.U16();
    // The header holds the cardinality minus one.
    const std::uint32_t cardinality = headers.U16() + 1;
    if (key <= previousKey) return false;
    previousKey = key;
    // Each offset must equal the container's position counted from the start of the whole buffer.
    if (offsetsWritten && offsets.U32() != in.At()) return false;
    // Container k's flag is bit k % 8 of byte k / 8, the lowest bit first.
    const bool run = !runFlags.empty() && ((static_cast<unsigned char>(runFlags[k / 8]) >> (k % 8)) & 1) != 0;
    // A cardinality of exactly 4096 is still an array. Only more values than that make a bitset.
    const bool sound = run                           ? SoundRuns(in, cardinality)
                       : cardinality > kArrayLimit ? SoundBitset(in, cardinality)
                                                   : SoundArray(in, cardinality);
    if (!sound) return false;
  }
  return in.At() == bytes.size();  // nothing after the last container
}

}  // namespace lrv::portable_bitmap
