function expect_bad_inputs(f, name, bad, ok)
  % Expects each row {identifier, {inputs}} of bad to raise that host error
  % when f is called on the inputs, and name:outputCount when four results
  % are requested of f on the good inputs ok.
  for r = 1:size(bad, 1)
    args = bad{r, 2};
    expect_error(@() f(args{:}), bad{r, 1}, sprintf('bad input %d', r));
  end
  try
    [a1, a2, a3, a4] = f(ok{:});
    error('e2e:noError', 'four outputs: the call succeeded');
  catch err
    assert(strcmp(err.identifier, [name ':outputCount']), err.message);
  end
end
