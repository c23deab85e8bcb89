function run_e2e_suite(e2e_dir)
  % Runs every tests/e2e/test_*.m script against whatever MEX files are first
  % on the path; stops at the first failure.
  scripts = dir(fullfile(e2e_dir, 'test_*.m'));
  addpath(e2e_dir);
  for k = 1:numel(scripts)
    [~, name] = fileparts(scripts(k).name);
    run_one(name);
  end
  printf('run_e2e_suite: %d scripts passed\n', numel(scripts));
end

function run_one(name)
  % Each script runs in its own workspace.
  eval(name);
end
