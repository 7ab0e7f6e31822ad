#include "search/ui/page_watcher.h"

#include <QSocketNotifier>

#include "base/text.h"
#include "search/line_scan.h"

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace lrv {
namespace {

// The key of a folder: its stored name's part before the last slash.
std::string FolderKey(const std::string& pageKey) {
  const std::size_t slash = pageKey.rfind('/');
  return slash == std::string::npos ? std::string() : pageKey.substr(0, slash);
}

}  // namespace

std::string PageWatcher::KeyOf(std::string_view storedName) {
  std::string key(storedName);
  for (char& c : key)
    if (c == '\\') c = '/';
  // "./a.html", "sub/../a.html", "a//b.html": the rare names that need the
  // path's own rules to name the same file.
  if (key.find("./") != std::string::npos || key.find("//") != std::string::npos || key.rfind('.', 0) == 0)
    key = fs::path(key).lexically_normal().generic_string();
  LowerBytes(key.data(), key.size());
  return key;
}

PageWatcher::PageWatcher(const fs::path& baseDir, QObject* parent) : QObject(parent), baseDir_(baseDir) {
#if defined(__linux__)
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  reliable_ = fd_ >= 0;
  if (reliable_) {
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
  }
#endif
}

PageWatcher::~PageWatcher() {
#if defined(__linux__)
  if (fd_ >= 0) ::close(fd_);
#endif
}

void PageWatcher::Watch(const std::vector<std::string>& storedNames) {
#if defined(__linux__)
  if (fd_ < 0) return;
  for (const std::string& name : storedNames) {
    // Most names share a few folders: known ones cost one lookup.
    const std::size_t slash = name.find_last_of("/\\");
    if (!watchedNames_.insert(slash == std::string::npos ? std::string() : name.substr(0, slash)).second) continue;
    const fs::path folder = StoredNameToNative(name).parent_path();
    if (!watched_.insert(folder).second) continue;
    const uint32_t mask = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                          IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    const int wd = inotify_add_watch(fd_, (baseDir_ / folder).c_str(), mask);
    if (wd < 0) {
      if (errno != ENOENT) reliable_ = false;  // out of watches: compare every page instead
      continue;  // a folder that does not exist holds no pages; its pages are "missing" until it appears
    }
    folders_[wd] = {folder, FolderKey(KeyOf(name))};
  }
#else
  (void)storedNames;
#endif
}

void PageWatcher::Drain() {
#if defined(__linux__)
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) reliable_ = false;
      const auto folder = folders_.find(event->wd);
      // A watched folder moved or removed: its pages may come back unseen
      // until it is watched again.
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        reliable_ = false;
        if (folder != folders_.end()) {
          watched_.erase(folder->second.path);
          folders_.erase(folder);
          watchedNames_.clear();  // looked at again by the next Watch
        }
        continue;
      }
      if (folder == folders_.end() || event->len == 0) continue;
      // A file name the archive's code page cannot spell is no page.
      const auto name = text::Utf8ToCp1251(event->name);
      if (!name) continue;
      const std::string& in = folder->second.key;
      changed_.insert(KeyOf(in.empty() ? *name : in + "/" + *name));
    }
  }
#endif
}

bool PageWatcher::TakeChanged(std::vector<std::string>& changedKeys) {
  Drain();
  changedKeys.assign(changed_.begin(), changed_.end());
  changed_.clear();
  const bool reliable = reliable_;
  // Trusted again from here on: the caller watches the folders again and
  // compares every page this time.
  if (!reliable && fd_ >= 0) reliable_ = true;
  return reliable;
}

}  // namespace lrv
