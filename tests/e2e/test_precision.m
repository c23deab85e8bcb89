% The moment functions against their own rounding, through the host: a
% series whose rounding exceeds the tolerance raises <function>:precisionLost
% instead of returning a wrong moment or a lost bound as converged; a NaN
% bound never ends a series.
noncentral = {@trisdane, @gavolind, @sorbeleth};
names = {'trisdane', 'gavolind', 'sorbeleth'};

% m = 1, A = 2, b = 1: the ratio is the constant 2 for every mean.
for f = 1:3
  [mo, eb, k] = noncentral{f}(2, 1, 10, 1, 1, 1e-8, 20000);
  assert(abs(mo - 2) <= eb && k < 20000, '%s: mu = 10', names{f});
  expect_error(@() noncentral{f}(2, 1, 11, 1, 1, 1e-8, 20000), ...
               [names{f} ':precisionLost'], [names{f} ', mu = 11']);
  % A negative tolerance still runs to max_terms and claims nothing.
  [mo, eb, k] = noncentral{f}(2, 1, 11, 1, 1, -1, 300);
  assert(k == 300, '%s: negative tolerance', names{f});
end
expect_error(@() trisdane([2 0.5; 0.5 1], [1 1], [1 -30], 1, 1, 1e-8, 200000), ...
             'trisdane:precisionLost', 'trisdane, mu = (1, -30)');

% The message says what is too large and what accuracy is reachable.
try
  trisdane(2, 1, 12, 1, 1, 1e-8, 20000);
  error('e2e:noError', 'trisdane, mu = 12: no error');
catch err
  assert(strcmp(err.identifier, 'trisdane:precisionLost'));
  assert(~isempty(strfind(err.message, 'mean vector is too large')), err.message);
  assert(~isempty(strfind(err.message, 'accuracy of only about')), err.message);
end

% A = 1.5 diag(b), p = q = 2: the moment is 2.25 for every mean, but with
% mu'*mu/2 = 37.5 the bound's total has lost its meaning.
s = sqrt(25);
for f = 1:2
  expect_error(@() noncentral{f}(1.5 * diag([1 2 3]), [1 2 3], s * [1 -1 1], 2, 2, 1e-8, 20000), ...
               [names{f} ':precisionLost'], [names{f} ', mu''*mu/2 = 37.5']);
end

% A NaN bound (a weight whose product underflows) runs to max_terms.
A = [1.25 -1.25 -1.25; -1.25 1 0.25; -1.25 0.25 -2];
b = [2.4491181299689946 1e-320 1.8481886100806428];
[mo, eb, k] = pelvorn(A, b, 1, 1, 1e-4, 2000);
assert(isnan(eb) && k == 2000, 'pelvorn: NaN bound');
[mo, eb, k] = sorbeleth(A, b, [0 0 0], 1, 1, 1e-4, 2000);
assert(isnan(eb) && k == 2000, 'sorbeleth: NaN bound');

% sorbeleth's recurrence drifts at m = 60 (indefinite A, b over 1..10);
% gavolind takes the same inputs.
rand('seed', 60); randn('seed', 60);
m = 60;
[Q, ~] = qr(randn(m));
A = Q * diag(4 * rand(m, 1) - 2) * Q'; A = (A + A') / 2;
b = 1 + 9 * rand(m, 1);
[mg, eg, kg] = gavolind(A, b, zeros(m, 1), 2, 2, 1e-10, 4000);
tol = 1e-15 * abs(mg);
[mg, eg, kg] = gavolind(A, b, zeros(m, 1), 2, 2, tol, 4000);
assert(kg < 4000 && eg <= tol, 'gavolind, m = 60');
try
  sorbeleth(A, b, zeros(m, 1), 2, 2, tol, 4000);
  error('e2e:noError', 'sorbeleth, m = 60: no error');
catch err
  assert(strcmp(err.identifier, 'sorbeleth:precisionLost'), err.message);
  assert(~isempty(strfind(err.message, 'm = 60')), err.message);
  assert(~isempty(strfind(err.message, 'gavolind')), err.message);
end
