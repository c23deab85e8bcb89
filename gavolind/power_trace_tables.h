// The power-trace tables of gavolind's term engine, filled by total degree.
//
// With M the numerator matrix of a chain and N = I - D (D = diag of the
// shrunk weights c), the mixed power sums are
//   A_{0,0} = I,  A_{i,j} = M A_{i-1,j} + N A_{i,j-1}   (absent terms dropped),
// the sum of all products of i factors M and j factors N. Cell (i, j) of the
// chain's table, i = 0..p, is
//   g_{i,j} = trace(A_{i,j}) + (i + j)(mu'A_{i,j}mu -/+ mu'A_{i,j-1}mu),
// minus for the moment chain (M = A1), plus for the bounding chain (M = |A1|,
// absolute_bound case only); cell (0, 0) stays +0. In the other cases the
// moment chain writes the bound table as well, as g_{i,j} + 2(i + j) f_i with
// f_i = mu'A_{i,j-1}mu, since the bound numerator is A1 there.
//
// A chain holds only the current total degree s: the p + 1 sums A_{i,s-i}
// (slices), their products with mu (vectors, advanced by their own recursion,
// never formed as slice times mu) and the quadratic forms f_i of the previous
// degree. While s <= p slice k (1-based) holds A_{s+1-k,k-1}; from s = p on it
// holds A_{p+1-k,s-p-1+k}. Each step appends the cells of total degree s to
// the tables; the convolution reads them all later. From s = p + 1 on, for
// p >= 1, only the diagonal of slice 1 is kept up to date: its trace is all
// the table takes, no product reads slice 1, and its recursion is elementwise,
// so its other elements stay as degree p left them.
//
// Tables are (p + 1) x (p + max_terms + 1), column-major, cell (i, j) at
// i + j (p + 1).
#ifndef QF_GAVOLIND_POWER_TRACE_TABLES_H
#define QF_GAVOLIND_POWER_TRACE_TABLES_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"

namespace qf {

// One chain of the engine; the two chains differ only in these members.
struct power_trace_chain {
  const binary128* numerator;  // M, m x m
  binary128* slices;           // m x m x (p + 1)
  binary128* vectors;          // m x (p + 1)
  binary128* mean_forms;       // p + 1: element i holds f_i
  binary128* table;            // the trace table this chain fills
  binary128* also_bound_table; // moment chain outside the absolute_bound case: the
                               // bound table, written in the same pass; else null
  bool adds_previous_form;     // bounding chain: + f_i; moment chain: - f_i
};

struct power_trace_engine {
  std::ptrdiff_t m;
  std::int32_t p;
  const binary128* c;        // shrunk weights, the diagonal of N
  const binary128* mu;       // mean vector, m
  binary128 noncentrality;   // mu'mu
  binary128* shrink_rows;    // m x m: row r filled with c_r
  binary128* T;              // m x m product temporary
  binary128* t;              // m-vector product temporary
  power_trace_chain moment;
  power_trace_chain bound;   // runs only when has_bound_chain
  bool has_bound_chain;      // the absolute_bound case
};

// Both chains at total degree 0: slice 1 = I (every slice zeroed first),
// vector 1 = mu, f = (mu'mu, 0, ..., 0), shrink_rows filled. The tables must
// be zero-filled on entry (they are acquired so); only their cells of total
// degree 1 and above are ever written.
void power_trace_start(power_trace_engine& e);

// Total degrees 1..p: the moment chain, then (absolute_bound case) the bounding
// chain. Nothing for p = 0.
void power_trace_build_up(power_trace_engine& e);

// Total degree p + J, J >= 1, called for J = 1, 2, ... in turn: the moment
// chain, then (absolute_bound case) the bounding chain.
void power_trace_advance(power_trace_engine& e, std::int64_t J);

}  // namespace qf

#endif
