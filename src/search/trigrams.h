#pragma once
// Trigrams of folded page text: three consecutive bytes after the search's
// case folding, as one 24-bit number. A needle found in a page has all its
// trigrams in the page, whatever the search options, so the trigrams of a
// page decide which pages cannot hold a needle. The index keeps only those
// whose middle byte is not a word character, or is a word of one byte:
// the rest lie at least two bytes into a word of the page, and the
// index's words and word pairs already tell which pages hold that word
// (they were half of all trigrams met and told little more).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lrv {

using Trigram = std::uint32_t;  // b0 << 16 | b1 << 8 | b2

inline constexpr std::size_t kTrigramSpace = std::size_t{1} << 24;

// Whether the index keeps the trigrams whose bytes are word characters
// as told.
constexpr bool IsIndexedTrigram(bool firstWord, bool middleWord, bool lastWord) {
  return !middleWord || (!firstWord && !lastWord);
}

// The distinct trigrams of a needle after folding it the way pages are
// folded, only those the index keeps; empty for a needle shorter than
// three bytes.
std::vector<Trigram> NeedleTrigrams(std::string_view needle);

}  // namespace lrv
