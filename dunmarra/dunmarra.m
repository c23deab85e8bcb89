% DUNMARRA  Coefficient tables of det(I - s*A - t*D)^2 and its weight tables.
%
%   [moment_weight_table, bound_weight_table, base_table] = dunmarra(A, d, mu, k)
%
%   With D = diag(d), N = s*A + t*D and M = I - N, returns the coefficients
%   of s^i t^j, i = 0..a with a = min(2n, k) and j = 0..2n, of
%     base_table           det(M)^2
%     moment_weight_table  (3/4)(s d/ds + t d/dt) det(M)^2
%                          + (1/2) mu'*(N - t*I)*adj(M)^2*mu
%     bound_weight_table   the same with N + t*I in place of N - t*I
%   each as an (a+1)-by-(2n+1) double matrix whose element (i+1, j+1) holds
%   the coefficient of s^i t^j. The coefficients are formed in quadruple
%   precision (IEEE binary128) and each is rounded to double once.
%
%   Inputs
%     A   real n-by-n matrix, any square matrix (not symmetrised); n is the
%         number of rows of A; a wider A is read as its first n columns.
%     d   the n diagonal elements of D; a row or a column; a longer vector
%         is read as its first n values.
%     mu  the mean vector: n values, read like d.
%     k   the highest power of s kept, rounded to the nearest integer
%         (halves away from zero); 0 <= k <= 2147483647; a k above 2n
%         gives a = 2n. An array is read as its first element.
%   NaN and infinite values in A, d and mu are accepted and propagate into
%   the tables.
%
%   Results
%     Element (1,1) of both weight tables and every element with i + j > 2n
%     of all three tables are 0; element (1,1) of base_table is 1. A
%     coefficient that vanishes can come out as -0. With k = 0, A is not
%     read and base_table is the one row of coefficients of
%     prod_i (1 - t*d(i))^2. All three tables are computed whatever the
%     number of results requested.
%
%   A call with wrong input raises an error with an identifier
%   'dunmarra:<reason>' (for example dunmarra:badInteger for a k that is
%   negative, NaN or infinite); a call whose work arrays cannot be allocated,
%   or would together exceed the machine's physical memory, raises
%   dunmarra:outOfMemory before any work.
%
%   Limits
%     - The coefficients come from power sums, which cancel when the values
%       of d (or the eigenvalues of s*A + t*D) differ widely in size. As a
%       rule of thumb the coefficient c of s^i t^j keeps about
%       34 - log10(L^(i+j) / abs(c)) significant digits, L the largest of
%       those values in size (at most the 16 of a double): for
%       [~,~,B] = dunmarra(zeros(3), [3 1e9 2], [0 0 0], 0), B(end) is
%       6.26e19 against the exact 3.6e19 (34 - log10(1e54/3.6e19) < 0),
%       while B(end-2) = 3.7e19 is good to 16 digits.
%     - A running call cannot be interrupted: Ctrl-C takes effect when it
%       returns.
%
%   Example
%     [w, b, r] = dunmarra(0.5, 0.25, 1, 2);
%     r
%   prints
%     r =
%
%        1.0000  -0.5000   0.0625
%       -1.0000   0.2500        0
%        0.2500        0        0
%
%   See also PELVORN, TRISDANE, GAVOLIND, SORBELETH.
