#include "gavolind/power_trace_tables.h"

#include "core/arith/binary128_ops.h"

namespace qf {

namespace {

// Slice k and vector k of a chain, k 1-based as in the layout rules.
binary128* slice(const power_trace_engine& e, const power_trace_chain& ch, std::int64_t k) {
  return ch.slices + (k - 1) * e.m * e.m;
}
binary128* vector(const power_trace_engine& e, const power_trace_chain& ch, std::int64_t k) {
  return ch.vectors + (k - 1) * e.m;
}

// slice k := N slice ks and vector k := N vector ks, elementwise with
// shrink_rows and c (ks may equal k: each element is read before it is written).
void shrink_into(const power_trace_engine& e, const power_trace_chain& ch, std::int64_t k,
                 std::int64_t ks) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  binary128* S = slice(e, ch, k);
  const binary128* Y = slice(e, ch, ks);
  for (std::ptrdiff_t x = 0; x < mm; ++x) S[x] = e.shrink_rows[x] * Y[x];
  binary128* v = vector(e, ch, k);
  const binary128* w = vector(e, ch, ks);
  for (std::ptrdiff_t r = 0; r < m; ++r) v[r] = e.c[r] * w[r];
}

// vector k := M vector kp (+ N vector ks); ks = 0 leaves the N term out.
// The product is formed in full before vector k is touched.
void multiply_vector_into(const power_trace_engine& e, const power_trace_chain& ch,
                          std::int64_t k, std::int64_t kp, std::int64_t ks) {
  const std::ptrdiff_t m = e.m;
  binary128_matmul(ch.numerator, m, m, vector(e, ch, kp), 1, e.t);
  binary128* v = vector(e, ch, k);
  if (ks == 0) {
    for (std::ptrdiff_t r = 0; r < m; ++r) v[r] = e.t[r];
  } else {
    const binary128* w = vector(e, ch, ks);
    for (std::ptrdiff_t r = 0; r < m; ++r) v[r] = b128_add_product(e.t[r], e.c[r], w[r]);
  }
}

// slice k := M slice kp (+ N slice ks), and the same for the vectors; ks = 0
// leaves the N term out. The product is formed in full before slice k is
// touched, so kp may equal k; ks may equal k for the same reason as above.
void multiply_into(const power_trace_engine& e, const power_trace_chain& ch, std::int64_t k,
                   std::int64_t kp, std::int64_t ks) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  // A slice that holds A_{0,j} is diagonal: its product with M needs no sums.
  binary128_matmul_by_diagonal(ch.numerator, slice(e, ch, kp), m, e.T);
  binary128* S = slice(e, ch, k);
  if (ks == 0) {
    binary128_copy(e.T, mm, S);
  } else {
    const binary128* Y = slice(e, ch, ks);
    for (std::ptrdiff_t x = 0; x < mm; ++x) S[x] = b128_add_product(e.T[x], e.shrink_rows[x], Y[x]);
  }
  multiply_vector_into(e, ch, k, kp, ks);
}

// The steady step of slice 1 (kp = 2, ks = 1): only the diagonal of slice 1
// is formed, from the diagonal of M slice 2 and its own, since from degree
// p + 1 on nothing reads its other elements (the table takes its trace, the
// products take slices 2..p + 1, and its own recursion is elementwise).
// Each diagonal element gets the bits the full product would give it.
void multiply_top_diagonal_into(const power_trace_engine& e, const power_trace_chain& ch) {
  const std::ptrdiff_t m = e.m;
  binary128_matmul_diagonal(ch.numerator, slice(e, ch, 2), m, e.t, e.T);
  binary128* S = slice(e, ch, 1);
  for (std::ptrdiff_t r = 0; r < m; ++r)
    S[r + r * m] = b128_add_product(e.t[r], e.c[r], S[r + r * m]);
  multiply_vector_into(e, ch, 1, 2, 1);
}

// Writes the cells (i, s - i), i = min(s, p) down to 0, of a chain's table
// (and of the bound table it also writes), and moves the chain's quadratic
// forms on to degree s.
void table_pass(const power_trace_engine& e, const power_trace_chain& ch, std::int64_t s) {
  const std::ptrdiff_t m = e.m;
  const std::int64_t rows = static_cast<std::int64_t>(e.p) + 1;
  const std::int64_t kmax = (s < e.p ? s : e.p) + 1;
  const binary128 deg = b128_int(s);
  const binary128 deg2 = b128_int(2 * s);
  for (std::int64_t k = 1; k <= kmax; ++k) {
    const std::int64_t i = kmax - k;
    const binary128 f = ch.mean_forms[i];  // mu'A_{i,s-1-i}mu, +0 when s - 1 - i < 0
    const binary128* X = slice(e, ch, k);
    const binary128 q = binary128_dot(e.mu, vector(e, ch, k), m);
    binary128 x = ch.adds_previous_form ? deg * (q + f) : deg * (q - f);
    for (std::ptrdiff_t r = 0; r < m; ++r) x = x + X[r + r * m];
    const std::int64_t cell = i + (s - i) * rows;
    ch.table[cell] = x;
    if (ch.also_bound_table != nullptr) ch.also_bound_table[cell] = x + (deg2 * f);
    ch.mean_forms[i] = q;
  }
}

// One step of one chain to total degree s, 1 <= s <= p: one more slice comes
// into use.
void build_up_step(const power_trace_engine& e, const power_trace_chain& ch, std::int64_t s) {
  // From the top slice down: slice k reads slice k - 1 before it changes.
  shrink_into(e, ch, s + 1, s);
  for (std::int64_t i = 1; i <= s - 1; ++i) {
    const std::int64_t k = s + 1 - i;
    multiply_into(e, ch, k, k, k - 1);
  }
  multiply_into(e, ch, 1, 1, 0);
  table_pass(e, ch, s);
}

// One step of one chain to total degree s >= p + 1.
void steady_step(const power_trace_engine& e, const power_trace_chain& ch, std::int64_t s) {
  // From slice 1 up: slice k reads slice k + 1 before it changes.
  if (e.p >= 1) multiply_top_diagonal_into(e, ch);
  for (std::int64_t i = e.p - 1; i >= 1; --i) {
    const std::int64_t k = static_cast<std::int64_t>(e.p) + 1 - i;
    multiply_into(e, ch, k, k + 1, k);
  }
  shrink_into(e, ch, static_cast<std::int64_t>(e.p) + 1, static_cast<std::int64_t>(e.p) + 1);
  table_pass(e, ch, s);
}

}  // namespace

void power_trace_start(power_trace_engine& e) {
  const std::ptrdiff_t m = e.m, mm = m * m;
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(e.p) + 1;
  power_trace_chain& ch = e.moment;

  for (std::ptrdiff_t x = 0; x < n * mm; ++x) ch.slices[x] = b128_zero();
  for (std::ptrdiff_t r = 0; r < m; ++r) ch.slices[r + r * m] = b128_one();
  for (std::ptrdiff_t r = 0; r < m; ++r)
    for (std::ptrdiff_t j = 0; j < m; ++j) e.shrink_rows[r + j * m] = e.c[r];
  for (std::ptrdiff_t r = 0; r < m; ++r) ch.vectors[r] = e.mu[r];
  for (std::ptrdiff_t i = 0; i < n; ++i) ch.mean_forms[i] = b128_zero();
  ch.mean_forms[0] = e.noncentrality;

  if (e.has_bound_chain) {
    // Vector columns beyond the first are written before they are read.
    binary128_copy(ch.slices, n * mm, e.bound.slices);
    for (std::ptrdiff_t r = 0; r < m; ++r) e.bound.vectors[r] = ch.vectors[r];
    binary128_copy(ch.mean_forms, n, e.bound.mean_forms);
  }
}

void power_trace_build_up(power_trace_engine& e) {
  for (std::int64_t s = 1; s <= e.p; ++s) build_up_step(e, e.moment, s);
  if (e.has_bound_chain)
    for (std::int64_t s = 1; s <= e.p; ++s) build_up_step(e, e.bound, s);
}

void power_trace_advance(power_trace_engine& e, std::int64_t J) {
  const std::int64_t s = static_cast<std::int64_t>(e.p) + J;
  steady_step(e, e.moment, s);
  if (e.has_bound_chain) steady_step(e, e.bound, s);
}

}  // namespace qf
