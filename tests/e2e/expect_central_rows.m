function expect_central_rows(f)
  % With a zero mean vector, f (a noncentral moment function) gives the
  % central results of central_table(): the same moment and number of terms,
  % and the error bound up to the rounding of the bound total, a few units in
  % the last place of pelvorn's first error bound.
  table = central_table();
  for r = 1:size(table, 1)
    [a, b, p, q, tol, mt] = table{r, 1:6};
    [mo, eb, tu] = f(diag(a), b, zeros(size(b)), p, q, tol, mt);
    label = sprintf('central row %d', r);
    expect_same(mo, table{r, 7}, [label ' moment']);
    expect_same(tu, table{r, 9}, [label ' terms_used']);
    [~, first] = pelvorn(diag(a), b, p, q, tol, 0);
    assert(abs(eb - table{r, 8}) <= 1e-15 * abs(first), ...
           '%s: error_bound %.17g, expected %.17g', label, eb, table{r, 8});
  end
end
