# Include paths, definitions and link settings for MEX files, and
# qf_add_mex(name source) that builds one.
#
# QF_HOST=octave (the default on Linux) asks mkoctfile; QF_HOST=matlab takes
# the headers and libraries under QF_MATLAB_ROOT; QF_HOST=windows (the
# default when cross-building for Windows, cmake/toolchain-mingw-*.cmake)
# takes the declarations in core/host/windows/mex.h and import libraries made from the
# definition files there. Only the Octave route runs inside its real host on
# this project's machines; the Windows files run under Wine in a test host of
# our own (tests/windows).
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
elseif(QF_HOST STREQUAL "windows")
  if(NOT WIN32)
    message(FATAL_ERROR "QF_HOST=windows needs a Windows toolchain file (cmake/toolchain-mingw-*.cmake)")
  endif()
  set(QF_MEX_INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/core/host/windows)
  set(QF_MEX_DEFINITIONS MATLAB_MEX_FILE)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(QF_MEX_SUFFIX ".mexw64")
    set(dlltool_machine i386:x86-64)
  else()
    set(QF_MEX_SUFFIX ".mexw32")
    set(dlltool_machine i386)
  endif()
  # Import libraries of the host's DLLs, from our definition files.
  set(QF_MEX_LIBRARIES "")
  foreach(lib libmx libmex libmwlapack)
    set(def ${PROJECT_SOURCE_DIR}/core/host/windows/${lib}.def)
    set(implib ${CMAKE_BINARY_DIR}/import/${lib}.a)
    add_custom_command(OUTPUT ${implib}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/import
      COMMAND ${CMAKE_DLLTOOL} -m ${dlltool_machine} -d ${def} -D ${lib}.dll -l ${implib}
      DEPENDS ${def} VERBATIM)
    list(APPEND QF_MEX_LIBRARIES ${implib})
  endforeach()
  add_custom_target(qf_import_libraries DEPENDS ${QF_MEX_LIBRARIES})
else()
  message(FATAL_ERROR "QF_HOST must be octave, matlab or windows")
endif()

# The form of the host's array calls that a deliverable takes: "" where the
# host has one form (Octave); on MATLAB "700", the compatible form with 32-bit
# sizes, for QF_COMPAT_FUNCTIONS and for every 32-bit build, and "730", the
# large-array form, otherwise.
function(qf_host_form name out)
  if(QF_HOST STREQUAL "octave")
    set(${out} "" PARENT_SCOPE)
  elseif(CMAKE_SIZEOF_VOID_P EQUAL 4 OR name IN_LIST QF_COMPAT_FUNCTIONS)
    set(${out} "700" PARENT_SCOPE)
  else()
    set(${out} "730" PARENT_SCOPE)
  endif()
endfunction()

# The gateway library for one form of the host calls: qf_gateway for the
# form most deliverables take (made at once below), qf_gateway_700 for the
# compatible form where that differs (made on first use).
function(qf_gateway_library form out)
  qf_host_form("" default_form)
  if(form STREQUAL default_form)
    set(target qf_gateway)
  else()
    set(target qf_gateway_${form})
  endif()
  if(NOT TARGET ${target})
    add_library(${target} STATIC ${PROJECT_SOURCE_DIR}/core/host/gateway.cpp)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${QF_MEX_INCLUDE_DIRS})
    target_compile_definitions(${target} PUBLIC ${QF_MEX_DEFINITIONS})
    target_link_libraries(${target} PUBLIC qf_fp_rules PRIVATE qf_warnings)
    if(form STREQUAL "700")
      target_compile_definitions(${target} PUBLIC QF_HOST_COMPAT_700)
    endif()
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

qf_host_form("" QF_DEFAULT_FORM)
qf_gateway_library("${QF_DEFAULT_FORM}" qf_gateway_default)

function(qf_add_mex name source)
  qf_host_form(${name} form)
  qf_gateway_library("${form}" gateway)
  add_library(${name}_mex MODULE ${source})
  target_link_libraries(${name}_mex PRIVATE ${gateway} qf_compute ${QF_MEX_LIBRARIES} qf_warnings)
  set_target_properties(${name}_mex PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ${QF_MEX_SUFFIX}
    LIBRARY_OUTPUT_DIRECTORY ${QF_MEX_DIR})
  if(QF_HOST STREQUAL "windows")
    # One self-contained DLL: the compiler's support libraries (libstdc++,
    # libgcc, libquadmath) linked in, only the host's DLLs and the system's
    # imported.
    add_dependencies(${name}_mex qf_import_libraries)
    target_link_options(${name}_mex PRIVATE -static)
  else()
    target_link_options(${name}_mex PRIVATE -Wl,-Bsymbolic)
  endif()
endfunction()
