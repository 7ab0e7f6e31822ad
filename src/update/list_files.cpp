/*
 * Splits list-file lines into fields and decides, giving one reason at a time, whether they may
 * become paths or catalogue entries. Parsing refuses only blank lines and keeps malformed ones, so
 * the Problem functions can name the reason. StoredNameProblem is the shared check for both
 * article files and linked paths, and SiteAddress builds download addresses from the same stored
 * names.
 */
#include "update/list_files.h"

#include <array>

#include "base/paths.h"
#include "base/text.h"
#include "catalogue/columns.h"
#include "update/archive_folder.h"

namespace lrv {

std::optional<NewArticleLine> ParseNewArticleLine(std::string_view line) {
  if (text::Trim(line).empty()) return std::nullopt;
  NewArticleLine out;
  // The first three fields end at the first three bars, and each bar found is counted in
  // separators.
  std::string* fields[] = {&out.file, &out.category, &out.subcategory};
  std::size_t start = 0;
  for (std::string* field : fields) {
    const std::size_t bar = line.find('|', start);
    if (bar == std::string_view::npos) {
      // Too few fields: the rest is this field, the line is refused later.
      *field = std::string(line.substr(start));
      start = line.size();
      break;
    }
    *field = std::string(line.substr(start, bar - start));
    start = bar + 1;
    ++out.separators;
  }
  // Only a line with all three bars gets a title: "a.html|C|S|T|" gives title "T" and, once the
  // bar in the rest is counted, 4 separators.
  if (out.separators == 3) {
    std::string_view rest = line.substr(start);
    if (!rest.empty()) rest.remove_suffix(1);  // the closing "|"
    out.title = std::string(rest);
    for (char c : line.substr(start))
      if (c == '|') ++out.separators;
  }
  return out;
}

std::optional<LinkedFileLine> ParseLinkedFileLine(std::string_view line) {
  if (text::Trim(line).empty()) return std::nullopt;
  LinkedFileLine out;
  const std::size_t bar = line.find('|');
  // Without a bar the whole line is the path and the article stays empty; LinkedFileLineProblem
  // refuses such a line.
  out.hasSeparator = bar != std::string_view::npos;
  if (out.hasSeparator) {
    out.article = std::string(line.substr(0, bar));
    out.path = std::string(line.substr(bar + 1));
  } else {
    out.path = std::string(line);
  }
  return out;
}

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && text::EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

bool IsWebPage(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kExtensions = {".html", ".htm", ".shtml", ".shtm", ".xml", ".mht"};
  // The extension must follow at least one character that is not a separator: "a.html" is a page,
  // while ".html" and "dir/.html" are not.
  for (std::string_view ext : kExtensions)
    if (EndsWithNoCase(name, ext) && name.size() > ext.size() && !IsSeparator(name[name.size() - ext.size() - 1]))
      return true;
  return false;
}

bool HasControlByte(std::string_view s) {
  // Bytes 0 to 31 and 127 count as control bytes; Windows-1251 letters above 127 pass.
  for (char c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

std::optional<std::string> TitleProblem(std::string_view title, const char* what) {
  const std::string_view trimmed = text::Trim(title);
  if (trimmed.empty()) return std::string(what) + " is empty";
  if (HasForbiddenTitleChar(trimmed)) return std::string(what) + " has a forbidden character (* ^ ` ~)";
  if (HasControlByte(trimmed)) return std::string(what) + " has a control character";
  return std::nullopt;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<std::string> StoredNameProblem(std::string_view name, StoredNameKind kind) {
  if (name.empty()) return "empty file name";
  if (name.size() > 1024) return "the path is too long";
  if (HasControlByte(name)) return "control character in the file name";
  if (IsSeparator(name[0])) return "absolute path";
  if (name.size() >= 2 && name[1] == ':') return "drive letter in the path";
  std::size_t start = 0;
  // Looping while start is at most the size gives a trailing separator an empty last segment:
  // "images/" splits into "images" and "" and is refused, as is "a//b".
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty()) return "empty path segment";
    if (segment == "." || segment == "..") return "\".\" or \"..\" in the path";
    if (segment.find(':') != std::string_view::npos) return "\":\" in the path";
    // No file system takes a longer name; the path would fail later with a less clear reason.
    if (StoredNameToNative(segment).native().size() > 255) return "a name in the path is too long";
    start = end + 1;
  }
  // The prefixes are matched with "/" and with the case as written, so "images\x.png" and
  // "Images/x.png" are both refused.
  if (kind == StoredNameKind::Linked) {
    if (!StartsWith(name, "images/") && !StartsWith(name, "archives/"))
      return "a linked file must lie under images/ or archives/";
  } else if (!IsWebPage(name)) {
    return "an article must be a web page (.html, .htm, .shtml, .shtm, .xml, .mht)";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> LocalPathUnder(const std::filesystem::path& baseDir, std::string_view name) {
  // A fresh ArchiveFolder is built on each call, so its folder listings serve this one name only.
  return ArchiveFolder(baseDir).LocalPath(name);
}

std::optional<std::string> NewArticleLineProblem(const NewArticleLine& line) {
  // Checks run in order and the first failure is the reason: field count, file name, category,
  // subcategory, title.
  if (line.separators < 3) return "too few fields";
  if (auto p = StoredNameProblem(line.file, StoredNameKind::Article)) return p;
  if (auto p = TitleProblem(line.category, "category title")) return p;
  if (auto p = TitleProblem(line.subcategory, "subcategory title")) return p;
  if (auto p = TitleProblem(line.title, "article title")) return p;
  return std::nullopt;
}

std::optional<std::string> LinkedFileLineProblem(const LinkedFileLine& line) {
  if (!line.hasSeparator) return "too few fields";
  // The article's reason gets the prefix "article: " to tell it apart from the linked path's
  // reason; the article must be a web page as well.
  if (auto p = StoredNameProblem(line.article, StoredNameKind::Article)) return "article: " + *p;
  return StoredNameProblem(line.path, StoredNameKind::Linked);
}

std::string SiteAddress(std::string_view siteRoot, std::string_view prefix, std::string_view storedName) {
  std::string out(siteRoot);
  out += prefix;
  // Either separator becomes "/"; each part between them is encoded.
  std::size_t start = 0;
  // For example, root "R", prefix "p/" and "images\a b.png" give "Rp/images/a%20b.png"; a name
  // ending in a separator makes the address end in "/".
  while (true) {
    const std::size_t end = storedName.find_first_of("\\/", start);
    out += text::PercentEncode(storedName.substr(start, end - start));
    if (end == std::string_view::npos) break;
    out += '/';
    start = end + 1;
  }
  return out;
}

}  // namespace lrv
