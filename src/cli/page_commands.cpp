/*
 * Implements the page index, page authors and stats subcommands for an archive folder. The two
 * page commands share ParsePageArgs, which accepts options and positional arguments in any order
 * and takes the first positional argument as BASEDIR. Each page command then reads the folder's
 * page template, loads the catalogue, generates the page as Windows-1251 lines, writes it to --out
 * and prints the page file name in UTF-8. Stats loads the catalogue, counts it and builds its JSON
 * by hand with AppendField and AppendRows.
 */
#include "cli/page_commands.h"

#include <iostream>
#include <optional>
#include <vector>

#include "base/text.h"
#include "catalogue/json_cursor.h"
#include "cli/archive_args.h"
#include "cli/command.h"
#include "editing/tree_statistics.h"
#include "pages/authors_page.h"
#include "pages/index_page.h"

namespace lrv::cli {
namespace {

// The arguments of the page subcommands: BASEDIR, further positional
// arguments, --prefix, --tree, --out, and --subcategory (index pages) or
// --rating (authors pages).
struct PageArgs {
  // prefix and subcategory hold Windows-1251 bytes, while baseDir, tree and out keep the arguments
  // exactly as given.
  std::string baseDir;
  std::vector<std::string> positional;
  std::string prefix;
  std::optional<std::string> tree, out, subcategory;
  bool rating = false;
};

PageArgs ParsePageArgs(std::span<const std::string> args, bool authors) {
  PageArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Options match exactly. --subcategory in the authors command and --rating in the index
    // command fall through to the unknown-option error. Any other argument not starting with --
    // becomes positional, so options may come before or after BASEDIR.
    if (a == "--prefix") parsed.prefix = ToArchiveText(OptionValue(args, i), "the prefix");
    else if (a == "--tree") parsed.tree = OptionValue(args, i);
    else if (a == "--out") parsed.out = OptionValue(args, i);
    else if (a == "--subcategory" && !authors) parsed.subcategory = ToArchiveText(OptionValue(args, i), "the subcategory");
    else if (a == "--rating" && authors) parsed.rating = true;
    else if (a.starts_with("--")) throw UsageError("unknown option " + a);
    else parsed.positional.push_back(a);
  }
  // These checks run after the loop, so `--out X` alone reports the missing BASEDIR first.
  if (parsed.positional.empty()) throw UsageError("expects BASEDIR");
  if (!parsed.out) throw UsageError("expects --out");
  parsed.baseDir = parsed.positional.front();
  // BASEDIR is taken off the front, leaving only the extra arguments that each command checks
  // itself.
  parsed.positional.erase(parsed.positional.begin());
  return parsed;
}

// Only baseDir is set; every other Dirs field keeps its default.
Dirs DirsOf(const PageArgs& parsed) {
  Dirs dirs;
  dirs.baseDir = parsed.baseDir;
  return dirs;
}

std::vector<std::string> Template(const PageArgs& parsed) {
  auto lines = pages::ReadPageTemplate(parsed.baseDir);
  if (!lines) throw Failure("no page template " + (std::filesystem::path(parsed.baseDir) / pages::kTemplateFile).string());
  return std::move(*lines);
}

pages::PageLinks Links(const PageArgs& parsed) {
  // BASEDIR goes into the links as Windows-1251 text, so a folder path with no such form is a
  // usage error.
  return {parsed.prefix, ToArchiveText(parsed.baseDir, "BASEDIR")};
}

void Write(const PageArgs& parsed, const pages::GeneratedPage& page) {
  pages::WritePageFile(*parsed.out, page.lines);
  // The page file name is archive text and is converted to UTF-8 only for printing.
  std::cout << text::Cp1251ToUtf8(page.pageFile) << "\n";
}

// Each field ends with a comma and a space; the JSON stays valid because Stats always appends the
// distribution member after the last field.
void AppendField(std::string& json, const char* name, std::int64_t value) {
  json += "\"";
  json += name;
  json += "\": ";
  json += std::to_string(value);
  json += ", ";
}

void AppendRows(std::string& json, const std::vector<DistributionRow>& rows) {
  json += "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A comma goes before every row except the first; two rows give [{"title": "A", "count": 3},
    // {"title": "B", "count": 1}], with titles converted to UTF-8 and written by AppendString.
    json += i == 0 ? "{\"title\": " : ", {\"title\": ";
    json::AppendString(json, text::Cp1251ToUtf8(rows[i].title));
    json += ", \"count\": ";
    json += std::to_string(rows[i].articles);
    json += "}";
  }
  json += "]";
}

}  // namespace

int PageIndex(std::span<const std::string> args) {
  const PageArgs parsed = ParsePageArgs(args, false);
  // At most one CATEGORY is allowed, and never together with --subcategory.
  if (parsed.positional.size() > 1) throw UsageError("expects one CATEGORY at most");
  if (parsed.subcategory && !parsed.positional.empty()) throw UsageError("give CATEGORY or --subcategory, not both");
  // The template is read before the tree, so a folder without a template fails without loading the
  // catalogue.
  const std::vector<std::string> lines = Template(parsed);
  const Catalogue catalogue = LoadArchiveCatalogue(DirsOf(parsed), parsed.tree);
  // Only the index page refuses an empty catalogue; the authors page has no such check.
  if (catalogue.Empty()) throw Failure("the catalogue is empty");

  // Without CATEGORY the page covers all articles under the all-articles title. With
  // --subcategory, the category becomes that subcategory's parent and the heading becomes the
  // subcategory's title; otherwise the heading stays empty.
  std::string category = parsed.positional.empty() ? text::Ansi(pages::kAllArticlesTitle)
                                                   : ToArchiveText(parsed.positional.front(), "CATEGORY");
  std::string heading;
  if (parsed.subcategory) {
    category = pages::CategoryOfSubcategory(catalogue, *parsed.subcategory);
    // An empty category means no subcategory of that title was found.
    if (category.empty()) throw Failure("no subcategory is titled " + text::Cp1251ToUtf8(*parsed.subcategory));
    heading = *parsed.subcategory;
  }
  const auto page = pages::GenerateIndexPage(catalogue, lines, category, heading, Links(parsed));
  Write(parsed, *page);
  return kSuccess;
}

int PageAuthors(std::span<const std::string> args) {
  const PageArgs parsed = ParsePageArgs(args, true);
  if (!parsed.positional.empty()) throw UsageError("unexpected argument " + parsed.positional.front());
  const std::vector<std::string> lines = Template(parsed);
  const Catalogue catalogue = LoadArchiveCatalogue(DirsOf(parsed), parsed.tree);
  pages::AuthorScanProgress quiet;
  // The --rating flag chooses both the heading and the rating form of the page; the authors are
  // scanned from a copy of the catalogue's scan list under BASEDIR.
  const std::string heading = text::Ansi(parsed.rating ? pages::kRatingHeading : pages::kAuthorsHeading);
  Write(parsed, pages::GenerateAuthorsPage(lines, heading, parsed.rating, Links(parsed),
                                           pages::CopyScanList(catalogue), parsed.baseDir, quiet));
  return kSuccess;
}

int Stats(std::span<const std::string> args) {
  // Stats parses by hand: BASEDIR must come first and --tree is its only option, so `stats --tree
  // f dir` is a usage error.
  if (args.empty() || args[0].starts_with("--")) throw UsageError("expects BASEDIR");
  Dirs dirs;
  dirs.baseDir = args[0];
  std::optional<std::string> tree;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--tree") tree = OptionValue(args, i);
    else throw UsageError("unknown option " + args[i]);
  }
  const Catalogue catalogue = LoadArchiveCatalogue(dirs, tree);
  // Note counts come from the note listing of the same folder's Dirs.
  const TreeStatistics s = CountTreeStatistics(catalogue, NoteListing(dirs));
  std::string json = "{";
  AppendField(json, "categories", s.categories);
  AppendField(json, "empty_categories", s.emptyCategories);
  AppendField(json, "subcategories", s.subcategories);
  AppendField(json, "empty_subcategories", s.emptySubcategories);
  AppendField(json, "articles", s.articles);
  AppendField(json, "favourite", s.favourite);
  AppendField(json, "new", s.newArticles);
  AppendField(json, "read", s.read);
  AppendField(json, "unread", s.unread);
  AppendField(json, "with_note", s.withNote);
  AppendField(json, "without_note", s.withoutNote);
  AppendField(json, "viewed", s.viewed);
  AppendField(json, "not_viewed", s.notViewed);
  // The distribution member closes the object; its arrays come from DistributionRows, with true
  // for categories and false for subcategories.
  json += "\"distribution\": {\"categories\": ";
  AppendRows(json, DistributionRows(catalogue, true));
  json += ", \"subcategories\": ";
  AppendRows(json, DistributionRows(catalogue, false));
  json += "}}";
  std::cout << json << "\n";
  return kSuccess;
}

}  // namespace lrv::cli
