/*
 * Maps page names to page numbers with a linear-probing table of 32-bit numbers, whose names are
 * read from the page records, so `pages_` must hold a record for every number set. `Set` and
 * `Erase` keep `size_` (live names) and `used_` (live names plus erased marks). `Set` rehashes
 * before the load passes one half, so `Probe` always reaches an empty slot.
 */
#include "search/page_names.h"

#include <algorithm>
#include <functional>

namespace lrv {

std::size_t PageNames::Probe(std::string_view name) const {
  // The capacity is a power of two, doubled up from 16 in `Rehash`, so masking the hash wraps the
  // probe around the table.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = std::hash<std::string_view>{}(name) & mask;; i = (i + 1) & mask) {
    const std::uint32_t slot = slots_[i];
    if (slot == kEmpty || (slot != kErased && pages_[slot].name == name)) return i;
  }
}

std::optional<std::uint32_t> PageNames::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t slot = slots_[Probe(name)];
  if (slot == kEmpty) return std::nullopt;
  return slot;
}

std::optional<std::uint32_t> PageNames::Set(std::uint32_t number) {
  // Erased marks count in `used_`, so a table worn by many erasures also rehashes, and the rehash
  // drops the marks.
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t i = Probe(pages_[number].name);
  const std::uint32_t before = slots_[i];
  slots_[i] = number;
  if (before != kEmpty) return before;
  ++size_;
  ++used_;
  return std::nullopt;
}

std::optional<std::uint32_t> PageNames::Erase(std::string_view name) {
  if (slots_.empty()) return std::nullopt;
  const std::size_t i = Probe(name);
  const std::uint32_t before = slots_[i];
  if (before == kEmpty) return std::nullopt;
  slots_[i] = kErased;  // a later name's probe may pass here
  --size_;
  return before;
}

void PageNames::Reserve(std::size_t count) {
  if ((count + 1) * 2 > slots_.size()) Rehash(count);
}

void PageNames::Rehash(std::size_t count) {
  std::vector<std::uint32_t> old;
  old.swap(slots_);
  std::size_t capacity = 16;
  while (capacity < std::max(count, size_ + 1) * 4) capacity *= 2;
  slots_.assign(capacity, kEmpty);
  used_ = size_;
  for (std::uint32_t slot : old)
    if (slot < kErased) slots_[Probe(pages_[slot].name)] = slot;
}

}  // namespace lrv
