// One facility's table; compiled once per facility (see compare/CMakeLists.txt).
#include "tests/compare/facility_table.h"

#include "core/arith/binary128_ops.h"

#ifndef QF_FACILITY_LABEL
#error "QF_FACILITY_LABEL names the facility this table is built for"
#endif

namespace qfcmp {

namespace {

using qf::binary128;

binary128 in(raw128 r) {
  binary128 x;
  std::memcpy(&x, &r, sizeof x);
  return x;
}
raw128 out(binary128 x) {
  raw128 r;
  std::memcpy(&r, &x, sizeof r);
  return r;
}
const binary128* in(const void* p) { return static_cast<const binary128*>(p); }
binary128* inout(void* p) { return static_cast<binary128*>(p); }

raw128 add(raw128 a, raw128 b) { return out(in(a) + in(b)); }
raw128 sub(raw128 a, raw128 b) { return out(in(a) - in(b)); }
raw128 mul(raw128 a, raw128 b) { return out(in(a) * in(b)); }
raw128 div(raw128 a, raw128 b) { return out(in(a) / in(b)); }
raw128 neg(raw128 a) { return out(-in(a)); }
raw128 abs(raw128 a) { return out(qf::b128_abs(in(a))); }
bool greater(raw128 a, raw128 b) { return in(a) > in(b); }
bool less(raw128 a, raw128 b) { return in(a) < in(b); }
raw128 from_double(double x) { return out(qf::b128(x)); }
raw128 from_int32(std::int32_t n) { return out(qf::b128_int(n)); }
raw128 from_int64(std::int64_t n) { return out(qf::b128_int(n)); }
double to_double(raw128 a) { return qf::to_double(in(a)); }
raw128 add_product(raw128 t, raw128 x, raw128 y) {
  return out(qf::b128_add_product(in(t), in(x), in(y)));
}
raw128 product_add(raw128 x, raw128 y, raw128 t) {
  return out(qf::b128_product_add(in(x), in(y), in(t)));
}
raw128 sum_of_products(raw128 a, raw128 b, raw128 c, raw128 d) {
  return out(qf::b128_sum_of_products(in(a), in(b), in(c), in(d)));
}
raw128 four_terms(raw128 a, raw128 x, raw128 b, raw128 y, raw128 t, raw128 r, raw128 g) {
  return out(qf::b128_four_terms(in(a), in(x), in(b), in(y), in(t), in(r), in(g)));
}

void matmul(const void* X, std::ptrdiff_t r, std::ptrdiff_t K, const void* Y, std::ptrdiff_t c,
            void* T) {
  qf::binary128_matmul(in(X), r, K, in(Y), c, inout(T));
}
void matmul_double_x(const double* X, std::ptrdiff_t r, std::ptrdiff_t K, const void* Y,
                     std::ptrdiff_t c, void* T) {
  qf::binary128_matmul(X, r, K, in(Y), c, inout(T));
}
void matmul_double_yt(const void* X, std::ptrdiff_t r, std::ptrdiff_t K, const double* Yt,
                      std::ptrdiff_t c, void* T) {
  qf::binary128_matmul(in(X), r, K, qf::matrix_view<double>{Yt, c, 1}, c, inout(T));
}
raw128 dot(const void* x, const void* y, std::ptrdiff_t n) {
  return out(qf::binary128_dot(in(x), in(y), n));
}
void scaled_add(void* o, raw128 a, const void* X, const void* T, std::ptrdiff_t n) {
  qf::binary128_scaled_add(inout(o), in(a), in(X), in(T), n);
}
void two_products(void* o, raw128 a, const void* X, const void* R, const void* G,
                  std::ptrdiff_t n) {
  qf::binary128_two_products(inout(o), in(a), in(X), in(R), in(G), n);
}
void four_terms_loop(void* o, raw128 a, const void* X, raw128 b, const void* Y, const void* T,
                     const void* R, const void* G, std::ptrdiff_t n) {
  qf::binary128_four_terms(inout(o), in(a), in(X), in(b), in(Y), in(T), in(R), in(G), n);
}

}  // namespace

#if defined(QF_BINARY128_SOFT)
facility soft_facility() {
#else
facility gcc_facility() {
#endif
  return facility{QF_FACILITY_LABEL, add, sub, mul, div, neg, abs, greater, less,
                  from_double, from_int32, from_int64, to_double, add_product, product_add,
                  sum_of_products, four_terms, matmul, matmul_double_x, matmul_double_yt, dot,
                  scaled_add, two_products, four_terms_loop};
}

}  // namespace qfcmp
