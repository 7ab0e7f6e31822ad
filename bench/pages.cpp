// Generated pages benchmark on a synthetic archive of 20 000 article pages:
// the authors list (every page read up to its author line) against ripgrep
// reading the same files up to their first author line
// (rg -m 1 -F -l --encoding windows-1251 "Автор: "), measured in the same
// run on a warm cache; both must find the same number of pages. Then "Все
// статьи" as a page and the tree statistics, each on 100 000 articles (the
// archive's catalogue five times; 2 000 notes in the notes folder).
//
//   bench_pages [BASEDIR]     (without one, scripts/gen_archive writes it)


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "bench_support.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/tree_file.h"
#include "editing/tree_statistics.h"
#include "pages/authors_page.h"
#include "pages/index_page.h"

namespace fs = std::filesystem;

using lrv::bench::MedianTime;
using lrv::bench::Run;

int main(int argc, char** argv) {
  const lrv::bench::SyntheticArchive archive(argc, argv, "pages");
  const lrv::Dirs& dirs = archive.dirs;
  const lrv::Catalogue& catalogue = archive.catalogue;
  const std::vector<std::string>& files = archive.files;
  const std::vector<std::string> templateLines = lrv::ReadLines(fs::path(LRV_SOURCE_DIR) / "sample/base/_template_.html").value();
  const lrv::pages::PageLinks links{"", lrv::pages::BaseDirLinkText(dirs.baseDir)};
  int failures = 0;

  // 1. The authors list against ripgrep; the cache warmed by both first.
  const auto rg = [&] {
    std::vector<std::string> args = {"rg", "-m", "1", "-F", "-l", "--encoding", "windows-1251", "--no-messages",
                                     "Автор: ", "--"};
    args.insert(args.end(), files.begin(), files.end());
    return Run(dirs.baseDir, args);
  };
  lrv::pages::AuthorScanProgress quiet;
  lrv::pages::AuthorScan scan;
  lrv::pages::GeneratedPage authors;
  const auto authorsPage = [&] {
    authors = lrv::pages::GenerateAuthorsPage(templateLines, lrv::text::Ansi(lrv::pages::kAuthorsHeading), false, links,
                                              lrv::pages::CopyScanList(catalogue), dirs.baseDir, quiet);
  };
  rg();
  authorsPage();
  std::string rgOut;
  const double peer = MedianTime([&] { rgOut = rg(); });
  double oursCpu = 0;
  const double ours = MedianTime(authorsPage, &oursCpu);
  scan = lrv::pages::ScanAuthors(lrv::pages::CopyScanList(catalogue), dirs.baseDir, quiet);
  const auto rgFiles = static_cast<std::size_t>(std::count(rgOut.begin(), rgOut.end(), '\n'));
  std::printf("%-44s ours %8.1f ms (cpu %.1f)   rg %8.1f ms   ratio %.2f%s\n", "authors list, 20 000 pages", ours,
              oursCpu, peer, ours / peer, ours / peer <= 1.5 ? "" : "   (aim: <= 1.5)");
  std::printf("  %zu pages with an author line (rg: %zu), %zu authors, page of %zu lines\n", scan.articles.size(),
              rgFiles, scan.names.size(), authors.lines.size());
  if (scan.articles.size() != rgFiles || rgFiles == 0) ++failures;

  // 2. "Все статьи" for 100 000 articles: built, and built and written.
  lrv::Catalogue big;
  lrv::bench::RepeatCatalogue(catalogue, big, 5);
  const long long bigArticles = lrv::CountCatalogue(big).articles;
  const std::string all = lrv::text::Ansi(lrv::pages::kAllArticlesTitle);
  std::optional<lrv::pages::IndexPage> page;
  double buildCpu = 0, writtenCpu = 0;
  const double build =
      MedianTime([&] { page = lrv::pages::GenerateIndexPage(big, templateLines, all, "", links); }, &buildCpu);
  const fs::path target = lrv::pages::PageTarget(dirs.baseDir, "", page->pageFile);
  const double written = MedianTime([&] {
    page = lrv::pages::GenerateIndexPage(big, templateLines, all, "", links);
    lrv::pages::WritePageFile(target, page->lines);
  }, &writtenCpu);
  std::printf("%-44s built %6.1f ms (cpu %.1f)   built and written %6.1f ms (cpu %.1f)\n"
              "  (aim: < 100 ms for %lld articles; a page of %.1f MB)\n",
              "\"Все статьи\" as a page", build, buildCpu, written, writtenCpu, bigArticles,
              static_cast<double>(fs::file_size(target)) / 1e6);

  // 3. The statistics window's counts for 100 000 articles, notes folder listed once.
  // Setting up: plain writes, nothing to keep.
  std::vector<fs::path> notes;
  lrv::EnsureFolder(dirs.NotesDir());
  for (std::size_t i = 0; i < files.size(); i += 10) {
    notes.push_back(dirs.NotesDir() / (files[i].substr(0, files[i].rfind('.')) + ".txt"));
    std::ofstream(notes.back()) << "note";
  }
  lrv::TreeStatistics stats;
  double countedCpu = 0;
  const double counted = MedianTime([&] {
    stats = lrv::CountTreeStatistics(big, lrv::NoteListing(dirs));
    const auto rows = lrv::DistributionRows(big, false);
    if (rows.empty()) std::abort();
  }, &countedCpu);
  std::printf("%-44s %8.1f ms (cpu %.1f)   (aim: < 500 ms)   articles %lld, with note %lld\n",
              "tree statistics and distribution", counted, countedCpu, static_cast<long long>(stats.articles),
              static_cast<long long>(stats.withNote));
  if (stats.withNote != 5 * static_cast<std::int64_t>(notes.size())) ++failures;

  // What this run wrote into a given archive goes again.
  for (const fs::path& note : notes) fs::remove(note);
  fs::remove(target);

  return failures == 0 ? 0 : 1;
}
