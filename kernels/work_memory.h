// Work memory for the routines that need some within one call, handed down by
// the caller so that no kernel or driver depends on a host: the gateways pass
// the host's allocator (host_memory() in gateway/host_memory.h), tests may
// pass the C library's. Blocks are released by the routine that took them,
// before it returns.
#pragma once

#include <cstddef>

namespace waveletops {

struct WorkMemory {
  void* (*zeroed)(std::size_t count, std::size_t size);  // count·size bytes, all zero
  void* (*unfilled)(std::size_t bytes);                  // contents undefined
  void (*release)(void* block);

  template <class T>
  T* zeroed_array(std::size_t count) const {
    return static_cast<T*>(zeroed(count, sizeof(T)));
  }
  // For buffers whose every entry is written before it is read.
  template <class T>
  T* unfilled_array(std::size_t count) const {
    return static_cast<T*>(unfilled(count * sizeof(T)));
  }
};

}  // namespace waveletops
