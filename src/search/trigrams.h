#pragma once
// Trigrams of folded page text: three consecutive bytes after the search's
// case folding, as one 24-bit number. A needle found in a page has all its
// trigrams in the page, whatever the search options, so the trigrams of a
// page decide which pages cannot hold a needle.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lrv {

using Trigram = std::uint32_t;  // b0 << 16 | b1 << 8 | b2

inline constexpr std::size_t kTrigramSpace = std::size_t{1} << 24;

// Collects the distinct trigrams of one buffer after another; reused so
// that its 2 MB table of seen trigrams is allocated once per thread.
class TrigramSet {
 public:
  TrigramSet();
  // The distinct trigrams of `folded` (already folded), in order of first
  // appearance; valid until the next call.
  const std::vector<Trigram>& Of(std::string_view folded);

 private:
  std::vector<std::uint64_t> seen_;
  std::vector<Trigram> list_;
};

// The distinct trigrams of a needle after folding it the way pages are
// folded; empty for a needle shorter than three bytes.
std::vector<Trigram> NeedleTrigrams(std::string_view needle);

}  // namespace lrv
