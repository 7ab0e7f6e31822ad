/*
 * Converts between Windows-1251 bytes, UTF-8 and UTF-16, and supplies case folding, comparison,
 * trimming, line splitting and number parsing for that byte text. Bytes below 0x80 stand for
 * themselves, 0x80 to 0xBF come from kHigh, and 0xC0 to 0xFF form one run. CodePointOf is
 * therefore a lookup, and ByteOf needs its lazily built reverse map only for the irregular part.
 * Case mapping, no-case comparison and reader order each index a 256-entry byte table built once
 * on first use. The comparisons share CompareWeighted and answer negative, zero or positive.
 */
#include "base/text.h"

#include <array>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace lrv::text {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
  CaseTables() {
    // Every entry starts as its own byte, so bytes without a case partner map to themselves;
    // pair() then sets both directions for each capital and small letter.
    for (int i = 0; i < 256; ++i) lower[i] = upper[i] = static_cast<unsigned char>(i);
    auto pair = [this](int capital, int small) {
      lower[capital] = static_cast<unsigned char>(small);
      upper[small] = static_cast<unsigned char>(capital);
    };
    // Capital and small letters lie 32 apart both in ASCII and in the upper Windows-1251 run.
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDF; ++c) pair(c, c + 32);  // А-Я / а-я
    // Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Ё Є Ї І Ѕ and their small letters.
    const int pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                            {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                            {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                            {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    for (const auto& p : pairs) pair(p[0], p[1]);
  }
};

// Built on the first call; C++ initialises a function-local static once, even when threads race to
// it.
const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

const std::unordered_map<char32_t, unsigned char>& ReverseMap() {
  static const auto map = [] {
    std::unordered_map<char32_t, unsigned char> m;
    // Also covers 0xC0 to 0xFF, although ByteOf answers those by arithmetic before it reaches the
    // map.
    for (int b = 0x80; b < 256; ++b) m.emplace(CodePointOf(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
    return m;
  }();
  return map;
}

// Writes only one-, two- and three-byte forms; the only caller here passes CodePointOf values, all
// below 0x10000. Example: U+0410 gives 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at s[i]; advances i. nullopt on malformed input.
std::optional<char32_t> NextUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) { ++i; return b0; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else return std::nullopt;
  // The sequence needs `extra` bytes after s[i]; when no more than that many bytes remain from i
  // onward, it is cut off.
  if (s.size() - i <= static_cast<size_t>(extra)) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, values above U+10FFFF and surrogate halves. For example, 0xC0 0x80
  // decodes to 0, which is below the two-byte minimum 0x80.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

}  // namespace

char32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return kHigh[byte - 0x80];
  return 0x0410 + (byte - 0xC0);
}

std::optional<unsigned char> ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  // The Cyrillic run is computed directly; only other code points need the map.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
  const auto& map = ReverseMap();
  auto it = map.find(cp);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

void AppendCp1251AsUtf8(std::string& out, std::string_view bytes) {
  for (char c : bytes) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  AppendCp1251AsUtf8(out, bytes);
  return out;
}

// One malformed sequence, or one character with no Windows-1251 byte, makes the whole result
// nullopt.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto cp = NextUtf8(utf8, i);
    if (!cp) return std::nullopt;
    auto b = ByteOf(*cp);
    if (!b) return std::nullopt;
    out.push_back(static_cast<char>(*b));
  }
  return out;
}

std::u16string Cp1251ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  // Every code point of the table lies in the BMP, so each byte becomes exactly one UTF-16 unit.
  for (char c : bytes) out.push_back(static_cast<char16_t>(CodePointOf(static_cast<unsigned char>(c))));
  return out;
}

std::optional<std::string> Utf16ToCp1251(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (char16_t u : utf16) {
    // Surrogates never map: Windows-1251 has nothing outside the BMP.
    auto b = ByteOf(u);
    if (!b || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
    out.push_back(static_cast<char>(*b));
  }
  return out;
}

// Meant for source literals: a literal with no Windows-1251 form is a programming error, so it
// throws logic_error instead of returning nullopt.
std::string Ansi(std::string_view utf8Literal) {
  auto converted = Utf8ToCp1251(utf8Literal);
  if (!converted) throw std::logic_error("literal has no Windows-1251 form");
  return *converted;
}

unsigned char LowerByte(unsigned char c) { return Tables().lower[c]; }
unsigned char UpperByte(unsigned char c) { return Tables().upper[c]; }

void LowerInPlace(std::string& s) {
  const auto& t = Tables().lower;
  for (char& c : s) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  LowerInPlace(out);
  return out;
}

std::string Upper(std::string_view s) {
  const auto& t = Tables().upper;
  std::string out(s);
  for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return out;
}

namespace {

// Byte by byte through a table of weights, then by length: <0, 0, >0.
template <typename Weights>
int CompareWeighted(std::string_view a, std::string_view b, const Weights& weights) {
  // Example with the lower-case table: "ABC" and "abcd" tie over three bytes, and the shorter one
  // sorts first, giving -1.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = weights[static_cast<unsigned char>(a[i])];
    const int y = weights[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) { return CompareWeighted(a, b, Tables().lower); }

namespace {

// The place of every byte in reading order, after lower-casing. Bytes that
// are not Cyrillic letters keep their code order, which already puts them
// (Latin letters too) before the letters of code page 1251's upper half.
std::array<unsigned short, 256> MakeReaderWeights() {
  // а б в г ґ д е ё є ж з и і ї й к л м н о п р с т у ў ф х ц ч ш щ ъ ы ь э ю я,
  // then the letters of other alphabets in code order.
  std::vector<int> alphabet;
  // Collects the small letters in reading order; the capitals reach the same weights through the
  // lower-case table at the end.
  for (int c = 0xE0; c <= 0xFF; ++c) {
    alphabet.push_back(c);
    if (c == 0xE3) alphabet.push_back(0xB4);                        // ґ after г
    if (c == 0xE5) alphabet.insert(alphabet.end(), {0xB8, 0xBA});   // ё, є after е
    if (c == 0xE8) alphabet.insert(alphabet.end(), {0xB3, 0xBF});   // і, ї after и
    if (c == 0xF3) alphabet.push_back(0xA2);                        // ў after у
  }
  for (int c : {0x83, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xBC, 0xBE}) alphabet.push_back(c);

  const auto& lower = Tables().lower;
  std::array<bool, 256> isLetter{};
  for (int c : alphabet) isLetter[static_cast<std::size_t>(c)] = true;
  std::array<unsigned short, 256> byLower{};
  unsigned short next = 0;
  // Non-letters take weights 0, 1, 2, … in byte order, and the alphabet continues the count, so
  // every listed letter sorts after every non-letter.
  for (int c = 0; c < 256; ++c)
    if (!isLetter[static_cast<std::size_t>(c)]) byLower[static_cast<std::size_t>(c)] = next++;
  for (int c : alphabet) byLower[static_cast<std::size_t>(c)] = next++;

  std::array<unsigned short, 256> weights{};
  // Each byte takes the weight of its lower-case form, so a capital and its small letter compare
  // equal.
  for (int c = 0; c < 256; ++c) weights[static_cast<std::size_t>(c)] = byLower[lower[static_cast<std::size_t>(c)]];
  return weights;
}

}  // namespace

int CompareForReader(std::string_view a, std::string_view b) {
  static const std::array<unsigned short, 256> weights = MakeReaderWeights();
  return CompareWeighted(a, b, weights);
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The RFC 3986 unreserved set is kept as it is. Every other byte, each byte of a multi-byte
    // character included, becomes %XX in upper-case hex; a space becomes %20.
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The length check first lets unequal lengths skip the byte walk.
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::string_view TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
  return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= 32) --n;
  return s.substr(0, n);
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Splits on LF and strips one CR before it. A final newline gives no empty last line, and empty
// input gives no lines. Example: "a\r\nb\n" gives "a" and "b".
std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t lf = content.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(content.substr(start));
      break;
    }
    size_t end = lf;
    if (end > start && content[end - 1] == '\r') --end;
    lines.emplace_back(content.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  size_t total = 0;
  // Each line adds two bytes for CR LF, so the reservation is exact and every line, the last
  // included, ends with CR LF.
  for (const auto& l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::optional<int> StrToInt(std::string_view s) {
  // Only leading blanks are skipped; any trailing character, a blank included, makes the parse
  // fail. A '$' after the optional sign selects hexadecimal: "  -$1F" reads 31 and gives -31.
  s = TrimLeft(s);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  // from_chars would accept a minus sign of its own; this check allows only one sign, so "+-5" and
  // "$-5" fail.
  if (s.empty() || s[0] == '-' || s[0] == '+') return std::nullopt;
  long long value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  if (negative) value = -value;
  // Parsing into long long lets values just outside int be caught here: "2147483648" parses and is
  // rejected, while "-2147483648" is accepted.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

int StrToIntDef(std::string_view s, int fallback) { return StrToInt(s).value_or(fallback); }

}  // namespace lrv::text
