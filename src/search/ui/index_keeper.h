#pragma once
// The page-text index while the program runs. After the window first
// shows, the saved index is opened and refreshed (or built whole) on a
// thread of its own, with its progress in the status bar; until it is
// ready the search reads every page as before. Before each search the
// pages reported changed, and the articles added since, are read again,
// so a search never answers from a stale index.

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

#include "search/page_index.h"
#include "shell/window_shell.h"

namespace lrv {

class PageWatcher;

class IndexKeeper : public QObject {
  Q_OBJECT
 public:
  explicit IndexKeeper(WindowShell& shell);
  ~IndexKeeper() override;  // stops a build and waits for it

  // Opens or builds the index in the background; nothing without a cache
  // folder.
  void Start();
  // The index made fresh for a search now, or nullptr while it is not
  // ready (the search then reads every page).
  const PageIndex* ForSearch();
  bool Ready() const { return index_ != nullptr; }

 signals:
  void ready();

 private:
  void Adopt();

  WindowShell& w_;
  PageWatcher* watcher_ = nullptr;
  std::unique_ptr<PageIndex> index_;
  std::unique_ptr<PageIndex> built_;  // handed over by the thread
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

}  // namespace lrv
