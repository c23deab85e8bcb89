#include "core/series/coefficient_tables.h"

#include <cstddef>

#include "core/arith/binary128_ops.h"
#include "core/series/numerators.h"

namespace qf {

namespace {

using index = std::ptrdiff_t;

// Sizes of one kernel run, held in the index width so that 2n + 1 and the
// cell offsets cannot overflow.
struct table_geometry {
  index n;    // order of A
  index a;    // table order: last row
  index top;  // 2n: last column
  index rows() const { return a + 1; }
  index cell(index p, index q) const { return p + q * (a + 1); }
};

table_geometry geometry(std::int32_t n, std::int32_t a) {
  return {static_cast<index>(n), static_cast<index>(a), 2 * static_cast<index>(n)};
}

// Unit vectors walked side by side: their matrix-vector products become one
// matrix product, which prepares each block of A once for all of them.
constexpr index walk_group = 16;

index walks_at_once(index n) { return n < walk_group ? n : walk_group; }

// Sets of mixed power vectors: `walks` sets of n x (a + 1), set w at
// W + w n (a + 1).
struct walk_sets {
  binary128* W;
  index walks, n, set;
  binary128* column(index w, index j) const { return W + w * set + j * n; }
};

// y(:, w) := A column(w, j) for every set w: n x walks values. Each element
// takes its products in ascending k, as the matrix-vector product does.
void apply_matrix(const binary128* A, const walk_sets& v, index j, binary128* y) {
  binary128_matmul(A, v.n, v.n, matrix_view<binary128>{v.column(0, j), 1, v.set}, v.walks, y);
}

// Moves the mixed power vectors of every set from total degree s - 1 to s.
// Column j holds A_{p,q} x for the pair (min(s, a) - j, s - min(s, a) + j);
// each new vector is A times the one with p one lower plus D times the one
// with q one lower, the A term first. Up to degree a a new column opens at
// the top and the columns are renewed from the top down; past it the pairs
// slide along q and the columns are renewed from 0 up. Either order makes
// every update read vectors of degree s - 1 only.
void advance_degree(const walk_sets& v, const binary128* A, const binary128* d,
                    const table_geometry& g, index s, binary128* y) {
  const index n = g.n;
  if (s <= g.a) {
    for (index w = 0; w < v.walks; ++w) {
      binary128* const opened = v.column(w, s);
      const binary128* const below = v.column(w, s - 1);
      for (index k = 0; k < n; ++k) opened[k] = d[k] * below[k];
    }
    for (index j = s - 1; j >= 1; --j) {
      apply_matrix(A, v, j, y);
      for (index w = 0; w < v.walks; ++w) {
        binary128* const cj = v.column(w, j);
        const binary128* const lower = v.column(w, j - 1);
        const binary128* const yw = y + w * n;
        for (index k = 0; k < n; ++k) cj[k] = b128_add_product(yw[k], d[k], lower[k]);
      }
    }
    apply_matrix(A, v, 0, y);
    for (index w = 0; w < v.walks; ++w) binary128_copy(y + w * n, n, v.column(w, 0));
  } else {
    for (index j = 0; j < g.a; ++j) {
      apply_matrix(A, v, j + 1, y);
      for (index w = 0; w < v.walks; ++w) {
        binary128* const cj = v.column(w, j);
        const binary128* const yw = y + w * n;
        for (index k = 0; k < n; ++k) cj[k] = b128_add_product(yw[k], d[k], cj[k]);
      }
    }
    for (index w = 0; w < v.walks; ++w) {
      binary128* const last = v.column(w, g.a);
      for (index k = 0; k < n; ++k) last[k] = d[k] * last[k];
    }
  }
}

// The degree walk shared by the unit-vector walks and the mean walk: the sets
// hold the vectors of degree first - 1; for s = first..2n it advances them to
// degree s and calls visit(s, upper), column j then holding the pair
// (upper - j, s - upper + j) with upper = min(s, a).
template <class Visit>
void mixed_walk(const walk_sets& v, const binary128* A, const binary128* d,
                const table_geometry& g, index first, binary128* y, Visit visit) {
  for (index s = first; s <= g.top; ++s) {
    advance_degree(v, A, d, g, s, y);
    visit(s, s < g.a ? s : g.a);
  }
}

// T(0, q) = sum_i d_i^q for the table order 0, each power by repeated
// multiplication; A is not read.
compute_status running_powers(binary128* T, const binary128* d, const table_geometry& g) {
  work_array<binary128> O;
  if (!O.acquire(g.n)) return compute_status::out_of_memory;
  for (index i = 0; i < g.n; ++i) O[i] = b128_one();
  for (index q = 1; q <= g.top; ++q) {
    for (index i = 0; i < g.n; ++i) O[i] = O[i] * d[i];
    T[g.cell(0, q)] = binary128_sum(O.data(), g.n);
  }
  return compute_status::ok;
}

// T(p, q) = trace(A_{p,q}) for a >= 1: one walk per unit vector e_i, each
// cell receiving element i of A_{p,q} e_i in ascending i. The walks of
// walks_at_once(n) unit vectors run side by side.
void mixed_trace_walk(binary128* T, const binary128* A, const binary128* d, const table_geometry& g,
                      binary128* W, binary128* y) {
  const index n = g.n;
  T[g.cell(1, 0)] = binary128_trace(A, n);
  T[g.cell(0, 1)] = binary128_sum(d, n);
  for (index i0 = 0; i0 < n; i0 += walk_group) {
    const walk_sets v{W, n - i0 < walk_group ? n - i0 : walk_group, n, n * g.rows()};
    for (index w = 0; w < v.walks; ++w) {
      // Degree 1 set directly: A e_i is column i of A, D e_i is d_i e_i.
      const index i = i0 + w;
      binary128_copy(A + i * n, n, v.column(w, 0));
      binary128* const de = v.column(w, 1);
      for (index k = 0; k < n; ++k) de[k] = b128_zero();
      de[i] = d[i];
    }
    mixed_walk(v, A, d, g, 2, y, [&](index s, index upper) {
      for (index j = 0; j <= upper; ++j) {
        binary128& t = T[g.cell(upper - j, s - upper + j)];
        for (index w = 0; w < v.walks; ++w) t = t + v.column(w, j)[i0 + w];
      }
    });
  }
}

// Sum over the rectangle j = 0..q (outer), i = 0..p (inner) of
// R(i, j) X(p - i, q - j), from +0.
binary128 rectangle_sum(const binary128* R, const binary128* X, const table_geometry& g, index p,
                        index q) {
  binary128 S = b128_zero();
  for (index j = 0; j <= q; ++j)
    for (index i = 0; i <= p; ++i)
      S = b128_add_product(S, R[g.cell(i, j)], X[g.cell(p - i, q - j)]);
  return S;
}

// Visits the cells (p, q) with 1 <= p + q <= 2n, rows outer, q ascending.
template <class Cell>
void for_each_computed_cell(const table_geometry& g, Cell cell) {
  for (index p = 0; p <= g.a; ++p)
    for (index q = p == 0 ? 1 : 0; q <= g.top - p; ++q) cell(p, q);
}

// det(M)^2 from its logarithmic derivative: (p + q) R(p, q) = -2 (R * T)(p, q).
void base_table_recursion(binary128* R, const binary128* T, const table_geometry& g) {
  for (index e = 0; e < g.rows() * (g.top + 1); ++e) R[e] = b128_zero();
  R[g.cell(0, 0)] = b128_one();
  for_each_computed_cell(g, [&](index p, index q) {
    const binary128 S = rectangle_sum(R, T, g, p, q);
    R[g.cell(p, q)] = -((b128(2.0) * S) / b128_int(p + q));
  });
}

// Adds the mean forms f(p, q) = mu' A_{p,q} mu to the trace table: P gets
// (p + q)(f(p, q) - f(p, q - 1)) and Q the same with +, step by step.
void mean_walk(binary128* P, binary128* Q, const binary128* A, const binary128* d,
               const binary128* mu, const table_geometry& g, binary128* W, binary128* y) {
  const index n = g.n;
  const binary128 cc = binary128_dot(mu, mu, n);
  for (index e = 0; e < g.rows() * (g.top + 1); ++e) Q[e] = P[e];
  P[g.cell(0, 1)] = P[g.cell(0, 1)] - cc;
  Q[g.cell(0, 1)] = Q[g.cell(0, 1)] + cc;
  const walk_sets v{W, 1, n, n * g.rows()};
  binary128_copy(mu, n, v.column(0, 0));
  mixed_walk(v, A, d, g, 1, y, [&](index s, index upper) {
    const binary128 K = b128_int(s);
    for (index j = 0; j <= upper; ++j) {
      const index p = upper - j, q = s - upper + j;
      const binary128 dd = binary128_dot(mu, v.column(0, j), n);
      const binary128 t1 = K * dd;
      P[g.cell(p, q)] = P[g.cell(p, q)] + t1;
      Q[g.cell(p, q)] = Q[g.cell(p, q)] + t1;
      if (s < g.top) {
        const binary128 t2 = dd * b128_int(s + 1);
        P[g.cell(p, q + 1)] = P[g.cell(p, q + 1)] - t2;
        Q[g.cell(p, q + 1)] = Q[g.cell(p, q + 1)] + t2;
      }
    }
  });
}

// weight(p, q) = (p + q) R(p, q) + (1/2)(R * X)(p, q), X = P for the moment
// table and Q for the bound table.
template <class Out>
void weight_convolution(Out* moment_weight_table, Out* bound_weight_table, const binary128* R,
                        const binary128* P, const binary128* Q, const table_geometry& g) {
  for_each_computed_cell(g, [&](index p, index q) {
    const binary128 kR = b128_int(p + q) * R[g.cell(p, q)];
    const binary128 S1 = rectangle_sum(R, P, g, p, q);
    store(&moment_weight_table[g.cell(p, q)], kR + (b128(0.5) * S1));
    const binary128 S2 = rectangle_sum(R, Q, g, p, q);
    store(&bound_weight_table[g.cell(p, q)], kR + (b128(0.5) * S2));
  });
}

}  // namespace

bool acquire_table_scratch(table_scratch* s, std::int32_t n, std::int32_t a,
                           work_ledger& ledger) {
  const table_geometry g = geometry(n, a);
  const index walks = walks_at_once(g.n);
  return s->walk.acquire(ledger, g.n * g.rows(), walks) &&
         s->trace.acquire(ledger, g.rows(), std::int64_t{g.top} + 1) &&
         s->bound_trace.acquire(ledger, g.rows(), std::int64_t{g.top} + 1) &&
         s->product.acquire(ledger, g.n, walks);
}

compute_status base_table_phases(binary128* base_table, const binary128* A, const binary128* d,
                                 std::int32_t n, std::int32_t a, table_scratch* s) {
  const table_geometry g = geometry(n, a);
  binary128* const T = s->trace.data();
  for (index e = 0; e < g.rows() * (g.top + 1); ++e) T[e] = b128_zero();
  if (g.a == 0) {
    if (running_powers(T, d, g) == compute_status::out_of_memory)
      return compute_status::out_of_memory;
  } else {
    mixed_trace_walk(T, A, d, g, s->walk.data(), s->product.data());
  }
  base_table_recursion(base_table, T, g);
  return compute_status::ok;
}

template <class Out>
void weight_table_phases(Out* moment_weight_table, Out* bound_weight_table,
                         const binary128* base_table, const binary128* A, const binary128* d,
                         const binary128* mu, std::int32_t n, std::int32_t a, table_scratch* s) {
  const table_geometry g = geometry(n, a);
  mean_walk(s->trace.data(), s->bound_trace.data(), A, d, mu, g, s->walk.data(), s->product.data());
  weight_convolution(moment_weight_table, bound_weight_table, base_table, s->trace.data(),
                     s->bound_trace.data(), g);
}

template void weight_table_phases<binary128>(binary128*, binary128*, const binary128*,
                                             const binary128*, const binary128*, const binary128*,
                                             std::int32_t, std::int32_t, table_scratch*);
template void weight_table_phases<double>(double*, double*, const binary128*, const binary128*,
                                          const binary128*, const binary128*, std::int32_t,
                                          std::int32_t, table_scratch*);

compute_status coefficient_tables(binary128* moment_weight_table, binary128* bound_weight_table,
                                  binary128* base_table, const binary128* A, const binary128* d,
                                  const binary128* mu, const std::int32_t* n,
                                  const std::int32_t* a) {
  work_ledger ledger = call_ledger();
  return coefficient_tables(moment_weight_table, bound_weight_table, base_table, A, d, mu, n, a,
                            ledger);
}

compute_status coefficient_tables(binary128* moment_weight_table, binary128* bound_weight_table,
                                  binary128* base_table, const binary128* A, const binary128* d,
                                  const binary128* mu, const std::int32_t* n,
                                  const std::int32_t* a, work_ledger& ledger) {
  table_scratch s;
  if (!acquire_table_scratch(&s, *n, *a, ledger)) return compute_status::out_of_memory;
  if (base_table_phases(base_table, A, d, *n, *a, &s) == compute_status::out_of_memory)
    return compute_status::out_of_memory;
  weight_table_phases(moment_weight_table, bound_weight_table, base_table, A, d, mu, *n, *a, &s);
  return compute_status::ok;
}

}  // namespace qf
