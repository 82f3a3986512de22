// Our own host's arrays: their storage, the per-thread ledger of the current
// call, and the functions by which tests build and read them (host.h).
#include "array_model.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <new>
#include <stdexcept>

#include "host.h"

#if defined(_WIN32)
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace ownhost {
namespace model {
namespace {

// Classes outside the list, such as cell or struct, give 0, which new_array takes as "no data
// buffer": re and im then stay null.
std::size_t element_size(mxClassID cls) {
  switch (cls) {
    case mxDOUBLE_CLASS: case mxINT64_CLASS: case mxUINT64_CLASS: return 8;
    case mxSINGLE_CLASS: case mxINT32_CLASS: case mxUINT32_CLASS: return 4;
    case mxINT16_CLASS: case mxUINT16_CLASS: case mxCHAR_CLASS: return 2;
    case mxINT8_CLASS: case mxUINT8_CLASS: case mxLOGICAL_CLASS: return 1;
    default: return 0;
  }
}

// dims padded with 1 to two entries and without the trailing 1s after the
// second, the form in which hosts keep the dimensions of an array.
std::vector<mwSize> normalised(std::vector<mwSize> dims) {
  while (dims.size() < 2) dims.push_back(1);
  while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
  return dims;
}

unsigned char* new_bytes(std::size_t bytes, bool zero = true) {
  auto* p = new unsigned char[bytes];
  if (zero) std::memset(p, 0, bytes);
  return p;
}

#if defined(_WIN32)
// Windows charges committed memory in full, so a lazily mapped block is only
// reserved, and each page is committed (zero-filled) when first touched.
struct Reserved {
  std::mutex mutex;
  std::vector<std::pair<char*, std::size_t>> blocks;
};
Reserved& reserved() {
  static Reserved r;
  return r;
}

LONG CALLBACK commit_on_touch(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* e = info->ExceptionRecord;
  if (e->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || e->NumberParameters < 2)
    return EXCEPTION_CONTINUE_SEARCH;
  // For an access violation, entry 0 tells a read from a write and entry 1 is the address touched,
  // hence the check for two parameters above.
  char* address = reinterpret_cast<char*>(e->ExceptionInformation[1]);
  Reserved& r = reserved();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Asking for one byte commits the whole page around the address, and the faulting instruction is
  // then retried. An address outside every block, or a failed commit, goes on to the next handler
  // as an ordinary fault.
  for (const auto& [first, bytes] : r.blocks)
    if (address >= first && address < first + bytes &&
        VirtualAlloc(address, 1, MEM_COMMIT, PAGE_READWRITE))
      return EXCEPTION_CONTINUE_EXECUTION;
  return EXCEPTION_CONTINUE_SEARCH;
}
#endif

// Zero-filled pages that cost memory only once touched.
void* map_lazily(std::size_t bytes) {
#if defined(_WIN32)
  // The static registers the handler once for the process, and the 1 puts it ahead of the handlers
  // already there.
  static const PVOID handler = AddVectoredExceptionHandler(1, commit_on_touch);
  if (!handler) return nullptr;
  void* p = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
  if (p) {
    Reserved& r = reserved();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Listed before the pointer is handed out, so the first touch already finds its block.
    r.blocks.emplace_back(static_cast<char*>(p), bytes);
  }
  return p;
#else
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                 -1, 0);
  // mmap reports failure as MAP_FAILED, not null; callers test for null on both platforms.
  return p == MAP_FAILED ? nullptr : p;
#endif
}

void unmap(void* p, [[maybe_unused]] std::size_t bytes) {
#if defined(_WIN32)
  {
    // The entry goes before the memory does: once released, the address could be given to another
    // thread's new block, whose entry would then be erased instead.
    Reserved& r = reserved();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::erase_if(r.blocks, [p](const auto& block) { return block.first == p; });
  }
  VirtualFree(p, 0, MEM_RELEASE);
#else
  munmap(p, bytes);
#endif
}

#if defined(_WIN32)
// MinGW runs the destructors of a DLL's thread_local objects unreliably when
// a thread ends (the concurrency test's callers hung or faulted in the heap
// as they ended): a thread's ledger, empty between calls, is kept instead.
thread_local Ledger* current = nullptr;
#else
thread_local Ledger current;
#endif
thread_local bool fill_blocks = true;

}  // namespace

// Dividing first keeps the test itself from wrapping. With a 64-bit size_t, m = 2^33 and n = 2^31
// would multiply to 0; here the limit is 2^33 - 1, so it throws.
std::size_t checked_count(std::size_t m, std::size_t n) {
  if (n != 0 && m > std::numeric_limits<std::size_t>::max() / n)
    throw std::length_error("host array too large");
  return m * n;
}

// For example, {4, 1, 3, 1} is kept as {4, 1, 3} with m = 4 and n = 3, and {5} becomes 5 × 1.
void assign_dimensions(mxArray* a, std::vector<mwSize> dims) {
  a->dims = normalised(std::move(dims));
  a->m = a->dims[0];
  a->n = 1;
  for (std::size_t k = 1; k < a->dims.size(); ++k) a->n = checked_count(a->n, a->dims[k]);
}

// Writes whole doubles only: of 20 bytes the first 16 are filled and the last 4 stay as they were.
void fill_nan(void* p, std::size_t bytes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto* d = static_cast<double*>(p);
  for (std::size_t i = 0; i < bytes / sizeof(double); ++i) d[i] = nan;
}

#if defined(_WIN32)
Ledger& ledger() {
  if (!current) current = new Ledger;
  return *current;
}
#else
Ledger& ledger() { return current; }
#endif
bool fill_malloc_blocks() { return fill_blocks; }

mxArray* new_array(mxClassID cls, std::size_t m, std::size_t n, bool complex, bool zero) {
  auto a = std::make_unique<mxArray_own>();
  a->cls = cls;
  assign_dimensions(a.get(), {m, n});
  a->complex = complex;
  std::size_t es = element_size(cls);
  if (es != 0) {
    // The size of one part, not of both: a complex 3 × 2 double array has 48 here and two buffers
    // of 48 bytes.
    a->data_bytes = checked_count(checked_count(m, n), es);
    a->re = new_bytes(a->data_bytes, zero);
    if (complex) a->im = new_bytes(a->data_bytes, zero);
  }
  return a.release();
}

// Only re can be mapped; im comes from new[] whenever it is set. A mapped array without elements
// has a null re and nothing to unmap.
void destroy(mxArray* a) {
  if (!a) return;
  if (a->mapped) {
    if (a->data_bytes) unmap(a->re, a->data_bytes);
  } else {
    delete[] a->re;
  }
  delete[] a->im;
  delete a;
}

}  // namespace model

using model::assign_dimensions;
using model::checked_count;
using model::new_array;

void ArrayDeleter::operator()(mxArray* a) const { model::destroy(a); }

ArrayPtr make_real(std::size_t m, std::size_t n, const std::vector<double>& v) {
  ArrayPtr a(new_array(mxDOUBLE_CLASS, m, n, false));
  // The product cannot wrap here, as new_array has already thrown if it would. For a 2 × 3 array,
  // four values leave the last two elements 0, and of eight values the last two are ignored.
  std::size_t count = std::min(v.size(), m * n);
  if (count) std::memcpy(a->re, v.data(), count * sizeof(double));
  return a;
}

ArrayPtr make_column(const std::vector<double>& v) { return make_real(v.size(), 1, v); }
ArrayPtr make_row(const std::vector<double>& v) { return make_real(1, v.size(), v); }
ArrayPtr make_scalar(double v) { return make_real(1, 1, {v}); }

ArrayPtr make_complex(std::size_t m, std::size_t n, const std::vector<double>& re,
                      const std::vector<double>& im) {
  ArrayPtr a(new_array(mxDOUBLE_CLASS, m, n, true));
  const std::size_t re_count = std::min(re.size(), m * n);
  const std::size_t im_count = std::min(im.size(), m * n);
  if (re_count) std::memcpy(a->re, re.data(), re_count * sizeof(double));
  if (im_count) std::memcpy(a->im, im.data(), im_count * sizeof(double));
  return a;
}

ArrayPtr make_class(mxClassID cls, std::size_t m, std::size_t n) {
  return ArrayPtr(new_array(cls, m, n, false));
}

// nnz alone sizes the buffer, whatever m and n are. The stored values start at 0, and no row or
// column positions are kept.
ArrayPtr make_sparse(std::size_t m, std::size_t n, std::size_t nnz) {
  auto a = std::make_unique<mxArray_own>();
  assign_dimensions(a.get(), {m, n});
  a->sparse = true;
  a->data_bytes = nnz * sizeof(double);
  a->re = model::new_bytes(a->data_bytes);
  return ArrayPtr(a.release());
}

ArrayPtr make_real_mapped(std::size_t m, std::size_t n) {
  auto a = std::make_unique<mxArray_own>();
  assign_dimensions(a.get(), {m, n});
  a->mapped = true;
  a->data_bytes = checked_count(checked_count(m, n), sizeof(double));
  // mmap refuses a length of 0, so an empty array keeps a null re.
  if (a->data_bytes) {
    void* p = model::map_lazily(a->data_bytes);
    if (!p) throw std::bad_alloc();
    a->re = static_cast<unsigned char*>(p);
  }
  return ArrayPtr(a.release());
}

// Changes the shape without moving data: a 4 × 6 array may become {2, 3, 4}, with m = 2 and n =
// 12, but {5, 5} throws. Both checks come before the assignment, so a refused shape leaves the
// array as it was.
void set_dimensions(mxArray* a, const std::vector<std::size_t>& dims) {
  std::size_t count = 1;
  for (std::size_t d : dims) count = checked_count(count, d);
  if (count != checked_count(a->m, a->n)) throw std::invalid_argument("set_dimensions: element count changes");
  // Checked in normalised form, so a sparse array still accepts {6, 4, 1}, which is 6 × 4.
  const auto form = model::normalised({dims.begin(), dims.end()});
  if (a->sparse && form.size() > 2) throw std::invalid_argument("set_dimensions: a sparse array has two dimensions");
  assign_dimensions(a, form);
}

std::vector<std::size_t> dimensions(const mxArray* a) { return {a->dims.begin(), a->dims.end()}; }

// A view into the array's own buffer, valid only while the array lives. Sparse arrays give an
// empty one because their buffer holds nnz values rather than m · n.
std::span<double> real_data(mxArray* a) {
  if (a->cls != mxDOUBLE_CLASS || a->sparse) return {};
  return {reinterpret_cast<double*>(a->re), a->m * a->n};
}

std::span<const double> real_data(const mxArray* a) {
  // The cast selects the overload above; without it this function would call itself for ever.
  return real_data(const_cast<mxArray*>(a));
}

std::vector<double> values(const mxArray* a) {
  auto s = real_data(a);
  return {s.begin(), s.end()};
}

// Counts the calling thread's blocks only; arrays in the ledger's created set are not included.
std::size_t live_blocks() { return model::ledger().blocks.size(); }

void set_fill_malloc_blocks(bool fill) { model::fill_blocks = fill; }

}  // namespace ownhost
