% SORBELETH  Moment of a ratio of quadratic forms in a noncentral normal vector,
%            from coefficient tables.
%
%   [moment, error_bound, terms_used] = sorbeleth(A, b, mu, p, q, tolerance, max_terms)
%
%   returns E[ (x'*A*x)^p / (x'*B*x)^q ] for x ~ N(mu, I_m) and B = diag(b),
%   as the sum of a series evaluated in quadruple precision (IEEE binary128)
%   and rounded to double at the end. The series coefficients come from
%   polynomial coefficient tables of A, b and mu (the tables that DUNMARRA
%   returns), built once per call; after that every term costs the same
%   scalar work, so long series stay cheap per term.
%
%   Inputs
%     A          real symmetric m-by-m matrix (A(i,j) == A(j,i) exactly; pass
%                (A + A')/2 for a nearly symmetric matrix); every value finite.
%                m is the number of rows of A; a wider A is read as its first
%                m columns.
%     b          the m diagonal elements of B, each finite and > 0; a row or
%                a column; a longer vector is read as its first m values.
%     mu         the m means of x, each finite; a row or a column; a longer
%                vector is read as its first m values.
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
%                  series not added). Its total is formed from a matrix
%                  rounded to double, so a tolerance near 1e-16 times that
%                  total (not the moment; the total can exceed the moment by
%                  many orders) can leave it slightly negative (within a few
%                  ulp of the moment) or keep it above the tolerance until
%                  max_terms. Where that total falls short of the one of the
%                  unrounded matrix by more than the tolerance allows, the
%                  series runs on until the bound on the remaining terms
%                  themselves meets the tolerance, and returns that bound.
%     terms_used   the index of the last series term added (0 to max_terms).
%
%   Stop rule: term 0 is always added; term k+1 is added while the error
%   bound after term k exceeds tolerance and k+1 <= max_terms.
%
%   For tolerances well above the rounding level and m up to about 30,
%   TRISDANE, GAVOLIND and SORBELETH return the same moment and terms_used;
%   with mu = 0 they return those of PELVORN. Memory does not grow with
%   max_terms.
%
%   Accuracy: the table recursion is unstable for larger m; for indefinite A
%   with spread weights its moment sums drift from about m = 40 on (at
%   m = 60 by 6e-8 after 120 terms), its bound sums from about m = 20 on. SORBELETH runs its recursion a second time from a
%   start perturbed in the last bits and, once the two parts by more than
%   tolerance, raises sorbeleth:precisionLost naming m and the accuracy that
%   can be reached; use GAVOLIND for such inputs. For a large mean vector
%   the series' terms and the bound's total grow like
%   exp(sum(mu.^2 .* max(b) ./ b) - mu'*mu/2) and cancel. A series that stops on
%   its bound while its rounding exceeds tolerance, or with a negative bound
%   beyond tolerance, raises sorbeleth:precisionLost as well. A series run
%   to max_terms claims nothing and still returns, unless it has drifted. A
%   NaN error bound never ends the series: it runs to max_terms.
%
%   A = 0 gives moment 0 for p >= 1. A call with wrong input raises an error
%   with an identifier 'sorbeleth:<reason>' (for example
%   sorbeleth:notSymmetric, sorbeleth:badWeights, sorbeleth:noMoment); a call
%   whose work arrays cannot be allocated, or would together exceed the
%   machine's physical memory, raises sorbeleth:outOfMemory before any work.
%
%   Limits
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
%     [moment, error_bound, terms_used] = sorbeleth([2 1 0; 1 3 0; 0 0 1], [1 2 3], [0.5 -1 0.25], 1, 1, 1e-10, 100)
%   prints
%     moment = 1.080597150919412
%     error_bound = 9.793599187530310e-11
%     terms_used = 72
%
%   See also PELVORN, TRISDANE, GAVOLIND, DUNMARRA.
