// Update service benchmark: the list of what to download, built from a
// new_articles.txt of 10 000 lines and an articles_files.txt of 10 000
// lines against a catalogue of 100 000 articles. The peer is the walk the
// lookups would need without the index (every line compared with every
// article), measured on 100 lines in the same run and scaled up.
//
//   bench_update_lists [repetitions]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "catalogue/catalogue.h"
#include "catalogue/result_list.h"
#include "platform/fake/fake_http_client.h"
#include "platform/fake/fake_prompter.h"
#include "update/update_workflow.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kArticles = 100000;
constexpr int kLines = 10000;
constexpr int kPeerLines = 100;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Appended piece by piece: GCC 12 warns falsely about literal + to_string.
std::string Text(const char* prefix, int i, const char* suffix = "") {
  std::string out(prefix);
  out += std::to_string(i);
  out += suffix;
  return out;
}

std::string FileOf(int i) { return Text("Art", i, ".html"); }

lrv::Catalogue BuildCatalogue() {
  lrv::Catalogue c;
  for (int cat = 0; cat < 10; ++cat) {
    lrv::CatalogueNode* category = c.AddChild(nullptr);
    c.SetValues(category, {Text("C", cat), "100"});
    for (int sub = 0; sub < 100; ++sub) {
      lrv::CatalogueNode* subcategory = c.AddChild(category);
      c.SetValues(subcategory, {Text("S", cat, "_") + std::to_string(sub), "100"});
      for (int a = 0; a < kArticles / 1000; ++a) {
        const int serial = (cat * 100 + sub) * (kArticles / 1000) + a;
        c.SetValues(c.AddChild(subcategory), {Text("T", serial), "", FileOf(serial), "3"});
      }
    }
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path base = fs::temp_directory_path() / Text("lrv-bench-update-", ::getpid());
  fs::create_directories(base);
  std::vector<std::string> listed, linked;
  for (int i = 0; i < kLines; ++i) {
    const int serial = (i * 7919) % (kArticles * 2);  // half known, half new
    listed.push_back(FileOf(serial) + Text("|C1|S1_1|Title ", i, "|"));
    linked.push_back(FileOf(serial) + Text("|images/p", i, ".png"));
  }
  lrv::WriteLinesAtomic(base / "new_articles.txt", listed);
  lrv::WriteLinesAtomic(base / "articles_files.txt", linked);

  lrv::Catalogue catalogue = BuildCatalogue();
  lrv::ResultList results;
  lrv::FakeHttpClient http;
  lrv::FakePrompter prompter;
  lrv::UpdateView view;

  std::vector<double> times;
  std::size_t rows = 0;
  for (int r = 0; r < repetitions; ++r) {
    const auto start = Clock::now();
    lrv::UpdateWorkflow workflow(catalogue, results, base, "http://h", {http, prompter, nullptr}, view);
    workflow.BuildNewArticlesList();
    times.push_back(Millis(Clock::now() - start));
    rows = workflow.NewArticles().size();
  }
  std::sort(times.begin(), times.end());
  const double ours = times[times.size() / 2];

  // The peer: each line's file compared with every article's, trimmed and lower-cased.
  const auto start = Clock::now();
  std::size_t found = 0;
  for (int i = 0; i < kPeerLines; ++i) {
    const std::string wanted = lrv::text::Lower(lrv::text::Trim(listed[static_cast<std::size_t>(i)].substr(0, listed[static_cast<std::size_t>(i)].find('|'))));
    for (const lrv::CatalogueNode* cat : catalogue.Roots())
      for (const lrv::CatalogueNode* sub : cat->Children())
        for (const lrv::CatalogueNode* art : sub->Children())
          if (lrv::text::Lower(lrv::text::Trim(art->Value(lrv::ColFileName))) == wanted) ++found;
  }
  const double peer = Millis(Clock::now() - start) * (kLines / kPeerLines);

  std::printf("list of %d + %d lines against %d articles: %.1f ms (median of %d), %zu rows\n", kLines, kLines,
              kArticles, ours, repetitions, rows);
  std::printf("peer, every line against every article (scaled from %d lines): %.0f ms; ratio %.1fx faster\n",
              kPeerLines, peer, peer / ours);
  std::printf("(peer matched %zu)\n", found);
  fs::remove_all(base);
  return 0;
}
