% E[(x'Ax)^p / (x'Bx)^q] for x ~ N(0, I): A = diag(2, 1, 3), B = diag(1, 2, 3),
% p = 1, q = 1, summed until the error bound is at most 1e-10.
A = diag([2 1 3]);
b = [1 2 3];
[moment, error_bound, terms_used] = pelvorn(A, b, 1, 1, 1e-10, 100);
printf('pelvorn:   moment = %.17g  error_bound = %.17g  terms_used = %d\n', ...
       moment, error_bound, terms_used);

% The same with x ~ N(mu, I), mu = (0.3, -0.2, 1), and p = 2.
mu = [0.3 -0.2 1];
[moment, error_bound, terms_used] = trisdane(A, b, mu, 2, 1, 1e-10, 100);
printf('trisdane:  moment = %.17g  error_bound = %.17g  terms_used = %d\n', ...
       moment, error_bound, terms_used);

% The same noncentral moment by the second route.
[moment, error_bound, terms_used] = gavolind(A, b, mu, 2, 1, 1e-10, 100);
printf('gavolind:  moment = %.17g  error_bound = %.17g  terms_used = %d\n', ...
       moment, error_bound, terms_used);

% The same noncentral moment by the third route, from coefficient tables.
[moment, error_bound, terms_used] = sorbeleth(A, b, mu, 2, 1, 1e-10, 100);
printf('sorbeleth: moment = %.17g  error_bound = %.17g  terms_used = %d\n', ...
       moment, error_bound, terms_used);

% The coefficient tables of det(I - sA - tD)^2 and its weight tables, for
% A = [0.5], D = [0.25], mu = [1], powers of s up to 2.
[moment_weight_table, bound_weight_table, base_table] = dunmarra(0.5, 0.25, 1, 2);
printf('dunmarra:  base_table =\n');
disp(base_table);
