// Search pass benchmark on a synthetic archive of 20 000 article pages:
// a page-text search for a two-word exact phrase (case-insensitive), an
// all-words page-text search with word-form folding, and a title search
// over 100 000 titles. The peer is ripgrep over the same article files
// (rg -F -i -l --encoding windows-1251, two threads), measured in the same
// run on a warm cache; for the phrase both must find the same files.
// Then the page-text index (index_bench.h): its build, size, the same
// searches narrowed by it, the command-line tool as a whole process, and
// the refresh after one changed page.
//
//   bench_search [BASEDIR...]  (without one, scripts/gen_archive writes one
//                               of 20 000 articles; the index part also
//                               runs on each BASEDIR given)


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "bench_support.h"
#include "index_bench.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/tree_file.h"
#include "search/search_pass.h"

namespace fs = std::filesystem;

namespace {

using lrv::bench::MedianTime;
using lrv::bench::Run;

std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
    lines.insert(text.substr(start, lf - start));
  return lines;
}

struct Quiet : lrv::SearchProgress {};

lrv::ResultList Search(const lrv::Catalogue& catalogue, const lrv::Dirs& dirs, const std::string& utf8,
                       lrv::SearchKind kind, bool inText, bool stem) {
  lrv::SearchQuery q;
  q.text = *lrv::text::Utf8ToCp1251(utf8);
  q.kind = kind;
  q.inText = inText;
  q.stem = stem;
  lrv::CheckAllCategories(catalogue, q);
  lrv::ResultList results;
  Quiet progress;
  lrv::RunSearch(catalogue, dirs, q, results, progress);
  return results;
}

}  // namespace

int main(int argc, char** argv) {
  const lrv::bench::SyntheticArchive archive(argc, argv, "search");
  const lrv::Dirs& dirs = archive.dirs;
  const lrv::Catalogue& catalogue = archive.catalogue;
  const std::vector<std::string>& files = archive.files;

  const auto rg = [&](const std::vector<std::string>& patterns) {
    std::vector<std::string> args = {"rg", "-F", "-i", "-l", "-j", "2", "--encoding", "windows-1251", "--no-messages"};
    for (const auto& p : patterns) args.insert(args.end(), {"-e", p});
    args.push_back("--");
    args.insert(args.end(), files.begin(), files.end());
    return Run(dirs.baseDir, args);
  };

  // Warm the cache: every page read once by both.
  rg({"разогрев"});
  Search(catalogue, dirs, "разогрев", lrv::SearchKind::ExactPhrase, true, false);

  int failures = 0;
  const auto report = [&](const char* what, double ours, double peer) {
    const double ratio = ours / peer;
    std::printf("%-44s ours %8.1f ms   rg %8.1f ms   ratio %.2f%s\n", what, ours, peer, ratio,
                ratio <= 0.5 ? "" : "   (aim: <= 0.5)");
  };

  // 1. Exact phrase in page text; the same files as ripgrep.
  const std::string phrase = "открывает файл";
  lrv::ResultList found;
  const double ours1 = MedianTime([&] { found = Search(catalogue, dirs, phrase, lrv::SearchKind::ExactPhrase, true, false); });
  std::string rgOut;
  const double peer1 = MedianTime([&] { rgOut = rg({phrase}); });
  report("text, exact phrase \"открывает файл\"", ours1, peer1);
  std::set<std::string> ourFiles;
  for (const auto& row : found.rows) ourFiles.insert(row.Value(lrv::ColFileName));
  const std::set<std::string> rgFiles = Lines(rgOut);
  const bool same = ourFiles == rgFiles;
  std::printf("  found %zu files, rg %zu: %s\n", ourFiles.size(), rgFiles.size(), same ? "the same set" : "DIFFERENT");
  if (!same || ourFiles.empty()) ++failures;

  // 2. All words with word-form folding; the peer looks for either stem.
  const std::string words = "компоненты освобождали";
  const double ours2 = MedianTime([&] { found = Search(catalogue, dirs, words, lrv::SearchKind::AllWords, true, true); });
  const double peer2 = MedianTime([&] { rgOut = rg({"компонент", "освобожда"}); });
  report("text, all words with folding", ours2, peer2);
  std::printf("  found %zu files (rg, either stem: %zu)\n", found.rows.size(), Lines(rgOut).size());

  // 3. Titles only, over 100 000 titles (the archive's titles five times).
  lrv::Catalogue big;
  lrv::bench::RepeatCatalogue(catalogue, big, 5);
  const double ours3 = MedianTime([&] { found = Search(big, dirs, "через интерфейсы", lrv::SearchKind::ExactPhrase, false, true); });
  std::printf("%-44s ours %8.1f ms   (aim: < 20 ms for %lld titles)   found %zu\n", "titles, exact phrase with folding",
              ours3, lrv::CountCatalogue(big).articles, found.rows.size());

  failures += lrv::bench::IndexBench(archive);
  for (int i = 2; i < argc; ++i) {
    char* args[] = {argv[0], argv[i]};
    const lrv::bench::SyntheticArchive more(2, args, "search");
    failures += lrv::bench::IndexBench(more);
  }
  return failures == 0 ? 0 : 1;
}
