#pragma once
// The page-text index's page numbers by stored name: an open-addressing
// table of numbers over the page table's own names, so a hundred thousand
// pages cost one array rather than a hundred thousand map nodes, and a
// lookup one probe rather than a chase through nodes.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "search/index_file.h"

namespace lrv {

class PageNames {
 public:
  explicit PageNames(const std::vector<PageRecord>& pages) : pages_(pages) {}

  // The number the name stands for, if any.
  std::optional<std::uint32_t> Find(std::string_view name) const;
  // The name now stands for page `number` (whose record holds the name);
  // returns the number it stood for before, if any.
  std::optional<std::uint32_t> Set(std::uint32_t number);
  // The name stands for nothing any more; returns what it stood for.
  std::optional<std::uint32_t> Erase(std::string_view name);
  std::size_t Size() const { return size_; }
  // Room for `count` names without growing on the way.
  void Reserve(std::size_t count);
  // Calls visit(number) for every number a name stands for.
  template <class F>
  void ForEach(F&& visit) const {
    for (std::uint32_t slot : slots_)
      if (slot < kErased) visit(slot);
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  static constexpr std::uint32_t kErased = 0xFFFFFFFE;
  // The slot holding the name, or the empty slot where the probe ended.
  std::size_t Probe(std::string_view name) const;
  void Grow() { Rehash(size_ + 1); }
  // Twice the room `count` names need, at the least.
  void Rehash(std::size_t count);

  const std::vector<PageRecord>& pages_;
  std::vector<std::uint32_t> slots_;
  std::size_t size_ = 0;
  std::size_t used_ = 0;  // live and erased slots
};

}  // namespace lrv
