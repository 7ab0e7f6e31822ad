// The cleaning of downloaded pages: the file written back holds the lines
// the rule keeps, in order, each one a line of the page, ending with the
// "</html>" line when the page had one.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/files.h"
#include "base/text.h"
#include "update/clean_page.h"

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

bool Has(const std::string& line, std::string_view what) { return line.find(what) != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path page = [] {
    const fs::path folder = fs::temp_directory_path() / ("lrv-fuzz-clean-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("lrv-fuzz-clean-" + std::to_string(::getpid())), ec);
    });
    return folder / "page.html";
  }();
  const std::string input(reinterpret_cast<const char*>(data), size);
  lrv::WriteFileAtomic(page, input);
  lrv::CleanDownloadedPage(page);
  const std::string output = lrv::ReadFile(page).value_or("<unreadable>");

  const std::vector<std::string> before = lrv::text::SplitLines(input);
  std::vector<std::string> expected = before;
  lrv::CleanPageLines(expected);
  Check(output == lrv::text::JoinLinesCrLf(expected));

  // Every kept line is a line of the page, in the page's order.
  auto from = before.begin();
  for (const std::string& line : expected) {
    from = std::find(from, before.end(), line);
    Check(from != before.end());
    ++from;
  }
  const bool hadEnd = std::any_of(before.begin(), before.end(), [](const std::string& l) { return Has(l, "</html>"); });
  const bool hasBlock = std::any_of(before.begin(), before.end(), [](const std::string& l) {
    return Has(l, "begin of Rambler") || Has(l, "begin of Top100 logo");
  });
  // A counter block may reach the end of the page and take "</html>" along.
  if (hadEnd && !hasBlock) Check(!expected.empty() && Has(expected.back(), "</html>"));
  Check(expected.size() <= before.size());
  return 0;
}
