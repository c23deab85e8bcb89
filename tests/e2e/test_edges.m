% The edges of the four moment functions through the host: an indefinite A
% too small for the product of its extreme eigenvalues, a finite A whose
% largest eigenvalue passes the double range, calls whose work arrays cannot
% be addressed or cannot fit in physical memory; after each error the host
% answers the next call.
functions = {
  'pelvorn',   @(A, b, p, q, tol, n) pelvorn(A, b, p, q, tol, n)
  'trisdane',  @(A, b, p, q, tol, n) trisdane(A, b, zeros(1, numel(b)), p, q, tol, n)
  'gavolind',  @(A, b, p, q, tol, n) gavolind(A, b, zeros(1, numel(b)), p, q, tol, n)
  'sorbeleth', @(A, b, p, q, tol, n) sorbeleth(A, b, zeros(1, numel(b)), p, q, tol, n)
};
for r = 1:rows(functions)
  name = functions{r, 1}; f = functions{r, 2};

  % E[(x1^2 - x2^2)/(3 x1^2 + x2^2)] = 1 - 2/sqrt(3) (x1^2/(x1^2 + x2^2) is
  % arcsine distributed), and c times it for A scaled by c.
  [m, e, t] = f(1e-200 * diag([1 -1]), [3 1], 1, 1, 1e-208, 5000);
  [m1, e1, t1] = f(diag([1 -1]), [3 1], 1, 1, 1e-8, 5000);
  truth = 1 - 2 / sqrt(3);
  assert(t == t1 && t > 0 && e > 0 && e <= 1e-208, [name ': tiny indefinite A, bound']);
  assert(abs(m / 1e-200 - truth) <= e / 1e-200 + 1e-15, [name ': tiny indefinite A']);
  assert(abs(m1 - truth) <= e1 + 1e-15, [name ': indefinite A']);
  assert(abs(m / 1e-200 - m1) < 1e-14, [name ': tiny indefinite A, scaled']);
  % Exactly c^p times it for c a power of two, down to 2^-1000 and up to 2^1000.
  for k = [-1000 -600 -300 300 600 1000]
    [mk, ek, tk] = f(2^k * diag([1 -1]), [3 1], 1, 1, -1, 60);
    [m0, e0, t0] = f(diag([1 -1]), [3 1], 1, 1, -1, 60);
    expect_same([mk ek tk], [2^k * m0, 2^k * e0, t0], sprintf('%s: A scaled by 2^%d', name, k));
  end

  % 1e308 [1 1; 1 1] has the eigenvalue 2e308: the moment is 2^1024 times
  % that of the same matrix scaled by 2^-1024, and about 7.07e307.
  A = 1e308 * [1 1; 1 1];
  [m, e, t] = f(A, [1 2], 1, 1, -2^964, 200);
  [ms, es, ts] = f(A * 2^-1024, [1 2], 1, 1, -2^-60, 200);
  expect_same([m / 2^1000 / 2^24, e / 2^1000 / 2^24, t], [ms es ts], [name ': eigenvalue past DBL_MAX']);
  assert(isfinite(m) && abs(m - 1e308 / sqrt(2)) < 1e-13 * m, [name ': eigenvalue past DBL_MAX, value']);
  [m, e, t] = f(A, [1 2], 1, 1, 1e-10, 200);
  assert(isfinite(m) && ~isnan(e), [name ': eigenvalue past DBL_MAX, tolerance 1e-10']);
end

% Work arrays that the platform cannot address, or that together pass the
% physical memory (the arrays of a 2 x 2 indefinite pelvorn call with p odd
% are two stacks of 64 (p + 1) bytes, each here about two thirds of it).
A = diag([2 1]); b = [1 2]; mu = [1 1];
[m2, e2, t2] = gavolind(A, b, mu, 1, 1, 1e-10, 200);
calls = {
  'pelvorn:outOfMemory',   @() pelvorn(A, b, 2147483647, 1, 1e-10, 200)
  'trisdane:outOfMemory',  @() trisdane(A, b, mu, 2147483647, 1, 1e-10, 200)
  'gavolind:outOfMemory',  @() gavolind(A, b, mu, 2147483647, 1, 1e-10, 200)
  'sorbeleth:outOfMemory', @() sorbeleth(A, b, mu, 2147483647, 1, 1e-10, 200)
};
[status, text] = system('grep MemTotal /proc/meminfo');
if status == 0
  physical = sscanf(text, 'MemTotal: %d kB') * 1024;
  p = 2 * floor(physical / 200) + 1;
  calls(end + 1, :) = {'pelvorn:outOfMemory', @() pelvorn(diag([1 -2]), b, p, 1, 1e-10, 10)};
  calls(end + 1, :) = {'trisdane:outOfMemory', @() trisdane(A, b, mu, floor(physical / 120), 1, 1e-10, 10)};
end
for r = 1:rows(calls)
  expect_error(calls{r, 2}, calls{r, 1}, func2str(calls{r, 2}));
  [m, e, t] = gavolind(A, b, mu, 1, 1, 1e-10, 200);
  expect_same([m e t], [m2 e2 t2], 'host still works after errors');
end

% gavolind's tables grow with the terms used: max_terms 2^31 - 1 gives what
% max_terms 200 gives.
[m, e, t] = gavolind(A, b, mu, 1, 1, 1e-10, 2147483647);
expect_same([m e t], [m2 e2 t2], 'gavolind with max_terms 2^31 - 1');
disp('test_edges: all passed');
