#include "search/page_matcher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "search/page_file.h"

namespace lrv {

PageTest::PageTest(const SearchNeedles& needles) : kind_(needles.kind), fold_(!needles.caseSensitive) {
  for (const std::string& word : needles.words) {
    std::string needle = word;
    if (fold_) LowerBytes(needle.data(), needle.size());
    needles_.emplace_back(std::move(needle), needles.wholeWords);
  }
}

bool PageTest::Matches(char* page, std::size_t size) const {
  // A page is folded and searched a part of whole lines at a time, so a
  // matching page is mostly known before its end, and the rest of it is
  // neither folded nor searched. A line never crosses parts and each line
  // is judged on its own, so the answer is that of the whole page.
  constexpr std::size_t kPart = 4096;
  const std::size_t count =
      kind_ == SearchKind::ExactPhrase ? std::min<std::size_t>(needles_.size(), 1) : needles_.size();
  if (count == 0) return false;  // an empty list never matches
  thread_local std::vector<char> found;
  found.assign(count, 0);
  std::size_t left = count;
  for (std::size_t from = 0; from < size;) {
    std::size_t to = size;
    if (size - from > kPart)
      if (const void* lf = std::memchr(page + from + kPart, '\n', size - from - kPart))
        to = static_cast<std::size_t>(static_cast<const char*>(lf) - page) + 1;
    if (fold_) LowerBytes(page + from, to - from);
    const std::string_view part(page + from, to - from);
    for (std::size_t i = 0; i < count; ++i) {
      if (found[i] || !needles_[i].FoundInSomeLine(part)) continue;
      // One needle is enough but for all words, which need each.
      if (kind_ != SearchKind::AllWords || --left == 0) return true;
      found[i] = 1;
    }
    from = to;
  }
  return false;
}

PageMatcher::PageMatcher(const SearchNeedles& needles, const Dirs& dirs, std::size_t capacity, int threads)
    : test_(needles), folder_(dirs.baseDir), files_(capacity, nullptr), answers_(new std::atomic<signed char>[capacity]) {
  for (std::size_t i = 0; i < capacity; ++i) answers_[i].store(0, std::memory_order_relaxed);
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  // One thread gains nothing over testing in Wait on the caller's thread.
  if (threads > 1 && capacity > 1)
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

PageMatcher::~PageMatcher() {
  {
    std::lock_guard lock(moreMutex_);
    stop_.store(true);
  }
  more_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PageMatcher::Add(const std::string* file) {
  if (count_ == files_.size()) throw std::logic_error("more candidates than the matcher was made for");
  files_[count_++] = file;
  // Small batches: the first pages are read while the walk goes on.
  if (!workers_.empty() && count_ - published_.load(std::memory_order_relaxed) >= 64) Publish(false);
}

void PageMatcher::Close() { Publish(true); }

void PageMatcher::Publish(bool last) {
  {
    std::lock_guard lock(moreMutex_);
    published_.store(count_, std::memory_order_release);
    if (last) closed_ = true;
  }
  more_.notify_all();
}

bool PageMatcher::Test(std::size_t k, std::vector<char>& buffer) const {
  std::size_t size = 0;
  // A missing or unreadable page does not match.
  if (folder_.Read(*files_[k], buffer, size) != PageRead::Read) return false;
  return test_.Matches(buffer.data(), size);
}

void PageMatcher::Work() {
  std::vector<char> buffer;
  for (;;) {
    if (stop_.load(std::memory_order_relaxed)) return;
    std::size_t k = next_.load();
    if (k >= published_.load(std::memory_order_acquire)) {
      std::unique_lock lock(moreMutex_);
      more_.wait(lock, [&] { return stop_.load() || closed_ || next_.load() < published_.load(); });
      if (stop_.load() || (closed_ && next_.load() >= published_.load())) return;
      continue;
    }
    if (!next_.compare_exchange_weak(k, k + 1)) continue;
    bool yes = false;
    try {
      yes = Test(k, buffer);
    } catch (...) {  // out of memory for one huge page: it simply does not match
    }
    answers_[k].store(yes ? 2 : 1);  // sequentially consistent with awaited_ in Wait
    if (awaited_.load() == k) {
      { std::lock_guard lock(mutex_); }
      ready_.notify_one();
    }
  }
}

std::optional<bool> PageMatcher::Wait(std::size_t k, SearchProgress& progress) {
  if (workers_.empty()) {
    if (progress.Cancelled()) return std::nullopt;
    return Test(k, inlineBuffer_);
  }
  if (progress.Cancelled()) return std::nullopt;
  for (;;) {
    const signed char ready = answers_[k].load(std::memory_order_acquire);
    if (ready != 0) return ready == 2;
    // Either the worker sees awaited_ and wakes us, or we see its answer.
    awaited_.store(k);
    const signed char answer = answers_[k].load();
    if (answer != 0) return answer == 2;
    {
      std::unique_lock lock(mutex_);
      ready_.wait_for(lock, std::chrono::milliseconds(30),
                      [&] { return answers_[k].load(std::memory_order_acquire) != 0; });
    }
    // A slow disk must not make the progress window freeze or ignore Esc.
    if (answers_[k].load(std::memory_order_acquire) == 0 && progress.Cancelled()) return std::nullopt;
  }
}

}  // namespace lrv
