/*
 * Decides how far a saved page index can be trusted against the catalogue's current pages.
 * OpenFreshIndex only forgets changed pages in memory, so a search reads them. RefreshIndex
 * verifies the saved lists and either rereads the changed pages or builds the index whole, then
 * saves it only if it changed.
 */
#include "search/index_freshness.h"

#include "catalogue/catalogue_rules.h"
#include "catalogue/columns.h"

namespace lrv {

std::vector<std::string> ArticlePages(const Catalogue& catalogue) {
  std::vector<std::string> pages;
  // One name per article, so the comparison in Stale sees every page the catalogue refers to.
  ForEachArticle(catalogue, [&](const CatalogueNode* article) { pages.push_back(article->Value(ColFileName)); });
  return pages;
}

std::unique_ptr<PageIndex> OpenFreshIndex(const fs::path& file, const fs::path& baseDir,
                                          const std::vector<std::string>& pages) {
  auto index = PageIndex::Open(file, baseDir);
  // The stale pages are forgotten only in memory; nothing is saved.
  if (index) index->Forget(index->Stale(pages));
  return index;
}

IndexRefresh RefreshIndex(const fs::path& file, const fs::path& baseDir, const std::vector<std::string>& pages,
                          const IndexBuildOptions& options) {
  IndexRefresh refresh;
  refresh.index = PageIndex::Open(file, baseDir);
  if (refresh.index && !refresh.index->Verify()) refresh.index.reset();  // a damaged list: never trusted
  if (refresh.index) {
    const std::vector<std::string> stale = refresh.index->Stale(pages);
    // Replaced pages keep their old numbers in the saved lists; past a
    // quarter a fresh build is both smaller and not much slower.
    if (stale.size() * 4 > pages.size() + 16) {
      refresh.index.reset();
    } else {
      refresh.index->Update(stale);
      refresh.reread = stale.size();
    }
  }
  if (!refresh.index) {
    refresh.rebuilt = true;
    // The copy points the build at the index file without changing the caller's options.
    IndexBuildOptions toFile = options;
    toFile.file = file;
    refresh.index = PageIndex::Build(baseDir, pages, toFile);
    // A stopped build returns with rebuilt set and a null index.
    if (!refresh.index) return refresh;
  }
  // Saves only when the index was rebuilt or updated, so an unchanged index is never rewritten.
  if (refresh.index->Changed()) refresh.index->Save(file);
  return refresh;
}

}  // namespace lrv
