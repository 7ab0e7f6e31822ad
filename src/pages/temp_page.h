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
};
TempPage MakeTempPage(const Dirs& dirs);

}  // namespace lrv
