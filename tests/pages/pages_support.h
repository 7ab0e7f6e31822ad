#pragma once
// Helpers of the page tests: catalogues written as outline text, a
// temporary archive folder, page files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "test_folder.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "catalogue/catalogue.h"
#include "catalogue/outline_import.h"

namespace lrv::pages::test {

namespace fs = std::filesystem;

inline std::string A(std::string_view utf8) { return text::Ansi(utf8); }
inline std::string U(std::string_view ansi) { return text::Cp1251ToUtf8(ansi); }

// A catalogue from outline lines (UTF-8): "Cat", "\tSub", "\t\tTitle | file".
// Every file counts as present; the order stays as written.
inline Catalogue CatalogueOf(const std::vector<std::string>& utf8Lines) {
  std::vector<std::string> lines;
  for (const auto& l : utf8Lines) lines.push_back(A(l));
  Catalogue c;
  ImportOutlineLines(c, lines, [](const std::string&) { return true; });
  return c;
}

class TempFolder {
 public:
  TempFolder() {
    path_ = lrv::test::TestFolderPath("lrv-pages");
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // Writes a file of Windows-1251 text given in UTF-8.
  void Write(std::string_view name, std::string_view utf8) const { WriteFileAtomic(path_ / std::string(name), A(utf8)); }

 private:
  fs::path path_;
};

// Lines of UTF-8 text as Windows-1251.
inline std::vector<std::string> Lines(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const auto& l : utf8) out.push_back(A(l));
  return out;
}

}  // namespace lrv::pages::test
