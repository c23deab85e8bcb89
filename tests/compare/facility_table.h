// Both binary128 facilities in one program, for the differential harness and
// the benchmark.
//
// facility_table.cpp is compiled once per facility into a library whose
// names are all renamed (see qf_compute_library in CMakeLists.txt), so the
// two versions of every inline operation and kernel cannot be mixed up; each
// exports only its table of entry points, on plain 16-byte encodings.
#ifndef QF_COMPARE_FACILITY_TABLE_H
#define QF_COMPARE_FACILITY_TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/series/moment_call.h"

namespace qfcmp {

// A binary128 encoding: low and high 64 bits.
struct raw128 {
  std::uint64_t lo, hi;
  bool operator==(const raw128& o) const { return lo == o.lo && hi == o.hi; }
  bool operator!=(const raw128& o) const { return !(*this == o); }
};

// Arrays of binary128 values for the kernels: 16-byte aligned storage that
// each facility reads and writes as its own binary128 type, while this side
// only copies encodings in and out.
class block128 {
 public:
  explicit block128(std::ptrdiff_t n)
      : n_(n), bytes_(static_cast<unsigned char*>(std::aligned_alloc(16, 16 * (n > 0 ? n : 1)))) {
    std::memset(bytes_.get(), 0, 16 * (n > 0 ? n : 1));
  }
  std::ptrdiff_t size() const { return n_; }
  void* data() { return bytes_.get(); }
  const void* data() const { return bytes_.get(); }
  raw128 get(std::ptrdiff_t i) const {
    raw128 r;
    std::memcpy(&r, bytes_.get() + 16 * i, 16);
    return r;
  }
  void set(std::ptrdiff_t i, raw128 v) { std::memcpy(bytes_.get() + 16 * i, &v, 16); }

 private:
  struct release {
    void operator()(unsigned char* p) const { std::free(p); }
  };
  std::ptrdiff_t n_;
  std::unique_ptr<unsigned char, release> bytes_;
};

// The entry points of one facility. The kernels are those of
// core/arith/binary128_ops.h on arrays of that facility's binary128 values.
struct facility {
  const char* name;
  raw128 (*add)(raw128, raw128);
  raw128 (*sub)(raw128, raw128);
  raw128 (*mul)(raw128, raw128);
  raw128 (*div)(raw128, raw128);
  raw128 (*neg)(raw128);
  raw128 (*abs)(raw128);
  bool (*greater)(raw128, raw128);
  bool (*less)(raw128, raw128);
  raw128 (*from_double)(double);
  raw128 (*from_int32)(std::int32_t);
  raw128 (*from_int64)(std::int64_t);
  double (*to_double)(raw128);
  raw128 (*add_product)(raw128 t, raw128 x, raw128 y);          // t + x y
  raw128 (*product_add)(raw128 x, raw128 y, raw128 t);          // x y + t
  raw128 (*sum_of_products)(raw128 a, raw128 b, raw128 c, raw128 d);
  raw128 (*four_terms)(raw128 a, raw128 x, raw128 b, raw128 y, raw128 t, raw128 r, raw128 g);

  // T := X Y, X r x K, Y K x c (binary128_matmul).
  void (*matmul)(const void* X, std::ptrdiff_t r, std::ptrdiff_t K, const void* Y,
                 std::ptrdiff_t c, void* T);
  // The same with X of doubles.
  void (*matmul_double_x)(const double* X, std::ptrdiff_t r, std::ptrdiff_t K, const void* Y,
                          std::ptrdiff_t c, void* T);
  // The same with Y the transpose of a column-major c x K matrix of doubles.
  void (*matmul_double_yt)(const void* X, std::ptrdiff_t r, std::ptrdiff_t K, const double* Yt,
                           std::ptrdiff_t c, void* T);
  raw128 (*dot)(const void* x, const void* y, std::ptrdiff_t n);
  void (*scaled_add)(void* out, raw128 a, const void* X, const void* T, std::ptrdiff_t n);
  void (*two_products)(void* out, raw128 a, const void* X, const void* R, const void* G,
                       std::ptrdiff_t n);
  void (*four_terms_loop)(void* out, raw128 a, const void* X, raw128 b, const void* Y,
                          const void* T, const void* R, const void* G, std::ptrdiff_t n);
};

// Our own arithmetic (or a variant of it built for checking the harness).
facility soft_facility();
// GCC's __float128 with libgcc: the reference.
facility gcc_facility();

// The compute routines of the five functions on one facility, the status as
// an int (0 for ok). Only the full libraries (qf_facility_soft,
// qf_facility_gcc) have them.
struct routines {
  const char* name;
  // The interface of core/series/moment_call.h, whose two structs are the
  // same types in every facility's library.
  using moment = int (*)(const qf_call::moment_inputs&, const qf_call::moment_results&);
  moment central_ratio_moment, noncentral_matrix_moment, noncentral_convolution_moment,
      noncentral_table_moment;
  // dunmarra's: A (n x n), d and mu (n each) in; the three (a + 1) x (2n + 1)
  // tables out.
  int (*double_coefficient_tables)(const double* A, const double* d, const double* mu,
                                   std::int32_t n, std::int32_t a, double* moment_weight_table,
                                   double* bound_weight_table, double* base_table);
};
routines soft_routines();
routines gcc_routines();

}  // namespace qfcmp

#endif
