// The one LAPACK routine the moment functions call: DSYEV, eigenvalues (and
// eigenvectors when asked) of a real symmetric double matrix, upper triangle.
//
// LAPACK's integer width is a build setting (QF_LAPACK_INT64 for a 64-bit
// integer LAPACK such as MATLAB's on x86-64; 32-bit otherwise, as Debian's
// LAPACK, Octave's and MATLAB's on x86). The order m arrives in the host's
// row-count width and is converted here; N = LDA = m and LWORK = 3m. On
// Windows the build sets the width to that of a pointer, which is then also
// the width of m, so the conversion changes nothing.
#ifndef QF_CORE_LAPACK_H
#define QF_CORE_LAPACK_H

#include <cstddef>
#include <cstdint>

namespace qf {

#ifdef QF_LAPACK_INT64
using lapack_int = std::int64_t;
#else
using lapack_int = std::int32_t;
#endif

#ifdef _WIN32
static_assert(sizeof(lapack_int) == sizeof(std::ptrdiff_t),
              "MATLAB's LAPACK on Windows takes integers of pointer width");
#endif

enum class eigen_job { values, vectors };

// eigen_matrix (m x m, overwritten: eigenvectors for eigen_job::vectors),
// eigenvalues (m, ascending), workspace (3m). The status is not returned:
// the steps after it use the eigenvalues as the routine left them.
void dsyev_upper(eigen_job job, std::ptrdiff_t m, double* eigen_matrix, double* eigenvalues,
                 double* workspace);

}  // namespace qf

#endif
