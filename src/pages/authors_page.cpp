/*
 * Finds each article's author by reading its page file up to the first author line, then writes
 * either a nested authors list or a rating table with percentage bars. ScanAuthors walks a copied
 * scan list and reports progress, reading every page through one PageReader whose buffer is
 * reused. GenerateAuthorsPage sorts the names and lets WriteAuthorsBody choose between list and
 * rating, then places the body between the template's header and the rest of the template. The
 * author mark is converted once and shared by the reader and AuthorOfPage; readBlock is changed
 * only through the testing hook.
 */
#include "pages/authors_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "base/paths.h"
#include "base/text.h"

namespace lrv::pages {
namespace {

// Converted on first use and kept static, so the returned reference stays valid.
const std::string& AuthorMarkBytes() {
  static const std::string bytes = text::Ansi(kAuthorMark);
  return bytes;
}

// Tags an author line wraps the name in, removed in this order.
constexpr std::array<std::string_view, 7> kNameTags = {"<br>", "<b>", "<STRONG>", "</STRONG>", "</p>", "<p>", "</b>"};

// The end of the line holding byte `at`: its line feed, or the end of the
// page; a carriage return before the line feed is not part of the line.
std::size_t LineEnd(std::string_view page, std::size_t at) {
  const std::size_t lf = page.find('\n', at);
  if (lf == std::string_view::npos) return page.size();
  // For "ab\r\nc" with at 0, lf is 3 and byte 2 is '\r', so the line ends at 2. The lf > at test
  // keeps a '\r' lying before `at` out of an empty line.
  return lf > at && page[lf - 1] == '\r' ? lf - 1 : lf;
}

constexpr std::size_t kDefaultReadBlock = 32 * 1024;
// Size of the next read, kept at file level so SetPageReadBlock can shrink it.
std::size_t readBlock = kDefaultReadBlock;

// Reads pages through one buffer, up to the first author line.
class PageReader {
 public:
  // The author of the page file, nullopt when it cannot be read or has no
  // author line.
  std::optional<std::string> AuthorOf(const std::filesystem::path& baseDir, std::string_view fileName) {
    // The exact name first: the case-free lookup costs a folder listing.
    std::FILE* file = std::fopen((baseDir / StoredNameToNative(fileName)).c_str(), "rb");
    if (file == nullptr) file = std::fopen(StoredNameToPath(baseDir, fileName).c_str(), "rb");
    // A page that opens under neither name is skipped like one without an author line.
    if (file == nullptr) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    // No stdio buffering is needed: the reads already go in whole blocks straight into buffer_.
    std::setvbuf(file, nullptr, _IONBF, 0);

    const std::string& mark = AuthorMarkBytes();
    // size is the number of bytes read so far; searched is where the next search for the mark
    // begins.
    std::size_t size = 0, searched = 0;
    bool atEnd = false;
    std::size_t found = std::string::npos;
    while (true) {
      if (!atEnd) {
        const std::size_t block = readBlock;
        // buffer_ only grows and is kept across files. Bytes past size belong to earlier pages and
        // are never looked at.
        if (buffer_.size() < size + block) buffer_.resize(size + block);
        const std::size_t got = std::fread(buffer_.data() + size, 1, block, file);
        size += got;
        // A short read ends reading for good, whether from end of file or a read error.
        atEnd = got < block;
      }
      const std::string_view page(buffer_.data(), size);
      if (found == std::string::npos) {
        found = page.find(mark, searched);
        // The next search restarts mark.size() - 1 bytes before the end, so a mark split across
        // two blocks is still found: with a 7-byte mark and size 32768, searched becomes 32762.
        searched = size >= mark.size() ? size - mark.size() + 1 : 0;
        if (found == std::string::npos) {
          if (atEnd) return std::nullopt;
          continue;
        }
      }
      // The whole line must be in: read on up to its line feed.
      if (atEnd || page.find('\n', found) != std::string_view::npos) {
        const std::size_t start = found + mark.size();
        return CleanAuthorName(page.substr(start, LineEnd(page, start) - start));
      }
    }
  }

 private:
  // Sized to the largest page prefix read so far.
  std::string buffer_;
};

// The articles of each exact author name, in scan order.
std::unordered_map<std::string_view, std::vector<const TAuthArticles*>> ArticlesByName(
    const std::vector<TAuthArticles>& articles) {
  // The keys view the Author strings inside `articles`, so the map is usable only while that
  // vector is unchanged.
  std::unordered_map<std::string_view, std::vector<const TAuthArticles*>> byName;
  for (const TAuthArticles& a : articles) byName[a.Author].push_back(&a);
  return byName;
}

// Articles are matched to the listed names by exact spelling, as in RateAuthors.
void WriteAuthorsList(std::vector<std::string>& out, const AuthorScan& scan, const PageLinks& links) {
  const auto byName = ArticlesByName(scan.articles);
  out.push_back("  <ul type=disk>");
  for (const std::string& name : scan.names) {
    out.push_back("    <li>" + name + "</li>");
    out.push_back("    <ul type=circle>");
    if (const auto it = byName.find(name); it != byName.end())
      for (const TAuthArticles* a : it->second) WriteArticleLink(out, a->Title, links, a->FileName);
    out.push_back("    </ul>");
  }
  out.push_back("  </ul>");
  static const std::string kTotal = text::Ansi("<hr> Всего авторов: <b>");
  // The total counts distinct names, not articles.
  out.push_back(kTotal + text::IntToStr(static_cast<long long>(scan.names.size())) + "</b>");
}

void WriteRating(std::vector<std::string>& out, const std::vector<TAuthRating>& rating, const PageLinks& links) {
  int largest = 0;
  // The largest count gets the full-width bar.
  for (const TAuthRating& row : rating) largest = std::max(largest, row.Count);
  const std::string picture = EscapeHtml(links.ImagesBase()) + "bottom_line.jpg";
  out.push_back("  <table width=100%>");
  for (std::size_t i = 0; i < rating.size(); ++i) {
    const bool first = i == 0;
    // Only the first row carries the column widths.
    out.push_back(first ? "    <tr><td width=30%>" : "    <tr><td>");
    out.push_back("      " + rating[i].Author);
    out.push_back(first ? "    </td><td width=30>" : "    </td><td>");
    out.push_back("      " + text::IntToStr(rating[i].Count));
    out.push_back("    </td><td>");
    out.push_back("<img src=\"" + picture + "\" height=8 width=" + text::IntToStr(BarWidth(rating[i].Count, largest)) +
                  "%>");
    out.push_back("    </td></tr>");
  }
  out.push_back("  </table>");
  static const std::string kSummary[2] = {text::Ansi("<br> <hr> Всего авторов с количеством работ <b>"),
                                          text::Ansi("</b> и более: <b>")};
  // The summary states the minimum number of works and how many authors reach it.
  out.push_back(kSummary[0] + text::IntToStr(kRatingMinimumWorks) + kSummary[1] +
                text::IntToStr(static_cast<long long>(rating.size())) + "</b>");
}

}  // namespace

// Copies the text byte by byte, and whenever the copy's tail equals the needle, cuts that many
// bytes off. With "<<b>b>" and "<b>", the copy "<<b>" drops to "<", and the following "b>"
// completes "<b>" again, leaving "".
std::string RemoveAllOccurrences(std::string_view text, std::string_view part, bool ignoreCase) {
  // Also keeps an empty needle from matching after every byte.
  if (text::Trim(part).empty()) return std::string(text);
  // Deleting the leftmost occurrence and looking again from the start gives
  // the same text as dropping each occurrence the moment it is complete
  // while copying: the copied part never holds a whole occurrence.
  const std::string needle = ignoreCase ? text::Lower(part) : std::string(part);
  std::string out, folded;
  out.reserve(text.size());
  if (ignoreCase) folded.reserve(text.size());
  // With ignoreCase the tail test runs on the lower-cased copy, and both copies are cut together
  // so they stay in step.
  const std::string& compared = ignoreCase ? folded : out;
  for (char c : text) {
    out.push_back(c);
    if (ignoreCase) folded.push_back(static_cast<char>(text::LowerByte(static_cast<unsigned char>(c))));
    if (compared.size() >= needle.size() &&
        std::string_view(compared).substr(compared.size() - needle.size()) == needle) {
      out.resize(out.size() - needle.size());
      if (ignoreCase) folded.resize(folded.size() - needle.size());
    }
  }
  return out;
}

std::string CleanAuthorName(std::string_view rest) {
  std::string name(rest);
  // Each tag is removed from the result of removing the tags before it.
  for (std::string_view tag : kNameTags) name = RemoveAllOccurrences(name, tag, true);
  return std::string(text::Trim(name));
}

// Uses the same LineEnd and CleanAuthorName as PageReader, so a page in memory and the same bytes
// read from disk give the same name.
std::optional<std::string> AuthorOfPage(std::string_view page) {
  const std::string& mark = AuthorMarkBytes();
  const std::size_t found = page.find(mark);
  if (found == std::string_view::npos) return std::nullopt;
  const std::size_t start = found + mark.size();
  return CleanAuthorName(page.substr(start, LineEnd(page, start) - start));
}

// Copies three levels: root categories, their children as subcategories, and their grandchildren
// as articles with their file-name column.
AuthorScanList CopyScanList(const Catalogue& catalogue) {
  AuthorScanList list;
  list.reserve(static_cast<std::size_t>(catalogue.RootCount()));
  for (const CatalogueNode* category : catalogue.Roots()) {
    ScanCategory& c = list.emplace_back();
    c.title = category->Title();
    for (const CatalogueNode* sub : category->Children()) {
      auto& articles = c.subcategories.emplace_back();
      articles.reserve(static_cast<std::size_t>(sub->ChildCount()));
      for (const CatalogueNode* article : sub->Children())
        articles.push_back({article->Title(), article->Value(ColFileName)});
    }
  }
  return list;
}

AuthorScan ScanAuthors(const AuthorScanList& list, const std::filesystem::path& baseDir,
                       AuthorScanProgress& progress) {
  AuthorScan scan;
  // emplace fails for a name already seen in any case, so only its first spelling enters names,
  // while each article keeps the spelling on its own page.
  std::unordered_map<std::string, std::size_t> known;  // folded name -> index in names
  PageReader reader;
  const int count = static_cast<int>(list.size());
  for (int r = 0; r < count; ++r) {
    const ScanCategory& category = list[static_cast<std::size_t>(r)];
    progress.Category(r + 1, count, category.title, static_cast<int>(category.subcategories.size()));
    for (std::size_t s = 0; s < category.subcategories.size(); ++s) {
      progress.Subcategory(static_cast<int>(s) + 1);
      for (const ScanArticle& article : category.subcategories[s]) {
        // Called for every article, before its page is read, including pages later skipped.
        progress.BeforeArticle();
        std::optional<std::string> author = reader.AuthorOf(baseDir, article.fileName);
        // A page without an author line adds nothing; an author line with an empty name counts
        // under the empty name.
        if (!author) continue;
        if (known.emplace(text::Lower(*author), scan.names.size()).second) scan.names.push_back(*author);
        scan.articles.push_back({std::move(*author), article.title, article.fileName});
      }
    }
  }
  return scan;
}

// Alphabetical as a reader expects it: case ignored, "ё" right after "е".
void SortAuthorNames(std::vector<std::string>& names) {
  // The stable sort keeps scan order among names that compare equal.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return text::CompareForReader(a, b) < 0; });
}

std::vector<TAuthRating> RateAuthors(const std::vector<std::string>& sortedNames,
                                     const std::vector<TAuthArticles>& articles) {
  std::unordered_map<std::string_view, int> counts;
  // Counted per exact spelling, so "Ivanov" and "ivanov" are counted apart.
  for (const TAuthArticles& a : articles) ++counts[a.Author];
  std::vector<TAuthRating> rating;
  for (const std::string& name : sortedNames)
    if (const auto it = counts.find(name); it != counts.end() && it->second >= kRatingMinimumWorks)
      rating.push_back({name, it->second});
  return rating;
}

int BarWidth(int count, int largest) {
  // A non-positive largest gives 0 and keeps the division below from dividing by zero.
  if (largest <= 0) return 0;
  const long long scaled = 100LL * count;
  long long width = scaled / largest;
  const long long twice = 2 * (scaled % largest);
  // The remainder decides rounding, half to even: count 3 and largest 8 give 300 / 8 = 37 with
  // remainder 4, twice 8 equals largest and 37 is odd, so 38.
  if (twice > largest || (twice == largest && width % 2 != 0)) ++width;
  return static_cast<int>(width);
}

void WriteAuthorsBody(std::vector<std::string>& out, AuthorScan scan, bool rating, const PageLinks& links) {
  SortAuthorNames(scan.names);
  // No names means no article had an author line, and the body stays empty.
  if (scan.names.empty()) return;
  if (!rating) {
    WriteAuthorsList(out, scan, links);
    return;
  }
  const std::vector<TAuthRating> rows = RateAuthors(scan.names, scan.articles);
  // A rating where no author reaches the minimum writes nothing at all.
  if (!rows.empty()) WriteRating(out, rows, links);
}

GeneratedPage GenerateAuthorsPage(const std::vector<std::string>& templateLines, std::string_view heading,
                                  bool rating, const PageLinks& links, const AuthorScanList& list,
                                  const std::filesystem::path& baseDir, AuthorScanProgress& progress,
                                  std::string_view pageFile) {
  GeneratedPage page;
  // A blank pageFile falls back to the authors page file.
  page.pageFile = text::Trim(pageFile).empty() ? std::string(kAuthorsPageFile) : std::string(pageFile);
  SplitTemplate parts = SplitAtBodyMarker(templateLines);
  // The heading serves both as the title shown and as the page-table title for the keywords.
  ApplyPageHeader(parts.header, heading, heading);
  std::vector<std::string> body;
  // The scan of every page runs here, after the header has been edited.
  WriteAuthorsBody(body, ScanAuthors(list, baseDir, progress), rating, links);
  page.lines = AssemblePage(std::move(parts), std::move(body));
  return page;
}

namespace testing {
// Zero would make every read empty, so it restores the default instead.
void SetPageReadBlock(std::size_t bytes) { readBlock = bytes == 0 ? kDefaultReadBlock : bytes; }
}  // namespace testing

}  // namespace lrv::pages
