// Start-up of the main window: from entering main() to the first show, on
// the sample archive and on a synthetic archive of 100 000 articles,
// printed beside the LoadTree time of the same tree file measured in the
// same run; and "expand all" on the large catalogue.
//
//   bench_startup SOURCE_DIR [ARTICLES]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "catalogue/tree_file.h"
#include "catalogue/ui/catalogue_tree.h"
#include "window_services.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Times in milliseconds for one archive; the article count is read back from the main window's
// count label.
struct Run {
  double toFirstShow = 0;
  double loadTree = 0;
  double expandAll = 0;
  int articles = 0;
};

// Times LoadTree alone on a separate catalogue first, then the main window from construction to
// first show, then expanding the whole tree.
Run Measure(const fs::path& base) {
  Run run;
  {
    lrv::Catalogue probe;
    const auto t0 = Clock::now();
    // A failed load is only reported; the run goes on and the time is still recorded.
    if (!lrv::LoadTree(probe, base / "tree.info")) std::fprintf(stderr, "cannot load %s\n", base.c_str());
    run.loadTree = Ms(Clock::now() - t0);
  }
  lrv::bench::WindowServices fakes(lrv::Dirs::ForBaseDir(base));
  lrv::AppServices& services = fakes.services;

  const auto start = Clock::now();
  lrv::TfmLrvMain window(services, {});
  bool shown = false;
  QObject::connect(&window, &lrv::TfmLrvMain::firstShown, [&] { shown = true; });
  window.show();
  while (!shown) QApplication::processEvents();
  // One more event pass lets the paints queued by the first show run before the clock stops.
  QApplication::processEvents();
  run.toFirstShow = Ms(Clock::now() - start);

  const auto e0 = Clock::now();
  window.findChild<lrv::TCatalogueTree*>(QStringLiteral("tlMain"))->SetAllExpanded(true);
  QApplication::processEvents();
  run.expandAll = Ms(Clock::now() - e0);
  // Takes the last space-separated word of the label as the count; toInt gives 0 if that word is
  // not a number.
  run.articles = window.findChild<QLabel*>(QStringLiteral("pnArticlesCount"))->text().section(' ', -1).toInt();
  window.close();
  return run;
}

void Print(const char* name, const Run& r) {
  // "window adds" is first show minus LoadTree: 900 ms to first show with 300 ms of LoadTree
  // prints 600 ms.
  std::printf("%-22s %8d articles  first show %9.1f ms  LoadTree %8.1f ms  window adds %9.1f ms  expand all %8.1f ms\n",
              name, r.articles, r.toFirstShow, r.loadTree, r.toFirstShow - r.loadTree, r.expandAll);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_startup SOURCE_DIR [ARTICLES]\n");
    return 2;
  }
  const fs::path source = argv[1];
  // atoi gives 0 for a non-numeric argument, which asks gen_archive for 0 articles.
  const int articles = argc > 2 ? std::atoi(argv[2]) : 100000;
  QApplication app(argc, argv);
  QTemporaryDir temp;
  const fs::path root = temp.path().toStdString();

  // The sample, imported once as a first start would.
  fs::copy(source / "sample" / "base", root / "sample", fs::copy_options::recursive);
  {
    // A window opened and closed once on the copied sample does the first-start import, so Measure
    // below times a later start.
    lrv::bench::WindowServices fakes(lrv::Dirs::ForBaseDir(root / "sample"));
    lrv::TfmLrvMain importing(fakes.services, {});
    importing.close();
  }
  Print("sample archive", Measure(root / "sample"));

  // Paths are single-quoted for the shell; --no-pages skips the pages, and the output is
  // discarded.
  const std::string gen = "python3 '" + (source / "scripts" / "gen_archive").string() + "' '" +
                          (root / "large").string() + "' --no-pages --articles " + std::to_string(articles) +
                          " --seed 1 >/dev/null";
  if (std::system(gen.c_str()) != 0) {
    std::fprintf(stderr, "gen_archive failed\n");
    return 1;
  }
  Print("synthetic archive", Measure(root / "large"));
  return 0;
}
