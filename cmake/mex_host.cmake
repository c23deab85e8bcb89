# Include paths, definitions and link settings for MEX files, and
# qf_add_mex(name source) that builds one.
#
# QF_HOST=octave (the default) asks mkoctfile; QF_HOST=matlab takes the
# headers and libraries under QF_MATLAB_ROOT. Only the Octave route can be
# exercised on this project's machines.
if(QF_HOST STREQUAL "octave")
  find_program(QF_MKOCTFILE mkoctfile REQUIRED)
  execute_process(COMMAND ${QF_MKOCTFILE} -p OCTINCLUDEDIR
                  OUTPUT_VARIABLE oct_inc OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(QF_MEX_INCLUDE_DIRS ${oct_inc})
  set(QF_MEX_DEFINITIONS "")
  set(QF_MEX_SUFFIX ".mex")
  set(QF_MEX_LIBRARIES "")
elseif(QF_HOST STREQUAL "matlab")
  if(NOT QF_MATLAB_ROOT)
    message(FATAL_ERROR "QF_HOST=matlab needs QF_MATLAB_ROOT")
  endif()
  set(QF_MEX_INCLUDE_DIRS ${QF_MATLAB_ROOT}/extern/include)
  set(QF_MEX_DEFINITIONS MATLAB_MEX_FILE)
  set(QF_MEX_SUFFIX ".mexa64")
  find_library(QF_LIBMX mx PATHS ${QF_MATLAB_ROOT}/bin/glnxa64 REQUIRED NO_DEFAULT_PATH)
  find_library(QF_LIBMEX mex PATHS ${QF_MATLAB_ROOT}/bin/glnxa64 REQUIRED NO_DEFAULT_PATH)
  set(QF_MEX_LIBRARIES ${QF_LIBMX} ${QF_LIBMEX})
else()
  message(FATAL_ERROR "QF_HOST must be octave or matlab")
endif()

function(qf_add_mex name source)
  add_library(${name}_mex MODULE ${source})
  target_link_libraries(${name}_mex PRIVATE qf_gateway qf_compute ${QF_MEX_LIBRARIES})
  set_target_properties(${name}_mex PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ${QF_MEX_SUFFIX}
    LIBRARY_OUTPUT_DIRECTORY ${QF_MEX_DIR})
  target_link_options(${name}_mex PRIVATE -Wl,-Bsymbolic)
endfunction()
