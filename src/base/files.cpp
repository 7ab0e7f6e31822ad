/*
 * Implements crash-safe file writing and the clean-up of what it leaves behind. An AtomicFile
 * creates a uniquely named temporary file beside its target and gathers writes into a 64 KiB
 * buffer. On Commit it flushes, optionally fsyncs, closes and renames the temporary over the
 * target. The destructor removes the temporary whenever Commit did not finish. The temporary's
 * name carries the writer's process id, which WriterOfTempFile parses back so RemoveStaleTempFiles
 * can delete files whose process has ended; a file-wide byte budget set by
 * testing::FailWritesAfter makes WriteOut fail the way a full disk would.
 */
#include "base/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "base/text.h"

namespace lrv {
namespace {

// Writes smaller than this are gathered in buffer_, and larger ones go straight to write().
constexpr std::size_t kBufferSize = 1 << 16;
std::optional<std::size_t> g_failAfter;  // test hook: simulated full disk

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

constexpr std::string_view kTempMark = ".~";
constexpr std::string_view kTempExtension = ".tmp";

// For example, target "tree.info" in process 4321 becomes
// "tree.info.~4321-<random>-<counter>.tmp". The counter keeps writers in one process apart even
// when the random part repeats, and O_EXCL in the constructor rejects any clash that remains.
fs::path TempNameBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  const auto tag = std::to_string(::getpid()) + "-" + std::to_string(rd() % 100000) + "-" +
                   std::to_string(counter++);
  fs::path temp = target;
  temp += std::string(kTempMark) + tag + std::string(kTempExtension);
  return temp;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

IoError::IoError(const fs::path& path, const std::string& what)
    : std::runtime_error(what + ": " + path.string()), path_(path) {}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)), temp_(TempNameBeside(target_)) {
  // O_EXCL makes creation fail rather than reuse an existing file of that name; the mode 0644 is
  // further reduced by the process umask.
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) throw IoError(target_, "Cannot create file (" + ErrnoText(errno) + ")");
  buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) {
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

// Buffered bytes are written out before the new ones so the file keeps their order. For example,
// with 60 KiB buffered and 10 KiB arriving, the 60 KiB is written and the 10 KiB is buffered.
void AtomicFile::Write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  if (bytes.size() >= kBufferSize)
    WriteOut(bytes);  // large: straight from the caller's bytes, not copied
  else
    buffer_.append(bytes);
}

void AtomicFile::Flush() {
  WriteOut(buffer_);
  buffer_.clear();
}

// Loops because write() may accept fewer bytes than asked, and EINTR retries the same chunk. Under
// the test budget each chunk is clipped to what is left: a budget of 100 with 300 bytes to write
// writes 100 bytes, then throws ENOSPC.
void AtomicFile::WriteOut(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    std::size_t chunk = left;
    if (g_failAfter) {
      if (*g_failAfter == 0) throw IoError(target_, "Cannot write file (" + ErrnoText(ENOSPC) + ")");
      chunk = std::min(chunk, *g_failAfter);
    }
    const ssize_t n = ::write(fd_, p, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError(target_, "Cannot write file (" + ErrnoText(errno) + ")");
    }
    if (g_failAfter) *g_failAfter -= static_cast<std::size_t>(n);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void AtomicFile::Commit(bool sync) {
  Flush();
  if (sync && ::fsync(fd_) != 0) throw IoError(target_, "Cannot write file (" + ErrnoText(errno) + ")");
  // fd_ is cleared before close, so the destructor never closes the descriptor a second time, even
  // when close throws.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw IoError(target_, "Cannot write file (" + ErrnoText(errno) + ")");
  if (::rename(temp_.c_str(), target_.c_str()) != 0)
    throw IoError(target_, "Cannot replace file (" + ErrnoText(errno) + ")");
  // Set only after rename succeeds, so a throw at any earlier step leaves the destructor to remove
  // the temporary.
  committed_ = true;
  if (sync) {
    // Make the rename itself durable.
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
}

// Example: "tree.info.~4321-17-0.tmp" loses ".tmp", the last ".~" is found, the tag is
// "4321-17-0", and the result is 4321. rfind lets target names that themselves contain ".~" still
// parse.
std::optional<long> WriterOfTempFile(std::string_view fileName) {
  if (!fileName.ends_with(kTempExtension)) return std::nullopt;
  fileName.remove_suffix(kTempExtension.size());
  const std::size_t mark = fileName.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;  // no target name before it
  const std::string_view tag = fileName.substr(mark + kTempMark.size());
  const std::size_t first = tag.find('-');
  const std::size_t second = first == std::string_view::npos ? first : tag.find('-', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view pid = tag.substr(0, first);
  // All three parts must be digits; a pid of at most nine digits always fits a long, so stol
  // cannot overflow.
  if (!AllDigits(pid) || !AllDigits(tag.substr(first + 1, second - first - 1)) || !AllDigits(tag.substr(second + 1)) ||
      pid.size() > 9)
    return std::nullopt;
  const long id = std::stol(std::string(pid));
  if (id <= 0) return std::nullopt;
  return id;
}

bool ProcessIsRunning(long pid) {
  if (pid <= 0) return true;  // no such writer: keep what it names
  // Signal 0 only checks that the process exists. Any error but ESRCH, such as EPERM for another
  // user's process, counts as running.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::vector<fs::path> RemoveStaleTempFiles(const std::vector<fs::path>& folders,
                                           const std::function<bool(long pid)>& processRunning) {
  std::vector<fs::path> removed;
  const long self = static_cast<long>(::getpid());
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      // symlink_status: a link named like a temporary file is not one.
      if (!fs::is_regular_file(it->symlink_status(typeError)) || typeError) continue;
      const std::optional<long> writer = WriterOfTempFile(it->path().filename().string());
      // This process's own temporaries are kept, since one of its AtomicFiles may still be writing
      // them.
      if (!writer || *writer == self || processRunning(*writer)) continue;
      std::error_code removeError;
      if (fs::remove(it->path(), removeError)) removed.push_back(it->path());
    }
  }
  return removed;
}

void WriteFileAtomic(const fs::path& target, std::string_view bytes) {
  AtomicFile file(target);
  file.Write(bytes);
  file.Commit();
}

void WriteLinesAtomic(const fs::path& target, const std::vector<std::string>& lines) {
  WriteFileAtomic(target, text::JoinLinesCrLf(lines));
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content;
  // Read in large blocks: the size is only a hint (the file may change).
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // The buffer is one byte larger than the reported size, so a file that has not grown reaches EOF
  // in one pass. A 1000-byte file gets 1001 bytes, read returns 1000 and sets eof, and the string
  // is cut to 1000. A file that grew fills the buffer, which then doubles.
  content.resize(ec ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1);
  std::size_t used = 0;
  while (true) {
    in.read(content.data() + used, static_cast<std::streamsize>(content.size() - used));
    used += static_cast<std::size_t>(in.gcount());
    if (in.bad()) return std::nullopt;
    if (in.eof()) break;
    content.resize(content.size() * 2);
  }
  content.resize(used);
  return content;
}

std::optional<std::vector<std::string>> ReadLines(const fs::path& path) {
  auto content = ReadFile(path);
  if (!content) return std::nullopt;
  return text::SplitLines(*content);
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void MakeWritable(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

void EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return;
  fs::create_directories(folder, ec);
  if (ec) throw IoError(folder, "Cannot create folder (" + ec.message() + ")");
}

namespace testing {
void FailWritesAfter(std::optional<std::size_t> bytes) { g_failAfter = bytes; }
}  // namespace testing

}  // namespace lrv
