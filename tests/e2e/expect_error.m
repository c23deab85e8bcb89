function expect_error(f, id, label)
  % Fails unless calling f raises a host error with identifier id.
  try
    f();
  catch err
    if ~strcmp(err.identifier, id)
      error('e2e:wrongError', '%s: expected error %s, got %s (%s)', label, id, ...
            err.identifier, err.message);
    end
    return;
  end
  error('e2e:noError', '%s: expected error %s, but the call succeeded', label, id);
end
