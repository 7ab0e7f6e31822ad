#pragma once
// Which pages a search must read, from the page-text index.
//
// A needle of word characters only lies, wherever it occurs, inside one
// run of word characters of the page, and such a run never crosses a line
// break. So without whole words and case, the pages whose words contain
// the needle are exactly its matches: the search need not read them. With
// whole words or case they are still a superset. Any other needle (a
// phrase with spaces or punctuation) narrows to the pages holding all its
// trigrams: a page holding the needle holds them, whatever the options.
// Pages the index does not know, or knows no longer, are always read; the
// matcher decides for every page read.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <roaring/roaring.hh>

#include "search/page_index.h"
#include "search/search_pass.h"

namespace lrv {

enum class PageVerdict : std::uint8_t { Matches, NoMatch, Read };

class CandidateFilter {
 public:
  // Every page is read: no index, or needles the index cannot narrow.
  CandidateFilter() = default;
  // `known`: these pages match without reading; `read`: these must be
  // read; every other page the index knows cannot match.
  CandidateFilter(const PageIndex& index, const Roaring& known, const Roaring& read);

  // One thread at a time: the filter remembers where the last name was.
  PageVerdict Judge(std::string_view storedName) const {
    if (!index_) return PageVerdict::Read;
    const auto page = index_->PageOf(storedName, hint_);
    if (!page || *page >= verdicts_.size()) return PageVerdict::Read;
    return verdicts_[*page];
  }
  bool MayMatch(std::string_view storedName) const { return Judge(storedName) != PageVerdict::NoMatch; }
  bool Narrows() const { return index_ != nullptr; }

 private:
  const PageIndex* index_ = nullptr;
  mutable std::uint32_t hint_ = 0;  // where the next name is likely found
  // By page number: a search judges every article, and looking each up
  // in two bitmaps cost more than the pages' names.
  std::vector<PageVerdict> verdicts_;
};

// The filter for the needles of a page-text search; a damaged index
// narrows nothing.
CandidateFilter FilterFor(const PageIndex& index, const SearchNeedles& needles);

}  // namespace lrv
