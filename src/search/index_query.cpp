#include "search/index_query.h"

#include <algorithm>

#include "search/trigrams.h"

namespace lrv {
namespace {

// The pages holding every trigram of one needle; nullopt when the needle
// cannot narrow (too short) or the index is damaged.
std::optional<Roaring> PagesOf(const PageIndex& index, const std::string& needle, bool& damaged) {
  const std::vector<Trigram> trigrams = NeedleTrigrams(needle);
  if (trigrams.empty()) return std::nullopt;
  std::vector<Roaring> lists;
  lists.reserve(trigrams.size());
  for (Trigram t : trigrams) {
    auto list = index.Postings(t);
    if (!list) {
      damaged = true;
      return std::nullopt;
    }
    if (list->isEmpty()) return Roaring();  // no page has it
    lists.push_back(std::move(*list));
  }
  // Smallest first: the intersection shrinks fastest.
  std::sort(lists.begin(), lists.end(),
            [](const Roaring& a, const Roaring& b) { return a.cardinality() < b.cardinality(); });
  Roaring pages = std::move(lists.front());
  for (std::size_t i = 1; i < lists.size() && !pages.isEmpty(); ++i) pages &= lists[i];
  return pages;
}

}  // namespace

CandidateFilter FilterFor(const PageIndex& index, const SearchNeedles& needles) {
  if (index.Damaged() || needles.words.empty()) return {};
  bool damaged = false;
  std::optional<Roaring> pages;
  for (const std::string& word : needles.words) {
    auto found = PagesOf(index, word, damaged);
    if (damaged) return {};
    switch (needles.kind) {
      case SearchKind::ExactPhrase:
      case SearchKind::AllWords:
        // Every needle must be found: each narrowing one narrows the set.
        if (found) {
          if (pages) *pages &= *found;
          else pages = std::move(found);
        }
        break;
      case SearchKind::AnyWord:
        if (!found) return {};  // this needle may be anywhere
        if (pages) *pages |= *found;
        else pages = std::move(found);
        break;
    }
  }
  if (!pages) return {};
  return CandidateFilter(index, std::move(*pages));
}

}  // namespace lrv
