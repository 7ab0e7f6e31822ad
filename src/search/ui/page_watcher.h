#pragma once
// Change notifications for the folders that hold article pages, so that
// the page-text index reads again just the pages that changed. Linux
// inotify on each folder: unlike QFileSystemWatcher's folder watch it also
// reports a page written in place. Where it cannot watch (another system,
// no more watches, the kernel's queue overflowed) it says so, and the
// caller compares every page's size and time instead.

#include <QObject>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths.h"

class QSocketNotifier;

namespace lrv {

class PageWatcher : public QObject {
  Q_OBJECT
 public:
  PageWatcher(const fs::path& baseDir, QObject* parent);
  ~PageWatcher() override;

  // What a page is known by to the watcher: its stored name relative to
  // BaseDir with forward slashes, in lower case (file names differ in
  // case only on some systems).
  static std::string KeyOf(std::string_view storedName);

  // Watches the folders of these stored names (new folders are added).
  void Watch(const std::vector<std::string>& storedNames);
  // The keys of the files changed since the last call (pages or not), and
  // whether the notifications can be trusted (false: the caller calls
  // Watch again and compares every page). Reads the kernel's pending
  // events first.
  bool TakeChanged(std::vector<std::string>& changedKeys);

 private:
  void Drain();

  fs::path baseDir_;
  int fd_ = -1;
  bool reliable_ = false;
  QSocketNotifier* notifier_ = nullptr;
  struct Folder {
    fs::path path;    // relative to BaseDir
    std::string key;  // the key of its pages' folder ("" for BaseDir)
  };
  std::map<int, Folder> folders_;  // by watch
  std::set<fs::path> watched_;
  std::set<std::string> watchedNames_;  // the folder parts of stored names seen
  std::set<std::string> changed_;  // keys
};

}  // namespace lrv
