#pragma once
// The highlighted copy of a found article. It is written as the temporary
// page "_temp_.html" in BaseDir, beside the article files, so the page's
// relative links and pictures still resolve.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths.h"
#include "pages/temp_page.h"

namespace lrv {

// What the last search asks to highlight: its words in order (already
// folded when the search folded them) and its two options.
struct HighlightQuery {
  std::vector<std::string> words;
  bool caseSensitive = false;
  bool wholeWords = false;
};

// The page's lines with every word of the query highlighted in turn.
void HighlightPageLines(std::vector<std::string>& lines, const HighlightQuery& query);

// Reads the article page, highlights it and writes it to `target` crash-safe
// with CR LF line ends, making a read-only target writable first. Throws
// IoError when the article cannot be read or the target cannot be written.
void WriteHighlightedCopy(const std::filesystem::path& article, const std::filesystem::path& target,
                          const HighlightQuery& query);

// Showing a found article highlighted: reads BaseDir + the article's stored
// file name, highlights the words, writes the temporary page, then gives it
// the result row's title and names the article it holds. The caller has
// checked that the last search looked into page text, that there are words
// and that the program may write (fixed disk), and navigates to page.path
// afterwards. Throws IoError as WriteHighlightedCopy; the page's title and
// article stay unchanged then.
void WriteHighlightedPage(const Dirs& dirs, std::string_view articleFile, std::string_view rowTitle,
                          const HighlightQuery& query, TempPage& page);

}  // namespace lrv
