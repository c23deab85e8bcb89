% dunmarra through the host: exact tables, the cells left at the host's 0,
% signed zeros, the reading of the inputs, and every bad-input check.
z = -0;

% n = 1: the coefficients of (1 - 0.5s - 0.25t)^2 and its weight tables.
[w, b, r] = dunmarra(0.5, 0.25, 1, 2);
expect_same(w, [0 -0.75 0.09375; -0.5 0.375 0; 0.375 0 0], 'n = 1 moment weight');
expect_same(b, [0 0.25 0.09375; -0.5 0.375 0; 0.375 0 0], 'n = 1 bound weight');
expect_same(r, [1 -0.5 0.0625; -1 0.25 0; 0.25 0 0], 'n = 1 base');

% d = 0: det(I - sA) = 1 - 5s - 2s^2. Computed cells whose sum is +0 hold -0,
% cells past the total degree 2n hold +0, in the base table; the weight
% tables keep the host's +0 in cell (1, 1) and past 2n.
A2 = [1 2; 3 4];
[w, b, r] = dunmarra(A2, [0 0], [1 0], 2);
expect_same(r, [1 z z z z; -10 z z z 0; 21 z z 0 0], 'A = [1 2; 3 4] base');
expect_same(w([4 2 5 3 6]), [-0.5 -7 4 33.5 -11], 'A = [1 2; 3 4] moment weight');
expect_same(b([4 2 5 3 6]), [0.5 -7 -4 33.5 11], 'A = [1 2; 3 4] bound weight');
left_alone = logical([1 0 0 0 0; 0 0 0 0 1; 0 0 0 1 1]);
expect_same(w(left_alone), zeros(4, 1), 'moment weight cells left alone');
expect_same(b(left_alone), zeros(4, 1), 'bound weight cells left alone');

% Order 0: one row, prod_i (1 - t d_i)^2, and A is not read.
[w, b, r] = dunmarra(NaN(2), [1 1], [1 1], 0);
expect_same(r, [1 -4 6 -4 1], 'order 0 base, d = (1, 1)');
assert(all(isfinite([w b])), 'order 0: A was read');
d3 = [0.5 -2 3];
p = 1;
for i = 1:3
  p = conv(conv(p, [1 -d3(i)]), [1 -d3(i)]);
end
[w, b, r] = dunmarra(NaN(3), d3, [1 2 3], 0);
expect_same(r, p, 'order 0 base, d = (0.5, -2, 3)');
assert(isequal(size(w), [1 7]) && all(isfinite([w b])), 'order 0 weights');

% A general input: not symmetric, mixed-sign d, nonzero mean.
A = [0.3 -0.2 0.1; 0.4 0.25 -0.15; -0.05 0.2 0.35];
d = [0.2 -0.3 0.5];
mu = [0.7 -0.4 1.1];
[w6, b6, r6] = dunmarra(A, d, mu, 6);
assert(isequal(size(w6), [7 7]) && isequal(size(b6), [7 7]) && isequal(size(r6), [7 7]), ...
       'k = 6 gives 7 x 7');
[pp, qq] = ndgrid(0:6, 0:6);
past = pp + qq > 6;
expect_same(w6(past | (pp + qq == 0)), zeros(nnz(past) + 1, 1), 'moment weight zeros');
expect_same(b6(past | (pp + qq == 0)), zeros(nnz(past) + 1, 1), 'bound weight zeros');
expect_same(r6(past), zeros(nnz(past), 1), 'base past 2n');
assert(all(w6(~past & pp + qq > 0) ~= 0) && all(b6(~past & pp + qq > 0) ~= 0), ...
       'computed weight cells');
for k = 0:5
  [w, b, r] = dunmarra(A, d, mu, k);
  label = sprintf('order %d against order 6', k);
  expect_same(w, w6(1:k + 1, :), [label ' moment weight']);
  expect_same(b, b6(1:k + 1, :), [label ' bound weight']);
  expect_same(r, r6(1:k + 1, :), [label ' base']);
end

% Reading of the inputs.
[w3, b3, r3] = dunmarra(A, d, mu, 3);
[w, b, r] = dunmarra(A, d, mu, 2.6);      expect_same([w b r], [w3 b3 r3], 'k = 2.6');
[w, b, r] = dunmarra(A, d, mu, 3.4);      expect_same([w b r], [w3 b3 r3], 'k = 3.4');
[w, b, r] = dunmarra(A, d, mu, 2.5);      expect_same([w b r], [w3 b3 r3], 'k = 2.5 (halves away from 0)');
[w, b, r] = dunmarra(A, d, mu, [3 1]);    expect_same([w b r], [w3 b3 r3], 'k = [3 1]');
[w, b, r] = dunmarra(A, d, mu, 100);      expect_same([w b r], [w6 b6 r6], 'k = 100');
[w, b, r] = dunmarra(A, d, mu, 2147483647); expect_same([w b r], [w6 b6 r6], 'k = 2^31 - 1');
[w0, b0, r0] = dunmarra(A, d, mu, 0);
[w, b, r] = dunmarra(A, d, mu, -0.4);     expect_same([w b r], [w0 b0 r0], 'k = -0.4');
[w, b, r] = dunmarra([A ones(3, 2)], d, mu, 3);
expect_same([w b r], [w3 b3 r3], 'A with more columns');
[w, b, r] = dunmarra(A, [d 9 9]', [mu -1]', 3);
expect_same([w b r], [w3 b3 r3], 'longer d and mu, as columns');
w = dunmarra(A, d, mu, 3);                expect_same(w, w3, 'one output');
[w, b] = dunmarra(A, d, mu, 3);           expect_same([w b], [w3 b3], 'two outputs');
dunmarra(A, d, mu, 3);
expect_same(ans, w3, 'no output');

% Any square A and any values of d and mu: IEEE specials propagate.
[w, b, r] = dunmarra(A, [NaN 0 0], mu, 2);
assert(isnan(r(1, 2)) && isnan(w(1, 2)) && isnan(b(1, 2)), 'NaN in d propagates');
[w, b, r] = dunmarra(A, d, [Inf 0 0], 2);
expect_same(r, r6(1:3, :), 'an infinite mean leaves the base table alone');
assert(any(~isfinite(w(:))) && any(~isfinite(b(:))), 'infinite mean propagates');
[w, b, r] = dunmarra([1 Inf; 0 1], [0 0], [1 1], 1);
assert(any(isnan(r(:))) || any(isinf(r(:))), 'infinite A propagates');

% Bad input: a clear host error, and the host goes on.
bad = {
  'dunmarra:inputCount',    {A, d, mu}
  'dunmarra:inputCount',    {A, d, mu, 3, 1}
  'dunmarra:notRealDouble', {single(A), d, mu, 3}
  'dunmarra:notRealDouble', {A, d * 1i, mu, 3}
  'dunmarra:notRealDouble', {A, d, mu * 1i, 3}
  'dunmarra:notRealDouble', {sparse(A), d, mu, 3}
  'dunmarra:notRealDouble', {A, d, 'abc', 3}
  'dunmarra:notRealDouble', {A, d, mu, int32(3)}
  'dunmarra:notRealDouble', {A, d, mu, true}
  'dunmarra:emptyMatrix',   {[], d, mu, 3}
  'dunmarra:emptyMatrix',   {zeros(0, 3), d, mu, 3}
  'dunmarra:matrixTooSmall', {A(:, 1:2), d, mu, 3}
  'dunmarra:vectorTooShort', {A, d(1:2), mu, 3}
  'dunmarra:vectorTooShort', {A, d, [], 3}
  'dunmarra:missingValue',  {A, d, mu, []}
  'dunmarra:badInteger',    {A, d, mu, NaN}
  'dunmarra:badInteger',    {A, d, mu, Inf}
  'dunmarra:badInteger',    {A, d, mu, -Inf}
  'dunmarra:badInteger',    {A, d, mu, -1}
  'dunmarra:badInteger',    {A, d, mu, -0.5}
  'dunmarra:badInteger',    {A, d, mu, 3e9}
  'dunmarra:badInteger',    {A, d, mu, 2147483647.5}
};
for i = 1:size(bad, 1)
  args = bad{i, 2};
  expect_error(@() dunmarra(args{:}), bad{i, 1}, sprintf('bad input %d', i));
end
try
  [a1, a2, a3, a4] = dunmarra(A, d, mu, 3);
  error('e2e:noError', 'four outputs: the call succeeded');
catch err
  assert(strcmp(err.identifier, 'dunmarra:outputCount'), err.message);
end

% Work arrays that cannot be acquired: the address space is capped at what
% the process holds plus three double copies of a 5000 x 5000 A and 64 MiB.
% The host's own copies of the input (up to two) and the one-row results fit;
% the binary128 copy of A (two more) does not, by a copy's margin either way.
[status, ~] = system('command -v prlimit');
if status == 0
  big = eye(5000);
  [~, line] = system(sprintf('grep VmSize /proc/%d/status', getpid()));
  held = sscanf(line, 'VmSize: %d kB') * 1024;
  [~, hard] = system(sprintf('prlimit --pid %d --as --raw --noheadings -o HARD', getpid()));
  hard = strtrim(hard);
  system(sprintf('prlimit --pid %d --as=%d:', getpid(), held + 3 * numel(big) * 8 + 64 * 2^20));
  try
    dunmarra(big, ones(5000, 1), ones(5000, 1), 0);
    message = 'the call succeeded';
  catch err
    message = err.identifier;
  end
  system(sprintf('prlimit --pid %d --as=%s:', getpid(), hard));
  assert(strcmp(message, 'dunmarra:outOfMemory'), ['out of memory: ' message]);
else
  disp('test_dunmarra: prlimit not found, out-of-memory case not run');
end

[w, b, r] = dunmarra(A, d, mu, 3);
expect_same([w b r], [w3 b3 r3], 'host still works after errors');
disp('test_dunmarra: all passed');
