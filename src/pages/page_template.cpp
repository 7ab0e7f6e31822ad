/*
 * Builds generated pages out of the template "_template_.html" in BaseDir. The template is read as
 * lines and split at the first line that is exactly the body marker. ApplyPageHeader then edits
 * the header: the bold heading, the window title, the caption of the title picture and the
 * keywords meta line. AssemblePage joins header, body and the rest of the template. PublishPage
 * writes the result only on a fixed disk and returns where the browser should go. Catalogue text
 * put into markup goes through AppendEscapedHtml.
 */
#include "pages/page_template.h"

#include <algorithm>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "pages/page_table.h"
#include "platform/disk.h"

namespace lrv::pages {
namespace {

// The Russian markers as the template's bytes.
const std::string& BodyMarkerBytes() {
  // The marker is converted to Windows-1251 once, on the first call, and the same bytes are reused
  // for each split, since template lines are compared byte for byte.
  static const std::string bytes = text::Ansi(kBodyMarker);
  return bytes;
}
const std::string& TitleImagePhraseBytes() {
  static const std::string bytes = text::Ansi(kTitleImagePhrase);
  return bytes;
}

// The first line of the header holding `part`, or nullptr.
std::string* FirstLineWith(std::vector<std::string>& lines, std::string_view part) {
  // Substring match, so a line that holds the part among other markup still counts; only the first
  // such line is ever edited.
  auto it = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
  return it == lines.end() ? nullptr : &*it;
}

// The caption of the title picture names the page's topics: the words after
// the phrase, up to the two characters before the picture's address (the
// attribute's closing quote and a space), give way to the keywords.
void EditTitleImageLine(std::string& line, const std::string& keywords) {
  const std::string& phrase = TitleImagePhraseBytes();
  const std::size_t p = line.find(phrase);
  const std::size_t q = line.find(kTitleImage);
  // The words start at the second character after the colon; an image text
  // standing closer than that leaves nothing sensible to replace.
  if (p == std::string::npos || q == std::string::npos || q < p + phrase.size() + 3) return;
  // Example: the phrase ends at 30 and q is 50, so from is 31 and 17 bytes (31..47) are replaced,
  // leaving bytes 48 and 49 in front of the image text. With q at 33 the length is 0 and the
  // keywords are only inserted.
  const std::size_t from = p + phrase.size() + 1;
  line.replace(from, q - 2 - from, keywords + "...");
}

}  // namespace

std::optional<std::vector<std::string>> ReadPageTemplate(const std::filesystem::path& baseDir) {
  const std::filesystem::path path = StoredNameToPath(baseDir, kTemplateFile);
  if (!IsRegularFile(path)) return std::nullopt;
  return ReadLines(path);
}

SplitTemplate SplitAtBodyMarker(const std::vector<std::string>& lines) {
  // Exact whole-line equality, so a marker with other text on its line is not found and everything
  // lands in the header.
  const auto marker = std::find(lines.begin(), lines.end(), BodyMarkerBytes());
  return {std::vector<std::string>(lines.begin(), marker), std::vector<std::string>(marker, lines.end())};
}

void AppendEscapedHtml(std::string& out, std::string_view text) {
  std::size_t from = 0;
  // Each pass copies the plain run before the next special character and then its entity, and
  // resumes just after it. Example: "a<b" gives "a", then "&lt;", then the tail "b" after the
  // loop.
  for (std::size_t at; (at = text.find_first_of("&<>\"", from)) != std::string_view::npos; from = at + 1) {
    out.append(text.substr(from, at - from));
    switch (text[at]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += "&quot;"; break;
    }
  }
  out.append(text.substr(from));
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  // Reserves the input size only; each escaped character makes the output grow past it.
  out.reserve(text.size());
  AppendEscapedHtml(out, text);
  return out;
}

void ApplyPageHeader(std::vector<std::string>& header, std::string_view heading, std::string_view keywordTitle) {
  if (header.empty()) return;
  const std::string shown = EscapeHtml(heading);
  const std::string keywords = PageKeywords(keywordTitle);

  // The heading marker must be a line by itself; the line after it is replaced whole, and a marker
  // on the last line changes nothing.
  const auto marker = std::find(header.begin(), header.end(), kHeadingMarker);
  if (marker != header.end() && marker + 1 != header.end()) *(marker + 1) = "<b>" + shown + "</b>";

  // The escaped heading goes just before "</title>" on the first line holding it, so whatever
  // title text the template already has stays in front.
  if (std::string* title = FirstLineWith(header, kTitleEnd)) title->insert(title->find(kTitleEnd), shown);

  if (std::string* image = FirstLineWith(header, kTitleImage)) EditTitleImageLine(*image, keywords);

  if (std::string* meta = FirstLineWith(header, kKeywordsMeta)) {
    // Everything after the meta prefix is cut off, the old keywords and the closing quote
    // included, and then rebuilt from the new keywords and `">`.
    meta->erase(meta->find(kKeywordsMeta) + kKeywordsMeta.size());
    *meta += keywords;
    *meta += "\">";
  }
}

bool PageLinks::HasPrefix() const { return !text::Trim(prefix).empty(); }

std::string PageLinks::ImagesBase() const {
  if (HasPrefix()) return prefix + "images/";
  // Without a prefix the picture folder is built from the baseDir text, which already ends with a
  // separator when it comes from BaseDirLinkText.
  return baseDir + "images" + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string BaseDirLinkText(const std::filesystem::path& baseDir) {
  std::string text = PathToAnsi(baseDir);
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  // An empty path becomes a lone separator; a path already ending in the system separator or in
  // "/" is left as it is. Example: "C:\Lib" gives "C:\Lib\" on Windows.
  if (text.empty() || (text.back() != separator && text.back() != '/')) text.push_back(separator);
  return text;
}

void WriteArticleLink(std::vector<std::string>& out, std::string_view title, const PageLinks& links,
                      std::string_view fileName) {
  const std::string& base = links.ArticleBase();
  std::string line;
  // 40 covers the fixed markup (32 bytes); escaping can still make the line longer than the
  // reserve.
  line.reserve(40 + base.size() + fileName.size() + title.size());
  line += "        <li><a href=\"";
  AppendEscapedHtml(line, base);
  AppendEscapedHtml(line, fileName);
  line += "\">";
  AppendEscapedHtml(line, title);
  line += "</a></li>";
  out.push_back(std::move(line));
}

std::vector<std::string> AssemblePage(SplitTemplate parts, std::vector<std::string> body) {
  // The parts arrive by value, so the header's storage is moved in as the start of the page and
  // nothing is copied.
  std::vector<std::string> page = std::move(parts.header);
  page.reserve(page.size() + body.size() + parts.rest.size());
  page.insert(page.end(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
  page.insert(page.end(), std::make_move_iterator(parts.rest.begin()), std::make_move_iterator(parts.rest.end()));
  return page;
}

void WritePageFile(const std::filesystem::path& target, const std::vector<std::string>& lines) {
  MakeWritable(target);
  WriteLinesAtomic(target, lines);
}

std::filesystem::path PageTarget(const std::filesystem::path& baseDir, std::string_view folder,
                                 std::string_view pageFile) {
  const std::filesystem::path dir = text::Trim(folder).empty() ? baseDir : AnsiToPath(folder);
  return dir / AnsiToPath(pageFile);
}

std::filesystem::path PublishPage(Disk& disk, const std::filesystem::path& baseDir, std::string_view folder,
                                  const GeneratedPage& page) {
  if (disk.IsOnFixedDisk()) WritePageFile(PageTarget(baseDir, folder, page.pageFile), page.lines);
  // The returned address is always in BaseDir, even when the page was written into another folder
  // or was not written at all.
  return baseDir / AnsiToPath(page.pageFile);
}

}  // namespace lrv::pages
