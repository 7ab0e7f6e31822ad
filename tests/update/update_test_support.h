#pragma once
// A temporary archive folder for the update tests and small helpers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "test_folder.h"
#include "base/files.h"
#include "base/text.h"
#include "catalogue/catalogue.h"

namespace lrv::test {

namespace fs = std::filesystem;

inline std::string A(std::string_view utf8) { return text::Ansi(utf8); }
inline std::string U(std::string_view ansi) { return text::Cp1251ToUtf8(ansi); }

// A folder of its own for each test: <tmp>/lrv-update-<pid>-<suite>-<test>.
class TempDir {
 public:
  TempDir() {
    path_ = TestFolderPath("lrv-update");
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / std::string(name); }

 private:
  fs::path path_;
};

inline void Put(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  WriteFileAtomic(file, bytes);
}

// The catalogue as text (UTF-8), one node a line: indentation, title,
// count, file name, state.
inline std::string Dump(const Catalogue& c) {
  std::string out;
  for (const CatalogueNode* cat : c.Roots()) {
    out += U(cat->Title()) + "|" + cat->Value(ColCount) + "\n";
    for (const CatalogueNode* sub : cat->Children()) {
      out += "  " + U(sub->Title()) + "|" + sub->Value(ColCount) + "\n";
      for (const CatalogueNode* art : sub->Children())
        out += "    " + U(art->Title()) + "|" + U(art->Value(ColFileName)) + "|" + art->Value(ColState) + "\n";
    }
  }
  return out;
}

inline CatalogueNode* AddNode(Catalogue& c, CatalogueNode* parent, std::vector<std::string> values) {
  CatalogueNode* n = c.AddChild(parent);
  c.SetValues(n, std::move(values));
  return n;
}

// Every path below `root` (relative, sorted), links not followed.
inline std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec))
    out.push_back(fs::relative(it->path(), root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace lrv::test
