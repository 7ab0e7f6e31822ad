#pragma once
// The temporary page "_temp_.html" in BaseDir: the highlighted copy of a
// found article and the index pages without a page of their own are
// written there, beside the article files, so relative links and pictures
// still resolve.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/paths.h"

namespace lrv {

inline constexpr std::string_view kTempPageFile = "_temp_.html";

// BaseDir + "_temp_.html".
std::filesystem::path TempPagePath(const Dirs& dirs);

// The temporary page and the title of whatever was last written into it
// (Windows-1251; empty at start-up). The viewer keeps one; the index pages
// and the highlighter set the title, the viewer shows it in the window
// caption while the page is displayed.
struct TempPage {
  std::filesystem::path path;
  std::string title;
  // The stored name (column 2) of the article whose highlighted copy the
  // page holds; empty while it holds an index page. The note shown with
  // the copy is that article's own note.
  std::string articleFile;

  void HoldArticleCopy(std::string_view rowTitle, std::string_view storedName) {
    title = std::string(rowTitle);
    articleFile = std::string(storedName);
  }
  void HoldIndexPage(std::string_view pageTitle) {
    title = std::string(pageTitle);
    articleFile.clear();
  }
};
TempPage MakeTempPage(const Dirs& dirs);

}  // namespace lrv
