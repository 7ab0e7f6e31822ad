#pragma once
// The page-text index part of bench_search: on one archive, the build and
// size of the index against one ripgrep scan of the same pages, searches
// narrowed by it inside the program and through lorvane-cli as a whole
// process, the refresh after one changed page, and the memory of the
// command-line search. Every figure is printed with its aim.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "bench_support.h"
#include "search/index_freshness.h"
#include "search/page_index.h"
#include "search/search_pass.h"

namespace lrv::bench {

// Runs a program with an environment variable set under /usr/bin/time;
// returns its output and its peak resident memory in megabytes (a child
// forked from this process would count this process's memory too).
inline std::string RunWithEnv(const std::vector<std::string>& args, const std::string& env, double* peakMb) {
  const fs::path report = fs::temp_directory_path() / ("lrv-bench-time-" + std::to_string(getpid()));
  std::vector<std::string> timed = {"env", env, "/usr/bin/time", "-o", report.string(), "-f", "%M"};
  timed.insert(timed.end(), args.begin(), args.end());
  std::string out = Run(".", timed);
  if (peakMb) {
    std::ifstream in(report);
    double kb = 0;
    in >> kb;
    *peakMb = kb / 1024.0;
  }
  fs::remove(report);
  return out;
}

inline int IndexBench(const SyntheticArchive& archive) {
  const Dirs& dirs = archive.dirs;
  // ripgrep over the archive folder's pages (a list of 100 000 names is
  // too long for one command line).
  const auto rg = [&](const std::vector<std::string>& patterns) {
    std::vector<std::string> args = {"rg", "-F", "-i", "-l", "-j", "2", "--encoding", "windows-1251", "--no-messages",
                                     "-g", "*.html"};
    for (const auto& p : patterns) args.insert(args.end(), {"-e", p});
    args.insert(args.end(), {"--", "."});
    return Run(dirs.baseDir, args);
  };
  const Catalogue& catalogue = archive.catalogue;
  const std::vector<std::string> pages = ArticlePages(catalogue);
  const fs::path cache = fs::temp_directory_path() / ("lrv-bench-cache-" + std::to_string(getpid()));
  const fs::path file = IndexFileFor(cache, dirs.baseDir);
  int failures = 0;
  std::printf("\n-- page-text index, %zu articles\n", pages.size());
  const auto line = [](const char* what, double ours, double peer, double aim) {
    const double ratio = ours / peer;
    std::printf("%-44s ours %8.1f ms   rg %8.1f ms   ratio %.3f%s\n", what, ours, peer, ratio,
                ratio <= aim ? "" : "   (over the aim)");
    std::printf("%-44s aim: ratio <= %.2f\n", "", aim);
  };

  // Build: three times, each after one full ripgrep scan, both warm; the
  // medians, so a busy moment of the machine weighs on both alike.
  rg({"разогрев"});
  std::vector<double> scans, builds, cpus;
  IndexRefresh built;
  for (int round = 0; round < 3; ++round) {
    const auto scanStart = Clock::now();
    rg({"разогрев"});
    scans.push_back(Millis(Clock::now() - scanStart));
    fs::remove_all(cache);
    const auto start = Clock::now();
    const double cpuStart = CpuMillis();
    built = RefreshIndex(file, dirs.baseDir, pages);
    builds.push_back(Millis(Clock::now() - start));
    cpus.push_back(CpuMillis() - cpuStart);
  }
  const double scan = Median(scans), buildMs = Median(builds), buildCpu = Median(cpus);
  const double pageMb = static_cast<double>(built.index->PageBytes()) / 1e6;
  line("index build (whole, saved)", buildMs, scan, 2.0);
  std::printf("  per 100 MB of pages: build %.0f ms (cpu %.0f ms), rg scan %.0f ms\n", buildMs * 100 / pageMb,
              buildCpu * 100 / pageMb, scan * 100 / pageMb);
  const double sizeRatio = static_cast<double>(built.index->FileBytes()) / static_cast<double>(built.index->PageBytes());
  std::printf("%-44s %.1f MB of %.1f MB of pages: %.3f   (aim: <= 0.5)\n", "index size", built.index->FileBytes() / 1e6,
              pageMb, sizeRatio);

  // Searches in the running program: the index open and fresh.
  auto index = PageIndex::Open(file, dirs.baseDir);
  const auto search = [&](const char* utf8, SearchKind kind, bool stem, const PageIndex* with) {
    SearchQuery q;
    q.text = *text::Utf8ToCp1251(utf8);
    q.kind = kind;
    q.inText = true;
    q.stem = stem;
    q.index = with;
    CheckAllCategories(catalogue, q);
    ResultList results;
    struct Quiet : SearchProgress {} progress;
    RunSearch(catalogue, dirs, q, results, progress);
    std::vector<std::string> files;
    for (const auto& row : results.rows) files.push_back(row.Value(ColFileName));
    return files;
  };
  struct Case {
    const char* what;
    const char* query;
    SearchKind kind;
    bool stem;
    std::vector<std::string> peer;
  };
  const Case cases[] = {
      {"indexed, exact phrase \"открывает файл\"", "открывает файл", SearchKind::ExactPhrase, false, {"открывает файл"}},
      {"indexed, all words with folding", "компоненты освобождали", SearchKind::AllWords, true,
       {"компонент", "освобожда"}},
      {"indexed, one word \"освобождали\"", "освобождали", SearchKind::ExactPhrase, false, {"освобождали"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> with, without;
    const double ours = MedianTime([&] { with = search(c.query, c.kind, c.stem, index.get()); });
    const double peer = MedianTime([&] { rg(c.peer); });
    without = search(c.query, c.kind, c.stem, nullptr);
    line(c.what, ours, peer, 0.05);
    const bool same = with == without;
    std::printf("  found %zu, without the index %zu: %s\n", with.size(), without.size(), same ? "the same rows" : "DIFFERENT");
    if (!same) ++failures;
  }

  // The command-line tool as a whole process: catalogue, freshness walk,
  // search, output.
  const std::string env = "XDG_CACHE_HOME=" + cache.string();
  const std::vector<std::string> cli = {LRV_CLI_PATH, "search", dirs.baseDir.string(), "--query", "открывает файл",
                                        "--kind", "exact", "--text"};
  double peakMb = 0;
  std::string out;
  const double ours = MedianTime([&] { out = RunWithEnv(cli, env, &peakMb); });
  const double peer = MedianTime([&] { rg({"открывает файл"}); });
  line("lorvane-cli search, whole process", ours, peer, 0.15);
  std::printf("  %zu lines; peak memory %.1f MB (aim: < 100 MB)\n", static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')),
              peakMb);

  // One page changed: the walk finds it and it is read again; with change
  // notifications only the reading.
  const std::string changed = pages[pages.size() / 2];
  const fs::path changedPath = StoredNameToPath(dirs.baseDir, changed);
  const std::string before = *ReadFile(changedPath);
  std::ofstream(changedPath, std::ios::binary | std::ios::app) << *text::Utf8ToCp1251("\r\n<p>черепаха</p>\r\n");
  fs::last_write_time(changedPath, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const auto walkStart = Clock::now();
  const auto stale = index->Stale(pages);
  const double walkMs = Millis(Clock::now() - walkStart);
  const auto updateStart = Clock::now();
  index->Update(stale);
  const double updateMs = Millis(Clock::now() - updateStart);
  std::printf("%-44s read again %.2f ms, walk %.1f ms (%zu stale)   (aim: < 50 ms)\n", "refresh after one changed page",
              updateMs, walkMs, stale.size());
  const bool foundChanged = search("черепаха", SearchKind::ExactPhrase, false, index.get()) == std::vector<std::string>{changed};
  std::printf("  the changed page is found: %s\n", foundChanged ? "yes" : "NO");
  if (!foundChanged) ++failures;
  std::ofstream(changedPath, std::ios::binary | std::ios::trunc) << before;
  fs::remove_all(cache);
  return failures;
}

}  // namespace lrv::bench
