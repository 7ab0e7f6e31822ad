#pragma once
// The temporary page "_temp_.html" in BaseDir and the title of whatever was
// last written into it (Windows-1251; empty at start-up). The main window
// keeps one; index pages without a page-table row and the highlighter set
// the title, the viewer shows it in the window caption while the page is
// displayed.

#include <filesystem>
#include <string>

namespace lrv {

struct TempPage {
  std::filesystem::path path;
  std::string title;
};

}  // namespace lrv
