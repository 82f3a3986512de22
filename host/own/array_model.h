// Inside our own host: how it stores an array and what it records of the
// current call, shared by the array functions (array_model.cpp), the loader
// (loader.cpp) and the MEX calls (c_interface.cpp). Plug-ins never see it.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "mex_interface.h"

struct mxArray_own {
  mxClassID cls = mxDOUBLE_CLASS;
  // m is the first dimension and n the product of the others, as mxGetM and
  // mxGetN answer; dims holds every dimension, at least two.
  std::size_t m = 0, n = 0;
  std::vector<mwSize> dims{0, 0};
  bool complex = false;
  bool sparse = false;
  bool mapped = false;
  std::size_t data_bytes = 0;
  // Exactly-sized buffers, so that a read past the data is caught by the
  // address sanitizer.
  unsigned char* re = nullptr;
  unsigned char* im = nullptr;
};

namespace ownhost::model {

// m · n, or std::length_error when it does not fit a size_t.
std::size_t checked_count(std::size_t m, std::size_t n);

// Gives a the dimensions dims in the form hosts keep them (at least two,
// no trailing 1s after the second) and sets m and n from them.
void assign_dimensions(mxArray* a, std::vector<mwSize> dims);

// A new m × n array of class cls; zero: data zero-filled, otherwise left as
// the allocator hands it out. Throws when it cannot be had.
mxArray* new_array(mxClassID cls, std::size_t m, std::size_t n, bool complex, bool zero = true);
void destroy(mxArray* a);

void fill_nan(void* p, std::size_t bytes);

// What the current call has allocated, on this thread, so that a failed call
// can be cleaned up and a successful one checked for leaks.
struct Ledger {
  std::unordered_set<void*> blocks;
  std::unordered_set<mxArray*> created;
};
Ledger& ledger();

// Whether mxMalloc blocks and uninitialised arrays are filled with NaNs on
// this thread (host.h: set_fill_malloc_blocks).
bool fill_malloc_blocks();

}  // namespace ownhost::model
