#include "core/series/lapack.h"

// Fortran LAPACKs on Linux export the routine as dsyev_; MATLAB's LAPACK on
// Windows (libmwlapack.dll) as dsyev. The two string lengths at the end are
// the Fortran convention; a LAPACK that does not read them is not harmed by
// them (the caller removes the arguments).
#ifdef _WIN32
#define QF_DSYEV dsyev
#else
#define QF_DSYEV dsyev_
#endif

extern "C" void QF_DSYEV(const char* jobz, const char* uplo, const qf::lapack_int* n, double* a,
                         const qf::lapack_int* lda, double* w, double* work,
                         const qf::lapack_int* lwork, qf::lapack_int* info, std::size_t jobz_len,
                         std::size_t uplo_len);

namespace qf {

void dsyev_upper(eigen_job job, std::ptrdiff_t m, double* eigen_matrix, double* eigenvalues,
                 double* workspace) {
  const char jobz = job == eigen_job::vectors ? 'V' : 'N';
  const char uplo = 'U';
  const lapack_int n = static_cast<lapack_int>(m);
  const lapack_int lwork = static_cast<lapack_int>(3 * m);
  lapack_int info = 0;
  QF_DSYEV(&jobz, &uplo, &n, eigen_matrix, &n, eigenvalues, workspace, &lwork, &info, 1, 1);
}

}  // namespace qf
