#pragma once
// A hint that memory will be read soon, where the compiler offers one:
// walks over scattered nodes and table slots overlap their cache misses.

namespace lrv {

inline void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace lrv
