# Fails when the program FILE names a library matching REFUSED among the
# shared libraries it needs at start (its NEEDED entries, read by READELF).
# A program without any NEEDED entry is taken as a reading gone wrong.
# REFUSED is a regular expression, e.g. "^lib(dds|cairo)".
#   cmake -DREADELF=readelf -DFILE=build/kalvado -DREFUSED=libdds -P check_needed.cmake
include(${CMAKE_CURRENT_LIST_DIR}/elf_dynamic.cmake)
elf_dynamic(${READELF} ${FILE} soname needed)
if(NOT needed)
  message(FATAL_ERROR "${FILE}: no NEEDED entries read")
endif()
foreach(library ${needed})
  message(STATUS "needed: ${library}")
  if(library MATCHES "${REFUSED}")
    message(FATAL_ERROR "${FILE} needs ${library} at start")
  endif()
endforeach()
