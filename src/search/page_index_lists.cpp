// The page-text index's lists as a search reads them: checked when read,
// the file's and those of the pages indexed since put together.
#include <algorithm>
#include <stdexcept>

#include "search/page_index.h"
#include "search/portable_bitmap.h"

namespace lrv {

std::optional<Roaring> ReadPostingList(std::string_view bytes, std::uint32_t pages) {
  // Past its checksum a list may still have been made by another hand: it
  // is read only when every container is in order, and exactly these bytes
  // (see IsSound). What it refuses never reaches the library, which would
  // complain of some of it on the standard error, not ours to write to.
  if (!portable_bitmap::IsSound(bytes)) return std::nullopt;
  try {
    Roaring bits = Roaring::readSafe(bytes.data(), bytes.size());
    if (!bits.isEmpty() && bits.maximum() >= pages) return std::nullopt;
    return bits;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Roaring> PageIndex::ReadList(const PostingRef& ref) const {
  const auto bytes = file_->PostingBytes(ref);
  auto list = bytes ? ReadPostingList(*bytes, filePages_) : std::nullopt;
  if (!list) damaged_.store(true);
  return list;
}

std::optional<Roaring> PageIndex::WordList(std::size_t word) const { return ReadList(file_->WordEntry(word)); }

std::optional<Roaring> PageIndex::Postings(Trigram t) const {
  Roaring bits;
  if (file_)
    if (const PostingRef* ref = file_->Find(t)) {
      auto list = ReadList(*ref);
      if (!list) return std::nullopt;
      bits = std::move(*list);
    }
  if (const auto it = delta_.find(t); it != delta_.end()) bits |= it->second;
  return bits;
}

std::optional<PageIndex::WordPages> PageIndex::PagesWithWordsContaining(std::string_view needle) const {
  WordPages found;
  found.longWords = deltaLongWords_;
  if (file_) {
    auto longWords = ReadList(file_->LongWordPages());
    if (!longWords) return std::nullopt;
    found.longWords |= *longWords;
    // Each word is a line of the blob: every occurrence lies inside one
    // word (the needle holds no line feed), so the next one to look at
    // starts at the following line.
    const std::string_view blob = file_->Words();
    std::size_t from = 0;
    std::vector<Roaring> lists;
    while (!needle.empty() && from < blob.size()) {
      const std::size_t at = blob.find(needle, from);
      if (at == std::string_view::npos) break;
      const std::size_t word = file_->WordAt(at);
      auto list = WordList(word);
      if (!list) return std::nullopt;
      lists.push_back(std::move(*list));
      from = blob.find('\n', at);
      if (from == std::string_view::npos) break;
      ++from;
    }
    std::vector<const Roaring*> inputs;
    for (const Roaring& list : lists) inputs.push_back(&list);
    if (!inputs.empty()) found.pages = Roaring::fastunion(inputs.size(), inputs.data());
  }
  if (!needle.empty())
    for (const auto& [word, pages] : deltaWords_)
      if (word.find(needle) != std::string::npos) found.pages |= pages;
  return found;
}

std::optional<std::vector<std::string>> PageIndex::WordsLike(std::string_view run, bool openLeft, bool openRight,
                                                            std::size_t limit) const {
  std::vector<std::string> words;
  const auto fits = [&](std::string_view word) {
    const std::size_t at = word.find(run);
    if (at == std::string_view::npos) return false;
    if (openLeft && openRight) return true;
    if (openLeft) return word.size() >= run.size() && word.substr(word.size() - run.size()) == run;
    if (openRight) return word.substr(0, run.size()) == run;
    return word == run;
  };
  if (file_ && !run.empty()) {
    const std::string_view blob = file_->Words();
    for (std::size_t from = 0; from < blob.size();) {
      const std::size_t at = blob.find(run, from);
      if (at == std::string_view::npos) break;
      const std::size_t start = file_->WordStart(file_->WordAt(at));
      const std::size_t end = blob.find('\n', at);
      const std::string_view word = blob.substr(start, end - start);
      if (fits(word)) {
        words.emplace_back(word);
        if (words.size() > limit) return std::nullopt;
      }
      from = end + 1;
    }
  }
  for (const auto& [word, pages] : deltaWords_)
    if (fits(word) && std::find(words.begin(), words.end(), word) == words.end()) {
      words.push_back(word);
      if (words.size() > limit) return std::nullopt;
    }
  return words;
}

std::optional<Roaring> PageIndex::PagesWithPairs(const std::vector<std::string>& firsts,
                                                 const std::vector<std::string>& seconds) const {
  Roaring pages;
  for (const std::string& first : firsts)
    for (const std::string& second : seconds) {
      const std::uint32_t key = WordPairKey(first, second);
      if (file_)
        if (const auto ref = file_->FindPair(key)) {
          auto list = ReadList(*ref);
          if (!list) return std::nullopt;
          pages |= *list;
        }
      if (const auto it = deltaPairs_.find(key); it != deltaPairs_.end()) pages |= it->second;
    }
  return pages;
}

bool PageIndex::Verify() const {
  if (file_) {
    for (std::size_t i = 0; i < file_->TrigramCount() && !damaged_.load(); ++i) ReadList(file_->Entry(i));
    for (std::size_t i = 0; i < file_->WordCount() && !damaged_.load(); ++i) WordList(i);
    ReadList(file_->LongWordPages());
    for (std::size_t i = 0; i < file_->PairCount() && !damaged_.load(); ++i) ReadList(file_->PairEntry(i));
  }
  return !damaged_.load();
}

}  // namespace lrv
