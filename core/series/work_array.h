// work_array: one per-call array of binary128 or double values.
//
// Column-major, rank 1 to 3; an extent below zero is taken as zero. Extents
// are 64-bit on every platform, so that a size formed from m, p and max_terms
// cannot wrap before it is checked; the byte size is computed with overflow
// detection, and a size that overflows or that the platform cannot address
// (more than PTRDIFF_MAX bytes, 2 GB on x86) counts as a failed acquisition,
// exactly like an allocator that returns nothing. The array is released when
// the object goes out of scope, so every exit of a compute routine (including
// an early one after a failed acquisition) gives back everything it took.
// Contents are undefined until written unless the array was acquired
// zero-filled.
//
// work_ledger: what the work arrays of one call hold together, against the
// physical memory of the machine. Large blocks come from the allocator as
// untouched pages, so a call far larger than the machine would be granted
// its arrays and then run until the operating system stopped the host; an
// acquisition charged to the ledger fails instead once the call's arrays
// would together exceed physical memory, before any work is done on them.
#ifndef QF_CORE_WORK_ARRAY_H
#define QF_CORE_WORK_ARRAY_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace qf {

// Bytes of physical memory (on x86 Windows at most the user address space);
// UINT64_MAX when the system does not say.
std::uint64_t physical_memory_bytes();

struct work_ledger {
  std::uint64_t limit;      // bytes the call may hold at once
  std::uint64_t held = 0;   // bytes its charged arrays hold now

  // False, holding nothing more, when bytes more would pass the limit.
  bool charge(std::uint64_t bytes) {
    if (bytes > limit || held > limit - bytes) return false;
    held += bytes;
    return true;
  }
  void refund(std::uint64_t bytes) { held -= bytes; }
};

// The ledger of one call: the machine's physical memory, none of it held.
inline work_ledger call_ledger() { return work_ledger{physical_memory_bytes()}; }

// Byte size of an array of the given extents; false when it overflows 64 bits
// or passes what the platform can address.
inline bool array_bytes(std::size_t element, std::int64_t e1, std::int64_t e2, std::int64_t e3,
                        std::size_t* bytes) {
  std::uint64_t n = element;
  const std::int64_t extents[3] = {e1, e2, e3};
  for (std::int64_t e : extents) {
    const std::uint64_t u = e < 0 ? 0 : static_cast<std::uint64_t>(e);
    if (__builtin_mul_overflow(n, u, &n)) return false;
  }
  if (n > static_cast<std::uint64_t>(PTRDIFF_MAX)) return false;
  *bytes = static_cast<std::size_t>(n);
  return true;
}

template <class T>
class work_array {
 public:
  work_array() = default;
  work_array(const work_array&) = delete;
  work_array& operator=(const work_array&) = delete;
  ~work_array() { release(); }

  // Acquire storage for e1 x e2 x e3 elements. Returns false (and holds
  // nothing) when the size overflows, cannot be addressed, would take the
  // ledger's call past its limit, or memory is not available. An array is
  // acquired at most once. Without a ledger only the allocator limits it.
  bool acquire(work_ledger& ledger, std::int64_t e1, std::int64_t e2 = 1, std::int64_t e3 = 1) {
    return take(&ledger, e1, e2, e3, false);
  }
  bool acquire(std::int64_t e1, std::int64_t e2 = 1, std::int64_t e3 = 1) {
    return take(nullptr, e1, e2, e3, false);
  }

  // As acquire, with every element all-bits-zero (+0). The zeros come from the
  // allocator, which hands large blocks out as fresh zero pages: a big array
  // of which a call uses only the start costs no more than that start.
  bool acquire_zeroed(work_ledger& ledger, std::int64_t e1, std::int64_t e2 = 1,
                      std::int64_t e3 = 1) {
    return take(&ledger, e1, e2, e3, true);
  }
  bool acquire_zeroed(std::int64_t e1, std::int64_t e2 = 1, std::int64_t e3 = 1) {
    return take(nullptr, e1, e2, e3, true);
  }

  // A zero-filled array that keeps its first size() elements and has +0 in
  // every element after them, now holding e1 x e2 x e3 elements (never
  // fewer than before). The data may move: pointers into it must be taken
  // again. On failure it holds what it held before and returns false.
  bool grow_zeroed(std::int64_t e1, std::int64_t e2 = 1, std::int64_t e3 = 1) {
    std::size_t bytes = 0;
    if (!array_bytes(sizeof(T), e1, e2, e3, &bytes)) return false;
    if (bytes <= bytes_) return true;
    if (ledger_ != nullptr && !ledger_->charge(bytes - bytes_)) return false;
    void* moved = std::realloc(data_, bytes);
    if (moved == nullptr) {
      if (ledger_ != nullptr) ledger_->refund(bytes - bytes_);
      return false;
    }
    data_ = static_cast<T*>(moved);
    std::memset(reinterpret_cast<char*>(data_) + bytes_, 0, bytes - bytes_);
    bytes_ = bytes;
    acquired_ = true;
    return true;
  }

  void release() {
    std::free(data_);
    if (ledger_ != nullptr) ledger_->refund(bytes_);
    data_ = nullptr;
    bytes_ = 0;
    ledger_ = nullptr;
    acquired_ = false;
  }

  bool acquired() const { return acquired_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return bytes_ / sizeof(T); }

  T& operator[](std::ptrdiff_t i) { return data_[i]; }
  const T& operator[](std::ptrdiff_t i) const { return data_[i]; }

 private:
  bool take(work_ledger* ledger, std::int64_t e1, std::int64_t e2, std::int64_t e3,
            bool zeroed) {
    release();
    std::size_t bytes = 0;
    if (!array_bytes(sizeof(T), e1, e2, e3, &bytes)) return false;
    if (ledger != nullptr && !ledger->charge(bytes)) return false;
    ledger_ = ledger;
    bytes_ = bytes;
    acquired_ = true;
    if (bytes == 0) return true;
    data_ = static_cast<T*>(zeroed ? std::calloc(1, bytes) : std::malloc(bytes));
    if (data_ == nullptr) {
      release();
      return false;
    }
    return true;
  }

  T* data_ = nullptr;
  std::size_t bytes_ = 0;
  work_ledger* ledger_ = nullptr;
  bool acquired_ = false;
};

}  // namespace qf

#endif
