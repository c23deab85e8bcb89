// top_order_recursion: pelvorn's term engine. From A1 (the scaled numerator)
// and A2 = diag(c) (c the weights after the shrink step) it forms the
// top-order coefficients d_{i,k}, i = 0..p, of det(I - s A1 - t A2)^(-1/2),
// one series index at a time:
//   G_{0,0} = 0, d_{0,0} = 1,
//   G_{i,k} = A1 (d_{i-1,k} I + G_{i-1,k}) + A2 (d_{i,k-1} I + G_{i,k-1}),
//   d_{i,k} = trace(G_{i,k}) / (2(i + k)).
// In the absolute_bound case a bound chain runs the same recursion on |A1|.
#ifndef QF_PELVORN_TOP_ORDER_RECURSION_H
#define QF_PELVORN_TOP_ORDER_RECURSION_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"

namespace qf {

// One chain: its numerator matrix, p + 1 degree matrices (m x m each, slice i
// holds G_{i,k}) and p + 1 coefficients.
struct top_order_chain {
  const binary128* numerator;
  binary128* degree_matrices;
  binary128* degree_coefficients;
};

struct top_order_engine {
  std::ptrdiff_t m;
  std::int32_t p;
  const binary128* c;             // shrunk weights
  binary128* shrink_diagonal;     // diag(c)
  binary128* shrink_rows;         // row i filled with c_i
  binary128* current;             // current_degree_matrix
  binary128* scratch;             // m x m product temporary
  top_order_chain moment;
  top_order_chain bound;          // used only when has_bound_chain
  bool has_bound_chain;

  // The series driver's view of the engine.
  binary128 moment_coefficient() const { return moment.degree_coefficients[p]; }
  binary128 bound_coefficient() const {
    return has_bound_chain ? bound.degree_coefficients[p] : moment.degree_coefficients[p];
  }
  // Moves every degree from series index k - 1 to k; moment chain first.
  void advance(std::int64_t k);
};

// Fills shrink_diagonal and shrink_rows, sets G_{i,0} = 0, d_{0,0} = 1 and
// every other coefficient to 0 (bound chain: coefficients copied; its degree
// matrices must already be zero-filled).
void top_order_start(top_order_engine& e);

// Forms G_{l,0} and d_{l,0} (and the bound chain's), 1 <= l <= p.
void top_order_degree_step(top_order_engine& e, std::int64_t l);

}  // namespace qf

#endif
