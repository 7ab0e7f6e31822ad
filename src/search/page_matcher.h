#pragma once
// Page-text matching for the search pass: reads each candidate page once
// and tests it, on worker threads when there are several cores, while the
// pass takes the answers strictly in candidate order.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "search/line_scan.h"
#include "search/page_file.h"
#include "search/search_pass.h"

namespace lrv {

// The needles of one search over folded (or, case-sensitive, raw) pages.
class PageTest {
 public:
  explicit PageTest(const SearchNeedles& needles);
  // Folds the page in place unless the search is case-sensitive, part by
  // part while it tests it: past the part that decides, it stays as read.
  bool Matches(char* page, std::size_t size) const;

 private:
  SearchKind kind_;
  bool fold_;
  std::vector<LineNeedle> needles_;
};

class PageMatcher {
 public:
  // For at most `capacity` candidates. threads 0: by the machine's cores.
  PageMatcher(const SearchNeedles& needles, const Dirs& dirs, std::size_t capacity, int threads);
  ~PageMatcher();  // stops and joins the workers
  PageMatcher(const PageMatcher&) = delete;
  PageMatcher& operator=(const PageMatcher&) = delete;

  // The next candidate, by its stored file name, which must outlive the
  // matcher. The workers take the candidates a batch at a time as they
  // come, so reading overlaps the walk that finds them.
  void Add(const std::string* file);
  // No more candidates: the last batch goes to the workers.
  void Close();

  // The answer for candidate k (after Close), waiting for it while
  // polling the progress's Cancelled; nullopt once the user cancelled.
  std::optional<bool> Wait(std::size_t k, SearchProgress& progress);

 private:
  bool Test(std::size_t k, std::vector<char>& buffer) const;
  void Work();
  void Publish(bool last);

  PageTest test_;
  PageFolder folder_;
  std::vector<const std::string*> files_;  // sized once: the workers read it while it fills
  std::unique_ptr<std::atomic<signed char>[]> answers_;  // 0 pending, 1 no, 2 yes
  std::size_t count_ = 0;                                 // added, on the caller's thread
  std::atomic<std::size_t> published_{0};                 // of those, handed to the workers
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  bool closed_ = false;  // under moreMutex_
  std::mutex moreMutex_;
  std::condition_variable more_;
  std::mutex mutex_;
  std::condition_variable ready_;
  // The answer Wait sleeps for: the workers wake it for that one only,
  // not after every page.
  std::atomic<std::size_t> awaited_{static_cast<std::size_t>(-1)};
  std::vector<std::thread> workers_;
  std::vector<char> inlineBuffer_;  // without workers
};

}  // namespace lrv
