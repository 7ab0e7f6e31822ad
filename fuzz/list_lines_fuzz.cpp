// Lines of the two update list files from an untrusted site: parsing gives
// back the line, and a name that passes the check stays inside the archive
// folder, lexically and on disk, and its site address is plain ASCII.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/paths.h"
#include "base/text.h"
#include "update/list_files.h"

namespace {

namespace fs = std::filesystem;

// Names the broken promise before stopping, so a crash file explains itself.
#define Check(condition)                                                           \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "check failed, line %d: %s\n", __LINE__, #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)

const fs::path& Base() {
  static const fs::path base = [] {
    fs::path p = fs::temp_directory_path() / ("lrv-fuzz-lines-" + std::to_string(::getpid())) / "base";
    fs::create_directories(p / "images");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("lrv-fuzz-lines-" + std::to_string(::getpid())), ec);
    });
    return fs::canonical(p);
  }();
  return base;
}

void CheckName(const std::string& name, lrv::StoredNameKind kind) {
  if (lrv::StoredNameProblem(name, kind)) return;
  const fs::path joined = (Base() / lrv::StoredNameToNative(name)).lexically_normal();
  const fs::path relative = joined.lexically_relative(Base());
  Check(!relative.empty() && *relative.begin() != "..");
  const auto local = lrv::LocalPathUnder(Base(), name);
  Check(local.has_value());
  const fs::path inside = local->lexically_normal().lexically_relative(Base());
  Check(!inside.empty() && *inside.begin() != "..");
  const std::string url = lrv::SiteAddress("http://h", "/base/", name);
  for (char c : url) Check(c > 32 && c < 127 && c != '\\' && c != '?' && c != '#');
  Check(url.find("/../") == std::string::npos && url.find("/./") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const std::string& text : lrv::text::SplitLines(input)) {
    if (const auto line = lrv::ParseNewArticleLine(text)) {
      if (line->separators >= 3) {
        // The title is the rest without its last character (none to drop when the rest is empty).
        const std::string rebuilt = line->file + "|" + line->category + "|" + line->subcategory + "|" + line->title;
        Check(rebuilt == text.substr(0, text.size() - 1) || (text.ends_with("|") && rebuilt == text));
      }
      if (!lrv::NewArticleLineProblem(*line)) {
        CheckName(line->file, lrv::StoredNameKind::Article);
        for (const std::string* title : {&line->category, &line->subcategory, &line->title})
          Check(!lrv::text::Trim(*title).empty() && title->find_first_of("*^`~") == std::string::npos);
      }
    } else {
      Check(lrv::text::Trim(text).empty());
    }
    if (const auto line = lrv::ParseLinkedFileLine(text)) {
      Check(line->hasSeparator ? line->article + "|" + line->path == text : line->path == text);
      if (!lrv::LinkedFileLineProblem(*line)) {
        CheckName(line->path, lrv::StoredNameKind::Linked);
        Check(line->path.starts_with("images/") || line->path.starts_with("archives/"));
      }
    }
  }
  return 0;
}
