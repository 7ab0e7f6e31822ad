#include "search/trigrams.h"

#include <algorithm>
#include <string>

#include "search/line_scan.h"

namespace lrv {

TrigramSet::TrigramSet() : seen_(kTrigramSpace / 64, 0) {}

const std::vector<Trigram>& TrigramSet::Of(std::string_view folded) {
  list_.clear();
  if (folded.size() < 3) return list_;
  const auto* p = reinterpret_cast<const unsigned char*>(folded.data());
  Trigram t = (Trigram{p[0]} << 8) | p[1];
  for (std::size_t i = 2; i < folded.size(); ++i) {
    t = ((t << 8) | p[i]) & 0xFFFFFF;
    std::uint64_t& word = seen_[t >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (t & 63);
    if ((word & bit) == 0) {
      word |= bit;
      list_.push_back(t);
    }
  }
  for (Trigram u : list_) seen_[u >> 6] = 0;  // cheaper than clearing 2 MB
  return list_;
}

std::vector<Trigram> NeedleTrigrams(std::string_view needle) {
  std::vector<Trigram> out;
  if (needle.size() < 3) return out;
  std::string folded(needle);
  LowerBytes(folded.data(), folded.size());
  const auto* p = reinterpret_cast<const unsigned char*>(folded.data());
  for (std::size_t i = 2; i < folded.size(); ++i)
    out.push_back((Trigram{p[i - 2]} << 16) | (Trigram{p[i - 1]} << 8) | p[i]);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace lrv
