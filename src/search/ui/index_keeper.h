#pragma once
// The page-text index while the program runs. After the window first
// shows, the saved index is opened and refreshed (or built whole) on a
// thread of its own, with its progress in the status bar; until it is
// ready the search reads every page as before. Before each search the
// pages reported changed, and the articles added since, are read again,
// so a search never answers from a stale index. The article pages are
// listed again only after the catalogue changed.

#include <QObject>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue.h"
#include "search/page_index.h"
#include "shell/window_shell.h"

namespace lrv {

class PageWatcher;

class IndexKeeper : public QObject, private CatalogueObserver {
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
  // pages_ and byKey_ from the catalogue as it is now.
  void ListPages();
  // Nodes added, removed or reordered: the pages are listed again. A
  // changed article may point at another page now: it is looked at.
  void Relist() {
    pagesKnown_ = false;
    changedArticles_.clear();
  }
  void OnEndReset() override { Relist(); }
  void OnEndInsertNodes() override { Relist(); }
  void OnEndRemoveNodes() override { Relist(); }
  void OnAllNodesChanged() override { Relist(); }
  void OnNodeChanged(const CatalogueNode* node) override;

  WindowShell& w_;
  std::vector<std::string> pages_;  // the catalogue's article pages (and pages some article pointed at)
  std::unordered_map<std::string, std::vector<std::string>> byKey_;  // watcher's key -> pages_ so spelt
  bool pagesKnown_ = false;  // pages_ lists every page of the catalogue
  std::vector<const CatalogueNode*> changedArticles_;
  std::vector<std::string> unsure_;  // read too soon after a change: read again
  PageWatcher* watcher_ = nullptr;
  std::unique_ptr<PageIndex> index_;
  std::unique_ptr<PageIndex> built_;  // handed over by the thread
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

}  // namespace lrv
