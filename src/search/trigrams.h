#pragma once
// Trigrams of folded page text: three consecutive bytes after the search's
// case folding, as one 24-bit number. A needle found in a page has all its
// trigrams in the page, whatever the search options, so the trigrams of a
// page decide which pages cannot hold a needle. The index keeps only those
// with a non-word byte: a run of word characters lies inside one word of
// the page, and the index's words already tell which pages hold it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lrv {

using Trigram = std::uint32_t;  // b0 << 16 | b1 << 8 | b2

inline constexpr std::size_t kTrigramSpace = std::size_t{1} << 24;

// The distinct trigrams of a needle after folding it the way pages are
// folded, leaving out those of three word characters (the index keeps no
// list of them: the words it keeps tell more); empty for a needle shorter
// than three bytes.
std::vector<Trigram> NeedleTrigrams(std::string_view needle);

}  // namespace lrv
