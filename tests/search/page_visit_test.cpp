// What the index build takes from a page: the trigrams it keeps, its words with their hashes, its word pairs and whether it holds
// a word too long to keep. The build reads the text 64 bytes at a time
// as bit masks; a plain byte-by-byte reading is the reference, on texts
// whose words and non-word runs cross the 64-byte seams.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/index_build.h"
#include "search/line_scan.h"
#include "search/words.h"

namespace lrv::index_build {
namespace {

struct Seen {
  std::vector<Trigram> trigrams;
  std::vector<std::pair<std::string, std::uint64_t>> words;
  std::vector<std::uint32_t> pairs;
  int longWords = 0;
  bool operator==(const Seen&) const = default;
};

struct Recorder {
  Seen seen;
  void Trigrams(std::span<const Trigram> all) { seen.trigrams.assign(all.begin(), all.end()); }
  void Words(std::span<const PageWord> all) {
    for (const PageWord& w : all) seen.words.emplace_back(std::string(w.word), w.hash);
  }
  void Pairs(std::span<const std::uint32_t> all) { seen.pairs.assign(all.begin(), all.end()); }
  void LongWord() { ++seen.longWords; }
};

Seen Reference(const std::string& text) {
  Seen seen;
  for (std::size_t i = 2; i < text.size(); ++i)
    if (IsIndexedTrigram(IsWordChar(text[i - 2]), IsWordChar(text[i - 1]), IsWordChar(text[i])))
      seen.trigrams.push_back((Trigram{static_cast<unsigned char>(text[i - 2])} << 16) |
                              (Trigram{static_cast<unsigned char>(text[i - 1])} << 8) |
                              static_cast<unsigned char>(text[i]));
  bool afterWord = false;
  std::uint64_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    while (i < text.size() && !IsWordChar(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsWordChar(text[i])) ++i;
    if (i == start) break;
    const std::string word = text.substr(start, i - start);
    if (word.size() > kMaxIndexedWord) {
      seen.longWords = 1;
      afterWord = false;
      continue;
    }
    const std::uint64_t hash = WordHash(word);
    seen.words.emplace_back(word, hash);
    if (afterWord && word.size() >= kMinPairWord) seen.pairs.push_back(PairKey(previous, hash));
    previous = hash;
    afterWord = word.size() >= kMinPairWord;
  }
  return seen;
}

Seen Visited(const std::string& text) {
  // The text alone in its buffer: the eight-byte reads of the hash must
  // stop at its end.
  std::vector<char> exact(text.begin(), text.end());
  Recorder recorder;
  VisitPage(std::string_view(exact.data(), exact.size()), recorder);
  return recorder.seen;
}

TEST(PageVisit, FindsWhatAPlainReadingFinds) {
  const std::string longWord(kMaxIndexedWord + 1, 'x');
  const std::string keptWord(kMaxIndexedWord, 'y');
  const std::vector<std::string> cases = {
      "",
      "a",
      "ab",
      "abc",
      " a ",
      "<p>",
      "word",
      std::string(63, 'a') + " bc",
      std::string(64, 'a') + " bc",
      std::string(62, ' ') + "abcd efg",
      std::string(63, ' ') + "ab cd",
      std::string(64, ' ') + "ab",
      std::string(127, 'q') + "!",
      "один два три " + longWord + " четыре пять",
      keptWord + " " + keptWord,
      "x " + longWord,
      longWord,
      "<a href=\"data.html\">ссылка</a>\r\nклиент-сервер TForm.Create(Self);",
      std::string("\xC0\xE1\xE2 \xB8\xA8 \xFF\x80\x7F"),
  };
  for (const std::string& text : cases) EXPECT_EQ(Visited(text), Reference(text)) << '"' << text << '"';
}

TEST(PageVisit, RandomTextsOfEveryLengthAroundTheSeams) {
  std::mt19937 rng(11);
  const std::string alphabet = std::string("ab. -_\r\n<>\"") + "\xE0\xE1\xFF\xB8" + "0";
  for (std::size_t length = 0; length < 300; ++length)
    for (int round = 0; round < 8; ++round) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) {
        // Some texts with words longer than the kept length.
        const bool spaceless = round == 7;
        char c = alphabet[rng() % alphabet.size()];
        if (spaceless && !IsWordChar(c)) c = 'z';
        text.push_back(c);
      }
      ASSERT_EQ(Visited(text), Reference(text)) << length << " " << round;
    }
}

TEST(PageVisit, TheMaskOfWordCharactersIsTheTable) {
  // Every byte at every place of a block, among word and non-word bytes.
  for (const unsigned char fill : {static_cast<unsigned char>(' '), static_cast<unsigned char>('x')})
    for (const std::size_t length : {0, 1, 15, 16, 17, 31, 33, 48, 63, 64})  // the blocks of 16 and the tail
      for (int byte = 0; byte < 256; ++byte)
        for (std::size_t at = 0; at < length; ++at) {
          std::vector<unsigned char> block(length, fill);
          block[at] = static_cast<unsigned char>(byte);
          std::uint64_t expected = 0;
          for (std::size_t i = 0; i < length; ++i) expected |= std::uint64_t{WordChars[block[i]]} << i;
          ASSERT_EQ(WordCharMask(block.data(), length), expected) << byte << " at " << at << " of " << length;
        }
}

// The word hash as defined: a round for each eight bytes, the last in part.
std::uint64_t PlainHash(std::string_view word) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ word.size();
  for (std::size_t at = 0; at < word.size(); at += 8) {
    std::uint64_t chunk = 0;
    for (std::size_t i = at; i < std::min(word.size(), at + 8); ++i)
      chunk |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * (i - at));
    hash = (hash ^ chunk) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
  }
  return hash;
}

TEST(PageVisit, TheHashReadingEightBytesIsTheQuerysHash) {
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789\xE0\xFF_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t start = 0; start <= text.size(); ++start)
    for (std::size_t length = 0; start + length <= text.size(); ++length) {
      const std::string word = text.substr(start, length);
      ASSERT_EQ(WordHash(word), PlainHash(word)) << start << " " << length;
      for (std::size_t end = start + length; end <= text.size(); ++end)
        ASSERT_EQ(WordHashAt(p + start, length, p + end), PlainHash(word)) << start << " " << length << " " << end;
    }
}

}  // namespace
}  // namespace lrv::index_build
