% PELVORN  Moment of a ratio of quadratic forms in a central normal vector.
%
%   [moment, error_bound, terms_used] = pelvorn(A, b, p, q, tolerance, max_terms)
%
%   returns E[ (x'*A*x)^p / (x'*B*x)^q ] for x ~ N(0, I_m) and B = diag(b),
%   as the sum of a series evaluated in quadruple precision (IEEE binary128)
%   and rounded to double at the end.
%
%   Inputs
%     A          real symmetric m-by-m matrix (A(i,j) == A(j,i) exactly; pass
%                (A + A')/2 for a nearly symmetric matrix); every value finite.
%                m is the number of rows of A; a wider A is read as its first
%                m columns.
%     b          the m diagonal elements of B, each finite and > 0; a row or
%                a column; a longer vector is read as its first m values.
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
%                  series not added). A tolerance near the rounding level of
%                  the bound (about 1e-16 relative) can leave it slightly
%                  negative.
%     terms_used   the index of the last series term added (0 to max_terms).
%
%   Stop rule: term 0 is always added; term k+1 is added while the error
%   bound after term k exceeds tolerance and k+1 <= max_terms. When
%   max_terms ends the series, error_bound still exceeds tolerance.
%   A NaN error bound (a weight so small, b(i)/max(b) below about 1e-300,
%   that the product of the scaled weights underflows) never ends the
%   series: it runs to max_terms and returns the NaN.
%
%   Accuracy: the error bound's total comes from eigenvalues taken in
%   double, so it is good to about 1e-16 of its size. A series that stops on
%   its bound while that rounding exceeds tolerance (and a few ulp of the
%   moment), or with a negative bound beyond tolerance, raises
%   pelvorn:precisionLost with the accuracy that can be reached.
%
%   A = 0 gives moment 0 for p >= 1. A call with wrong input raises an error
%   with an identifier 'pelvorn:<reason>' (for example pelvorn:notSymmetric,
%   pelvorn:badWeights, pelvorn:noMoment); a call whose work arrays cannot
%   be allocated, or would together exceed the machine's physical memory,
%   raises pelvorn:outOfMemory before any work.
%
%   Limits
%     - The bound cannot fall below about 1e-17 times its total (the bound
%       of the whole series, formed from eigenvalues taken in double), which
%       can exceed the moment by orders of magnitude; a tolerance below that
%       (tolerance 0, for instance) ends with a slightly negative
%       error_bound, within a few ulp of the moment, or runs to max_terms;
%       a stop beyond that raises pelvorn:precisionLost (see Accuracy).
%     - A moment beyond the double range comes back as Inf. A below about
%       1e-300 or above 1e300 in size is fine: the moment scales as c^p
%       when A is scaled by c.
%     - A running call cannot be interrupted: Ctrl-C takes effect when it
%       returns, so choose max_terms for the time you can wait.
%
%   Example
%     format long
%     [moment, error_bound, terms_used] = pelvorn(diag([2 1 3]), [1 2 3], 1, 1, 1e-10, 100)
%   prints
%     moment = 1.050802694207296
%     error_bound = 6.849119577371535e-11
%     terms_used = 48
%
%   See also TRISDANE, GAVOLIND, SORBELETH, DUNMARRA.
