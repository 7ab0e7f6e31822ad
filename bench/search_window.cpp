// The search window on an archive with pages: once the page-text index is
// ready, the time from the click on the search button to the rows shown
// (the result list painted), for an exact phrase in page text, beside the
// time until every window has painted and the search pass alone on the
// same index in the same run.
//
//   bench_search_window BASEDIR [PHRASE]   (BASEDIR: e.g. one written by
//                                          scripts/gen_archive; its index is
//                                          built in a temporary cache folder,
//                                          or in LRV_BENCH_CACHE when set, kept
//                                          there for the next run)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "bench_support.h"
#include "base/text.h"
#include "search/search_pass.h"
#include "search/ui/index_keeper.h"
#include "search/ui/search_list.h"
#include "search/ui/search_window.h"
#include "shell/command_list.h"
#include "window_services.h"

using Clock = std::chrono::steady_clock;

namespace {

// Notes when a paint of one widget has ended: the rows are shown once the
// result list's viewport has painted them.
class PaintClock : public QApplication {
 public:
  using QApplication::QApplication;
  QObject* watched = nullptr;
  Clock::time_point painted;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool paint = receiver == watched && event->type() == QEvent::Paint;
    const bool result = QApplication::notify(receiver, event);
    if (paint) painted = Clock::now();
    return result;
  }
};

// Runs `act` on the search window once it shows, then closes it.
void WhenSearchShows(const std::function<void(lrv::TfmSearch&)>& act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* form = qobject_cast<lrv::TfmSearch*>(QApplication::activeModalWidget());
    if (form == nullptr) return;
    poll->stop();
    poll->deleteLater();
    act(*form);
    form->close();
  });
  poll->start();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_search_window BASEDIR [PHRASE]\n");
    return 2;
  }
  PaintClock app(argc, argv);
  const QString phrase = QString::fromUtf8(argc > 2 ? argv[2] : "открывает файл");
  QTemporaryDir cache;
  lrv::Dirs dirs = lrv::Dirs::ForBaseDir(argv[1]);
  const char* keptCache = std::getenv("LRV_BENCH_CACHE");
  dirs.cacheHome = keptCache != nullptr ? std::string(keptCache) : cache.path().toStdString();
  lrv::bench::WindowServices fakes(dirs);
  lrv::AppServices& services = fakes.services;

  lrv::TfmLrvMain window(services, {});
  bool shown = false;
  QObject::connect(&window, &lrv::TfmLrvMain::firstShown, [&] { shown = true; });
  window.show();
  while (!shown) QApplication::processEvents();
  auto* keeper = window.findChild<lrv::IndexKeeper*>(QStringLiteral("IndexKeeper"));
  if (keeper == nullptr) {
    std::fprintf(stderr, "no index keeper\n");
    return 1;
  }
  const auto buildStart = Clock::now();
  while (!keeper->Ready()) QApplication::processEvents(QEventLoop::AllEvents, 50);
  std::printf("index ready %.1f s after the first show (one thread, in the background)\n",
              lrv::bench::Millis(Clock::now() - buildStart) / 1000);

  auto* list = window.findChild<lrv::TSearchList*>();
  if (list == nullptr) {
    std::fprintf(stderr, "no result list\n");
    return 1;
  }
  app.watched = list->viewport();

  std::vector<double> windowMs, allPaintedMs, passMs, freshMs;
  std::size_t rows = 0;
  const int rounds = std::getenv("LRV_BENCH_ROUNDS") ? std::atoi(std::getenv("LRV_BENCH_ROUNDS")) : 7;
  for (int round = 0; round < rounds; ++round) {
    WhenSearchShows([&](lrv::TfmSearch& form) {
      form.cbSearchInCaptions->setChecked(false);
      form.cbSearchSameWords->setChecked(false);
      form.edSearch->setEditText(phrase);
      form.rbExact->click();
      const auto start = Clock::now();
      app.painted = {};
      form.btOk->click();  // runs the pass and fills the list before it returns
      QApplication::processEvents();
      allPaintedMs.push_back(lrv::bench::Millis(Clock::now() - start));
      windowMs.push_back(app.painted > start ? lrv::bench::Millis(app.painted - start) : allPaintedMs.back());
    });
    window.commands().Execute("acSearch");
    rows = window.results().rows.size();

    lrv::SearchQuery q;
    q.text = *lrv::text::Utf8ToCp1251(phrase.toStdString());
    q.kind = lrv::SearchKind::ExactPhrase;
    q.inText = true;
    q.stem = false;
    lrv::CheckAllCategories(window.catalogue(), q);
    const auto start = Clock::now();
    q.index = keeper->ForSearch();
    const auto fresh = Clock::now();
    lrv::ResultList results;
    lrv::SearchProgress quiet;
    lrv::RunSearch(window.catalogue(), dirs, q, results, quiet);
    passMs.push_back(lrv::bench::Millis(Clock::now() - start));
    freshMs.push_back(lrv::bench::Millis(fresh - start));
  }
  std::printf("exact phrase \"%s\" in page text: %zu rows\n", phrase.toUtf8().constData(), rows);
  // The fastest round beside the median: on a shared machine the median
  // moves with the neighbours' load, the fastest much less.
  const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  std::printf("  search window, click to rows shown  %7.1f ms   (aim: < 50 ms; fastest %.1f)\n",
              lrv::bench::Median(windowMs), fastest(windowMs));
  std::printf("  ... and every window painted        %7.1f ms   (fastest %.1f)\n", lrv::bench::Median(allPaintedMs),
              fastest(allPaintedMs));
  std::printf("  search pass alone, same index       %7.1f ms   (fastest %.1f; of which making the index fresh %.1f)\n",
              lrv::bench::Median(passMs), fastest(passMs), lrv::bench::Median(freshMs));
  window.close();
  return 0;
}
