/*
 * Three command-line entry points read an archive folder and print what the program would show.
 * Each takes BASEDIR first, parses the options after it, and loads the catalogue, optionally from
 * a --tree file. Search and View then fill a ResultList and print it through PrintRows with a
 * Quiet progress sink, so only the tab-separated rows reach standard output. Index rebuilds or
 * refreshes the page-text index and prints one JSON line instead. An unknown option throws
 * UsageError in every command.
 */
#include "cli/search_pass_commands.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "catalogue/catalogue.h"
#include "cli/archive_args.h"
#include "cli/command.h"
#include "search/index_freshness.h"
#include "search/result_views.h"
#include "search/search_pass.h"

namespace lrv::cli {
namespace {

// Each row becomes its file name, a tab and its title, both converted from Windows-1251 to UTF-8,
// in the list's own order.
void PrintRows(const ResultList& list) {
  for (const ResultRow& row : list.rows)
    std::cout << text::Cp1251ToUtf8(row.Value(ColFileName)) << "\t" << text::Cp1251ToUtf8(row.Value(ColTitle)) << "\n";
}

// Overrides nothing, so the runs get whatever SearchProgress does by default and the command adds
// no output of its own.
struct Quiet : SearchProgress {};

}  // namespace

int Search(std::span<const std::string> args) {
  if (args.empty()) throw UsageError("expects BASEDIR");
  Dirs dirs;
  dirs.baseDir = args[0];
  SearchQuery query;
  query.stem = false;  // --stem turns word-form folding on
  std::optional<std::string> text, tree;
  SearchKind preferred = SearchKind::AllWords;  // the window's initial preference
  std::vector<std::string> categories;
  std::vector<SearchState> states;
  bool useIndex = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The query is passed through ToArchiveText, as are the --category titles below; rows are
    // converted back with Cp1251ToUtf8 when printed.
    if (arg == "--query") text = ToArchiveText(OptionValue(args, i));
    else if (arg == "--kind") {
      const std::string& kind = OptionValue(args, i);
      if (kind == "exact") preferred = SearchKind::ExactPhrase;
      else if (kind == "all") preferred = SearchKind::AllWords;
      else if (kind == "any") preferred = SearchKind::AnyWord;
      else throw UsageError("--kind is exact, all or any");
    } else if (arg == "--text") query.inText = true;
    else if (arg == "--stem") query.stem = true;
    else if (arg == "--whole") query.wholeWords = true;
    else if (arg == "--case") query.caseSensitive = true;
    else if (arg == "--category") categories.push_back(ToArchiveText(OptionValue(args, i)));
    else if (arg == "--state") {
      const std::string& state = OptionValue(args, i);
      if (state == "favourite") states.push_back(SearchState::Favourite);
      else if (state == "new") states.push_back(SearchState::New);
      else if (state == "read") states.push_back(SearchState::Read);
      else if (state == "unread") states.push_back(SearchState::NotRead);
      else throw UsageError("--state is favourite, new, read or unread");
    } else if (arg == "--tree") tree = OptionValue(args, i);
    else if (arg == "--no-index") useIndex = false;
    else throw UsageError("unknown option " + arg);
  }
  // --query is the one required option; --kind only sets a preference.
  if (!text) throw UsageError("expects --query");
  query.text = *text;
  // The kind actually run is chosen by EffectiveKind from the text, with --kind as the preferred
  // one.
  query.kind = EffectiveKind(query.text, preferred);

  const Catalogue catalogue = LoadArchiveCatalogue(dirs, tree);
  // Every category starts checked. With --category options, only titles equal to one of them,
  // ignoring case, stay checked, so titles that match nothing leave every category unchecked.
  CheckAllCategories(catalogue, query);
  if (!categories.empty())
    for (CategoryItem& item : query.categories) {
      item.checked = false;
      for (const std::string& title : categories)
        if (text::EqualsNoCase(title, item.title)) item.checked = true;
    }
  if (!states.empty()) {
    // With --state options the allowed states become exactly those listed, and a repeated state
    // does no harm; without any, stateAllowed is left as it was.
    for (bool& allowed : query.stateAllowed) allowed = false;
    for (SearchState state : states) query.stateAllowed[static_cast<int>(state)] = true;
  }
  // The saved index narrows a page-text search; pages changed since it was
  // saved are read as without it, so the rows are the same.
  std::unique_ptr<PageIndex> index;
  // An index is opened only for page-text searches without --no-index; otherwise query.index stays
  // null.
  if (useIndex && query.inText)
    index = OpenFreshIndex(IndexFileFor(UserCacheHome(), dirs.baseDir), dirs.baseDir, ArticlePages(catalogue));
  // The query holds a borrowed pointer; `index` keeps ownership and outlives RunSearch.
  query.index = index.get();
  ResultList results;
  Quiet progress;
  RunSearch(catalogue, dirs, query, results, progress);
  PrintRows(results);
  return kSuccess;
}

int Index(std::span<const std::string> args) {
  if (args.empty()) throw UsageError("expects BASEDIR");
  Dirs dirs;
  dirs.baseDir = args[0];
  std::optional<std::string> tree;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--tree") tree = OptionValue(args, i);
    else throw UsageError("unknown option " + args[i]);
  }
  // The timer starts before the catalogue loads, so "seconds" covers both the load and the index
  // refresh.
  const auto start = std::chrono::steady_clock::now();
  const Catalogue catalogue = LoadArchiveCatalogue(dirs, tree);
  const IndexRefresh refresh =
      RefreshIndex(IndexFileFor(UserCacheHome(), dirs.baseDir), dirs.baseDir, ArticlePages(catalogue));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // snprintf truncates rather than overruns if the four fields ever need more than 200 bytes.
  char line[200];
  std::snprintf(line, sizeof line, "{\"pages\": %zu, \"bytes\": %llu, \"index_bytes\": %llu, \"seconds\": %.3f}",
                refresh.index->PageCount(), static_cast<unsigned long long>(refresh.index->PageBytes()),
                static_cast<unsigned long long>(refresh.index->FileBytes()), seconds);
  std::cout << line << "\n";
  return kSuccess;
}

int View(std::span<const std::string> args) {
  if (args.size() < 2) throw UsageError("expects BASEDIR and a view name");
  Dirs dirs;
  dirs.baseDir = args[0];
  // The view name is checked before the options, so a bad name is reported even when an option is
  // also wrong.
  const auto view = ResultViewByName(args[1]);
  if (!view)
    throw UsageError("the view is favourite, new, read, unread, index, with-note, without-note, viewed or not-viewed");
  std::optional<std::string> tree;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--tree") tree = OptionValue(args, i);
    else throw UsageError("unknown option " + args[i]);
  }
  const Catalogue catalogue = LoadArchiveCatalogue(dirs, tree);
  ResultList results;
  Quiet progress;
  // RunResultView needs a handover to fill; the command discards it.
  SearchHandover handover;
  RunResultView(catalogue, dirs, *view, results, progress, handover);
  PrintRows(results);
  return kSuccess;
}

}  // namespace lrv::cli
