#pragma once
// What the benchmarks share: timing a step several times, running a peer
// program, and a big catalogue made of a synthetic one repeated.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/paths.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_rules.h"
#include "catalogue/tree_file.h"

namespace lrv::bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline constexpr int kRuns = 5;

inline double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This process's processor time in milliseconds: on a busy machine it
// shows the work apart from the waiting.
inline double CpuMillis() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median wall time of kRuns runs; `cpu` receives the median processor time.
template <class F>
double MedianTime(F&& f, double* cpu = nullptr) {
  std::vector<double> times, cpus;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    const double cpuStart = CpuMillis();
    f();
    times.push_back(Millis(Clock::now() - start));
    cpus.push_back(CpuMillis() - cpuStart);
  }
  if (cpu) *cpu = Median(cpus);
  return Median(times);
}

// Runs a program in `dir` with the arguments (no shell: the file list is
// too long for one) and returns its standard output.
inline std::string Run(const fs::path& dir, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::exit(2);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string out;
  char buffer[65536];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

// The catalogue `times` times over, appended to `to`.
inline void RepeatCatalogue(const Catalogue& from, Catalogue& to, int times) {
  for (int copy = 0; copy < times; ++copy)
    for (const CatalogueNode* category : from.Roots()) {
      CatalogueNode* c = to.AddChild(nullptr);
      to.SetValues(c, category->Values());
      for (const CatalogueNode* sub : category->Children()) {
        CatalogueNode* s = to.AddChild(c);
        to.SetValues(s, sub->Values());
        for (const CatalogueNode* article : sub->Children()) to.SetValues(to.AddChild(s), article->Values());
      }
    }
}

// The archive a benchmark runs on: BASEDIR when given, else 20 000 pages
// that scripts/gen_archive writes into a temporary folder (removed again at
// the end).
struct SyntheticArchive {
  Dirs dirs;
  Catalogue catalogue;
  std::vector<std::string> files;  // article file names in catalogue order
  bool own = false;

  SyntheticArchive(int argc, char** argv, const std::string& name) {
    own = argc <= 1;
    if (!own) {
      dirs.baseDir = argv[1];
    } else {
      dirs.baseDir = fs::temp_directory_path() / ("lrv-bench-" + name + "-" + std::to_string(getpid()));
      std::printf("writing the synthetic archive to %s\n", dirs.baseDir.c_str());
      Run(".", {"python3", std::string(LRV_SOURCE_DIR) + "/scripts/gen_archive", dirs.baseDir.string(), "--articles",
                "20000", "--seed", "7"});
    }
    if (!LoadTree(catalogue, dirs.baseDir / "tree.info")) {
      std::fprintf(stderr, "cannot load %s\n", (dirs.baseDir / "tree.info").c_str());
      std::exit(2);
    }
    ForEachArticle(catalogue, [&](const CatalogueNode* a) { files.push_back(a->Value(ColFileName)); });
    std::printf("%zu articles\n", files.size());
  }
  ~SyntheticArchive() {
    if (own) fs::remove_all(dirs.baseDir);
  }
  SyntheticArchive(const SyntheticArchive&) = delete;
  SyntheticArchive& operator=(const SyntheticArchive&) = delete;
};

}  // namespace lrv::bench
