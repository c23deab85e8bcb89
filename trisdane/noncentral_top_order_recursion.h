// noncentral_top_order_recursion: trisdane's term engine. For every series
// index k it gives the moment coefficient d_{p,k} and the bounding
// coefficient e_{p,k}, each from its own chain over the degree i = 0..p:
//   G_{0,0} = 0, g_{0,0} = 0, d_{0,0} = 1,
//   G_{i,k} = M (d_{i-1,k} I + G_{i-1,k}) + (I - D)(d_{i,k-1} I + G_{i,k-1}),
//   g_{i,k} = M g_{i-1,k} + (I - D) g_{i,k-1} + (G_{i,k} (-) G_{i,k-1}) mu
//             (-) d_{i,k-1} mu,
//   d_{i,k} = (trace(G_{i,k}) + mu'g_{i,k}) / (2(i + k)),
// terms of index -1 (and the M terms at i = 0) left out, D = diag(b)/bmax.
// The moment chain runs on A1 with (-) a subtraction; the bounding chain on
// the bound numerator (|A1| in the absolute_bound case) with (-) an addition, which
// makes every one of its terms nonnegative. Only the current index is
// stored: each chain is updated in place from k - 1 to k.
#ifndef QF_TRISDANE_NONCENTRAL_TOP_ORDER_RECURSION_H
#define QF_TRISDANE_NONCENTRAL_TOP_ORDER_RECURSION_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"

namespace qf {

// How the mean terms of the previous index enter a chain.
enum class mean_sign { minus, plus };

// One chain: its numerator matrix, p + 1 degree matrices (m x m, slice i
// holds G_{i,k}), p + 1 degree vectors (column i holds g_{i,k}) and p + 1
// coefficients d_{i,k}.
struct noncentral_chain {
  const binary128* numerator;
  binary128* degree_matrices;
  binary128* degree_vectors;
  binary128* degree_coefficients;
  mean_sign sign;
};

struct noncentral_engine {
  std::ptrdiff_t m;
  std::int32_t p;
  const binary128* c;          // shrunk weights 1 - b_i/bmax
  const binary128* mu;         // mean vector
  binary128* shrink_diagonal;  // m x m: diag(c)
  binary128* shrink_rows;      // m x m: row r filled with c_r
  binary128* current;          // m x m: current_degree_matrix X
  binary128* scratch;          // m x m product temporary
  binary128* z;                // m-vector temporaries, in use together
  binary128* w;
  noncentral_chain moment;     // on A1, sign minus
  noncentral_chain bound;      // on the bound numerator, sign plus
  // absolute_bound case: the bound numerator differs from A1, so the bounding
  // chain needs its own index-0 pass (otherwise it is a copy of the moment
  // chain's).
  bool own_bound_start;

  // The series driver's view of the engine.
  binary128 moment_coefficient() const { return moment.degree_coefficients[p]; }
  binary128 bound_coefficient() const { return bound.degree_coefficients[p]; }
  // Moves both chains (moment chain first) from series index k - 1 to k >= 1.
  void advance(std::int64_t k);
};

// Fills shrink_diagonal and shrink_rows, sets both chains to series index 0
// and returns the degree part of the series prefactor, prod_{i=1..p}
// (2i AMAX), built up from 1 alongside the moment chain's degree pass. The
// chain arrays need no initial contents.
binary128 noncentral_start(noncentral_engine& e, binary128 AMAX);

}  // namespace qf

#endif
