/*
 * Solves a symmetric eigenproblem by handing the upper triangle to LAPACK's DSYEV, with scalars
 * passed by address as Fortran expects.
 */
#include "core/lapack.h"

extern "C" void dsyev_(const char* jobz, const char* uplo, const qf::lapack_int* n, double* a,
                       const qf::lapack_int* lda, double* w, double* work,
                       const qf::lapack_int* lwork, qf::lapack_int* info, std::size_t jobz_len,
                       std::size_t uplo_len);

namespace qf {

void dsyev_upper(eigen_job job, std::ptrdiff_t m, double* eigen_matrix, double* eigenvalues,
                 double* workspace) {
  const char jobz = job == eigen_job::vectors ? 'V' : 'N';
  const char uplo = 'U';
  const lapack_int n = static_cast<lapack_int>(m);
  // DSYEV needs at least max(1, 3m - 1) doubles of workspace; m = 4 gives 12 against 11.
  const lapack_int lwork = static_cast<lapack_int>(3 * m);
  lapack_int info = 0;
  // The second &n is the leading dimension, so columns must be contiguous; the trailing ones are
  // the string lengths.
  dsyev_(&jobz, &uplo, &n, eigen_matrix, &n, eigenvalues, workspace, &lwork, &info, 1, 1);
}

}  // namespace qf
