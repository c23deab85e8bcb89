% The host-side build: build_mex.m compiles every function with Octave's own
% mex into a fresh folder, and those MEX files pass the end-to-end suite.
outdir = tempname();
build_mex(outdir);
addpath(outdir);
here = fileparts(mfilename('fullpath'));
run_e2e_suite(fullfile(here, '..', 'e2e'));
for name = {'pelvorn', 'trisdane', 'gavolind', 'dunmarra', 'sorbeleth'}
  w = which(name{1});
  if ~isempty(w) && ~strncmp(w, outdir, numel(outdir))
    error('host_build:wrongFile', '%s resolved to %s, not the host build', name{1}, w);
  end
end
confirm_recursive_rmdir(false);
rmdir(outdir, 's');
