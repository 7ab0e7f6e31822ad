#include "search/ui/index_keeper.h"

#include <QMetaObject>
#include <QWidget>
#include <algorithm>

#include "catalogue/columns.h"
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

void IndexKeeper::OnNodeChanged(const CatalogueNode* node) {
  if (!node->IsArticle() || !pagesKnown_) return;
  // Marking many articles read changes them all: past a few thousand a
  // new list is as cheap.
  if (changedArticles_.size() >= 4096)
    Relist();
  else
    changedArticles_.push_back(node);
}

void IndexKeeper::ListPages() {
  pages_ = ArticlePages(w_.catalogue());
  byKey_.clear();
  byKey_.reserve(pages_.size());
  for (const std::string& page : pages_) byKey_[PageWatcher::KeyOf(page)].push_back(page);
  watcher_->Watch(pages_);  // a new folder's pages are watched from now on
  pagesKnown_ = true;
  changedArticles_.clear();
}

const PageIndex* IndexKeeper::ForSearch() {
  if (!index_) return nullptr;
  std::vector<std::string> stale;
  const bool listed = !pagesKnown_;
  if (listed) ListPages();
  // An article pointed at another page: that page is read now and
  // watched from now on (the one it left stays listed, to no harm).
  for (const CatalogueNode* article : changedArticles_) {
    const std::string& page = article->Value(ColFileName);
    std::vector<std::string>& spelt = byKey_[PageWatcher::KeyOf(page)];
    if (std::find(spelt.begin(), spelt.end(), page) != spelt.end()) continue;
    spelt.push_back(page);
    pages_.push_back(page);
    watcher_->Watch({page});
    stale.push_back(page);
  }
  changedArticles_.clear();
  std::vector<std::string> changedKeys;
  if (watcher_->TakeChanged(changedKeys)) {
    for (const std::string& key : changedKeys)
      if (const auto it = byKey_.find(key); it != byKey_.end()) stale.insert(stale.end(), it->second.begin(), it->second.end());
    // Articles added since (by a dialog or the update) are read now too.
    if (listed)
      for (const std::string& page : pages_)
        if (!index_->PageOf(page)) stale.push_back(page);
    stale.insert(stale.end(), unsure_.begin(), unsure_.end());
  } else {
    watcher_->Watch(pages_);
    const std::vector<std::string> changed = index_->Stale(pages_);
    stale.insert(stale.end(), changed.begin(), changed.end());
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
