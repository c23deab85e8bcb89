function build_mex(outdir)
% BUILD_MEX  Compile the MEX functions from source with the host's own mex.
%
%   build_mex           builds into the folder 'mex' beside this file
%   build_mex(outdir)   builds into outdir
%
%   Runs in GNU Octave (mex is mkoctfile --mex) and in MATLAB (mex with a
%   configured C++ compiler, see 'mex -setup C++'). Every function of
%   functions.txt is built, with its help file copied beside it. The
%   compiler must support GCC's __float128 and libquadmath (g++ or MinGW-w64
%   g++); the build stops with a clear message when it does not. LAPACK comes
%   from the host: Octave's LAPACK (32-bit integers) or MATLAB's mwlapack
%   (64-bit integers).
%
%   Then: addpath(outdir), and call pelvorn, trisdane, gavolind, sorbeleth
%   or dunmarra.

  root = fileparts(mfilename('fullpath'));
  if nargin < 1
    outdir = fullfile(root, 'mex');
  end
  if ~exist(outdir, 'dir')
    mkdir(outdir);
  end
  in_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;

  flags = {['-I' root]};
  if in_octave
    lapack = strtrim(mkoctfile('-p', 'LAPACK_LIBS'));
    blas = strtrim(mkoctfile('-p', 'BLAS_LIBS'));
    libs = [strsplit(lapack, ' '), strsplit(blas, ' '), {'-lquadmath'}];
    libs = libs(~cellfun(@isempty, libs));
    old_flags = getenv('CXXFLAGS');
    setenv('CXXFLAGS', '-O2 -std=gnu++17 -ffp-contract=off -fno-fast-math');
    restore = onCleanup(@() setenv('CXXFLAGS', old_flags));
    ext = '.mex';
    out_flag = '-o';
  else
    out_flag = '-output';
    % MATLAB's LAPACK takes integers of pointer width; its array calls have a
    % large-array form (64-bit MATLAB) and a compatible 32-bit form, which
    % the functions marked so in functions.txt take everywhere (dims_flag
    % below).
    % On 32-bit x86 the double arithmetic goes to SSE2, rounded as on x86-64.
    is64 = ~isempty(strfind(computer('arch'), '64'));
    cxxflags = 'CXXFLAGS=$CXXFLAGS -std=gnu++17 -ffp-contract=off -fno-fast-math';
    if is64
      flags{end + 1} = '-DQF_LAPACK_INT64';
    else
      cxxflags = [cxxflags ' -msse2 -mfpmath=sse'];
    end
    flags{end + 1} = cxxflags;
    libs = {'-lmwlapack', '-lquadmath'};
    ext = ['.' mexext];
  end

  probe_binary128(out_flag, flags, libs, in_octave);

  core = [dir(fullfile(root, 'core', '*', '*.cpp')); dir(fullfile(root, 'core', '*', '*', '*.cpp'))];
  core_sources = arrayfun(@(f) fullfile(f.folder, f.name), core', 'UniformOutput', false);
  [names, compatible] = read_function_list(fullfile(root, 'functions.txt'));
  built = {};
  for k = 1:numel(names)
    name = names{k};
    folder = fullfile(root, name);
    own = dir(fullfile(folder, '*.cpp'));
    sources = [core_sources, ...
               cellfun(@(n) fullfile(folder, n), {own.name}, 'UniformOutput', false)];
    target = fullfile(outdir, [name ext]);
    fprintf('build_mex: %s\n', target);
    dims_flag = {};
    if ~in_octave
      if is64 && ~compatible(k)
        dims_flag = {'-largeArrayDims'};
      else
        dims_flag = {'-compatibleArrayDims'};
      end
    end
    try
      mex(out_flag, target, flags{:}, dims_flag{:}, sources{:}, libs{:});
    catch err
      error('build_mex:compileFailed', 'Building %s failed:\n%s', name, err.message);
    end
    copyfile(fullfile(folder, [name '.m']), fullfile(outdir, [name '.m']));
    built{end + 1} = name; %#ok<AGROW>
  end
  fprintf('build_mex: built %s into %s\n', strjoin(built, ', '), outdir);
end

function [names, compatible] = read_function_list(file)
% The functions, one a line as "name form" (form: large or compatible), with
% comment lines starting with #.
  text = fileread(file);
  lines = strtrim(regexp(text, '\r?\n', 'split'));
  lines = lines(~cellfun(@isempty, lines) & ~strncmp(lines, '#', 1));
  names = cell(1, numel(lines));
  compatible = false(1, numel(lines));
  for k = 1:numel(lines)
    fields = regexp(lines{k}, '\s+', 'split');
    if numel(fields) ~= 2 || ~any(strcmp(fields{2}, {'large', 'compatible'}))
      error('build_mex:functionList', '%s: ''%s'' is not a name followed by large or compatible', ...
            file, lines{k});
    end
    names{k} = fields{1};
    compatible(k) = strcmp(fields{2}, 'compatible');
  end
end

function probe_binary128(out_flag, flags, libs, in_octave)
% Compiles a one-line MEX file that uses __float128 and libquadmath, so that a
% missing compiler or missing binary128 support is reported as such.
  probe_dir = tempname();
  mkdir(probe_dir);
  cleanup = onCleanup(@() rmdir(probe_dir, 's'));
  source = fullfile(probe_dir, 'qf_binary128_probe.cpp');
  fid = fopen(source, 'w');
  fprintf(fid, '#include "mex.h"\n');
  fprintf(fid, 'extern "C" __float128 sqrtq(__float128);\n');
  fprintf(fid, ['extern "C" void mexFunction(int, mxArray* plhs[], int, const mxArray*[]) ' ...
                '{ plhs[0] = mxCreateDoubleScalar((double)sqrtq((__float128)2)); }\n']);
  fclose(fid);
  target = fullfile(probe_dir, 'qf_binary128_probe');
  try
    if in_octave
      mex(out_flag, target, source, '-lquadmath');
    else
      mex(out_flag, target, flags{:}, source, libs{:});
    end
  catch err
    error('build_mex:noBinary128', ...
          ['The C++ compiler could not build a MEX file with __float128 and libquadmath ' ...
           '(a g++ or MinGW-w64 g++ compiler is needed; in MATLAB see ''mex -setup C++''):\n%s'], ...
          err.message);
  end
end
