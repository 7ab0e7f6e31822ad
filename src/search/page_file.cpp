#include "search/page_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/paths.h"

namespace lrv {
namespace {

#if !defined(_WIN32)
PageStamp StampOfStat(const struct stat& st) {
  PageStamp stamp;
  if (!S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return stamp;
}
#endif

PageStamp StampOfPath(const std::filesystem::path& path) {
#if !defined(_WIN32)
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return StampOfStat(st);
#else
  PageStamp stamp;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return stamp;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return stamp;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return stamp;
  stamp.exists = true;
  stamp.size = size;
  stamp.mtimeNs = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  return stamp;
#endif
}

#if defined(_WIN32)
// Reads a whole file into `buffer` (reused between files); false when it
// cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<char>& buffer, std::size_t& size) {
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return false;
  std::setvbuf(file, nullptr, _IONBF, 0);  // read straight into our buffer
  if (buffer.size() < (std::size_t{1} << 16)) buffer.resize(std::size_t{1} << 16);
  size = 0;
  bool ok = true;
  for (;;) {
    if (size == buffer.size()) buffer.resize(buffer.size() * 2);
    const std::size_t got = std::fread(buffer.data() + size, 1, buffer.size() - size, file);
    size += got;
    if (got == 0) {
      ok = !std::ferror(file);  // a folder opens but cannot be read
      break;
    }
  }
  std::fclose(file);
  return ok;
}
#else

// Not blocking: a pipe under a page's name must not stop the search.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// The stored name relative to the archive folder, in a buffer of the
// thread's own: valid until its next call on the thread.
const char* RelativeName(std::string_view storedName) {
  thread_local std::string name;
  StoredNameToUtf8(storedName, name);
  return name.c_str();
}

// Reads an open file to its end; the buffer is made large enough for the
// size the file had when opened, so a page is one read. A read that
// brings exactly that size ends it, without a call to find the end: with
// room for more, a file that had grown would have given more.
bool ReadOpenFile(int fd, std::size_t expected, std::vector<char>& buffer, std::size_t& size) {
  const std::size_t want = std::max<std::size_t>(expected + 1, std::size_t{1} << 16);
  if (buffer.size() < want) buffer.resize(want);
  size = 0;
  for (;;) {
    if (size == buffer.size()) buffer.resize(buffer.size() * 2);
    const ssize_t got = ::read(fd, buffer.data() + size, buffer.size() - size);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    size += static_cast<std::size_t>(got);
    if (size == expected) return true;
  }
}

// The rest of reading a page once it is open; closes `fd`.
PageRead ReadOpened(int fd, std::vector<char>& buffer, std::size_t& size, PageStamp* stamp) {
  // Only a regular file is a page: a folder, or a device that never ends.
  struct stat st {};
  const PageStamp found = ::fstat(fd, &st) == 0 ? StampOfStat(st) : PageStamp{};
  if (stamp != nullptr) *stamp = found;
  if (!found.exists) {
    ::close(fd);
    return PageRead::Missing;
  }
  bool read = false;
  try {
    read = ReadOpenFile(fd, static_cast<std::size_t>(found.size), buffer, size);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return read ? PageRead::Read : PageRead::Unreadable;
}

#endif

}  // namespace

PageFolder::PageFolder(std::filesystem::path baseDir) : baseDir_(std::move(baseDir)) {
#if !defined(_WIN32)
  fd_ = ::open(baseDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

PageFolder::~PageFolder() {
#if !defined(_WIN32)
  if (fd_ >= 0) ::close(fd_);
#endif
}

PageStamp PageFolder::Stamp(std::string_view storedName) const {
#if !defined(_WIN32)
  if (fd_ >= 0) {
    struct stat st {};
    if (::fstatat(fd_, RelativeName(storedName), &st, 0) == 0 && S_ISREG(st.st_mode)) return StampOfStat(st);
    return StampOfPath(StoredNameToPath(baseDir_, storedName));  // a name of other letter case
  }
#endif
  const PageStamp direct = StampOfPath(baseDir_ / StoredNameToNative(storedName));
  if (direct.exists) return direct;
  return StampOfPath(StoredNameToPath(baseDir_, storedName));
}

PageRead PageFolder::Read(std::string_view storedName, std::vector<char>& buffer, std::size_t& size,
                          PageStamp* stamp) const {
  size = 0;
#if !defined(_WIN32)
  int fd = fd_ >= 0 ? ::openat(fd_, RelativeName(storedName), kOpenFlags) : -1;
  if (fd >= 0) return ReadOpened(fd, buffer, size, stamp);
  // The folder could not be opened, or the name is of other letter case.
  const std::filesystem::path path = StoredNameToPath(baseDir_, storedName);
  fd = ::open(path.c_str(), kOpenFlags);
  if (fd >= 0) return ReadOpened(fd, buffer, size, stamp);
  const PageStamp found = StampOfPath(path);  // there, but not for us to read?
  if (stamp != nullptr) *stamp = found;
  return found.exists ? PageRead::Unreadable : PageRead::Missing;
#else
  const std::filesystem::path path = StoredNameToPath(baseDir_, storedName);
  if (stamp != nullptr) {
    *stamp = StampOfPath(path);
    if (!stamp->exists) return PageRead::Missing;
  }
  if (ReadWholeFile(path, buffer, size)) return PageRead::Read;
  return StampOfPath(path).exists ? PageRead::Unreadable : PageRead::Missing;
#endif
}

}  // namespace lrv
