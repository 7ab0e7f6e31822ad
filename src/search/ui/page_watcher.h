#pragma once
// Change notifications for the folders that hold article pages, so that
// the page-text index reads again just the pages that changed. Linux
// inotify on each folder: unlike QFileSystemWatcher's folder watch it also
// reports a page written in place. Where it cannot watch (another system,
// no more watches, the kernel's queue overflowed) it says so, and the
// caller compares every page's size and time instead.

#include <QObject>
#include <QString>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/paths.h"

class QSocketNotifier;

namespace lrv {

class PageWatcher : public QObject {
  Q_OBJECT
 public:
  PageWatcher(const fs::path& baseDir, QObject* parent);
  ~PageWatcher() override;

  // Watches the folders of these stored names (new folders are added).
  void Watch(const std::vector<std::string>& storedNames);
  // The stored names among `storedNames` whose files changed since the
  // last call, and whether the notifications can be trusted (false: the
  // caller calls Watch again and compares every page). Reads the kernel's
  // pending events first.
  bool TakeChanged(const std::vector<std::string>& storedNames, std::vector<std::string>& changed);

 private:
  void Drain();

  fs::path baseDir_;
  int fd_ = -1;
  bool reliable_ = false;
  QSocketNotifier* notifier_ = nullptr;
  std::map<int, fs::path> folders_;  // watch → folder, relative to BaseDir
  std::set<fs::path> watched_;
  std::set<QString> changed_;        // relative paths, lower case
};

}  // namespace lrv
