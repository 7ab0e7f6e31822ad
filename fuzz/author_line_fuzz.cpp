// The author line over any page bytes: AuthorOfPage agrees with a plain
// form of the rule (the page split into lines, the first line holding
// "Автор: ", each tag deleted while a lower-case copy still holds it,
// trimmed), and the scan, reading the page from a file in small blocks,
// finds the same. RemoveAllOccurrences agrees with deleting the leftmost
// occurrence until none is left, for any part.
//
// Input: one byte (the scan's block size), the part for RemoveAllOccurrences
// up to the first line feed, then the page.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "pages/authors_page.h"

namespace {

using namespace lrv::pages;
namespace text = lrv::text;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string RemovePlain(std::string s, std::string_view part, bool ignoreCase) {
  if (text::Trim(part).empty()) return s;
  const std::string wanted = ignoreCase ? text::Lower(part) : std::string(part);
  for (;;) {
    const std::size_t at = (ignoreCase ? text::Lower(s) : s).find(wanted);
    if (at == std::string::npos) return s;
    s.erase(at, wanted.size());
  }
}

std::optional<std::string> AuthorPlain(std::string_view page) {
  const std::string mark = text::Ansi(kAuthorMark);
  for (const std::string& line : text::SplitLines(page)) {
    const std::size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    std::string name = line.substr(at + mark.size());
    for (const char* tag : {"<br>", "<b>", "<STRONG>", "</STRONG>", "</p>", "<p>", "</b>"})
      name = RemovePlain(name, tag, true);
    return std::string(text::Trim(name));
  }
  return std::nullopt;
}

// The run's own folder, removed when the fuzzer exits.
struct RunFolder {
  RunFolder() : path(std::filesystem::temp_directory_path() / ("lrv-fuzz-author-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

const std::filesystem::path& Folder() {
  static const RunFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t partEnd = rest.find('\n');
  const std::string_view part = rest.substr(0, partEnd);
  const std::string_view page = partEnd == std::string_view::npos ? std::string_view() : rest.substr(partEnd + 1);

  for (const bool ignoreCase : {false, true})
    Check(RemoveAllOccurrences(page, part, ignoreCase) == RemovePlain(std::string(page), part, ignoreCase));

  const std::optional<std::string> author = AuthorOfPage(page);
  Check(author == AuthorPlain(page));

  // Small blocks, but not one read per byte of a long page.
  const std::size_t block = 1 + data[0] % 64 + page.size() / (2 + data[0] % 16);
  {
    std::ofstream out(Folder() / "page.html", std::ios::binary | std::ios::trunc);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
  }
  testing::SetPageReadBlock(block);
  AuthorScanProgress quiet;
  const AuthorScan scan = ScanAuthors({ScanCategory{"K", {{ScanArticle{"T", "page.html"}}}}}, Folder(), quiet);
  Check(scan.articles.size() == (author ? 1u : 0u));
  if (author) Check(scan.articles[0].Author == *author && scan.names.size() == 1);
  return 0;
}
