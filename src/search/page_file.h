#pragma once
// Reading the archive's article pages by their stored names. The name as
// stored is opened first, relative to the archive folder opened once;
// only when that fails is a name of other letter case looked for (an
// archive copied from Windows). So a page costs one open, with no path
// built, no walk of the folder's own path and no look before the open.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace lrv {

// A page's size and modification time as the file system tells them.
struct PageStamp {
  bool exists = false;  // a regular file
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0;
};

enum class PageRead { Read, Missing, Unreadable };

// The archive folder. One object may serve several threads.
class PageFolder {
 public:
  explicit PageFolder(std::filesystem::path baseDir);
  ~PageFolder();
  PageFolder(const PageFolder&) = delete;
  PageFolder& operator=(const PageFolder&) = delete;

  PageStamp Stamp(std::string_view storedName) const;
  // Reads the page into buffer[0, size). Only a regular file is a page: a
  // folder, a pipe or a device under its name is missing. `stamp`, when
  // asked for, is taken from the opened file before it is read (so a
  // change while reading shows as a newer stamp next time); it is also
  // filled for an unreadable page that exists.
  PageRead Read(std::string_view storedName, std::vector<char>& buffer, std::size_t& size,
                PageStamp* stamp = nullptr) const;

 private:
  std::filesystem::path baseDir_;
  int fd_ = -1;
};

}  // namespace lrv
