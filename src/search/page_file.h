#pragma once
// Reading the archive's article pages by their stored names. The name as
// stored is opened first; only when that fails is a name of other letter
// case looked for (an archive copied from Windows), so a page costs one
// open rather than a look first and then an open.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace lrv {

// A page's size and modification time as the file system tells them.
struct PageStamp {
  bool exists = false;  // a regular file
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0;
};
PageStamp StampOfPath(const std::filesystem::path& path);
#if !defined(_WIN32)
PageStamp StampOfStat(const struct stat& st);
#endif

enum class PageRead { Read, Missing, Unreadable };

// Reads the page of `storedName` under `baseDir` into buffer[0, size).
// `stamp`, when asked for, is taken from the opened file before it is
// read (so a change while reading shows as a newer stamp next time); it
// is also filled for an unreadable page that exists.
PageRead ReadStoredPage(const std::filesystem::path& baseDir, std::string_view storedName, std::vector<char>& buffer,
                        std::size_t& size, PageStamp* stamp = nullptr);

}  // namespace lrv
