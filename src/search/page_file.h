#pragma once
// Reading the archive's article pages by their stored names. The name as
// stored is opened first; only when that fails is a name of other letter
// case looked for (an archive copied from Windows), so a page costs one
// open rather than a look first and then an open.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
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

// The archive folder, opened once: a page is then opened or looked at
// relative to it, with no path built and no walk of the folder's own
// path for each page. Falls back to the full path (and to names of other
// letter case) where that fails. One object may serve several threads.
class PageFolder {
 public:
  explicit PageFolder(std::filesystem::path baseDir);
  ~PageFolder();
  PageFolder(const PageFolder&) = delete;
  PageFolder& operator=(const PageFolder&) = delete;

  PageStamp Stamp(std::string_view storedName) const;
  // As ReadStoredPage.
  PageRead Read(std::string_view storedName, std::vector<char>& buffer, std::size_t& size,
                PageStamp* stamp = nullptr) const;

 private:
  std::filesystem::path baseDir_;
  int fd_ = -1;
};

}  // namespace lrv
