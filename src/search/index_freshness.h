#pragma once
// Keeping the page-text index of an archive fresh: one walk over the pages
// compares their sizes and times with what the index read.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "search/page_index.h"

namespace lrv {

// The stored file names of every article of the catalogue, in catalogue
// order (a page named twice is named twice).
std::vector<std::string> ArticlePages(const Catalogue& catalogue);

// The saved index made safe for one search without writing anything: the
// pages changed since it was saved are forgotten, so the search reads them.
// nullptr when there is no sound index for this archive.
std::unique_ptr<PageIndex> OpenFreshIndex(const fs::path& file, const fs::path& baseDir,
                                          const std::vector<std::string>& pages);

struct IndexRefresh {
  std::unique_ptr<PageIndex> index;  // nullptr: the build was stopped
  bool rebuilt = false;              // no sound saved index: built whole
  std::size_t reread = 0;            // pages read again into a saved index
};

// Brings the saved index up to date and saves it: built whole when it is
// missing, damaged, foreign, or more than a quarter of its pages changed;
// else only the changed pages are read again. Throws IoError when the
// index cannot be saved (the index built is then lost with the exception).
IndexRefresh RefreshIndex(const fs::path& file, const fs::path& baseDir, const std::vector<std::string>& pages,
                          const IndexBuildOptions& options = {});

}  // namespace lrv
