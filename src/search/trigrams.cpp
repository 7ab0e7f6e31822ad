/*
 * Computes a needle's distinct indexed trigrams: a folded copy is scanned for byte triples that
 * IsIndexedTrigram keeps, and the packed values are then sorted and deduplicated.
 */
#include "search/trigrams.h"

#include <algorithm>
#include <string>

#include "search/line_scan.h"
#include "search/words.h"

namespace lrv {

std::vector<Trigram> NeedleTrigrams(std::string_view needle) {
  std::vector<Trigram> out;
  if (needle.size() < 3) return out;
  std::string folded(needle);
  LowerBytes(folded.data(), folded.size());
  const auto* p = reinterpret_cast<const unsigned char*>(folded.data());
  // Each window is bytes i-2..i, so a needle of four bytes has two windows.
  for (std::size_t i = 2; i < folded.size(); ++i)
    if (IsIndexedTrigram(IsWordChar(folded[i - 2]), IsWordChar(folded[i - 1]), IsWordChar(folded[i])))
      out.push_back((Trigram{p[i - 2]} << 16) | (Trigram{p[i - 1]} << 8) | p[i]);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace lrv
