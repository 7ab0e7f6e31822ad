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

// How many words one side of a word pair may stand for before the pair is
// not worth looking up.
constexpr std::size_t kPairWords = 64;

// A phrase (a needle with non-word characters): its trigrams, the words
// holding each of its runs of word characters, and each two neighbouring
// runs as a word pair. An occurrence makes an inner run a whole word of
// the page, the first run the end of one and the last the start of one,
// and neighbouring runs neighbouring words. Pages with a word too long to
// be kept may hold any of it.
std::optional<NeedlePages> PhrasePages(const PageIndex& index, const std::string& phrase) {
  std::optional<NeedlePages> pages = TrigramPages(index, phrase);
  if (index.Damaged()) return std::nullopt;
  std::vector<std::string_view> runs;
  for (std::size_t i = 0; i < phrase.size();) {
    while (i < phrase.size() && !IsWordChar(phrase[i])) ++i;
    const std::size_t start = i;
    while (i < phrase.size() && IsWordChar(phrase[i])) ++i;
    if (i > start) runs.push_back(std::string_view(phrase).substr(start, i - start));
  }
  if (runs.empty()) return pages;
  if (!pages) {
    pages.emplace();
    pages->maybe.addRange(0, index.NumberLimit());
  }
  Roaring longWords;
  for (std::string_view run : runs) {
    auto found = index.PagesWithWordsContaining(run);
    if (!found) return std::nullopt;
    longWords = found->longWords;
    pages->maybe &= found->pages | found->longWords;
  }
  const bool openStart = IsWordChar(phrase.front()), openEnd = IsWordChar(phrase.back());
  for (std::size_t i = 0; i + 1 < runs.size() && !pages->maybe.isEmpty(); ++i) {
    const auto firsts = index.WordsLike(runs[i], i == 0 && openStart, false, kPairWords);
    const auto seconds = index.WordsLike(runs[i + 1], false, i + 2 == runs.size() && openEnd, kPairWords);
    const auto shortWord = [](const std::string& word) { return word.size() < kMinPairWord; };
    if (!firsts || !seconds || std::any_of(firsts->begin(), firsts->end(), shortWord) ||
        std::any_of(seconds->begin(), seconds->end(), shortWord))
      continue;  // some of these pairs are not kept: no narrowing by them
    auto paired = index.PagesWithPairs(*firsts, *seconds);
    if (!paired) return std::nullopt;
    pages->maybe &= *paired | longWords;
  }
  return pages;
}

std::optional<NeedlePages> PagesOf(const PageIndex& index, const std::string& word, const SearchNeedles& needles) {
  if (word.empty()) return NeedlePages{};  // never found
  if (!std::all_of(word.begin(), word.end(), IsWordChar)) {
    std::string folded = word;
    LowerBytes(folded.data(), folded.size());
    return PhrasePages(index, folded);
  }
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

CandidateFilter::CandidateFilter(const PageIndex& index, const Roaring& known, const Roaring& read)
    : index_(&index), verdicts_(index.NumberLimit(), PageVerdict::NoMatch) {
  for (const std::uint32_t page : read)
    if (page < verdicts_.size()) verdicts_[page] = PageVerdict::Read;
  for (const std::uint32_t page : known)
    if (page < verdicts_.size()) verdicts_[page] = PageVerdict::Matches;
}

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
  return CandidateFilter(index, all->sure, all->maybe);
}

}  // namespace lrv
