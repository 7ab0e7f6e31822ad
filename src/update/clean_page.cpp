/*
 * Works on whole lines. CleanPageLines trims the tail and cuts each counter block at its first
 * marker line. CleanDownloadedPage wraps it with ReadLines and WriteLinesAtomic and leaves a page
 * that cannot be read untouched.
 */
#include "update/clean_page.h"

#include <algorithm>

#include "base/files.h"

namespace lrv {

namespace {

bool Contains(const std::string& line, std::string_view what) { return line.find(what) != std::string::npos; }

// Removes `count` lines from the first line holding `marker` (fewer when the
// page ends sooner).
void CutBlock(std::vector<std::string>& lines, std::string_view marker, std::size_t count) {
  const auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return Contains(l, marker); });
  if (first == lines.end()) return;
  // The count is clamped to the lines left: a marker on the last but one line with a count of 4
  // removes 2 lines.
  const auto last = first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, static_cast<std::size_t>(lines.end() - first)));
  lines.erase(first, last);
}

}  // namespace

void CleanPageLines(std::vector<std::string>& lines) {
  const bool hasEnd = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return Contains(l, "</html>"); });
  // A page with no "</html>" line keeps all of its lines.
  if (hasEnd)
    while (!lines.empty() && !Contains(lines.back(), "</html>")) lines.pop_back();
  // Only the first block with each marker is cut.
  CutBlock(lines, "begin of Rambler", 4);
  CutBlock(lines, "begin of Top100 logo", 42);
}

void CleanDownloadedPage(const std::filesystem::path& page) {
  if (page.empty() || !IsRegularFile(page)) return;
  std::optional<std::vector<std::string>> lines = ReadLines(page);
  if (!lines) return;
  CleanPageLines(*lines);
  MakeWritable(page);
  WriteLinesAtomic(page, *lines);
}

}  // namespace lrv
