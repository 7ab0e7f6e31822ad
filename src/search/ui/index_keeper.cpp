#include "search/ui/index_keeper.h"

#include <QMetaObject>
#include <QWidget>
#include <algorithm>

#include "search/index_freshness.h"
#include "search/ui/page_watcher.h"

namespace lrv {

IndexKeeper::IndexKeeper(WindowShell& shell) : QObject(shell.window()), w_(shell) {
  setObjectName(QStringLiteral("IndexKeeper"));
  w_.catalogue().AddObserver(this);
}

IndexKeeper::~IndexKeeper() {
  w_.catalogue().RemoveObserver(this);
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

void IndexKeeper::Start() {
  const Dirs& dirs = w_.services().dirs;
  if (dirs.cacheHome.empty() || thread_.joinable() || index_) return;
  std::vector<std::string> pages = ArticlePages(w_.catalogue());
  // Watching first: a page changed while the thread reads is reported.
  watcher_ = new PageWatcher(dirs.baseDir, this);
  watcher_->Watch(pages);
  const fs::path file = IndexFileFor(dirs.cacheHome, dirs.baseDir);
  thread_ = std::thread([this, file, baseDir = dirs.baseDir, pages = std::move(pages)] {
    IndexBuildOptions options;
    options.threads = 1;  // in the background: one core stays with the window
    options.progress = [this](std::size_t done, std::size_t count) {
      QMetaObject::invokeMethod(this, [this, done, count] {
        w_.ShowLoadProgress(true, static_cast<int>(done), static_cast<int>(count));
      }, Qt::QueuedConnection);
      return stop_.load();
    };
    std::unique_ptr<PageIndex> index;
    try {
      index = RefreshIndex(file, baseDir, pages, options).index;
    } catch (const std::exception&) {
      // The cache folder cannot be written: the search reads every page.
    }
    if (!index || stop_.load()) return;
    built_ = std::move(index);
    QMetaObject::invokeMethod(this, [this] { Adopt(); }, Qt::QueuedConnection);
  });
}

void IndexKeeper::Adopt() {
  if (thread_.joinable()) thread_.join();
  index_ = std::move(built_);
  w_.ShowLoadProgress(false, 0, 0);
  emit ready();
}

const PageIndex* IndexKeeper::ForSearch() {
  if (!index_) return nullptr;
  std::vector<std::string> stale;
  const bool listed = !pagesKnown_;
  if (listed) {
    pages_ = ArticlePages(w_.catalogue());
    pagesKnown_ = true;
  }
  if (watcher_->TakeChanged(pages_, stale)) {
    // Articles added since (by a dialog or the update) are read now too.
    if (listed)
      for (const std::string& page : pages_)
        if (!index_->PageOf(page)) stale.push_back(page);
    stale.insert(stale.end(), unsure_.begin(), unsure_.end());
  } else {
    watcher_->Watch(pages_);
    stale = index_->Stale(pages_);
  }
  std::sort(stale.begin(), stale.end());
  stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
  index_->Update(stale);
  unsure_.clear();
  for (const std::string& page : stale)
    if (!index_->PageOf(page)) unsure_.push_back(page);
  if (index_->Damaged()) {
    index_.reset();  // never trusted again; the next start builds it anew
    return nullptr;
  }
  return index_.get();
}

}  // namespace lrv
