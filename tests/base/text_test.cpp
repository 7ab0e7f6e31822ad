/*
 * Checks the Windows-1251 text helpers against literal inputs. It covers conversion to and from
 * UTF-8 and UTF-16, the byte case tables, comparisons with case ignored and in reading order,
 * trimming, splitting and joining lines, and integer parsing. Many tests write Cyrillic as UTF-8
 * literals and pass them through Ansi, which gives their single-byte form. Ansi throws
 * std::logic_error when a character has no byte, so a literal outside the code page fails the test
 * at once instead of comparing wrong bytes.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace lrv::text {
namespace {

// All 256 byte values go through both wide encodings and back, so every byte, control bytes
// included, must have a code point that converts back to the same byte.
TEST(Cp1251, EveryByteRoundTripsThroughUtf8AndUtf16) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Utf8ToCp1251 returns an optional that is empty when the text has no single-byte form, so the
  // value is checked before it is compared.
  const auto viaUtf8 = Utf8ToCp1251(Cp1251ToUtf8(all));
  ASSERT_TRUE(viaUtf8.has_value());
  EXPECT_EQ(*viaUtf8, all);
  const auto viaUtf16 = Utf16ToCp1251(Cp1251ToUtf16(all));
  ASSERT_TRUE(viaUtf16.has_value());
  EXPECT_EQ(*viaUtf16, all);
}

TEST(Cp1251, KnownLettersAndTheUnassignedByte) {
  struct Case { unsigned char byte; char32_t cp; };
  // Each pair is checked in both directions. The byte 0x98 maps to the code point of the same
  // value, which is what lets the full byte round trip in the first test hold.
  const Case cases[] = {{0xC0, U'А'}, {0xFF, U'я'}, {0xA8, U'Ё'}, {0xB8, U'ё'},
                        {0xB9, U'№'}, {0x88, U'€'}, {0x98, 0x98}, {0x41, U'A'}};
  for (const auto& c : cases) {
    EXPECT_EQ(CodePointOf(c.byte), c.cp) << int(c.byte);
    EXPECT_EQ(ByteOf(c.cp), c.byte) << int(c.byte);
  }
  // The same six bytes are checked both ways: decoded from bytes here, encoded from a UTF-8
  // literal on the next line.
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
  EXPECT_EQ(Ansi("Привет"), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

TEST(Cp1251, TextsWithoutAWindows1251FormAreRefused) {
  // Refusal is an empty optional, not a replacement character, for text outside the code page and
  // for malformed input alike.
  EXPECT_FALSE(Utf8ToCp1251("日本").has_value());
  EXPECT_FALSE(Utf8ToCp1251("\xC3").has_value());          // truncated sequence
  EXPECT_FALSE(Utf8ToCp1251("\xC0\x80").has_value());      // overlong NUL
  EXPECT_FALSE(Utf8ToCp1251("\xED\xA0\x80").has_value());  // surrogate
  // A well-formed surrogate pair for a code point beyond the 16-bit range, which has no byte in
  // the code page.
  EXPECT_FALSE(Utf16ToCp1251(u"\xD83D\xDE00").has_value());
  // Unlike the Utf8ToCp1251 call, Ansi throws when any single character lacks a byte, even if the
  // others have one.
  EXPECT_THROW(Ansi("€ ok, 日 not"), std::logic_error);
}

TEST(CaseTables, EveryCyrillicCapitalLowersAndBack) {
  // Capitals 0xC0..0xDF lower to exactly 32 bytes higher. For example, 0xC0 gives 0xE0, and
  // UpperByte must give 0xC0 back.
  for (int capital = 0xC0; capital <= 0xDF; ++capital) {
    const auto small = LowerByte(static_cast<unsigned char>(capital));
    EXPECT_EQ(small, capital + 32);
    EXPECT_EQ(UpperByte(small), capital);
  }
  // This letter pair lies outside that block, so the tables must map it on their own: 0xA8 and
  // 0xB8 are 16 apart, not 32.
  EXPECT_EQ(LowerByte(0xA8), 0xB8);  // Ё
  EXPECT_EQ(UpperByte(0xB8), 0xA8);
  EXPECT_EQ(Lower("ABC xyz"), "abc xyz");
  EXPECT_EQ(Lower(Ansi("ЁЛКА Щ")), Ansi("ёлка щ"));
  EXPECT_EQ(Upper(Ansi("ёлка")), Ansi("ЁЛКА"));
  // Letters without case and digits stay as they are.
  EXPECT_EQ(Lower(Ansi("№1 «x»")), Ansi("№1 «x»"));
}

TEST(CaseTables, NoCaseComparison) {
  EXPECT_TRUE(EqualsNoCase(Ansi("Базы Данных"), Ansi("БАЗЫ данных")));
  EXPECT_FALSE(EqualsNoCase(Ansi("База"), Ansi("Базы")));
  // Only the sign of the result counts. With case ignored, "abc" and "ABD" first differ at 'c'
  // against 'd', and a string with an equal prefix but more characters sorts after the shorter
  // one.
  EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
  EXPECT_EQ(CompareNoCase("", ""), 0);
}

TEST(ReaderOrder, SortsAlphabeticallyAsAPersonReads) {
  // Each list is in reading order; every earlier entry sorts before every later one.
  const std::vector<std::vector<const char*>> lists = {
      {"Азбука", "Ежи", "Ель", "Ёж", "ёмкости", "Ёмкости2", "Жуки", "Яблоки"},
      {"Е", "ЕЁ", "Ё", "ёе", "Ж"},
      {"10", "9", "abc", "ABD", "Zeta", "Альфа"},
      {"Гусь", "Ґанок", "Дім", "Ера", "Єва", "Иван", "Ірина", "Їжак", "Йод"},
      {"Утка", "Ўзбек", "Фаза"},
      {"я", "ђак", "ѕвезда"},
      {"", "а", "аа"},
  };
  // Every pair in a list is compared in both orders, and every entry with itself. This checks that
  // the order is consistent: numbers before Latin letters, Latin before Cyrillic, "10" before "9"
  // because characters are compared one at a time, and extra Cyrillic letters placed after their
  // nearest base letter.
  for (const auto& list : lists) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string a = Ansi(list[i]);
      EXPECT_EQ(CompareForReader(a, a), 0) << list[i];
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        const std::string b = Ansi(list[j]);
        EXPECT_LT(CompareForReader(a, b), 0) << list[i] << " < " << list[j];
        EXPECT_GT(CompareForReader(b, a), 0) << list[j] << " > " << list[i];
      }
    }
  }
  // Case is ignored, Ё and ё included.
  EXPECT_EQ(CompareForReader(Ansi("ЁМКОСТИ"), Ansi("ёмкости")), 0);
  EXPECT_EQ(CompareForReader(Ansi("ЇЖАК Ґ"), Ansi("їжак ґ")), 0);
}

TEST(Trim, RemovesSpacesAndControlBytesOnly) {
  // Tab, CR, LF and the 0x01 byte are stripped from both ends, while the inner space between x and
  // y stays.
  EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  // A non-breaking space (0xA0) is a character, not a blank.
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");
}

TEST(Lines, SplitAtCrLfOrLfAndJoinWithCrLf) {
  struct Case { std::string in; std::vector<std::string> lines; };
  // An empty text gives no lines. A final line break adds no empty line. A lone CR is no break and
  // stays in the line. A single "\n" gives one empty line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},
      {"\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.in), c.lines) << c.in;
  // Every line, the last included, gets its own CRLF.
  EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(Numbers, StrToIntAcceptsWhatTheSystemAccepts) {
  struct Case { const char* in; std::optional<int> value; };
  // Leading blanks and a sign are accepted, trailing blanks are not. "$" marks hex: "$1F" is 1*16
  // + 15 = 31. A value past the int range is refused. The lowest value is written as -2147483647 -
  // 1 because the literal 2147483648 does not fit in an int.
  const Case cases[] = {{"12", 12},      {"  7", 7},   {"-3", -3},       {"+4", 4},
                        {"$1F", 31},     {"7 ", {}},   {"", {}},         {"x", {}},
                        {"--5", {}},     {"2147483647", 2147483647},     {"2147483648", {}},
                        {"-2147483648", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.in), c.value) << c.in;
  // StrToIntDef returns the given default when StrToInt would return nothing.
  EXPECT_EQ(StrToIntDef("abc", 0), 0);
}

}  // namespace
}  // namespace lrv::text
