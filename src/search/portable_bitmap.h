#pragma once
// The portable Roaring format the index's lists are written in (PageSet
// writes it, CRoaring reads it back), and a check of a list read from a
// file. CRoaring's safe reading keeps within the bytes but believes what
// they say: an array out of order or a bitset whose count is wrong gives a
// bitmap whose largest page is not its last, and whose set operations go
// wrong in turn.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lrv::portable_bitmap {

inline constexpr std::uint32_t kCookieNoRuns = 12346;
inline constexpr std::uint32_t kCookieRuns = 12347;  // the low half; the high one holds the count
inline constexpr std::size_t kNoOffsetThreshold = 4;
inline constexpr std::size_t kArrayLimit = 4096;  // more values make a bitset
inline constexpr std::size_t kBitsetBytes = 8192;

// Whether `bytes` are exactly one bitmap whose containers' keys ascend,
// whose arrays ascend, whose bitsets hold as many values as their headers
// say, whose runs ascend within their container without overlapping, and
// whose offsets, where written, point at their containers.
bool IsSound(std::string_view bytes);

}  // namespace lrv::portable_bitmap
