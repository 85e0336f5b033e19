# Compiles a probe source that includes HEADER against the include
# directories INCLUDES of one floor's library, and checks the floor's view:
# EXPECT=seen passes only when the probe compiles, EXPECT=missing only when
# the compile fails because the header is not there (any other failure, or
# a compile that succeeds, fails the check).
#   cmake -DCXX=g++ -DINCLUDES="a;b" -DHEADER=reports/standings.h -DEXPECT=missing
#         -DWORK=dir -P check_floor.cmake
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(probe ${WORK}/${stem}_probe.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
set(flags "")
foreach(dir ${INCLUDES})
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${probe}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "seen")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile here and does not:\n${out}")
  endif()
  message(STATUS "${HEADER} compiles")
elseif(EXPECT STREQUAL "missing")
  string(REGEX REPLACE "([.+])" "[\\1]" pattern "${HEADER}")
  if(rc EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be out of sight here and compiles")
  elseif(NOT out MATCHES "${pattern}: No such file or directory")
    message(FATAL_ERROR "${HEADER} should be missing here; the compile failed otherwise:\n${out}")
  endif()
  message(STATUS "${HEADER} is missing, as it should be:\n${out}")
else()
  message(FATAL_ERROR "EXPECT is seen or missing, not \"${EXPECT}\"")
endif()
