% TRISDANE  Moment of a ratio of quadratic forms in a noncentral normal vector.
%
%   [moment, error_bound, terms_used] = trisdane(A, b, mu, p, q, tolerance, max_terms)
%
%   returns E[ (x'*A*x)^p / (x'*B*x)^q ] for x ~ N(mu, I_m) and B = diag(b),
%   as the sum of a series evaluated in quadruple precision (IEEE binary128)
%   and rounded to double at the end. The series coefficients come from a
%   recursion on m-by-m matrices and m-vectors; each term costs 2p
%   matrix products in quadruple precision.
%
%   Inputs
%     A          real symmetric m-by-m matrix (A(i,j) == A(j,i) exactly; pass
%                (A + A')/2 for a nearly symmetric matrix); every value finite.
%                m is the number of rows of A; a wider A is read as its first
%                m columns.
%     b          the m diagonal elements of B, each finite and > 0; a row or
%                a column; a longer vector is read as its first m values.
%     mu         the mean vector of x: m finite values; a row or a column; a
%                longer vector is read as its first m values.
%     p          power of the numerator, rounded to the nearest integer
%                (halves away from zero); 0 <= p <= 2147483647.
%     q          power of the denominator, rounded likewise; q >= 0. The
%                moment exists only for q < m/2 + p, and other q are refused.
%     tolerance  the series stops once its error bound is at most tolerance;
%                used as given (not rounded). A negative tolerance runs the
%                series to max_terms; NaN is refused.
%     max_terms  the largest series index added after index 0, rounded like
%                p; 0 <= max_terms <= 2147483647.
%   A scalar input given as an array is read as its first element.
%
%   Results (each 1-by-1 double)
%     moment       the series sum.
%     error_bound  a bound on the truncation error of moment (the part of the
%                  series not added).
%     terms_used   the index of the last series term added (0 to max_terms).
%
%   Stop rule: term 0 is always added; term k+1 is added while the error
%   bound after term k exceeds tolerance and k+1 <= max_terms. When
%   max_terms ends the series, error_bound still exceeds tolerance.
%
%   With mu = 0 the moment and terms_used are those of PELVORN, and the error
%   bound agrees with PELVORN's up to the rounding of the bound.
%
%   Accuracy: for a large mean vector the series' terms and the bound's
%   total grow like exp(sum(mu.^2 .* max(b) ./ b) - mu'*mu/2) and cancel;
%   quadruple precision leaves about 1e-34 times that factor. A series that
%   stops on its bound while its rounding exceeds tolerance (and a few ulp
%   of the moment), or with a negative bound beyond tolerance, raises
%   trisdane:precisionLost with the accuracy that can be reached (with equal
%   weights and tolerance 1e-8 that happens above mu'*mu/2 of about 50: for
%   A = 2, b = 1, mu = 10 converges, mu = 11 raises). A series run to
%   max_terms claims nothing and still returns. A NaN error bound never
%   ends the series: it runs to max_terms and returns the NaN.
%
%   A = 0 gives moment 0 for p >= 1. A call with wrong input raises an error
%   with an identifier 'trisdane:<reason>' (for example trisdane:notSymmetric,
%   trisdane:badWeights, trisdane:vectorTooShort, trisdane:noMoment).
%   A call whose work arrays cannot be allocated, or would together exceed
%   the machine's physical memory, raises trisdane:outOfMemory before any work.
%
%   Limits
%     - A tolerance at the rounding level of the bound (tolerance 0, for
%       instance) can end the series with a slightly negative error_bound,
%       within a few ulp of the moment; beyond that the call raises
%       trisdane:precisionLost (see Accuracy).
%     - The error bound contains exp(sum_i mu_i^2/c_i - mu'*mu/2)/
%       sqrt(prod_i c_i) with c = b/max(b). When small weights carry mean it
%       is astronomically loose (about 1e301 after 1000 terms for m = 3,
%       b = [0.5 50 3.8] and mu of size 3): the series then runs to max_terms
%       although moment is already accurate. Compare moment at two values
%       of max_terms rather than trust the bound there.
%     - A moment beyond the double range comes back as Inf. A below about
%       1e-300 or above 1e300 in size is fine: the moment scales as c^p
%       when A is scaled by c.
%     - A running call cannot be interrupted: Ctrl-C takes effect when it
%       returns, so choose max_terms for the time you can wait.
%
%   Example
%     format long
%     [moment, error_bound, terms_used] = trisdane(diag([2 1 3]), [1 2 3], [0.3 -0.2 1], 2, 1, 1e-10, 100)
%   prints
%     moment = 9.724552264677204
%     error_bound = 8.975722076885531e-11
%     terms_used = 65
%
%   See also PELVORN, GAVOLIND, SORBELETH, DUNMARRA.
