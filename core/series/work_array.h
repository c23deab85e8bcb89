// work_array: one per-call array of binary128 or double values.
//
// Column-major, rank 1 to 3; an extent below zero is taken as zero. The byte
// size is computed with overflow detection and an overflowing size counts as
// a failed acquisition, exactly like an allocator that returns nothing. The
// array is released when the object goes out of scope, so every exit of a
// compute routine (including an early one after a failed acquisition) gives
// back everything it took. Contents are undefined until written unless the
// array was acquired zero-filled.
#ifndef QF_CORE_WORK_ARRAY_H
#define QF_CORE_WORK_ARRAY_H

#include <cstddef>
#include <cstdlib>

namespace qf {

// Byte size of an array of the given extents; false when it overflows.
inline bool array_bytes(std::size_t element, std::ptrdiff_t e1, std::ptrdiff_t e2,
                        std::ptrdiff_t e3, std::size_t* bytes) {
  std::size_t n = element;
  const std::ptrdiff_t extents[3] = {e1, e2, e3};
  for (std::ptrdiff_t e : extents) {
    std::size_t u = e < 0 ? 0 : static_cast<std::size_t>(e);
    if (__builtin_mul_overflow(n, u, &n)) return false;
  }
  *bytes = n;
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
  // nothing) when the size overflows or memory is not available. An array is
  // acquired at most once.
  bool acquire(std::ptrdiff_t e1, std::ptrdiff_t e2 = 1, std::ptrdiff_t e3 = 1) {
    return take(e1, e2, e3, false);
  }

  // As acquire, with every element all-bits-zero (+0). The zeros come from the
  // allocator, which hands large blocks out as fresh zero pages: a big array
  // of which a call uses only the start costs no more than that start.
  bool acquire_zeroed(std::ptrdiff_t e1, std::ptrdiff_t e2 = 1, std::ptrdiff_t e3 = 1) {
    return take(e1, e2, e3, true);
  }

  void release() {
    std::free(data_);
    data_ = nullptr;
    bytes_ = 0;
    acquired_ = false;
  }

  bool acquired() const { return acquired_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return bytes_ / sizeof(T); }

  T& operator[](std::ptrdiff_t i) { return data_[i]; }
  const T& operator[](std::ptrdiff_t i) const { return data_[i]; }

 private:
  bool take(std::ptrdiff_t e1, std::ptrdiff_t e2, std::ptrdiff_t e3, bool zeroed) {
    release();
    std::size_t bytes = 0;
    if (!array_bytes(sizeof(T), e1, e2, e3, &bytes)) return false;
    if (bytes == 0) {
      acquired_ = true;
      return true;
    }
    data_ = static_cast<T*>(zeroed ? std::calloc(1, bytes) : std::malloc(bytes));
    if (data_ == nullptr) return false;
    bytes_ = bytes;
    acquired_ = true;
    return true;
  }

  T* data_ = nullptr;
  std::size_t bytes_ = 0;
  bool acquired_ = false;
};

}  // namespace qf

#endif
