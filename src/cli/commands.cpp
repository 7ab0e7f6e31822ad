/*
 * Holds the command-line tool's shared argument helpers and its table of subcommands. The table is
 * built once, on the first call to Commands, as a function-local static, and --help lists it in
 * order. Each entry pairs a name, which may be two words such as "tree dump", with a synopsis, a
 * one-line summary and the handler that runs it. Handlers signal errors by throwing UsageError or
 * Failure, which decides the exit code.
 */
#include <iostream>

#include "cli/catalogue_commands.h"
#include "cli/command.h"
#include "cli/highlight_command.h"
#include "cli/page_commands.h"
#include "cli/search_commands.h"
#include "cli/search_pass_commands.h"
#include "cli/update_command.h"

#include "base/files.h"
#include "base/text.h"

namespace lrv::cli {

std::string ToArchiveText(const std::string& utf8, const char* what) {
  // Utf8ToCp1251 gives nothing for text containing a character outside Windows-1251; the message
  // quotes the text as typed and names it with `what`, for example "the prefix".
  auto bytes = text::Utf8ToCp1251(utf8);
  if (!bytes) throw UsageError(std::string(what) + " '" + utf8 + "' has no Windows-1251 form");
  return std::move(*bytes);
}

void RequireTreeFile(const std::string& path) {
  // The path is quoted in the message, so an empty path shows plainly as ''.
  if (!IsRegularFile(path)) throw Failure("no such tree file (an existing regular file is needed): '" + path + "'");
}

namespace {

int Version(std::span<const std::string> args) {
  if (!args.empty()) throw UsageError("takes no arguments");
  std::cout << "Lorvane 6 Pro " << LRV_VERSION << "\n";
  return kSuccess;
}

}  // namespace

const std::vector<Command>& Commands() {
  // Built on first use and never changed afterwards; the handlers come from the included subsystem
  // headers, and an entry's position is the position --help shows it in.
  static const std::vector<Command> commands = {
      {"version", "", "print the program's version", Version},
      {"tree dump", "FILE", "print a tree file as JSON (exit 1 when it is damaged)", TreeDump},
      {"tree from-json", "JSON_FILE OUT_FILE", "write a tree file from the JSON of tree dump", TreeFromJson},
      {"backups", "BASEDIR", "list the backups the restore window offers, as JSON", Backups},
      {"words", "QUERY", "print the search words of a query, one a line", Words},
      {"stem", "WORD...", "print the stem of each word (word-form folding), one a line", Stem},
      {"contains", "NEEDLE TEXT [--case] [--whole]", "print yes when TEXT contains NEEDLE, else no", Contains},
      {"highlight", "BASEDIR FILE --word W... [--case] [--whole] --out OUT",
       "write the highlighted copy of an article page as the search shows it", Highlight},
      {"search",
       "BASEDIR --query Q [--kind exact|all|any] [--text] [--stem] [--whole] [--case] [--category TITLE]... "
       "[--state favourite|new|read|unread]... [--tree FILE] [--no-index]",
       "run the search pass and print the found articles (file, tab, title); a fresh page-text index narrows "
       "the pages read unless --no-index",
       Search},
      {"index", "BASEDIR [--tree FILE]",
       "build or refresh the page-text index in the cache folder; prints pages, bytes, index_bytes, seconds as JSON",
       Index},
      {"view", "BASEDIR NAME [--tree FILE]",
       "print a filtered view: favourite, new, read, unread, index, with-note, without-note, viewed, not-viewed", View},
      {"outline", "BASEDIR", "import BASEDIR/menu.list as a trial run and print the result", Outline},
      {"page index", "BASEDIR [CATEGORY] [--subcategory S] [--prefix P] [--tree FILE] --out OUT",
       "write an index page (all articles by default) and print its page file name", PageIndex},
      {"page authors", "BASEDIR [--rating] [--prefix P] [--tree FILE] --out OUT",
       "write the authors list, or the authors rating, and print its page file name", PageAuthors},
      {"stats", "BASEDIR [--tree FILE]", "print the tree statistics and the distribution of articles as JSON", Stats},
      {"update", "BASEDIR [--site URL] [--proxy HOST:PORT] [--local] [--pause-ms N] [--tree FILE]",
       "fetch the new articles of the site (or, --local, of BASEDIR) into the catalogue; prints a JSON summary",
       Update},
  };
  return commands;
}

}  // namespace lrv::cli
