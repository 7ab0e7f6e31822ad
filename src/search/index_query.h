#pragma once
// Which pages a search must read, from the page-text index: the pages that
// hold every trigram of a needle. A page holding the needle holds its
// trigrams whatever the options (case, whole words, lines), so the set is
// never smaller than the matches; the matcher still decides.

#include <optional>
#include <string_view>

#include <roaring/roaring.hh>

#include "search/page_index.h"
#include "search/search_pass.h"

namespace lrv {

class CandidateFilter {
 public:
  // Every page passes: no index, or a needle the index cannot narrow.
  CandidateFilter() = default;
  CandidateFilter(const PageIndex& index, Roaring pages) : index_(&index), pages_(std::move(pages)) {}

  // Whether the search must read this page: it may hold the needles, or
  // the index does not know its present text.
  bool MayMatch(std::string_view storedName) const {
    if (!pages_) return true;
    const auto page = index_->PageOf(storedName);
    return !page || pages_->contains(*page);
  }
  bool Narrows() const { return pages_.has_value(); }

 private:
  const PageIndex* index_ = nullptr;
  std::optional<Roaring> pages_;
};

// The filter for the needles of a page-text search. Needles shorter than
// three bytes narrow nothing (an any-word search with one of them reads
// every page); a damaged index narrows nothing either.
CandidateFilter FilterFor(const PageIndex& index, const SearchNeedles& needles);

}  // namespace lrv
