#pragma once
// The authors list and the authors rating. The catalogue stores no authors:
// every article page is read up to its first author line. The scan works on
// a copy of the catalogue's (title, file) pairs, so the window may keep
// painting during it while nothing can change what the scan walks.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "pages/page_template.h"

namespace lrv::pages {

inline constexpr std::string_view kAuthorsPageFile = "_authors_.html";
// Headings of the two pages (UTF-8); both are page-table titles.
inline constexpr std::string_view kAuthorsHeading = "Все авторы";
inline constexpr std::string_view kRatingHeading = "Рейтинг авторов";
// The progress window of the scan (UTF-8; the status gets position and count).
inline constexpr std::string_view kAuthorsProgressCaption = "Сведения об авторах";
inline constexpr std::string_view kAuthorsProgressStatus = "%d из %d";
// An author line holds this text (UTF-8; case-sensitive, with one space).
inline constexpr std::string_view kAuthorMark = "Автор: ";
// The rating lists authors with at least this many works.
inline constexpr int kRatingMinimumWorks = 3;

// `text` with every occurrence of `part` deleted, looking again from the
// start after each deletion (so "<<b>b>" loses both); with ignoreCase the
// comparison is made on lower-case copies. A part that is blank after
// trimming leaves the text as it is.
std::string RemoveAllOccurrences(std::string_view text, std::string_view part, bool ignoreCase);

// The author named on the first line of a page that contains "Автор: ": the
// rest of that line with the bold, strong, paragraph and line-break tags
// removed (ignoring case), trimmed. It may be empty. nullopt: no author line.
std::optional<std::string> AuthorOfPage(std::string_view page);
// The same for the rest of an author line after the mark.
std::string CleanAuthorName(std::string_view rest);

struct TAuthArticles {
  std::string Author;
  std::string Title;
  std::string FileName;
};

struct TAuthRating {
  std::string Author;
  int Count = 0;
};

// The catalogue's articles as the scan needs them, copied up front.
struct ScanArticle {
  std::string title;
  std::string fileName;
};
struct ScanCategory {
  std::string title;
  std::vector<std::vector<ScanArticle>> subcategories;
};
using AuthorScanList = std::vector<ScanCategory>;
AuthorScanList CopyScanList(const Catalogue& catalogue);

// What the scan tells the progress window.
class AuthorScanProgress {
 public:
  virtual ~AuthorScanProgress() = default;
  // Category `position` (1..count) starts.
  virtual void Category(int /*position*/, int /*count*/, std::string_view /*title*/, int /*subcategories*/) {}
  virtual void Subcategory(int /*position*/) {}
  // Before each article page is read: the window lets pending messages run.
  virtual void BeforeArticle() {}
};

struct AuthorScan {
  // Distinct without regard to case, each in the form met first, in scan order.
  std::vector<std::string> names;
  std::vector<TAuthArticles> articles;  // scan order
};

// Reads every article page under baseDir; missing pages and pages without
// an author line are skipped.
AuthorScan ScanAuthors(const AuthorScanList& list, const std::filesystem::path& baseDir,
                       AuthorScanProgress& progress);

// Alphabetical order without regard to case; "ё" sorts after "е".
void SortAuthorNames(std::vector<std::string>& names);

// The rating rows in the names' order: authors whose exact name has at least
// three articles.
std::vector<TAuthRating> RateAuthors(const std::vector<std::string>& sortedNames,
                                     const std::vector<TAuthArticles>& articles);

// A bar's width in percent of the largest count, rounded half to even.
int BarWidth(int count, int largest);

// The body of the authors list or the rating (nothing when no article has
// an author line, or for a rating without rated authors).
void WriteAuthorsBody(std::vector<std::string>& out, AuthorScan scan, bool rating, const PageLinks& links);

// The page: scans the articles of `list`, then the template's header edited
// with the heading (its keywords from the page-table row of that title), the
// body and the rest of the template, for the page file `pageFile`
// ("_authors_.html" when blank).
GeneratedPage GenerateAuthorsPage(const std::vector<std::string>& templateLines, std::string_view heading,
                                  bool rating, const PageLinks& links, const AuthorScanList& list,
                                  const std::filesystem::path& baseDir, AuthorScanProgress& progress,
                                  std::string_view pageFile = {});

namespace testing {
// Size of the blocks the scan reads pages in (0 restores the default), so
// tests and fuzzers cross block boundaries often.
void SetPageReadBlock(std::size_t bytes);
}  // namespace testing

}  // namespace lrv::pages
