// The page-text index file, as the cache folder may hold it after a crash,
// a full disk or another program's writes. The checksums are skipped so
// that the structure behind them is reached: whatever the bytes, reading
// must refuse or give posting lists whose page numbers lie inside the
// page table, and the checked reading must never accept more.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "search/index_file.h"
#include "search/page_index.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto view = lrv::IndexFileView::Parse(bytes, lrv::IndexFileView::Checks::SkipChecksums);
  if (!view) {
    Check(!lrv::IndexFileView::Parse(bytes).has_value());
    return 0;
  }
  const auto pages = static_cast<std::uint32_t>(view->Pages().size());
  const auto checkList = [&](const lrv::PostingRef& ref) {
    const auto posting = view->PostingBytes(ref);
    Check(posting.has_value());
    const auto list = lrv::ReadPostingList(*posting, pages);
    if (!list) return;
    for (std::uint32_t page : *list) Check(page < pages);
    Roaring both = *list;
    both |= *list;
    Check(both == *list);
  };
  for (std::size_t i = 0; i < view->TrigramCount(); ++i) {
    const lrv::PostingRef& ref = view->Entry(i);
    Check(view->Find(ref.trigram) == &ref);
    checkList(ref);
  }
  // Every byte of the word lines belongs to the word that starts there.
  const std::string_view words = view->Words();
  for (std::size_t w = 0; w < view->WordCount(); ++w) {
    const std::size_t start = view->WordStart(w);
    Check(view->WordAt(start) == w);
    Check(start < words.size());
    checkList(view->WordEntry(w));
  }
  checkList(view->LongWordPages());
  for (std::size_t i = 0; i < view->PairCount(); ++i) {
    const lrv::PostingRef ref = view->PairEntry(i);
    const auto found = view->FindPair(ref.trigram);
    Check(found.has_value() && found->offset == ref.offset);
    checkList(ref);
  }
  return 0;
}
