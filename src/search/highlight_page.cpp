/*
 * Reads an article page into lines, highlights each word of a query in the lines and writes them
 * to a target file. WriteHighlightedCopy writes to any path, while WriteHighlightedPage reads from
 * BaseDir and writes the temporary page. Both go read, highlight, write, and any IoError stops
 * them before the write.
 */
#include "search/highlight_page.h"

#include "base/files.h"
#include "base/text.h"
#include "search/highlight.h"

namespace lrv {
namespace {

std::vector<std::string> ReadPage(const std::filesystem::path& article) {
  auto lines = ReadLines(article);
  // A failed read becomes an IoError naming the article, so callers meet one error type.
  if (!lines) throw IoError(article, "cannot read the article page");
  return std::move(*lines);
}

void WritePage(const std::filesystem::path& target, const std::vector<std::string>& lines) {
  // A read-only target would otherwise make the write fail.
  MakeWritable(target);
  WriteFileAtomic(target, text::JoinLinesCrLf(lines));
}

}  // namespace

void HighlightPageLines(std::vector<std::string>& lines, const HighlightQuery& query) {
  // Words are applied in query order, each pass running over lines already changed by the words
  // before it.
  for (const std::string& word : query.words)
    HighlightInBuffer(lines, word, query.caseSensitive, query.wholeWords);
}

void WriteHighlightedCopy(const std::filesystem::path& article, const std::filesystem::path& target,
                          const HighlightQuery& query) {
  std::vector<std::string> lines = ReadPage(article);
  HighlightPageLines(lines, query);
  WritePage(target, lines);
}

void WriteHighlightedPage(const Dirs& dirs, std::string_view articleFile, std::string_view rowTitle,
                          const HighlightQuery& query, TempPage& page) {
  std::vector<std::string> lines = ReadPage(StoredNameToPath(dirs.baseDir, articleFile));
  HighlightPageLines(lines, query);
  WritePage(page.path, lines);
  // Only a page actually written holds the article (its title, its note).
  page.HoldArticleCopy(rowTitle, articleFile);
}

}  // namespace lrv
