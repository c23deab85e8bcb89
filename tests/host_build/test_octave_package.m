% The Octave package: pkg install accepts the archive built from the
% repository (QF_PACKAGE_ARCHIVE), pkg load makes the functions callable and
% their help readable, and they pass the end-to-end suite.
archive = getenv('QF_PACKAGE_ARCHIVE');
prefix = tempname();
mkdir(prefix);
pkg('prefix', prefix, prefix);
pkg('local_list', fullfile(prefix, 'octave_packages'));
pkg('install', archive);
pkg('load', 'ratiomoments');
here = fileparts(mfilename('fullpath'));
names = {'pelvorn', 'trisdane', 'gavolind', 'dunmarra', 'sorbeleth'};
for k = 1:numel(names)
  if exist(names{k}) ~= 3
    error('package:missing', '%s is not a MEX function after pkg load (exist gives %d)', ...
          names{k}, exist(names{k}));
  end
  text = help(names{k});
  if isempty(strfind(text, upper(names{k})))
    error('package:help', 'help %s does not show its help text', names{k});
  end
end
run_e2e_suite(fullfile(here, '..', 'e2e'));
pkg('unload', 'ratiomoments');
confirm_recursive_rmdir(false);
rmdir(prefix, 's');
