# Fails when a source, test, benchmark, build or script file names a path that leaves the
# repository: everything the build, the tests and the benchmarks read lives inside it.
# Run with -DROOT=<repository root>.
file(GLOB_RECURSE files
     ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/src/*.qrc
     ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.txt
     ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.txt
     ${ROOT}/cmake/*.cmake ${ROOT}/scripts/*.sh ${ROOT}/.ci/*)
list(APPEND files ${ROOT}/CMakeLists.txt ${ROOT}/Makefile)
list(FILTER files EXCLUDE REGEX "/tests/data/")
# A parent of the source or binary folder, a "shared" folder beside the checkout, or the
# development machine's work folder.
set(pattern "(\\.\\./shared|(SOURCE_DIR|BINARY_DIR|ROOT)[})\"]*/\\.\\.(/|\"|$)|[\"' ]/work/)")
set(bad)
foreach(f ${files})
  if(f MATCHES "CheckInRepoPaths\\.cmake$")
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "${pattern}")
  foreach(l ${lines})
    list(APPEND bad "${f}: ${l}")
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "Files name paths outside the repository:\n${bad}")
endif()
