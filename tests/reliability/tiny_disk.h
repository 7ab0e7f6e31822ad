#pragma once
// A real small file system for the full-disk and read-only tests: a tmpfs
// of a few hundred kilobytes mounted on a temporary folder (root only).
// Without root, or where mounting is refused (a container without the
// right), Available() is false and Reason() says why; read-only folders
// then fall back to file modes.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lrv::testing {

class TinyDisk {
 public:
  explicit TinyDisk(std::size_t kilobytes = 300) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lorvane-tiny.XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
      reason_ = std::string("mkdtemp: ") + std::strerror(errno);
      return;
    }
    root_ = name.data();
    if (::geteuid() != 0) {
      reason_ = "mounting a tmpfs needs root";
      return;
    }
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      reason_ = std::string("mount -t tmpfs refused: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~TinyDisk() {
    if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
    std::error_code ignored;
    if (!root_.empty()) {
      std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
      std::filesystem::remove_all(root_, ignored);
    }
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  bool Available() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::filesystem::path& Root() const { return root_; }

  // Fills the file system until fewer than `leaveBytes` bytes fit.
  void Fill(std::size_t leaveBytes = 0) {
    std::ofstream filler(root_ / "filler", std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    std::size_t written = 0;
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush())
      written += block.size();
    filler.close();
    // Give back what was asked for, rounded to whole pages.
    std::filesystem::resize_file(root_ / "filler", written > leaveBytes ? written - leaveBytes : 0);
    // The last partial page stays: fill it byte by byte when nothing may fit.
    if (leaveBytes == 0) {
      std::ofstream tail(root_ / "filler-tail", std::ios::binary);
      while (tail.put('x') && tail.flush()) {
      }
    }
  }
  // Makes the whole file system read-only (as a remount).
  bool RemountReadOnly() {
    return mounted_ && ::mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::filesystem::path root_;
  std::string reason_;
  bool mounted_ = false;
};

}  // namespace lrv::testing
