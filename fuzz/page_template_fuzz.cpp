// The template edits over any template bytes: the split gives the template
// back, and the header edits agree with a plain 1-based form of the rule
// (first matching line of each kind, the title picture's caption only when
// the picture's address stands at least 27 characters after the phrase).
// A page assembled from the parts keeps every line of the rest.
//
// Input: one byte choosing the keyword title, the heading up to the first
// line feed, then the template text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "pages/page_table.h"
#include "pages/page_template.h"

namespace {

using namespace lrv::pages;

void Check(bool condition) {
  if (!condition) std::abort();
}

// 1-based Pos, Delete and Insert of a string, as the rule is written.
std::size_t Pos(std::string_view part, const std::string& s) {
  const std::size_t at = s.find(part);
  return at == std::string::npos ? 0 : at + 1;
}
void Delete(std::string& s, std::size_t index, std::size_t count) {
  if (index >= 1 && index <= s.size()) s.erase(index - 1, count);
}
void Insert(std::string_view part, std::string& s, std::size_t index) {
  s.insert(std::min(index - 1, s.size()), part);
}

std::string Escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

void ReferenceHeader(std::vector<std::string>& lines, const std::string& heading, const std::string& keywords) {
  if (lines.empty()) return;
  const std::string shown = Escaped(heading);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == kHeadingMarker) {
      if (i + 1 < lines.size()) lines[i + 1] = "<b>" + shown + "</b>";
      break;
    }
  for (std::string& line : lines)
    if (const std::size_t t = Pos(kTitleEnd, line); t > 0) {
      Insert(shown, line, t);
      break;
    }
  const std::string phrase = lrv::text::Ansi(kTitleImagePhrase);
  for (std::string& line : lines)
    if (const std::size_t q = Pos(kTitleImage, line); q > 0) {
      const std::size_t p = Pos(phrase, line);
      if (p > 0 && q >= p + 27) {
        Delete(line, p + 25, q - p - 27);
        Insert(keywords + "...", line, p + 25);
      }
      break;
    }
  for (std::string& line : lines)
    if (const std::size_t m = Pos(kKeywordsMeta, line); m > 0) {
      Delete(line, m + 31, line.size());
      line += "\">";
      Insert(keywords, line, m + 31);
      break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& table = BuildPageTable();
  const std::string& keywordTitle = table[data[0] % kPageTableRows].Title;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t headingEnd = rest.find('\n');
  const std::string heading(rest.substr(0, headingEnd));
  rest = headingEnd == std::string_view::npos ? std::string_view() : rest.substr(headingEnd + 1);
  const std::vector<std::string> lines = lrv::text::SplitLines(rest);

  SplitTemplate parts = SplitAtBodyMarker(lines);
  std::vector<std::string> whole = parts.header;
  whole.insert(whole.end(), parts.rest.begin(), parts.rest.end());
  Check(whole == lines);
  Check(parts.rest.empty() || parts.rest.front() == lrv::text::Ansi(kBodyMarker));

  std::vector<std::string> expected = parts.header;
  ReferenceHeader(expected, heading, PageKeywords(keywordTitle));
  ApplyPageHeader(parts.header, heading, keywordTitle);
  Check(parts.header == expected);

  const std::vector<std::string> body = {"<ul type=disk>", "</ul>"};
  const std::size_t headerSize = parts.header.size();
  const std::vector<std::string> restLines = parts.rest;
  const std::vector<std::string> page = AssemblePage(std::move(parts), body);
  Check(page.size() == headerSize + body.size() + restLines.size());
  Check(std::equal(restLines.begin(), restLines.end(), page.end() - static_cast<std::ptrdiff_t>(restLines.size())));
  return 0;
}
