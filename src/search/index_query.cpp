#include "search/index_query.h"

#include <algorithm>

#include "search/trigrams.h"
#include "search/line_scan.h"
#include "search/words.h"

namespace lrv {
namespace {

// What the index tells of one needle: the pages that surely hold it and
// those that may; nullopt when it cannot tell (a short phrase, damage).
struct NeedlePages {
  Roaring sure;
  Roaring maybe;  // includes nothing of `sure`
};

std::optional<NeedlePages> TrigramPages(const PageIndex& index, const std::string& needle) {
  const std::vector<Trigram> trigrams = NeedleTrigrams(needle);
  if (trigrams.empty()) return std::nullopt;
  std::vector<Roaring> lists;
  lists.reserve(trigrams.size());
  for (Trigram t : trigrams) {
    auto list = index.Postings(t);
    if (!list) return std::nullopt;
    if (list->isEmpty()) return NeedlePages{};  // no page has it
    lists.push_back(std::move(*list));
  }
  // Smallest first: the intersection shrinks fastest.
  std::sort(lists.begin(), lists.end(),
            [](const Roaring& a, const Roaring& b) { return a.cardinality() < b.cardinality(); });
  NeedlePages pages;
  pages.maybe = std::move(lists.front());
  for (std::size_t i = 1; i < lists.size() && !pages.maybe.isEmpty(); ++i) pages.maybe &= lists[i];
  return pages;
}

std::optional<NeedlePages> PagesOf(const PageIndex& index, const std::string& word, const SearchNeedles& needles) {
  if (word.empty()) return NeedlePages{};  // never found
  if (!std::all_of(word.begin(), word.end(), IsWordChar)) return TrigramPages(index, word);
  std::string folded = word;
  LowerBytes(folded.data(), folded.size());
  auto found = index.PagesWithWordsContaining(folded);
  if (!found) return std::nullopt;
  NeedlePages pages;
  if (needles.wholeWords || needles.caseSensitive) {
    pages.maybe = std::move(found->pages);
  } else {
    pages.sure = std::move(found->pages);
  }
  pages.maybe |= found->longWords;
  pages.maybe -= pages.sure;
  return pages;
}

}  // namespace

CandidateFilter FilterFor(const PageIndex& index, const SearchNeedles& needles) {
  if (index.Damaged() || needles.words.empty()) return {};
  // Per needle: sure S and possible M (disjoint). All: sure where every
  // needle is sure; possible where every needle is sure or possible.
  // Any: sure where some needle is sure; possible where some may be.
  std::optional<NeedlePages> all;
  for (const std::string& word : needles.words) {
    auto pages = PagesOf(index, word, needles);
    if (index.Damaged()) return {};
    if (!pages) {
      if (needles.kind != SearchKind::AllWords) return {};  // this needle may be anywhere
      pages.emplace();  // possibly in every page; the other needles still narrow
      pages->maybe.addRange(0, index.NumberLimit());
    }
    if (!all) {
      all = std::move(pages);
      if (needles.kind == SearchKind::ExactPhrase) break;  // only the phrase is looked for
      continue;
    }
    if (needles.kind == SearchKind::AnyWord) {
      all->sure |= pages->sure;
      all->maybe |= pages->maybe;
    } else {
      Roaring possible = all->sure | all->maybe;
      possible &= (pages->sure | pages->maybe);
      all->sure &= pages->sure;
      all->maybe = std::move(possible);
    }
    all->maybe -= all->sure;
  }
  return CandidateFilter(index, std::move(all->sure), std::move(all->maybe));
}

}  // namespace lrv
